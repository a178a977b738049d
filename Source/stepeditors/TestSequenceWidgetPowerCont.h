#pragma once

#include "stepeditors/TestSequenceWidgetEsaPower.h"

// Editor of a continuous power step (limits in watts, load in whole ohms).
class TestSequenceWidgetPowerCont : public TestSequenceWidgetEsaPower
{
    Q_OBJECT
public:
    // Edits a copy of the element, or a new step's defaults when none is given.
    TestSequenceWidgetPowerCont(const Zv::PnqTestSequenceElementESAContPowerTest* copy, QWidget* parent)
        : TestSequenceWidgetEsaPower(copy, parent)
    {
    }
};
