#pragma once

#include "stepeditors/TestSequenceWidgetEsaPower.h"

// Editor of a point-to-point external-load power step (limits in watts).
class TestSequenceWidgetPowerExtP2P : public TestSequenceWidgetEsaPower
{
    Q_OBJECT
public:
    // Edits a copy of the element, or a new step's defaults when none is given.
    TestSequenceWidgetPowerExtP2P(const Zv::PnqTestSequenceElementESAExtPowerTestP2P* copy, QWidget* parent)
        : TestSequenceWidgetEsaPower(copy, parent)
    {
    }
};
