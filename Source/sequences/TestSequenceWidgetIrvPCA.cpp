/*
 * Lets the user edit one PCA infusion step on a form and keeps the result in the widget's own copy
 * of the step. The constructor builds the form, connects the boxes to the slots and only then puts
 * in the stored values, so loading and editing reach the same slots. The m_showing flag tells the
 * two apart: while it is set, the slots leave m_element as it is. Afterwards an edit writes its
 * field into m_element and emits modified(), and element() hands out the address of that same
 * copy.
 */
#include "sequences/TestSequenceWidgetIrvPCA.h"

#include "core/CW_QDoubleSpinBox.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
const char* const IrvPCAContext = "TestSequenceWidgetIrvPCA";

QString irvPCAText(const char* source)
{
    return QCoreApplication::translate(IrvPCAContext, source);
}
} // namespace

TestSequenceWidgetIrvPCA::TestSequenceWidgetIrvPCA(const Zv::PnqTestSequenceElementIrvenaPCA* copy, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(copy)
{
    // Has to run first: the box pointers of this class are null until buildForm() has set them,
    // and the connections below use them.
    buildForm();
    using Index = QOverload<int>;
    using Decimal = QOverload<double>;
    // Connected before the values are loaded, because a new step picks up its box values through
    // these slots. textChanged also fires for setText(), so the slot needs m_showing to tell
    // loading from typing.
    connect(testName, &QLineEdit::textChanged, this, &TestSequenceWidgetIrvPCA::changedTestName);
    connect(spinBasalFlowRate, Decimal::of(&QDoubleSpinBox::valueChanged), this,
            &TestSequenceWidgetIrvPCA::changedBasalFlowRate);
    connect(spinBolusVolume, Decimal::of(&QDoubleSpinBox::valueChanged), this,
            &TestSequenceWidgetIrvPCA::changedBolusVolume);
    connect(spinTotalVolume, Index::of(&QSpinBox::valueChanged), this, &TestSequenceWidgetIrvPCA::changedTotalVolume);
    connect(spinUpperLimit, Index::of(&QSpinBox::valueChanged), this, &TestSequenceWidgetIrvPCA::changedUpperLimit);
    connect(spinLowerLimit, Index::of(&QSpinBox::valueChanged), this, &TestSequenceWidgetIrvPCA::changedLowerLimit);
    m_duration.connectTo(this, &TestSequenceWidgetIrvPCA::changedDurationType,
                         &TestSequenceWidgetIrvPCA::changedDurationVolume, &TestSequenceWidgetIrvPCA::changedDurationHours,
                         &TestSequenceWidgetIrvPCA::changedDurationMinutes,
                         &TestSequenceWidgetIrvPCA::changedDurationSeconds);
    // setCurrentIndex() emits nothing if the box already shows that entry, so
    // changedDurationType() may not run while loading; hiding the volume box here covers that
    // case.
    m_duration.spinDurationVolume->hide();

    // Showing a stored step stores nothing: only the user's edits change it. A new step takes
    // what its boxes show (the defaults held to their ranges).
    const QScopedValueRollback<bool> showing(m_showing, copy != nullptr);
    testName->setText(m_element.name);
    spinBasalFlowRate->setValue(m_element.basalFlowRate);
    spinBolusVolume->setValue(m_element.bolusVolume);
    // setValue() clamps to the range of the box: a stored total above the maximum is shown as the
    // maximum, and without the flag changedTotalVolume() would write that maximum over the stored
    // number.
    spinTotalVolume->setValue(m_element.totalVolume);
    spinUpperLimit->setValue(m_element.upperLimit);
    spinLowerLimit->setValue(m_element.lowerLimit);
    // An index outside the list leaves the box at -1, which changedDurationType() ignores, so the
    // stored type survives.
    m_duration.comboDurationType->setCurrentIndex(m_element.durationType);
    m_duration.spinDurationVolume->setValue(m_element.durationVolume);
    m_duration.spinDurationHours->setValue(m_element.hours);
    m_duration.spinDurationMinutes->setValue(m_element.minutes);
    m_duration.spinDurationSeconds->setValue(m_element.seconds);
}

void TestSequenceWidgetIrvPCA::buildForm()
{
    setObjectName(QStringLiteral("TestSequenceWidgetIrvPCA"));
    resize(530, 186);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    testName = InfusionStepForm::addNameRow(this, top, IrvPCAContext);
    layout->addLayout(top);
    auto* grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    layout->addLayout(grid);

    //: Label of the basal flow rate of a PCA pump
    grid->addWidget(InfusionStepForm::label(this, "labelBasalFlowRate", irvPCAText("Basal Flow Rate")), 0, 0);
    spinBasalFlowRate = InfusionStepForm::decimalBox(this, "spinBasalFlowRate", 1.0, 30.0, 0.1, 2, 30.0);
    grid->addWidget(spinBasalFlowRate, 0, 1);
    //: Unit of a flow rate, millilitres per hour
    grid->addWidget(InfusionStepForm::label(this, "labelBasalFlowRateUnit", irvPCAText("ml/h")), 0, 2);
    //: Label of the volume of one bolus
    grid->addWidget(InfusionStepForm::label(this, "labelBolusVolume", irvPCAText("Bolus Volume")), 1, 0);
    spinBolusVolume = InfusionStepForm::decimalBox(this, "spinBolusVolume", 0.1, 100.0, 0.1, 2, 0.1);
    grid->addWidget(spinBolusVolume, 1, 1);
    //: Label of the total volume of a PCA test
    grid->addWidget(InfusionStepForm::label(this, "labelTotalVolume", irvPCAText("Total Volume")), 2, 0);
    spinTotalVolume = InfusionStepForm::wholeBox(this, "spinTotalVolume", 0, 9999, 0);
    grid->addWidget(spinTotalVolume, 2, 1);
    //: Label of the upper error limit in percent
    grid->addWidget(InfusionStepForm::label(this, "labelUpperLimit", irvPCAText("Upper Limit %")), 3, 0);
    spinUpperLimit = InfusionStepForm::wholeBox(this, "spinUpperLimit", 0, 100, 0);
    grid->addWidget(spinUpperLimit, 3, 1);
    //: Label of the lower error limit in percent
    grid->addWidget(InfusionStepForm::label(this, "labelLowerLimit", irvPCAText("Lower Limit %")), 4, 0);
    spinLowerLimit = InfusionStepForm::wholeBox(this, "spinLowerLimit", 0, 100, 0);
    grid->addWidget(spinLowerLimit, 4, 1);

    m_duration.build(this, grid, IrvPCAContext);

    // Each call places its second box right after its first, so the calls have to follow the chain
    // from top to bottom. The Tab key skips hidden boxes, which lets the hours and the volume box
    // both stand in the chain.
    setTabOrder(testName, spinBasalFlowRate);
    setTabOrder(spinBasalFlowRate, spinBolusVolume);
    setTabOrder(spinBolusVolume, spinTotalVolume);
    setTabOrder(spinTotalVolume, spinUpperLimit);
    setTabOrder(spinUpperLimit, spinLowerLimit);
    setTabOrder(spinLowerLimit, m_duration.comboDurationType);
    setTabOrder(m_duration.comboDurationType, m_duration.spinDurationHours);
    setTabOrder(m_duration.spinDurationHours, m_duration.spinDurationVolume);
    setTabOrder(m_duration.spinDurationVolume, m_duration.spinDurationMinutes);
    setTabOrder(m_duration.spinDurationMinutes, m_duration.spinDurationSeconds);
}

// Points into this widget: the caller must not delete it, and it is valid only as long as the
// widget lives. Later edits show through it.
Zv::PnqTestSequenceElement* TestSequenceWidgetIrvPCA::element()
{
    return &m_element;
}

void TestSequenceWidgetIrvPCA::changedTestName(const QString& name)
{
    if (m_showing)
        return;
    m_element.name = name;
    emit modified();
}

void TestSequenceWidgetIrvPCA::changedBasalFlowRate(double value)
{
    if (m_showing)
        return;
    m_element.basalFlowRate = float(value);
    emit modified();
}

void TestSequenceWidgetIrvPCA::changedBolusVolume(double value)
{
    if (m_showing)
        return;
    // The box works in double, the element keeps float: 0.1 is stored as about 0.1000000015, which
    // the box rounds back to 0.1 when it is shown again.
    m_element.bolusVolume = float(value);
    emit modified();
}

void TestSequenceWidgetIrvPCA::changedTotalVolume(int value)
{
    if (m_showing)
        return;
    m_element.totalVolume = value;
    emit modified();
}

void TestSequenceWidgetIrvPCA::changedUpperLimit(int value)
{
    if (m_showing)
        return;
    m_element.upperLimit = value;
    emit modified();
}

void TestSequenceWidgetIrvPCA::changedLowerLimit(int value)
{
    if (m_showing)
        return;
    m_element.lowerLimit = value;
    emit modified();
}

// Unlike the other slots it does part of its work while a stored step is being shown: the fields
// have to match the stored type, so showFieldsFor() comes before the m_showing check.
void TestSequenceWidgetIrvPCA::changedDurationType(int index)
{
    if (index < 0)
        return;   // a stored type outside the list left the box without an entry
    m_duration.showFieldsFor(index, IrvPCAContext);
    if (m_showing)
        return;
    m_element.durationType = index;
    emit modified();
}

void TestSequenceWidgetIrvPCA::changedDurationVolume(double value)
{
    if (m_showing)
        return;
    m_element.durationVolume = float(value);
    emit modified();
}

void TestSequenceWidgetIrvPCA::changedDurationHours(int value)
{
    if (m_showing)
        return;
    m_element.hours = value;
    emit modified();
}

void TestSequenceWidgetIrvPCA::changedDurationMinutes(int value)
{
    if (m_showing)
        return;
    m_element.minutes = value;
    emit modified();
}

void TestSequenceWidgetIrvPCA::changedDurationSeconds(int value)
{
    if (m_showing)
        return;
    m_element.seconds = value;
    emit modified();
}
