#include "remote/IrvenaWidgetRun.h"

#include "remote/IrvenaTestWidget.h"

IrvenaWidgetRun::IrvenaWidgetRun(IrvenaTestWidget* widget)
    : m_widget(widget)
{
}

int IrvenaWidgetRun::testId() const
{
    return m_widget->testId();
}

IrvenaTestOutcome IrvenaWidgetRun::finish()
{
    if (m_widget->kind() != IrvenaTestWidget::User)
        return recordOutcome([this](QDataStream& stream) { return m_widget->writeRecord(stream); });
    // A user test stores no record: its own columns hold what was entered.
    IrvenaTestOutcome outcome;
    outcome.status = status();
    outcome.customName = m_widget->testName();
    outcome.customUnits = m_widget->testUnits();
    outcome.value = m_widget->testResult();
    return outcome;
}
