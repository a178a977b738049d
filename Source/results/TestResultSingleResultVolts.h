#pragma once

#include "results/TestResultSingleResult.h"

// A mains voltage result (live, neutral and earth against each other) in volts.
class TestResultSingleResultVolts : public TestResultSingleResult
{
    Q_OBJECT
public:
    explicit TestResultSingleResultVolts(QWidget* parent);
};
