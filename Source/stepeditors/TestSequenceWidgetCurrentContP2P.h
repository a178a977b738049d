#pragma once

#include "stepeditors/TestSequenceWidgetEsaPower.h"

// Editor of a continuous current step (limits in milliamperes).
class TestSequenceWidgetCurrentContP2P : public TestSequenceWidgetEsaPower
{
    Q_OBJECT
public:
    // Edits a copy of the element, or a new step's defaults when none is given.
    TestSequenceWidgetCurrentContP2P(const Zv::PnqTestSequenceElementESAContCurrentTestP2P* copy, QWidget* parent)
        : TestSequenceWidgetEsaPower(copy, parent)
    {
    }
};
