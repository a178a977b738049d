#pragma once

#include "results/TestResultEsuValues.h"

// A continuous current result (point to point, id 241): its record has the layout of the power
// result with the peak-to-peak voltage, and it is shown the same way, under the same captions.
class TestResultCurrentContP2P : public TestResultEsuValues
{
    Q_OBJECT
public:
    explicit TestResultCurrentContP2P(QWidget* parent)
        : TestResultEsuValues(parent, std::integral_constant<int, Zv::PnqEsaRow::ContCurrentP2P>())
    {
    }
};
