#pragma once

#include "sequences/TestSequenceWidget.h"
#include "stepeditors/SpO2MonitorTypeForm.h"
#include "testerdata/PnqTestSequenceElementSPO2MonitorType.h"

// Editor of the older SpO2 monitor step (id 180): the monitor's name and its index in the
// monitor list.
class TestSequenceWidgetSPO2MonitorType : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetSPO2MonitorType(const Zv::PnqTestSequenceElementSPO2MonitorType* copy, QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

protected slots:
    void monitorIndexChanged(int index);

private:
    SpO2MonitorTypeForm m_form;
    Zv::PnqTestSequenceElementSPO2MonitorType m_element;
};
