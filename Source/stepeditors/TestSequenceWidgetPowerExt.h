#pragma once

#include "stepeditors/TestSequenceWidgetEsaPower.h"

// Editor of an external-load power step (limits in watts, load in tenths of ohms).
class TestSequenceWidgetPowerExt : public TestSequenceWidgetEsaPower
{
    Q_OBJECT
public:
    // Edits a copy of the element, or a new step's defaults when none is given.
    TestSequenceWidgetPowerExt(const Zv::PnqTestSequenceElementESAExtPowerTest* copy, QWidget* parent)
        : TestSequenceWidgetEsaPower(copy, parent)
    {
    }
};
