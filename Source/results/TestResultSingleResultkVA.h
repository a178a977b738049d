#pragma once

#include "results/TestResultSingleResult.h"

// A load test result in kilovolt-amperes.
class TestResultSingleResultkVA : public TestResultSingleResult
{
    Q_OBJECT
public:
    explicit TestResultSingleResultkVA(QWidget* parent);
};
