/*
 * Lets the user edit a patient simulator step through six list boxes and five number fields.
 * buildForm() creates and places them, after which the constructor shows the stored values, sets
 * validators on the number fields and connects the slots. A list box stores its entry position, a
 * number field the parsed text, both directly in m_element, and modified() follows each store. The
 * ranges for typing live in the constructor's validators, not in the slots.
 */
#include "stepeditors/TestSequenceWidgetMerritSetPATSimSettings.h"

#include "sequences/StepEditorFields.h"
#include "sequences/StrictIntValidator.h"
#include "stepeditors/EcgBaseImpComboBox.h"
#include "stepeditors/EcgDeltaImpComboBox.h"
#include "stepeditors/EcgPatTempComboBox.h"
#include "stepeditors/EcgRespirationRateComboBox.h"
#include "stepeditors/EcgWaveAmplitudeComboBox.h"
#include "stepeditors/EcgWaveformComboBox.h"
#include "stepeditors/StepEditorNumbers.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

// Shows a stored number without marking the step as changed, since setText() does not emit
// textEdited. It also does not refuse a number the validator would reject, so a stored 0 still
// appears as 0 in a field whose range starts at 1.
void patSimShowNumber(QLineEdit* field, QValidator* validator, quint16 value)
{
    // QLineEdit does not take ownership of a validator; the callers make the field its parent, so
    // both are destroyed together.
    field->setValidator(validator);
    field->setText(QStringLiteral("%1").arg(value));
}

} // namespace

TestSequenceWidgetMerritSetPATSimSettings::TestSequenceWidgetMerritSetPATSimSettings(
    const Zv::PnqTestSequenceElementMerritSetPatSimSettings* copy, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(copy)
{
    // A name already given by the base constructor is kept.
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("TestSequenceWidgetMerritSetPATSimSettings"));
    buildForm();
    using Self = TestSequenceWidgetMerritSetPATSimSettings;
    // Names the int form of the signal once for the six list boxes, as some Qt versions also have
    // a QString form and a bare address would be ambiguous there.
    const auto indexSignal = QOverload<int>::of(&QComboBox::currentIndexChanged);

    // Each list box shows its index before it is connected, because currentIndexChanged also fires
    // for changes made by code and the slot would then emit modified() while the editor is being
    // set up.
    stepEditorShowIndex(m_waveform, m_element.ecgWaveform);
    connect(m_waveform, indexSignal, this, &Self::waveformChanged);
    // 0xFFFF is the largest number a quint16 can hold; the pressure and apnoea fields get narrower
    // ranges.
    patSimShowNumber(m_heartRate, new FieldWidthValidator(0xFFFF, m_heartRate), m_element.heartRate);
    connect(m_heartRate, &QLineEdit::textEdited, this, &Self::heartRateChanged);
    stepEditorShowIndex(m_amplitude, m_element.ecgAmplitude);
    connect(m_amplitude, indexSignal, this, &Self::ecgAmplitudeChanged);
    patSimShowNumber(m_systolic, new StrictIntValidator(1, 350, m_systolic), m_element.systolic);
    connect(m_systolic, &QLineEdit::textEdited, this, &Self::systolicChanged);
    patSimShowNumber(m_diastolic, new StrictIntValidator(1, 350, m_diastolic), m_element.diastolic);
    connect(m_diastolic, &QLineEdit::textEdited, this, &Self::diastolicChanged);
    stepEditorShowIndex(m_temperature, m_element.temperature);
    connect(m_temperature, indexSignal, this, &Self::temperatureChanged);
    stepEditorShowIndex(m_respirationRate, m_element.respirationRate);
    connect(m_respirationRate, indexSignal, this, &Self::respirationRateChanged);
    stepEditorShowIndex(m_baseImpedance, m_element.baseImpedance);
    connect(m_baseImpedance, indexSignal, this, &Self::baseImpedanceChanged);
    stepEditorShowIndex(m_deltaImpedance, m_element.deltaImpedance);
    connect(m_deltaImpedance, indexSignal, this, &Self::deltaImpedanceChanged);
    // With the units placed in buildForm(), these ranges are 1 to 60 seconds for an episode and 1
    // to 300 seconds for the interval.
    patSimShowNumber(m_apnoeaDuration, new StrictIntValidator(1, 60, m_apnoeaDuration), m_element.apnoeaDuration);
    connect(m_apnoeaDuration, &QLineEdit::textEdited, this, &Self::apnoeaDurationChanged);
    patSimShowNumber(m_apnoeaInterval, new StrictIntValidator(1, 300, m_apnoeaInterval), m_element.apnoeaInterval);
    connect(m_apnoeaInterval, &QLineEdit::textEdited, this, &Self::apnoeaIntervalChanged);
}

