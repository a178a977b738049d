#pragma once

#include "stepeditors/TestSequenceWidgetEsaGraph.h"

// Editor of a graph power step (limit curves in watts).
class TestSequenceWidgetPowerGraph : public TestSequenceWidgetEsaGraph
{
    Q_OBJECT
public:
    // Edits a copy of the element, or a new step's defaults when none is given. A step read from
    // a stored sequence (stored true) keeps the limit curves it was stored with.
    TestSequenceWidgetPowerGraph(const Zv::PnqTestSequenceElementESAGraphPowerTest* copy, bool stored, QWidget* parent)
        : TestSequenceWidgetEsaGraph(copy, stored, parent)
    {
    }
};
