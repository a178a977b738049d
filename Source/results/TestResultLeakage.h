#pragma once

#include "results/TestResultBase.h"

class MaximumHeightTableWidget;

// The leakage results of one test: the viewer loads each of several consecutive results of the
// same leakage test into one widget, one table line each, in load order. The first result
// decides which applied-part columns the table shows.
class TestResultLeakage : public TestResultBase
{
    Q_OBJECT
public:
    enum Column { StatusColumn, ApColumn, AuxApColumn, PolarityColumn, SfcColumn, LimitColumn, ResultColumn,
                  AcDcColumn, ColumnCount };

    explicit TestResultLeakage(QWidget* parent);

    // Appends the row's line; never cancels.
    bool loadResult(const ResultRow& row) override;

    MaximumHeightTableWidget* table() const { return m_table; }

private:
    void setUpColumns(int testId);

    MaximumHeightTableWidget* m_table;
};