// Only creates, names and places the widgets; the stored values are not read here. No tab order is
// set, so Qt follows the order of creation: creating a field earlier or later changes how Tab runs
// through the form.
void TestSequenceWidgetMerritSetPATSimSettings::buildForm()
{
    setWindowTitle(QStringLiteral("Form"));
    resize(452, 170);
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    // The grid is created without a parent; addLayout() hands it to the outer layout, which makes
    // it part of this widget.
    outer->addLayout(grid);
    // Puts a widget in a cell and sets a tooltip only where there is a text. The grid is captured
    // by value, which copies just the pointer.
    auto place = [grid](QWidget* widget, const QString& tip, int row, int column) {
        if (!tip.isEmpty())
            widget->setToolTip(tip);
        grid->addWidget(widget, row, column);
    };
    // Names a combo and hands it back, so that naming and placing fit in one call.
    auto box = [](QComboBox* combo, const char* name) {
        combo->setObjectName(QString::fromLatin1(name));
        return combo;
    };

    m_waveform = new EcgWaveformComboBox(this);
    place(makeLabel(this, "label", tr("ECG Waveform:", "Label of field for the shape of the ECG wave")), QString(), 0, 0);
    place(box(m_waveform, "waveform"),
          tr("The shape of the test wave", "Tooltip: Indicates to user that this shows the shape of the wave"), 0, 1);

    m_heartRate = makeDigitField(this, "heartRate", 5);
    place(makeLabel(this, "label_2", tr("Heart Rate:", "Label of field for input of a heart rate")), QString(), 1, 0);
    place(m_heartRate,
          tr("Heart rate for test",
             "Tooltip: Indicates that this field shows the heart rate to be used in the test"),
          1, 1);
    // The second argument of tr() keeps this bpm apart from the one for breaths in row 3, so the
    // two can be translated differently.
    place(makeLabel(this, "label_3", tr("bpm", "stands for 'beats per minute' (as in heart rate)")),
          tr("beats per minute", "Tooltip: Informs user that bpm stands for beats per minute"), 1, 2);
    m_amplitude = new EcgWaveAmplitudeComboBox(this);
    place(makeLabel(this, "label_4", tr("Amplitude:", "Label of field for wave amplitude")), QString(), 1, 4);
    place(box(m_amplitude, "amplitude"),
          tr("The amplitude of the test wave",
             "Tooltip: Indicates to user that this shows the amplitude of the test wave"),
          1, 5);
    place(makeLabel(this, "label_5", QStringLiteral("mV")), QString(), 1, 6);

    m_systolic = makeDigitField(this, "systolic", 5);
    m_systolic->setMinimumWidth(50);
    place(makeLabel(this, "label_6", tr("Systolic:", "Label of field for systolic blood pressure")), QString(), 2, 0);
    place(m_systolic,
          tr("Systolic blood pressure for test",
             "Tooltip: Indicates to user that this shows the systolic blood pressure"),
          2, 1);
    place(makeLabel(this, "label_7", QStringLiteral("mmHg")), QString(), 2, 2);
    // The stretching spacer in column 3 separates the left and right groups of fields; addItem()
    // gives it to the grid.
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 2, 3);
    m_diastolic = makeDigitField(this, "diastolic", 5);
    m_diastolic->setMinimumWidth(50);
    // Only the horizontal policy changes; the vertical one is read back and passed on as it was.
    m_diastolic->setSizePolicy(QSizePolicy::Expanding, m_diastolic->sizePolicy().verticalPolicy());
    place(makeLabel(this, "label_8", tr("Diastolic:", "Label of field for diastolic blood pressure")), QString(), 2, 4);
    place(m_diastolic,
          tr("Diastolic blood pressure for test",
             "Tooltip: Indicates to user that this shows the diastolic blood pressure"),
          2, 5);
    place(makeLabel(this, "label_9", QStringLiteral("mmHg")), QString(), 2, 6);

    m_temperature = new EcgPatTempComboBox(this);
    place(makeLabel(this, "label_10", tr("Temperature:", "Label of field for input of temperature")), QString(), 3, 0);
    place(box(m_temperature, "temperature"),
          tr("Index for test temperature",
             "Tooltip: indicates that this is a list of index numbers for temperature settings"),
          3, 1);
    m_respirationRate = new EcgRespirationRateComboBox(this);
    place(makeLabel(this, "label_11", tr("Respiration Rate:", "Label of field for the rate of respiration")),
          QString(), 3, 4);
    place(box(m_respirationRate, "respirationRate"),
          tr("Respiration rate for test",
             "Tooltip: Indicates to user that this shows the respiration rate to be used in the test"),
          3, 5);
    place(makeLabel(this, "label_12", tr("bpm", "stands for 'breaths per minute' (as in respiratory rate)")),
          tr("breaths per minute", "Tooltip: Informs user that bpm stands for breathes per minute"), 3, 6);

    m_baseImpedance = new EcgBaseImpComboBox(this);
    place(makeLabel(this, "label_13", tr("Base Impedance:", "Label of field for input of the base impedance index")),
          QString(), 4, 0);
    place(box(m_baseImpedance, "baseImpedance"),
          tr("Base impedance for respiration simulation",
             "Tooltip: Indicates that this field shows the base impedance of a respiratory simulation"),
          4, 1);
    place(makeLabel(this, "label_14", QStringLiteral("\u03a9")), QString(), 4, 2);
    m_deltaImpedance = new EcgDeltaImpComboBox(this);
    place(makeLabel(this, "label_15", tr("Delta Impedance:", "Label of field for input of delta impedance index")),
          QString(), 4, 4);
    place(box(m_deltaImpedance, "deltaImpedance"),
          tr("Delta impedance for respiration simulation",
             "Tooltip: Indicates that this field shows the delta impedance of a respiratory simulation"),
          4, 5);
    place(makeLabel(this, "label_16", QStringLiteral("\u03a9")), QString(), 4, 6);

    m_apnoeaDuration = makeDigitField(this, "apnoeaDuration", 5);
    place(makeLabel(this, "label_17", tr("Apnoea Duration:", "Label of field for the duration of apnoea")), QString(),
          5, 0);
    place(m_apnoeaDuration,
          tr("Duration of each apneic episode",
             "Tooltip: Indicates to user that this shows the duration of an episode of apnoea"),
          5, 1);
    place(makeLabel(this, "label_18", QStringLiteral("s")), QString(), 5, 2);
    m_apnoeaInterval = makeDigitField(this, "apnoeaInterval", 5);
    place(makeLabel(this, "label_19", tr("Apnoea Interval:", "Label of field for interval between apnoea")), QString(),
          5, 4);
    place(m_apnoeaInterval,
          tr("Time between episodes of apnoea",
             "Tooltip: Indicates to user that this shows the interval between episodes of apnoea"),
          5, 5);
    place(makeLabel(this, "label_20", QStringLiteral("s")), QString(), 5, 6);
}

