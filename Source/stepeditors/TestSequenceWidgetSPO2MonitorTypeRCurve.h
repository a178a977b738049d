#pragma once

#include "sequences/TestSequenceWidget.h"
#include "stepeditors/SpO2MonitorTypeForm.h"
#include "stepeditors/SpO2RCurveChooser.h"
#include "testerdata/PnqTestSequenceElementSPO2MonitorTypeRCurve.h"

// Editor of the SpO2 monitor step (id 194) that carries the chosen monitor's whole R-curve
// record from the R-curve library.
class TestSequenceWidgetSPO2MonitorTypeRCurve : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetSPO2MonitorTypeRCurve(const Zv::PnqTestSequenceElementSPO2MonitorTypeRCurve* copy,
                                            QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;
    const SpO2RCurveChooser& chooser() const { return m_chooser; }

protected slots:
    void monitorIndexChanged(int index);

private:
    SpO2MonitorTypeForm m_form;
    Zv::PnqTestSequenceElementSPO2MonitorTypeRCurve m_element;
    SpO2RCurveChooser m_chooser;
};
