#pragma once

#include "results/TestResultGraphP2P.h"

// A graph power result of the electrosurgical analyser (test element id 227): the power
// measured at a series of loads between its upper and lower limit curves, and a table of the
// points with as many lines as the first point's count of results.
class TestResultPowerGraph : public TestResultGraphP2P
{
    Q_OBJECT
public:
    explicit TestResultPowerGraph(QWidget* parent)
        : TestResultGraphP2P(parent, Zv::pnqEsaVariants[Zv::PnqEsaRow::GraphPower])
    {
    }
};