// The editor keeps ownership, so the pointer must not be used after it is gone.
Zv::PnqTestSequenceElement* TestSequenceWidgetMerritSetPATSimSettings::element()
{
    return &m_element;
}

// The check comes first so that a change the box turns back is neither stored nor announced. What
// is kept is the position in the list, so reordering the entries would change the meaning of
// stored steps.
void TestSequenceWidgetMerritSetPATSimSettings::waveformChanged(int index)
{
    if (stepEditorTurnsBack(m_waveform))
        return;
    m_element.ecgWaveform = quint8(index);
    emit modified();
}

// Runs at every edit, not at the end of input: typing 72 into an empty field stores 7 first and
// then 72, with modified() each time.
void TestSequenceWidgetMerritSetPATSimSettings::heartRateChanged(const QString& text)
{
    m_element.heartRate = quint16(stepEditorWholeNumber(text, 0xFFFF));
    emit modified();
}

void TestSequenceWidgetMerritSetPATSimSettings::ecgAmplitudeChanged(int index)
{
    if (stepEditorTurnsBack(m_amplitude))
        return;
    m_element.ecgAmplitude = quint8(index);
    emit modified();
}

// The limit passed is that of quint16, not 350; the bound of 350 is applied to typing by the
// validator.
void TestSequenceWidgetMerritSetPATSimSettings::systolicChanged(const QString& text)
{
    m_element.systolic = quint16(stepEditorWholeNumber(text, 0xFFFF));
    emit modified();
}

void TestSequenceWidgetMerritSetPATSimSettings::diastolicChanged(const QString& text)
{
    m_element.diastolic = quint16(stepEditorWholeNumber(text, 0xFFFF));
    emit modified();
}

// The quint8 member keeps the position in the temperature list, not a number of degrees.
void TestSequenceWidgetMerritSetPATSimSettings::temperatureChanged(int index)
{
    if (stepEditorTurnsBack(m_temperature))
        return;
    m_element.temperature = quint8(index);
    emit modified();
}

void TestSequenceWidgetMerritSetPATSimSettings::respirationRateChanged(int index)
{
    if (stepEditorTurnsBack(m_respirationRate))
        return;
    m_element.respirationRate = quint8(index);
    emit modified();
}

void TestSequenceWidgetMerritSetPATSimSettings::baseImpedanceChanged(int index)
{
    if (stepEditorTurnsBack(m_baseImpedance))
        return;
    m_element.baseImpedance = quint8(index);
    emit modified();
}

// The stored value is the list position; the ohm sign beside the box belongs to the entries shown.
void TestSequenceWidgetMerritSetPATSimSettings::deltaImpedanceChanged(int index)
{
    if (stepEditorTurnsBack(m_deltaImpedance))
        return;
    m_element.deltaImpedance = quint8(index);
    emit modified();
}

// Duration and interval are stored independently, so neither slot touches the other's value.
void TestSequenceWidgetMerritSetPATSimSettings::apnoeaDurationChanged(const QString& text)
{
    m_element.apnoeaDuration = quint16(stepEditorWholeNumber(text, 0xFFFF));
    emit modified();
}

void TestSequenceWidgetMerritSetPATSimSettings::apnoeaIntervalChanged(const QString& text)
{
    m_element.apnoeaInterval = quint16(stepEditorWholeNumber(text, 0xFFFF));
    emit modified();
}
