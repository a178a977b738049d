#pragma once

#include "results/TestResultSingleResult.h"

// An IEC lead wiring result: the fault the tester found, as text.
class TestResultIECWiring : public TestResultSingleResult
{
    Q_OBJECT
public:
    explicit TestResultIECWiring(QWidget* parent);

    // The text of the Result column's code; an unknown code leaves the box empty. Never cancels.
    bool loadResult(const ResultRow& row) override;

    // "Test not complete", "Pass", "Live Open", "Live / Neutral reversed", "Live / Neutral
    // short", "Neutral open", "Live or Neutral open" for 0 to 6; empty for any other code.
    static QString wiringText(int code);
};
