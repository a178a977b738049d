/*
 * Builds one form for several simulation steps and keeps its values in the widget's own element.
 * The constructor creates the fields, fills them from the element and only then connects them.
 * From there each input has a slot that writes its value into the element and emits modified(),
 * and element() hands out the result.
 */
#include "stepeditors/TestSequenceWidgetSPO2Simulation.h"

#include "sequences/ByteFieldKeeper.h"
#include "sequences/StepEditorFields.h"
#include "sequences/StrictIntValidator.h"
#include "stepeditors/LedStateComboBox.h"
#include "stepeditors/SkinColourComboBox.h"
#include "stepeditors/StepEditorNumbers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

TestSequenceWidgetSPO2Simulation::TestSequenceWidgetSPO2Simulation(
    const Zv::PnqTestSequenceElementSPO2Simulation* copy, quint8 id, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(id, copy)
{
    setObjectName(QStringLiteral("TestSequenceWidgetSPO2Simulation"));
    // Has to come first: until it has run, the field pointers used below are null.
    buildForm();
    // The duration widgets are hidden rather than left out, so the keeper and the tab order below
    // can use them for every id.
    if (id != 181) {
        m_duration->hide();
        m_durationLabel->hide();
        m_durationUnits->hide();
    }

    // The validator is a child of its field and is deleted with it. Its upper bound is repeated in
    // spo2Changed(), so the two have to change together.
    m_spo2->setValidator(new StrictIntValidator(0, 100, m_spo2));
    m_spo2->setText(stepEditorGeneralNumber(m_element.spo2));
    // textEdited reports only what the user types, not setText(), so a field can be filled by the
    // program without marking the step as modified.
    connect(m_spo2, &QLineEdit::textEdited, this, &TestSequenceWidgetSPO2Simulation::spo2Changed);

    // Only a duration of the range is stored; a field left empty or at 0 shows it again.
    m_durationKeeper = new ByteFieldKeeper(m_duration, 1, 255, &m_element.duration);
    connect(m_duration, &QLineEdit::textEdited, this, &TestSequenceWidgetSPO2Simulation::durationChanged);

    m_heartRate->setValidator(new FieldWidthValidator(0xFFFF, m_heartRate));
    m_heartRate->setText(QStringLiteral("%1").arg(m_element.heartRate));
    connect(m_heartRate, &QLineEdit::textEdited, this, &TestSequenceWidgetSPO2Simulation::heartRateChanged);

    m_perfusion->setValidator(new StrictIntValidator(0, 20, m_perfusion));
    m_perfusion->setText(stepEditorGeneralNumber(m_element.perfusion));
    connect(m_perfusion, &QLineEdit::textEdited, this, &TestSequenceWidgetSPO2Simulation::perfusionChanged);

    // Unlike textEdited, currentIndexChanged also fires when the program changes the index. Both
    // combo boxes therefore get their stored value before they are connected; the other way round,
    // opening the editor would emit modified().
    stepEditorShowIndex(m_skinColour, m_element.skinColour);
    connect(m_skinColour, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TestSequenceWidgetSPO2Simulation::skinColourChanged);
    stepEditorShowIndex(m_ledState, m_element.ledState);
    connect(m_ledState, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TestSequenceWidgetSPO2Simulation::ledStateChanged);
}

// Creates widgets and layout only; values, validators and connections are the constructor's work.
// The grid holds a left group in columns 1 to 3 and a right group in columns 5 to 7, each as
// label, field and unit.
void TestSequenceWidgetSPO2Simulation::buildForm()
{
    setWindowTitle(QStringLiteral("Form"));
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);

    m_durationLabel = makeLabel(this, "durationLabel", tr("Duration:"));
    m_duration = makeDigitField(this, "duration", 3);
    m_duration->setMinimumWidth(50);
    m_duration->setToolTip(tr("The duration of the test"));
    m_durationUnits = makeLabel(this, "durationUnits", QStringLiteral("s"));
    grid->addWidget(m_durationLabel, 0, 1);
    grid->addWidget(m_duration, 0, 2);
    grid->addWidget(m_durationUnits, 0, 3);

    m_spo2 = makeDigitField(this, "spo2", 5);
    m_spo2->setToolTip(tr("Oxygen saturation in simulation"));
    grid->addWidget(makeLabel(this, "label_8", tr("SPO2:")), 1, 1);
    grid->addWidget(m_spo2, 1, 2);
    grid->addWidget(makeLabel(this, "label_9", QStringLiteral("%")), 1, 3);
    m_heartRate = makeDigitField(this, "heartRate", 3);
    m_heartRate->setMinimumWidth(50);
    m_heartRate->setToolTip(tr("Heart rate in simulation"));
    grid->addWidget(makeLabel(this, "label_2", tr("Heart Rate:")), 1, 5);
    grid->addWidget(m_heartRate, 1, 6);
    QLabel* bpm = makeLabel(this, "label_5", tr("bpm"));
    bpm->setToolTip(tr("beats per minute"));
    grid->addWidget(bpm, 1, 7);

    m_perfusion = makeDigitField(this, "perfusion", 4);
    m_perfusion->setMinimumWidth(50);
    // Only the horizontal policy changes; the vertical one is read back and kept.
    m_perfusion->setSizePolicy(QSizePolicy::Expanding, m_perfusion->sizePolicy().verticalPolicy());
    m_perfusion->setToolTip(tr("Perfusion in simulation"));
    grid->addWidget(makeLabel(this, "label_3", tr("Perfusion:")), 2, 1);
    grid->addWidget(m_perfusion, 2, 2);
    grid->addWidget(makeLabel(this, "label_7", QStringLiteral("%")), 2, 3);
    // Column 4 holds nothing but this stretch, which keeps the two groups apart when the window
    // grows.
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 4);
    m_skinColour = new SkinColourComboBox(this);
    m_skinColour->setObjectName(QStringLiteral("skinColour"));
    m_skinColour->setToolTip(tr("Skin colour in simulation"));
    grid->addWidget(makeLabel(this, "label_4", tr("Skin Colour:")), 2, 5);
    grid->addWidget(m_skinColour, 2, 6);

    m_ledState = new LedStateComboBox(this);
    m_ledState->setObjectName(QStringLiteral("ledState"));
    m_ledState->setToolTip(tr("Red or Infra-red LED"));
    grid->addWidget(makeLabel(this, "label_11", tr("LED State:")), 3, 1);
    grid->addWidget(m_ledState, 3, 2);

    // Each call puts its second field directly after its first, so the calls have to run from the
    // first field to the last.
    setTabOrder(m_duration, m_spo2);
    setTabOrder(m_spo2, m_heartRate);
    setTabOrder(m_heartRate, m_perfusion);
    setTabOrder(m_perfusion, m_skinColour);
    setTabOrder(m_skinColour, m_ledState);
}

