/*
 * Lets the user edit one flow and volume infusion step and keeps the result in m_element, the
 * widget's own copy. The constructor fills the boxes before it connects them, so that loading
 * bypasses the slots; the duration type and the converted back pressure follow after the
 * connections. From then on a slot writes its field into m_element and emits modified(). Edits of
 * the flow rate or of the hours, minutes or seconds also recompute the expected volume, which
 * reaches the element through its own box and slot.
 */
#include "sequences/TestSequenceWidgetIrvVolume.h"

#include "core/CW_QDoubleSpinBox.h"
#include "testerdata/Pressure.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

namespace {
// The context is part of the key for translations, and its ending is spelled differently from the
// class name. Texts translated under this string are not found under another one.
const char* const IrvVolumeContext = "TestSequenceWidgetIrvVOLUME";

QString irvVolumeText(const char* source)
{
    return QCoreApplication::translate(IrvVolumeContext, source);
}
} // namespace

TestSequenceWidgetIrvVolume::TestSequenceWidgetIrvVolume(const Zv::PnqTestSequenceElementIrvenaVolume* copy,
                                                         QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(copy)
{
    buildForm();
    // A double spin box rounds in setValue() to the decimals it has at that moment, so they are
    // set before the value.
    spinBackPressure->setDecimals(decimalsForPressureUnit(m_element.pressureUnit));

    // Loaded before anything listens: a stored value outside a box's range is shown clamped and
    // kept in the element until the user edits that field.
    testName->setText(m_element.name);
    spinFlowRate->setValue(m_element.flowRate);
    spinBackPressure->setValue(m_element.backPressure);
    comboBackPressureType->setCurrentIndex(m_element.pressureUnit);
    spinSamplingWindow->setValue(m_element.samplingWindow);
    spinUpperLimit->setValue(m_element.upperLimit);
    spinLowerLimit->setValue(m_element.lowerLimit);
    comboErrorType->setCurrentIndex(m_element.errorType);
    m_duration.spinDurationVolume->setValue(m_element.durationVolume);
    // With no slot connected yet, loading the time does not run updateExpectedVolume(), which
    // would replace the stored expected volume by the computed one.
    m_duration.spinDurationHours->setValue(m_element.hours);
    m_duration.spinDurationMinutes->setValue(m_element.minutes);
    m_duration.spinDurationSeconds->setValue(m_element.seconds);
    spinnerExpectedVolume->setValue(m_element.expectedVolume);

    using Spin = QOverload<int>;
    using Decimal = QOverload<double>;
    connect(testName, &QLineEdit::textChanged, this, &TestSequenceWidgetIrvVolume::changedTestName);
    connect(spinFlowRate, Decimal::of(&QDoubleSpinBox::valueChanged), this,
            &TestSequenceWidgetIrvVolume::changedFlowRate);
    connect(spinBackPressure, Decimal::of(&QDoubleSpinBox::valueChanged), this,
            &TestSequenceWidgetIrvVolume::changedBackPressure);
    connect(comboBackPressureType, Spin::of(&QComboBox::currentIndexChanged), this,
            &TestSequenceWidgetIrvVolume::changedBackPressureType);
    connect(spinSamplingWindow, Spin::of(&QSpinBox::valueChanged), this,
            &TestSequenceWidgetIrvVolume::changedSamplingWindow);
    connect(spinUpperLimit, Spin::of(&QSpinBox::valueChanged), this, &TestSequenceWidgetIrvVolume::changedUpperLimit);
    connect(spinLowerLimit, Spin::of(&QSpinBox::valueChanged), this, &TestSequenceWidgetIrvVolume::changedLowerLimit);
    connect(comboErrorType, Spin::of(&QComboBox::currentIndexChanged), this,
            &TestSequenceWidgetIrvVolume::changedErrorType);
    connect(spinnerExpectedVolume, Decimal::of(&QDoubleSpinBox::valueChanged), this,
            &TestSequenceWidgetIrvVolume::changedExpectedVolume);
    m_duration.connectTo(this, &TestSequenceWidgetIrvVolume::changedDurationType,
                         &TestSequenceWidgetIrvVolume::changedDurationVolume,
                         &TestSequenceWidgetIrvVolume::changedDurationHours,
                         &TestSequenceWidgetIrvVolume::changedDurationMinutes,
                         &TestSequenceWidgetIrvVolume::changedDurationSeconds);
    m_duration.spinDurationVolume->hide();
    // Index 2 is the entry for the expected volume. The error type was loaded before
    // changedErrorType() was connected, so the visibility has to be set here.
    spinnerExpectedVolume->setVisible(m_element.errorType == 2);
    labelExpectedVolumeML->setVisible(m_element.errorType == 2);
    // Set only after connectTo(), so that a change of entry runs changedDurationType() and brings
    // up the fields of the stored type. The slot then writes back the number that was already
    // stored.
    m_duration.comboDurationType->setCurrentIndex(m_element.durationType);

    // The boxes have to be handed over before showBackPressure() can fill them. That call replaces
    // the bare mmHg number loaded above with the pressure in the step's unit.
    m_backPressure.setBoxes({spinBackPressure});
    showBackPressure();
}

void TestSequenceWidgetIrvVolume::buildForm()
{
    setObjectName(QStringLiteral("TestSequenceWidgetIrvVOLUME"));
    resize(530, 202);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    testName = InfusionStepForm::addNameRow(this, top, IrvVolumeContext);
    layout->addLayout(top);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    layout->addLayout(grid);

    //: Label of the flow rate an infusion pump is set to
    grid->addWidget(InfusionStepForm::label(this, "labelFlowRate", irvVolumeText("Flow Rate")), 0, 0);
    spinFlowRate = InfusionStepForm::decimalBox(this, "spinFlowRate", 0.1, 1500.0, 0.1, 2, 100.0);
    grid->addWidget(spinFlowRate, 0, 1);
    //: Unit of a flow rate, millilitres per hour
    grid->addWidget(InfusionStepForm::label(this, "labelFlowRateUnit", irvVolumeText("ml/h")), 0, 2);

    //: Label of the back pressure applied during an infusion test
    grid->addWidget(InfusionStepForm::label(this, "labelBackPressure", irvVolumeText("Back Pressure")), 1, 0);
    spinBackPressure = InfusionStepForm::decimalBox(this, "spinBackPressure", -200.0, 600.0, 1.0, 2, 0.0);
    grid->addWidget(spinBackPressure, 1, 1);
    comboBackPressureType = new QComboBox(this);
    comboBackPressureType->setObjectName(QStringLiteral("comboBackPressureType"));
    // The index of an entry is itself stored as pressureUnit and later passed to toMmHg(), so the
    // order of the list has to match the unit numbers used there.
    InfusionStepForm::addPressureUnits(comboBackPressureType, IrvVolumeContext);
    grid->addWidget(comboBackPressureType, 1, 2);

    //: Label of the time over which an infusion test averages
    grid->addWidget(InfusionStepForm::label(this, "labelSamplingWindow", irvVolumeText("Sampling Window")), 2, 0);
    spinSamplingWindow = InfusionStepForm::wholeBox(this, "spinSamplingWindow", 1, 600, 30);
    grid->addWidget(spinSamplingWindow, 2, 1);
    //: Unit of the sampling window
    grid->addWidget(InfusionStepForm::label(this, "labelSamplingWindowUnit", irvVolumeText("seconds")), 2, 2);

    //: Label of the upper error limit in percent
    grid->addWidget(InfusionStepForm::label(this, "labelUpperLimit", irvVolumeText("Upper Limit %")), 3, 0);
    spinUpperLimit = InfusionStepForm::wholeBox(this, "spinUpperLimit", 0, 100, 0);
    grid->addWidget(spinUpperLimit, 3, 1);
    //: Label of the lower error limit in percent
    grid->addWidget(InfusionStepForm::label(this, "labelLowerLimit", irvVolumeText("Lower Limit %")), 4, 0);
    spinLowerLimit = InfusionStepForm::wholeBox(this, "spinLowerLimit", 0, 100, 0);
    grid->addWidget(spinLowerLimit, 4, 1);

    //: Label of the quantity an infusion test's error is judged on
    grid->addWidget(InfusionStepForm::label(this, "labelErrorType", irvVolumeText("Error")), 5, 0);
    // The position of an entry is what errorType stores: 0 instant flow, 1 average flow, 2
    // expected volume. Inserting or moving an entry would change the meaning of stored steps and
    // break the comparisons with 2.
    comboErrorType = new QComboBox(this);
    comboErrorType->setObjectName(QStringLiteral("comboErrorType"));
    //: Error judged on the instant flow
    comboErrorType->addItem(irvVolumeText("Instant Flow"));
    //: Error judged on the average flow
    comboErrorType->addItem(irvVolumeText("Average Flow"));
    //: Error judged on the delivered volume
    comboErrorType->addItem(irvVolumeText("Expected Volume"));
    grid->addWidget(comboErrorType, 5, 1);
    spinnerExpectedVolume = InfusionStepForm::decimalBox(this, "spinnerExpectedVolume", 0.1, 1500.0, 0.1, 2, 1.0);
    grid->addWidget(spinnerExpectedVolume, 5, 2);
    //: Unit of the expected volume, millilitres
    labelExpectedVolumeML = InfusionStepForm::label(this, "labelExpectedVolumeML", irvVolumeText("ml"));
    grid->addWidget(labelExpectedVolumeML, 5, 3);

    m_duration.build(this, grid, IrvVolumeContext);

    setTabOrder(testName, spinFlowRate);
    setTabOrder(spinFlowRate, spinBackPressure);
    setTabOrder(spinBackPressure, comboBackPressureType);
    setTabOrder(comboBackPressureType, spinSamplingWindow);
    setTabOrder(spinSamplingWindow, spinUpperLimit);
    setTabOrder(spinUpperLimit, spinLowerLimit);
    setTabOrder(spinLowerLimit, comboErrorType);
    setTabOrder(comboErrorType, m_duration.comboDurationType);
    setTabOrder(m_duration.comboDurationType, m_duration.spinDurationHours);
    setTabOrder(m_duration.spinDurationHours, m_duration.spinDurationVolume);
    setTabOrder(m_duration.spinDurationVolume, m_duration.spinDurationMinutes);
    setTabOrder(m_duration.spinDurationMinutes, m_duration.spinDurationSeconds);
}

Zv::PnqTestSequenceElement* TestSequenceWidgetIrvVolume::element()
{
    return &m_element;
}

void TestSequenceWidgetIrvVolume::showBackPressure()
{
    m_backPressure.show({m_element.backPressure}, m_element.pressureUnit);
}

// Reads flow and time from m_element, not from the boxes, so callers store their new value first.
// 100 ml/h for 1 h 30 min gives 5400 s and 100 / 3600 * 5400 = 150 ml. If this changes the box,
// changedExpectedVolume() stores the result and emits modified(). A volume typed by hand is
// therefore replaced at the next edit of flow or time, even while the box is hidden.
void TestSequenceWidgetIrvVolume::updateExpectedVolume()
{
    // A stored duration may be far beyond what the boxes offer: computed in 64 bits, and the
    // volume held to the box's range.
    const qint64 seconds = qint64(m_element.hours) * 3600 + qint64(m_element.minutes) * 60 + m_element.seconds;
    // In 32 bits the seconds would overflow from 596524 hours on. A flow rate that is infinite or
    // not a number makes the volume non-finite, and the box then gets its minimum.
    const double volume = double(m_element.flowRate) / 3600.0 * double(seconds);
    spinnerExpectedVolume->setValue(std::isfinite(volume)
                                        ? qBound(spinnerExpectedVolume->minimum(), volume, spinnerExpectedVolume->maximum())
                                        : spinnerExpectedVolume->minimum());
}

void TestSequenceWidgetIrvVolume::changedTestName(const QString& name)
{
    m_element.name = name;
    emit modified();
}

// The flow goes into the element before updateExpectedVolume() reads it there. One edit can emit
// modified() twice: first through changedExpectedVolume(), then here.
void TestSequenceWidgetIrvVolume::changedFlowRate(double value)
{
    m_element.flowRate = float(value);
    updateExpectedVolume();
    emit modified();
}

// Filling the box from the stored pressure triggers this slot too. Converting the rounded display
// back to mmHg could shift the stored value, so that case is ignored; an edit by the user is
// converted with the unit now in the element.
void TestSequenceWidgetIrvVolume::changedBackPressure(double value)
{
    if (m_backPressure.isShowing())
        return;
    m_element.backPressure = InfusionPressureBoxes::toMmHg(float(value), m_element.pressureUnit);
    emit modified();
}

// Changes only the unit: the mmHg value stays and is shown anew. The unit is stored first, because
// showBackPressure() reads it from the element.
void TestSequenceWidgetIrvVolume::changedBackPressureType(int index)
{
    if (index < 0)
        return;   // the box lost its entry (a stored unit outside the list): nothing to store
    m_element.pressureUnit = index;
    showBackPressure();
    emit modified();
}

void TestSequenceWidgetIrvVolume::changedSamplingWindow(int value)
{
    m_element.samplingWindow = value;
    emit modified();
}

void TestSequenceWidgetIrvVolume::changedUpperLimit(int value)
{
    m_element.upperLimit = value;
    emit modified();
}

void TestSequenceWidgetIrvVolume::changedLowerLimit(int value)
{
    m_element.lowerLimit = value;
    emit modified();
}

void TestSequenceWidgetIrvVolume::changedErrorType(int index)
{
    m_element.errorType = index;
    spinnerExpectedVolume->setVisible(index == 2);
    labelExpectedVolumeML->setVisible(index == 2);
    emit modified();
}

void TestSequenceWidgetIrvVolume::changedExpectedVolume(double value)
{
    m_element.expectedVolume = float(value);
    emit modified();
}

void TestSequenceWidgetIrvVolume::changedDurationType(int index)
{
    if (index < 0)
        return;   // a stored type outside the list left the box without an entry
    m_element.durationType = index;
    emit modified();
    m_duration.showFieldsFor(index, IrvVolumeContext);
}

// A volume set as the duration is also taken as the expected volume. That box clamps it to its own
// range, and changedExpectedVolume() stores the result if the box changes.
void TestSequenceWidgetIrvVolume::changedDurationVolume(double value)
{
    m_element.durationVolume = float(value);
    spinnerExpectedVolume->setValue(value);
    emit modified();
}

void TestSequenceWidgetIrvVolume::changedDurationHours(int value)
{
    m_element.hours = value;
    updateExpectedVolume();
    emit modified();
}

void TestSequenceWidgetIrvVolume::changedDurationMinutes(int value)
{
    m_element.minutes = value;
    updateExpectedVolume();
    emit modified();
}

void TestSequenceWidgetIrvVolume::changedDurationSeconds(int value)
{
    m_element.seconds = value;
    updateExpectedVolume();
    emit modified();
}
