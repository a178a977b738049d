#pragma once

#include "results/TestResultBase.h"

// A visual inspection result: it has nothing to show beyond its row's status.
class TestResultVisual : public TestResultBase
{
    Q_OBJECT
public:
    explicit TestResultVisual(QWidget* parent);

    // Reads nothing; never cancels.
    bool loadResult(const ResultRow& row) override;
};
