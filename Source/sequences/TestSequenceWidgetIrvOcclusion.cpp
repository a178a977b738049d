/*
 * Edits a copied occlusion step whose pressures are stored in mmHg but shown in a unit the user
 * picks. buildForm() creates the fields, then the constructor fills them and connects the slots. A
 * change of value runs from the box through toMmHg() into m_element; a change of unit stores the
 * unit and runs the other way, through showPressures() back into the boxes. Because that also
 * changes the boxes, the three value slots return early while m_pressures.isShowing() is true.
 */
#include "sequences/TestSequenceWidgetIrvOcclusion.h"

#include "sequences/InfusionStepForm.h"
#include "core/CW_QDoubleSpinBox.h"
#include "testerdata/Pressure.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {
// Differs from the class name, so tr(), which uses the class name as context, would not find these
// texts.
const char* const IrvOcclusionContext = "TestSequenceWidgetIrvOCCLUSION";

QString irvOcclusionText(const char* source)
{
    return QCoreApplication::translate(IrvOcclusionContext, source);
}
} // namespace

TestSequenceWidgetIrvOcclusion::TestSequenceWidgetIrvOcclusion(const Zv::PnqTestSequenceElementIrvenaOcclusion* copy,
                                                               QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(copy)
{
    buildForm();
    // Decimals come before the values, because a spin box rounds a value to its decimals when it
    // is set.
    const int decimals = decimalsForPressureUnit(m_element.pressureUnit);
    for (CW_QDoubleSpinBox* box : {spinPumpPressure, spinUpperLimit, spinLowerLimit})
        box->setDecimals(decimals);
    // These are the stored mmHg numbers as they are, set before the slots are connected. If the
    // slots ran here, they would take the numbers as typed in the step's unit and convert them to
    // mmHg once more.
    spinPumpPressure->setValue(m_element.pumpPressure);
    spinUpperLimit->setValue(m_element.upperLimit);
    spinLowerLimit->setValue(m_element.lowerLimit);

    using Index = QOverload<int>;
    using Decimal = QOverload<double>;
    connect(testName, &QLineEdit::textChanged, this, &TestSequenceWidgetIrvOcclusion::changedTestName);
    connect(comboInfusionPumpType, Index::of(&QComboBox::currentIndexChanged), this,
            &TestSequenceWidgetIrvOcclusion::changedInfusionPumpType);
    connect(spinPumpPressure, Decimal::of(&QDoubleSpinBox::valueChanged), this,
            &TestSequenceWidgetIrvOcclusion::changedPumpPressure);
    connect(comboPumpPressureType, Index::of(&QComboBox::currentIndexChanged), this,
            &TestSequenceWidgetIrvOcclusion::changedPumpPressureType);
    connect(spinUpperLimit, Decimal::of(&QDoubleSpinBox::valueChanged), this,
            &TestSequenceWidgetIrvOcclusion::changedUpperLimit);
    connect(spinLowerLimit, Decimal::of(&QDoubleSpinBox::valueChanged), this,
            &TestSequenceWidgetIrvOcclusion::changedLowerLimit);

    // The order pump, upper, lower is the order in which showPressures() passes the values. The
    // boxes must be known before the unit is selected below, since that can lead straight to
    // showPressures().
    m_pressures.setBoxes({spinPumpPressure, spinUpperLimit, spinLowerLimit});
    testName->setText(m_element.name);
    comboInfusionPumpType->setCurrentIndex(m_element.pumpType);
    // A new index calls changedPumpPressureType(), which converts the boxes and sets the unit
    // labels. If the box already stands at this index Qt emits nothing, and the numbers set above
    // stay as they are.
    comboPumpPressureType->setCurrentIndex(m_element.pressureUnit);
}

void TestSequenceWidgetIrvOcclusion::buildForm()
{
    setObjectName(QStringLiteral("TestSequenceWidgetIrvOCCLUSION"));
    resize(530, 176);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    testName = InfusionStepForm::addNameRow(this, top, IrvOcclusionContext);
    layout->addLayout(top);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    layout->addLayout(grid);

    //: Label of the kind of infusion pump tested
    grid->addWidget(InfusionStepForm::label(this, "labelInfusionPumpType", irvOcclusionText("Infusion Pump Type")), 0, 0);
    // The index of an entry is what changedInfusionPumpType() stores as pumpType, 0 for Manual and
    // 1 for Auto Reverse, so reordering the entries would change the meaning of stored steps.
    comboInfusionPumpType = new QComboBox(this);
    comboInfusionPumpType->setObjectName(QStringLiteral("comboInfusionPumpType"));
    //: Kind of infusion pump: the occlusion is released by hand
    comboInfusionPumpType->addItem(irvOcclusionText("Manual"));
    //: Kind of infusion pump: the pump reverses after an occlusion
    comboInfusionPumpType->addItem(irvOcclusionText("Auto Reverse"));
    grid->addWidget(comboInfusionPumpType, 0, 1);

    //: Label of the pressure at which the pump should raise its occlusion alarm
    grid->addWidget(InfusionStepForm::label(this, "labelPumpPressure",
                                            irvOcclusionText("Expected Pump Occlusion Pressure\n(alarm limit)")),
                    1, 0);
    spinPumpPressure = InfusionStepForm::decimalBox(this, "spinPumpPressure", -500.0, 2500.0, 1.0, 2, 0.0);
    grid->addWidget(spinPumpPressure, 1, 1);
    comboPumpPressureType = new QComboBox(this);
    comboPumpPressureType->setObjectName(QStringLiteral("comboPumpPressureType"));
    InfusionStepForm::addPressureUnits(comboPumpPressureType, IrvOcclusionContext);
    grid->addWidget(comboPumpPressureType, 1, 2);

    //: Label of the upper limit of the occlusion pressure
    grid->addWidget(InfusionStepForm::label(this, "labelUpperLimit", irvOcclusionText("Upper Limit")), 2, 0);
    spinUpperLimit = InfusionStepForm::decimalBox(this, "spinUpperLimit", -500.0, 2500.0, 1.0, 2, 0.0);
    grid->addWidget(spinUpperLimit, 2, 1);
    // Unit 0 is only the starting text; showPressures() replaces it when another unit is selected.
    labelUpperLimitType = InfusionStepForm::label(this, "labelUpperLimitType", InfusionStepForm::pressureUnitText(0, IrvOcclusionContext));
    grid->addWidget(labelUpperLimitType, 2, 2);
    //: Label of the lower limit of the occlusion pressure
    grid->addWidget(InfusionStepForm::label(this, "labelLowerLimit", irvOcclusionText("Lower Limit")), 3, 0);
    spinLowerLimit = InfusionStepForm::decimalBox(this, "spinLowerLimit", -500.0, 2500.0, 1.0, 2, 0.0);
    grid->addWidget(spinLowerLimit, 3, 1);
    labelLowerLimitType = InfusionStepForm::label(this, "labelLowerLimitType", InfusionStepForm::pressureUnitText(0, IrvOcclusionContext));
    grid->addWidget(labelLowerLimitType, 3, 2);

    setTabOrder(testName, comboInfusionPumpType);
    setTabOrder(comboInfusionPumpType, spinPumpPressure);
    setTabOrder(spinPumpPressure, comboPumpPressureType);
    setTabOrder(comboPumpPressureType, spinUpperLimit);
    setTabOrder(spinUpperLimit, spinLowerLimit);
}

Zv::PnqTestSequenceElement* TestSequenceWidgetIrvOcclusion::element()
{
    return &m_element;
}

void TestSequenceWidgetIrvOcclusion::showPressures()
{
    const int unit = m_element.pressureUnit;
    // Conversion starts from the stored mmHg and not from the numbers in the boxes, so switching
    // units back and forth adds up no rounding error.
    m_pressures.show({m_element.pumpPressure, float(m_element.upperLimit), float(m_element.lowerLimit)}, unit);
    labelUpperLimitType->setText(InfusionStepForm::pressureUnitText(unit, IrvOcclusionContext));
    labelLowerLimitType->setText(InfusionStepForm::pressureUnitText(unit, IrvOcclusionContext));
}

// The cast drops the fraction: a value that converts to 99.98 is stored as 99, and one that
// converts to -3.7 as -3.
qint32 TestSequenceWidgetIrvOcclusion::limitInMmHg(double value) const
{
    return qint32(InfusionPressureBoxes::toMmHg(float(value) + 1e-8f, m_element.pressureUnit));
}

void TestSequenceWidgetIrvOcclusion::changedTestName(const QString& name)
{
    m_element.name = name;
    emit modified();
}

void TestSequenceWidgetIrvOcclusion::changedInfusionPumpType(int index)
{
    m_element.pumpType = index;
    emit modified();
}

void TestSequenceWidgetIrvOcclusion::changedPumpPressure(double value)
{
    if (m_pressures.isShowing())
        return;
    m_element.pumpPressure = InfusionPressureBoxes::toMmHg(float(value), m_element.pressureUnit);
    emit modified();
}

void TestSequenceWidgetIrvOcclusion::changedPumpPressureType(int index)
{
    if (index < 0)
        return;   // the box lost its entry (a stored unit outside the list): nothing to store
    // Stored first, because showPressures() reads the unit from m_element. The stored pressures
    // themselves stay the same.
    m_element.pressureUnit = index;
    showPressures();
    emit modified();
}

void TestSequenceWidgetIrvOcclusion::changedUpperLimit(double value)
{
    // Without this check, just choosing a unit could alter the limit: a stored 100 whose rounded
    // display converts back to 99.98 would become 99 through limitInMmHg().
    if (m_pressures.isShowing())
        return;
    m_element.upperLimit = limitInMmHg(value);
    emit modified();
}

void TestSequenceWidgetIrvOcclusion::changedLowerLimit(double value)
{
    if (m_pressures.isShowing())
        return;
    m_element.lowerLimit = limitInMmHg(value);
    emit modified();
}
