#pragma once

#include "results/TestResultEsuValues.h"

// An external-load current result (point to point, id 243): its record has the layout of the power
// result with the peak-to-peak voltage, and it is shown the same way, under the same captions.
class TestResultCurrentExtP2P : public TestResultEsuValues
{
    Q_OBJECT
public:
    explicit TestResultCurrentExtP2P(QWidget* parent)
        : TestResultEsuValues(parent, std::integral_constant<int, Zv::PnqEsaRow::ExtCurrentP2P>())
    {
    }
};
