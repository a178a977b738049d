#pragma once

#include "sequences/TestSequenceWidget.h"
#include "testerdata/PnqTestSequenceElementNIBPLeakTest.h"

class StepNumberField;

// Editor of the NIBP leak, NIBP static pressure and IBP static steps (ids 176, 190, 192): a
// pressure in mmHg (0 to 350) and a duration in seconds (0 to 900).
class TestSequenceWidgetNIBPLeakage : public TestSequenceWidget
{
    Q_OBJECT
public:
    // Edits a copy of the element, or the id's defaults when none is given.
    TestSequenceWidgetNIBPLeakage(const Zv::PnqTestSequenceElementNIBPLeakTest* copy, quint8 id, QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

protected slots:
    void setPointChanged(const QString& text);
    void durationChanged(const QString& text);

private:
    Zv::PnqTestSequenceElementNIBPLeakTest m_element;
    StepNumberField* m_setPoint = nullptr;
    StepNumberField* m_duration = nullptr;
};
