#pragma once

#include "stepeditors/TestSequenceWidgetEsaPower.h"

// Editor of a point-to-point continuous power step (limits in watts).
class TestSequenceWidgetPowerContP2P : public TestSequenceWidgetEsaPower
{
    Q_OBJECT
public:
    // Edits a copy of the element, or a new step's defaults when none is given.
    TestSequenceWidgetPowerContP2P(const Zv::PnqTestSequenceElementESAContPowerTestP2P* copy, QWidget* parent)
        : TestSequenceWidgetEsaPower(copy, parent)
    {
    }
};
