/*
 * Declares an editor that joins a form of input fields to its own copy of the step; the two
 * keepers serve the whole-number fields, and the limit has a slot of its own taking a double.
 */
#pragma once

#include "sequences/DurationLimitForm.h"
#include "sequences/TestSequenceWidget.h"
#include "testerdata/PnqTestSequenceElementInsulationTest.h"

class ByteFieldKeeper;

// Editor of an insulation step: duration, number of tests, limit in megohms.
class TestSequenceWidgetInsulation : public TestSequenceWidget
{
    Q_OBJECT
public:
    // id and equipmentClass are passed on to the element's constructor together with copy.
    TestSequenceWidgetInsulation(const Zv::PnqTestSequenceElementInsulationTest* copy, quint8 id, int equipmentClass,
                                 QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

protected slots:
    void durationChanged(const QString& text);
    void passFailLimitChanged(double value);
    void numberOfTestsChanged(const QString& text);

private:
    DurationLimitForm m_form;
    Zv::PnqTestSequenceElementInsulationTest m_element;
    ByteFieldKeeper* m_duration = nullptr;
    ByteFieldKeeper* m_numberOfTests = nullptr;
};
