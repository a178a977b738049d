#pragma once

#include "results/TestResultPowerContP2P.h"

// A continuous current result (point to point): its record has the layout of the continuous power
// result with the peak-to-peak voltage, and it is shown the same way, under the same captions.
class TestResultCurrentContP2P : public TestResultPowerContP2P
{
    Q_OBJECT
public:
    explicit TestResultCurrentContP2P(QWidget* parent);
};
