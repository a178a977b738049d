#pragma once

#include "results/TestResultEsuValues.h"

// An external-load power result with the peak-to-peak voltage (point to point, id 240).
class TestResultPowerExtP2P : public TestResultEsuValues
{
    Q_OBJECT
public:
    explicit TestResultPowerExtP2P(QWidget* parent)
        : TestResultEsuValues(parent, std::integral_constant<int, Zv::PnqEsaRow::ExtPowerP2P>())
    {
    }
};
