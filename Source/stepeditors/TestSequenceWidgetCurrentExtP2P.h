#pragma once

#include "stepeditors/TestSequenceWidgetEsaPower.h"

// Editor of an external-load current step (limits in milliamperes).
class TestSequenceWidgetCurrentExtP2P : public TestSequenceWidgetEsaPower
{
    Q_OBJECT
public:
    // Edits a copy of the element, or a new step's defaults when none is given.
    TestSequenceWidgetCurrentExtP2P(const Zv::PnqTestSequenceElementESAExtCurrentTestP2P* copy, QWidget* parent)
        : TestSequenceWidgetEsaPower(copy, parent)
    {
    }
};
