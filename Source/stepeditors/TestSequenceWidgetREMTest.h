#pragma once

#include "sequences/TestSequenceWidget.h"
#include "testerdata/PnqTestSequenceElementESARemTest.h"

class StepNumberField;
class QLineEdit;

// Editor of a REM step of the electrosurgical analyser: the upper and the lower limit in ohms.
// The element's first byte, which the form does not show, goes through unchanged.
class TestSequenceWidgetREMTest : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetREMTest(const Zv::PnqTestSequenceElementESARemTest* copy, QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

protected slots:
    void upperLimitChanged(const QString& text);
    void lowerLimitChanged(const QString& text);

private:
    Zv::PnqTestSequenceElementESARemTest m_element;
    StepNumberField* m_upperValue = nullptr;
    StepNumberField* m_lowerValue = nullptr;
};
