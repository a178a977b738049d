#pragma once

#include "sequences/TestSequenceWidget.h"
#include "testerdata/PnqTestSequenceElementEmptyTest.h"

// Editor of a step without settings: says so and never changes its element.
class TestSequenceWidgetEmpty : public TestSequenceWidget
{
    Q_OBJECT
public:
    TestSequenceWidgetEmpty(quint8 id, QWidget* parent);

    Zv::PnqTestSequenceElement* element() override;

private:
    Zv::PnqTestSequenceElementEmptyTest m_element;
};
