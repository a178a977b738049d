#pragma once

#include "results/TestResultLimitedValue.h"

// An earth bond result: resistance and limit in ohms.
class TestResultResistance : public TestResultLimitedValue
{
    Q_OBJECT
public:
    explicit TestResultResistance(QWidget* parent);
};
