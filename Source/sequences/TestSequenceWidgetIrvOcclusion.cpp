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
const char* const Context = "TestSequenceWidgetIrvOCCLUSION";

QString text(const char* source)
{
    return QCoreApplication::translate(Context, source);
}
} // namespace

TestSequenceWidgetIrvOcclusion::TestSequenceWidgetIrvOcclusion(const Zv::PnqTestSequenceElementIrvenaOcclusion* copy,
                                                               QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(copy)
{
    buildForm();
    const int decimals = decimalsForPressureUnit(m_element.pressureUnit);
    for (CW_QDoubleSpinBox* box : {spinPumpPressure, spinUpperLimit, spinLowerLimit})
        box->setDecimals(decimals);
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

    m_pressureMin = float(spinPumpPressure->minimum());
    m_pressureMax = float(spinPumpPressure->maximum());
    m_pressureStep = float(spinPumpPressure->singleStep());
    testName->setText(m_element.name);
    comboInfusionPumpType->setCurrentIndex(m_element.pumpType);
    comboPumpPressureType->setCurrentIndex(m_element.pressureUnit);
}

void TestSequenceWidgetIrvOcclusion::buildForm()
{
    setObjectName(QStringLiteral("TestSequenceWidgetIrvOCCLUSION"));
    resize(530, 176);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    testName = InfusionStepForm::addNameRow(this, top, Context);
    layout->addLayout(top);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    layout->addLayout(grid);

    //: Label of the kind of infusion pump tested
    grid->addWidget(InfusionStepForm::label(this, "labelInfusionPumpType", text("Infusion Pump Type")), 0, 0);
    comboInfusionPumpType = new QComboBox(this);
    comboInfusionPumpType->setObjectName(QStringLiteral("comboInfusionPumpType"));
    //: Kind of infusion pump: the occlusion is released by hand
    comboInfusionPumpType->addItem(text("Manual"));
    //: Kind of infusion pump: the pump reverses after an occlusion
    comboInfusionPumpType->addItem(text("Auto Reverse"));
    grid->addWidget(comboInfusionPumpType, 0, 1);

    //: Label of the pressure at which the pump should raise its occlusion alarm
    grid->addWidget(InfusionStepForm::label(this, "labelPumpPressure",
                                            text("Expected Pump Occlusion Pressure\n(alarm limit)")),
                    1, 0);
    spinPumpPressure = InfusionStepForm::decimalBox(this, "spinPumpPressure", -500.0, 2500.0, 1.0, 2, 0.0);
    grid->addWidget(spinPumpPressure, 1, 1);
    comboPumpPressureType = new QComboBox(this);
    comboPumpPressureType->setObjectName(QStringLiteral("comboPumpPressureType"));
    InfusionStepForm::addPressureUnits(comboPumpPressureType, Context);
    grid->addWidget(comboPumpPressureType, 1, 2);

    //: Label of the upper limit of the occlusion pressure
    grid->addWidget(InfusionStepForm::label(this, "labelUpperLimit", text("Upper Limit")), 2, 0);
    spinUpperLimit = InfusionStepForm::decimalBox(this, "spinUpperLimit", -500.0, 2500.0, 1.0, 2, 0.0);
    grid->addWidget(spinUpperLimit, 2, 1);
    labelUpperLimitType = InfusionStepForm::label(this, "labelUpperLimitType", InfusionStepForm::pressureUnitText(0, Context));
    grid->addWidget(labelUpperLimitType, 2, 2);
    //: Label of the lower limit of the occlusion pressure
    grid->addWidget(InfusionStepForm::label(this, "labelLowerLimit", text("Lower Limit")), 3, 0);
    spinLowerLimit = InfusionStepForm::decimalBox(this, "spinLowerLimit", -500.0, 2500.0, 1.0, 2, 0.0);
    grid->addWidget(spinLowerLimit, 3, 1);
    labelLowerLimitType = InfusionStepForm::label(this, "labelLowerLimitType", InfusionStepForm::pressureUnitText(0, Context));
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
    const QScopedValueRollback<bool> showing(m_showing, true);
    const int unit = m_element.pressureUnit;
    float pressure = m_element.pumpPressure;
    float upper = float(m_element.upperLimit);
    float lower = float(m_element.lowerLimit);
    for (float* value : {&pressure, &upper, &lower})
        convertPressure(*value, PressureMmHg, unit);
    InfusionStepForm::setPressureRange({spinPumpPressure, spinLowerLimit, spinUpperLimit}, unit, m_pressureMin,
                                       m_pressureMax, m_pressureStep);
    spinPumpPressure->setValue(pressure);
    spinUpperLimit->setValue(upper);
    spinLowerLimit->setValue(lower);
    labelUpperLimitType->setText(InfusionStepForm::pressureUnitText(unit, Context));
    labelLowerLimitType->setText(InfusionStepForm::pressureUnitText(unit, Context));
}

qint32 TestSequenceWidgetIrvOcclusion::limitInMmHg(double value) const
{
    float mmHg = float(value) + 1e-8f;
    convertPressure(mmHg, m_element.pressureUnit, PressureMmHg);
    return qint32(mmHg);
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
    if (m_showing)
        return;
    float mmHg = float(value);
    convertPressure(mmHg, m_element.pressureUnit, PressureMmHg);
    m_element.pumpPressure = mmHg;
    emit modified();
}

void TestSequenceWidgetIrvOcclusion::changedPumpPressureType(int index)
{
    if (index < 0)
        return;   // the box lost its entry (a stored unit outside the list): nothing to store
    m_element.pressureUnit = index;
    showPressures();
    emit modified();
}

void TestSequenceWidgetIrvOcclusion::changedUpperLimit(double value)
{
    if (m_showing)
        return;
    m_element.upperLimit = limitInMmHg(value);
    emit modified();
}

void TestSequenceWidgetIrvOcclusion::changedLowerLimit(double value)
{
    if (m_showing)
        return;
    m_element.lowerLimit = limitInMmHg(value);
    emit modified();
}
