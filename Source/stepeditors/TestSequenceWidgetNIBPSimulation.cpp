/*
 * Edits the test count, heart rate and pulse volume of a private copy of the step. The two line
 * edits write through helper objects that hold addresses inside m_element, while the pulse volume
 * is copied over by its slot. The slots differ in when they emit modified(): the test count does
 * so only for accepted input, the heart rate on each edit, and the pulse volume when a usable row
 * is chosen.
 */
#include "stepeditors/TestSequenceWidgetNIBPSimulation.h"

#include "sequences/ByteFieldKeeper.h"
#include "stepeditors/PulseVolumeComboBox.h"
#include "stepeditors/StepNumberField.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QLabel* nibpSimulationLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

// Both number fields take up to three characters. That still admits 999, so the ranges are set by
// the helper objects created in the constructor.
QLineEdit* nibpSimulationField(QWidget* parent, const char* name)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMaxLength(3);
    field->setMinimumWidth(50);
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    return field;
}

} // namespace

TestSequenceWidgetNIBPSimulation::TestSequenceWidgetNIBPSimulation(
    const Zv::PnqTestSequenceElementNIBPSimulation* copy, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(copy)
{
    setObjectName(QStringLiteral("TestSequenceWidgetNIBPSimulation"));
    setWindowTitle(QStringLiteral("Form"));
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    //: Label of the number of NIBP simulations a step runs
    grid->addWidget(nibpSimulationLabel(this, "label", tr("Number of Tests:")), 0, 0);
    QLineEdit* numberOfTests = nibpSimulationField(this, "numberOfTests");
    grid->addWidget(numberOfTests, 0, 1);
    //: Label of the simulated heart rate
    grid->addWidget(nibpSimulationLabel(this, "label_2", tr("Heart Rate:")), 1, 0);
    QLineEdit* heartRate = nibpSimulationField(this, "heartRate");
    heartRate->setSizePolicy(QSizePolicy::Expanding, heartRate->sizePolicy().verticalPolicy());
    //: Tooltip of the simulated heart rate
    heartRate->setToolTip(tr("Heart Rate"));
    grid->addWidget(heartRate, 1, 1);
    //: Unit of the heart rate
    QLabel* bpm = nibpSimulationLabel(this, "label_3", tr("bpm"));
    //: Tooltip of the heart-rate unit
    bpm->setToolTip(tr("beats per minute"));
    grid->addWidget(bpm, 1, 2);
    //: Label of the simulated pulse volume
    grid->addWidget(nibpSimulationLabel(this, "label_5", tr("Pulse Volume:")), 2, 0);
    m_pulseVolume = new PulseVolumeComboBox(this);
    m_pulseVolume->setObjectName(QStringLiteral("pulseVolume"));
    //: Tooltip of the simulated pulse volume
    m_pulseVolume->setToolTip(tr("The magnitude of pulse volume"));
    grid->addWidget(m_pulseVolume, 2, 1);

    // The number of tests keeps the last accepted value: emptied or 0 stores nothing.
    m_numberOfTests = new ByteFieldKeeper(numberOfTests, 1, 255, &m_element.numberOfTests);
    // Unlike the test count, which is limited by its byte to 255, the heart rate may go up to 300
    // and needs a wider field.
    m_heartRate = new StepNumberField(heartRate, &m_element.heartRate, 300);
    // The result is ignored on purpose: when the box does not know the code, m_element.pulse is
    // left alone and the step keeps it.
    m_pulseVolume->setValue(m_element.pulse);
    connect(numberOfTests, &QLineEdit::textEdited, this, &TestSequenceWidgetNIBPSimulation::numberOfTestsChanged);
    connect(heartRate, &QLineEdit::textEdited, this, &TestSequenceWidgetNIBPSimulation::heartRateChanged);
    // Connected after setValue(), so showing the stored volume neither rewrites the code nor emits
    // modified().
    connect(m_pulseVolume, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TestSequenceWidgetNIBPSimulation::pulseIndexChanged);
}

// The element belongs to the widget, so callers must not delete it or use it after the editor is
// gone.
Zv::PnqTestSequenceElement* TestSequenceWidgetNIBPSimulation::element()
{
    return &m_element;
}

// An emptied field or 0 is not stored, so the step is not reported as modified.
void TestSequenceWidgetNIBPSimulation::numberOfTestsChanged(const QString& text)
{
    if (m_numberOfTests->store(text))
        emit modified();
}

// Here modified() does not depend on the outcome of store().
void TestSequenceWidgetNIBPSimulation::heartRateChanged(const QString& text)
{
    m_heartRate->store(text);
    emit modified();
}

void TestSequenceWidgetNIBPSimulation::pulseIndexChanged(int index)
{
    // With no row selected the index is -1 and value() would not be a choice of the user; a
    // read-only box must not alter the step either.
    if (index < 0 || m_pulseVolume->isReadOnly())
        return;
    // The code is stored in a single byte, hence the narrowing.
    m_element.pulse = quint8(m_pulseVolume->value());
    emit modified();
}