// The pointer leads to a member, so it must not be deleted and is valid only as long as this
// widget.
Zv::PnqTestSequenceElement* TestSequenceWidgetSPO2Simulation::element()
{
    return &m_element;
}

void TestSequenceWidgetSPO2Simulation::durationChanged(const QString& text)
{
    // A text the keeper does not store leaves the step unmodified.
    if (m_durationKeeper->store(text))
        emit modified();
}

void TestSequenceWidgetSPO2Simulation::spo2Changed(const QString& text)
{
    m_element.spo2 = stepEditorWholeNumber(text, 100);
    emit modified();
}

void TestSequenceWidgetSPO2Simulation::heartRateChanged(const QString& text)
{
    // The limit is the largest quint16, so a number within it survives the cast; 65536 would wrap
    // to 0.
    m_element.heartRate = quint16(stepEditorWholeNumber(text, 0xFFFF));
    emit modified();
}

void TestSequenceWidgetSPO2Simulation::perfusionChanged(const QString& text)
{
    // The same upper bound as the field's validator.
    m_element.perfusion = stepEditorWholeNumber(text, 20);
    emit modified();
}

void TestSequenceWidgetSPO2Simulation::skinColourChanged(int index)
{
    // A selection that is turned back must not reach the element, so this check stays ahead of the
    // store.
    if (stepEditorTurnsBack(m_skinColour))
        return;
    m_element.skinColour = quint8(index);
    emit modified();
}

void TestSequenceWidgetSPO2Simulation::ledStateChanged(int index)
{
    // The row number itself is stored, so reordering the list's entries would change what existing
    // steps mean.
    m_element.ledState = quint8(index);
    emit modified();
}
