#pragma once

#include "stepeditors/TestSequenceWidgetEsaGraph.h"

// Editor of a graph current step (limit curves in milliamperes).
class TestSequenceWidgetCurrentGraphP2P : public TestSequenceWidgetEsaGraph
{
    Q_OBJECT
public:
    // Edits a copy of the element, or a new step's defaults when none is given. A step read from
    // a stored sequence (stored true) keeps the limit curves it was stored with.
    TestSequenceWidgetCurrentGraphP2P(const Zv::PnqTestSequenceElementESAGraphCurrentTestP2P* copy, bool stored, QWidget* parent)
        : TestSequenceWidgetEsaGraph(copy, stored, parent)
    {
    }
};
