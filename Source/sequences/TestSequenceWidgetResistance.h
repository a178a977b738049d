/*
 * Declares a widget that keeps its own test element beside the form showing it; the slots carry
 * edits from the form to the element.
 */
#pragma once

#include "sequences/DurationLimitForm.h"
#include "sequences/TestSequenceWidget.h"
#include "testerdata/PnqTestSequenceElementResistanceTest.h"

class ByteFieldKeeper;

// Editor of an earth-bond step (ids 17, 18, 21): duration, limit in ohms, number of tests.
class TestSequenceWidgetResistance : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetResistance(const Zv::PnqTestSequenceElementResistanceTest* copy, quint8 id, QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

protected slots:
    void durationChanged(const QString& text);
    void passFailLimitChanged(double value);
    void numberOfTestsChanged(const QString& text);

private:
    DurationLimitForm m_form;
    Zv::PnqTestSequenceElementResistanceTest m_element;
    // The slots use both keepers without a null check, so each must be created before its field is
    // connected.
    ByteFieldKeeper* m_duration = nullptr;
    ByteFieldKeeper* m_numberOfTests = nullptr;
};
