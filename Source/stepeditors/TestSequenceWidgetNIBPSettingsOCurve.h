#pragma once

#include "sequences/TestSequenceWidget.h"
#include "stepeditors/OCurveForm.h"
#include "testerdata/PnqTestSequenceElementNIBPSettingsOCurve.h"

#include <memory>

class OCurveSelection;

// Editor of the NIBP simulator's O-curve settings step (id 178): monitor, adult or infant and a
// systolic/diastolic pair chosen from the O-curve library, whose curve the step carries and the
// editor plots. The editor takes over the element it is given.
class TestSequenceWidgetNIBPSettingsOCurve : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetNIBPSettingsOCurve(Zv::PnqTestSequenceElementNIBPSettingsOCurve* element, QWidget* parent);
    ~TestSequenceWidgetNIBPSettingsOCurve() override;

    Zv::PnqTestSequenceElement* element() override;

protected slots:
    bool monitorIndexChanged(int index);
    void pressureIndexChanged(int index);
    void adultInfantIndexChanged(int index);

private:
    std::unique_ptr<Zv::PnqTestSequenceElementNIBPSettingsOCurve> m_element;
    OCurveForm m_form;
    OCurveSelection* m_selection = nullptr;
};
