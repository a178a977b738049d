#pragma once

#include "results/TestResultEsuValues.h"

// An external-load power result (id 228): the power setting, the load as a decimal number of ohms
// and what was measured.
class TestResultPowerExt : public TestResultEsuValues
{
    Q_OBJECT
public:
    explicit TestResultPowerExt(QWidget* parent)
        : TestResultEsuValues(parent, std::integral_constant<int, Zv::PnqEsaRow::ExtPower>())
    {
    }
};
