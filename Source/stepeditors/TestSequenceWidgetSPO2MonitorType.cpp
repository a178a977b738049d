/*
 * Shows the stored monitor of a step in a combo box and writes each accepted choice back into the
 * widget's own element, built from copy.
 */
#include "stepeditors/TestSequenceWidgetSPO2MonitorType.h"

#include "assets/ComboBox.h"
#include "stepeditors/SpO2MonitorList.h"
#include "stepeditors/StepEditorNumbers.h"

TestSequenceWidgetSPO2MonitorType::TestSequenceWidgetSPO2MonitorType(
    const Zv::PnqTestSequenceElementSPO2MonitorType* copy, QWidget* parent)
    : TestSequenceWidget(parent)
    , m_element(copy)
{
    setObjectName(QStringLiteral("TestSequenceWidgetSPO2MonitorType"));
    m_form.build(this);
    // Shown before the signal is connected, so opening the editor does not count as an edit.
    stepEditorShowIndex(m_form.monitorName, m_element.monitorIndex);
    connect(m_form.monitorName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &TestSequenceWidgetSPO2MonitorType::monitorIndexChanged);
}

Zv::PnqTestSequenceElement* TestSequenceWidgetSPO2MonitorType::element()
{
    return &m_element;
}

void TestSequenceWidgetSPO2MonitorType::monitorIndexChanged(int index)
{
    // A change reported here as turned back is neither stored nor signalled.
    if (stepEditorTurnsBack(m_form.monitorName))
        return;
    SpO2MonitorList::storeChoice(m_form.monitorName, index, &m_element.monitorName, &m_element.monitorIndex);
    emit modified();
}
