#pragma once

#include "results/TestResultSingleResult.h"

// A load current result in amperes.
class TestResultSingleResultAmps : public TestResultSingleResult
{
    Q_OBJECT
public:
    explicit TestResultSingleResultAmps(QWidget* parent);
};
