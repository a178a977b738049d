/*
 * Lets a chooser fill the monitor list and write the picked R-curve into this widget's element,
 * emitting modified() only when the chooser reports a change.
 */
#include "stepeditors/TestSequenceWidgetSPO2MonitorTypeRCurve.h"

#include "assets/ComboBox.h"
#include "stepeditors/RCurveErrorBox.h"

// m_chooser keeps working on m_element.rCurve, so m_element has to stay declared before it.
TestSequenceWidgetSPO2MonitorTypeRCurve::TestSequenceWidgetSPO2MonitorTypeRCurve(
    const Zv::PnqTestSequenceElementSPO2MonitorTypeRCurve* copy, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(copy)
    , m_chooser(&m_element.rCurve)
{
    setObjectName(QStringLiteral("TestSequenceWidgetSPO2MonitorTypeRCurve"));
    m_form.build(this);
    const QStringList errors = m_chooser.load(m_form.monitorName);
    if (!errors.isEmpty())
        showRCurveErrors(tr("Errors during parsing of R-Curves\n\n"), errors);
    // Runs before the connect, so its changes to the list are not taken for edits; settle() comes
    // after it.
    m_chooser.showCurveName();
    connect(m_form.monitorName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TestSequenceWidgetSPO2MonitorTypeRCurve::monitorIndexChanged);
    m_chooser.settle();
}

Zv::PnqTestSequenceElement* TestSequenceWidgetSPO2MonitorTypeRCurve::element()
{
    return &m_element;
}

void TestSequenceWidgetSPO2MonitorTypeRCurve::monitorIndexChanged(int index)
{
    if (m_chooser.choose(index))
        emit modified();
}
