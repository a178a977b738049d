#pragma once

#include "infusion/IrvenaTestRun.h"

class IrvenaTestWidget;

// The run of a test whose widget gives its result when it ends: the user test (the answer, and
// the name, units and value entered), or a kind that keeps no run of its own (the record its
// writeRecord writes). It takes no records and never ends by itself.
class IrvenaWidgetRun : public IrvenaTestRun
{
public:
    explicit IrvenaWidgetRun(IrvenaTestWidget* widget);

    int testId() const override;
    IrvenaTestOutcome finish() override;

private:
    IrvenaTestWidget* m_widget;
};
