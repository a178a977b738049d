#pragma once

#include "results/TestResultEsuValues.h"

// A continuous power result with the peak-to-peak voltage (point to point, id 238).
class TestResultPowerContP2P : public TestResultEsuValues
{
    Q_OBJECT
public:
    explicit TestResultPowerContP2P(QWidget* parent)
        : TestResultEsuValues(parent, std::integral_constant<int, Zv::PnqEsaRow::ContPowerP2P>())
    {
    }
};
