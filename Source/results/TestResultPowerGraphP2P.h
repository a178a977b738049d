#pragma once

#include "results/TestResultGraphP2P.h"

// Detail widget of a point-to-point power graph result (test element id 239): output power
// against load; an upper limit of 500 stands for none.
class TestResultPowerGraphP2P : public TestResultGraphP2P
{
    Q_OBJECT
public:
    explicit TestResultPowerGraphP2P(QWidget* parent)
        : TestResultGraphP2P(parent, Zv::pnqEsaVariants[Zv::PnqEsaRow::GraphPowerP2P])
    {
    }
};
