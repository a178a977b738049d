#pragma once

#include "results/TestResultPowerExtP2P.h"

// An external-load current result (point to point): its record has the layout of the external-load
// power result with the peak-to-peak voltage, and it is shown the same way, under the same captions.
class TestResultCurrentExtP2P : public TestResultPowerExtP2P
{
    Q_OBJECT
public:
    explicit TestResultCurrentExtP2P(QWidget* parent);
};
