#pragma once

#include "results/TestResultBase.h"

class QLineEdit;

// A return-electrode monitoring result: the resistances at which the alarm went on (up) and
// off (down), side by side.
class TestResultREM : public TestResultBase
{
    Q_OBJECT
public:
    explicit TestResultREM(QWidget* parent);
    ~TestResultREM() override;

    // Shows the first record of the Data column; nothing for a null column. Never cancels.
    bool loadResult(const ResultRow& row) override;

private:
    QLineEdit* m_up;
    QLineEdit* m_down;
};
