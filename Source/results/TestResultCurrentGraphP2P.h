#pragma once

#include "results/TestResultGraphP2P.h"

// Detail widget of a point-to-point current graph result (test element id 242): output current
// (mA rms) against load; an upper limit of 8000 stands for none.
class TestResultCurrentGraphP2P : public TestResultGraphP2P
{
    Q_OBJECT
public:
    explicit TestResultCurrentGraphP2P(QWidget* parent)
        : TestResultGraphP2P(parent, Zv::pnqEsaVariants[Zv::PnqEsaRow::GraphCurrentP2P])
    {
    }
};
