#pragma once

#include "results/TestResultBase.h"

class QLineEdit;

// A user-defined test's result: its name, value and units as the tester recorded them.
class TestResultUserResult : public TestResultBase
{
    Q_OBJECT
public:
    explicit TestResultUserResult(QWidget* parent);

    // Name and units as stored, the value in the application's number locale. Never cancels.
    bool loadResult(const ResultRow& row) override;

private:
    QLineEdit* m_name;
    QLineEdit* m_result;
    QLineEdit* m_units;
};
