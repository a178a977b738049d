#pragma once

#include "results/TestResultLimitedValue.h"

// An insulation result: resistance and limit in megohms.
class TestResultInsulation : public TestResultLimitedValue
{
    Q_OBJECT
public:
    explicit TestResultInsulation(QWidget* parent);
};
