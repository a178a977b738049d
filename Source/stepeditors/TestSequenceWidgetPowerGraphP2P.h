#pragma once

#include "stepeditors/TestSequenceWidgetEsaGraph.h"

// Editor of a point-to-point graph power step (limit curves in watts).
class TestSequenceWidgetPowerGraphP2P : public TestSequenceWidgetEsaGraph
{
    Q_OBJECT
public:
    // Edits a copy of the element, or a new step's defaults when none is given. A step read from
    // a stored sequence (stored true) keeps the limit curves it was stored with.
    TestSequenceWidgetPowerGraphP2P(const Zv::PnqTestSequenceElementESAGraphPowerTestP2P* copy, bool stored, QWidget* parent)
        : TestSequenceWidgetEsaGraph(copy, stored, parent)
    {
    }
};
