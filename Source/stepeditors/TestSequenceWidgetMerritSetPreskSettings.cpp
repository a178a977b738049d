/*
 * Edits a private copy of the step through two routes. Monitor, age group and pressure pair go to
 * OCurveSelection, which holds pointers to the matching fields of m_element and signals changes
 * that are passed on as modified(). Pulse volume and heart rate are written by the slots here,
 * which emit modified() themselves. Since the step's age group is carried by its pulse volume
 * code, changing the group also rewrites that code. During construction the stored values are
 * loaded before the combo boxes are connected, so that loading does not run the slots.
 */
#include "stepeditors/TestSequenceWidgetMerritSetPreskSettings.h"

#include "assets/ComboBox.h"
#include "stepeditors/AdultInfantComboBox.h"
#include "stepeditors/OCurveSelection.h"
#include "stepeditors/PulseVolumeComboBox.h"
#include "stepeditors/StepNumberField.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
const char* const MerritPreskContext = "TestSequenceWidgetMerritSetPreskSettings";

QLabel* merritPreskLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}
} // namespace

TestSequenceWidgetMerritSetPreskSettings::TestSequenceWidgetMerritSetPreskSettings(
    const Zv::PnqTestSequenceElementMerritSetPreskSettings* copy, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(copy)
{
    const char* c = MerritPreskContext;
    setObjectName(QString::fromLatin1(c));
    resize(507, 221);
    OCurveForm::Texts texts;
    texts.monitorLabel = tr("Monitor Type:", "Label of field for input of the type of moitor used");
    texts.monitorTip = tr("Type of monitor used", "Tooltip: Indicates this is the field for monitor type");
    texts.ageLabel = tr("Adult /  Infant:", "Label of field for selecting between adult and infant");
    texts.ageTip = tr("Simulation of adult or infant",
                      "Tooltip: Indicates this is the field for selecting between adult and infant simulation");
    texts.pressureLabel = tr("Systolic / Diastolic:",
                             "Label of field for input of blood pressure in the form of systolic over diastolic");
    texts.pressureTip = tr("Blood Pressure (Systolic/Diastolic)",
                           "Tooltip: Indicates this is the blood pressure shown in the form of systolic over "
                           "diastolic in brackets");
    texts.caption = tr("O-Curve Graph");
    m_form.build(this, texts);
    // The grid comes from build(), so that call has to precede the extra row, which in turn is
    // added before finish() completes the form.
    QGridLayout* grid = m_form.grid;
    grid->addWidget(merritPreskLabel(this, "label_3",
                                     tr("Heart Rate:", "Label of field for the heart rate")),
                    3, 0);
    auto* heartRate = new QLineEdit(this);
    heartRate->setObjectName(QStringLiteral("heartRate"));
    heartRate->setMaxLength(3);
    heartRate->setInputMethodHints(Qt::ImhDigitsOnly);
    heartRate->setMinimumWidth(50);
    heartRate->setSizePolicy(QSizePolicy::Expanding, heartRate->sizePolicy().verticalPolicy());
    heartRate->setToolTip(tr("Heart Rate"));
    grid->addWidget(heartRate, 3, 1);
    grid->addWidget(merritPreskLabel(this, "label_4", QStringLiteral("bpm")), 3, 2);
    grid->addWidget(merritPreskLabel(this, "label_7",
                                     tr("Pulse Volume:", "Label of field for pulse volume")),
                    3, 4);
    m_pulseVolume = new PulseVolumeComboBox(this);
    m_pulseVolume->setObjectName(QStringLiteral("pulseVolume"));
    m_pulseVolume->setToolTip(
        tr("The magnitude of pulse volume", "Tooltip: Indicates that this field shows size of the pulse volume"));
    grid->addWidget(m_pulseVolume, 3, 5);
    m_form.finish(this, texts);
    // Each call links one pair, so Tab goes from the pressure box to the heart rate and then to
    // the pulse volume.
    setTabOrder(m_form.systolicDiastolic, heartRate);
    setTabOrder(heartRate, m_pulseVolume);

    // A code outside the box's six keeps the entry; its age group is the one the code's size says.
    if (!m_pulseVolume->setValue(m_element.pulseVolume))
        m_pulseVolume->setAdult(m_element.pulseVolume > 45);
    // The field keeps the address of m_element.heartRate, which stays valid because m_element is a
    // member and is not moved.
    m_heartRate = new StepNumberField(heartRate, &m_element.heartRate);
    // The four addresses tell the selection where in m_element to put the pressure pair, the
    // monitor name and the curve.
    m_selection = new OCurveSelection(this, tr("No CSV files found in the directory. Reverting to previous selection."),
                                      m_form.monitorName, m_form.adultInfant, m_form.systolicDiastolic,
                                      m_form.curve,
                                      {&m_element.systolic, &m_element.diastolic, &m_element.monitorName,
                                       &m_element.curve});
    connect(m_selection, &OCurveSelection::changed, this, &TestSequenceWidget::modified);
    // The starting age group is read from the pulse volume box, so the box must be set first. For
    // a code the box does not know, the limit of 45 decides: 46 starts as adult, 45 as infant.
    m_selection->start(m_pulseVolume->isAdult());

    using Self = TestSequenceWidgetMerritSetPreskSettings;
    connect(m_form.monitorName, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &Self::monitorIndexChanged);
    connect(m_form.adultInfant, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Self::adultInfantIndexChanged);
    connect(m_form.systolicDiastolic, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Self::pressureIndexChanged);
    connect(m_pulseVolume, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &Self::pulseVolumeChanged);
    // textEdited reports typing but not setText(), so text set by code does not come back as an
    // edit.
    connect(heartRate, &QLineEdit::textEdited, this, &Self::heartRateChanged);
}

// Hands out the widget's own member: the pointer is good only while the editor lives, must not be
// deleted, and shows later edits.
Zv::PnqTestSequenceElement* TestSequenceWidgetMerritSetPreskSettings::element()
{
    return &m_element;
}

// A signal discards the result; it is of use only to a direct caller.
bool TestSequenceWidgetMerritSetPreskSettings::monitorIndexChanged(int)
{
    return m_selection->choose();
}

void TestSequenceWidgetMerritSetPreskSettings::pressureIndexChanged(int)
{
    m_selection->choosePressure();
}

// Passes choose() two callbacks, one that applies the new age group to the pulse volume and one
// that takes it back when the selection reverts.
void TestSequenceWidgetMerritSetPreskSettings::adultInfantIndexChanged(int)
{
    // Code and age group are saved before choose(), because the applying callback overwrites both.
    const quint8 code = m_element.pulseVolume;
    const bool adult = m_pulseVolume->isAdult();
    // The volume's level stays; its code moves to the chosen age group's scale.
    m_selection->choose(
        [this]() {
            m_pulseVolume->setAdult(m_form.adultInfant->isAdult());
            m_element.pulseVolume = quint8(m_pulseVolume->value());
        },
        [this, code, adult]() {
            // The saved byte is put back directly instead of being read from the box, so a code
            // outside the box's six survives a reverted choice.
            m_element.pulseVolume = code;
            m_pulseVolume->setAdult(adult);
        });
}

void TestSequenceWidgetMerritSetPreskSettings::pulseVolumeChanged(int index)
{
    // An index of -1 means that no row is selected, so there is no volume to store. Changes the
    // selection asks to ignore are dropped too, which keeps them from overwriting the code or
    // emitting modified().
    if (index < 0 || m_selection->ignoresChanges())
        return;
    m_element.pulseVolume = quint8(m_pulseVolume->value());
    emit modified();
}

// Emits modified() on every edit, without asking whether the stored number changed.
void TestSequenceWidgetMerritSetPreskSettings::heartRateChanged(const QString& text)
{
    m_heartRate->store(text);
    emit modified();
}
