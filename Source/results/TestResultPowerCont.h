#pragma once

#include "results/TestResultEsuValues.h"

// A continuous power result of the electrosurgical analysers (id 226): the power setting, the load in
// whole ohms and what was measured.
class TestResultPowerCont : public TestResultEsuValues
{
    Q_OBJECT
public:
    explicit TestResultPowerCont(QWidget* parent)
        : TestResultEsuValues(parent, std::integral_constant<int, Zv::PnqEsaRow::ContPower>())
    {
    }
};
