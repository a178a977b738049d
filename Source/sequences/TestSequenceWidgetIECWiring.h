/*
 * Declares a one-field editor that works on its own copy of the step, so the element passed to the
 * constructor is left unchanged.
 */
#pragma once

#include "sequences/TestSequenceWidget.h"
#include "testerdata/PnqTestSequenceElementIECWiringTest.h"

class ByteFieldKeeper;

// Editor of the IEC lead-wiring step (id 145): its number of tests.
class TestSequenceWidgetIECWiring : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetIECWiring(const Zv::PnqTestSequenceElementIECWiringTest* copy, QWidget* parent);

    // The returned pointer is valid only while the widget exists.
    Zv::PnqTestSequenceElement* element() override;

protected slots:
    void numTestsChanged(const QString& text);

private:
    Zv::PnqTestSequenceElementIECWiringTest m_element;
    ByteFieldKeeper* m_numTests = nullptr;
};
