/*
 * Keeps manual time as a start date plus elapsed milliseconds; advance() steps it from deadline to
 * deadline through the registered timers.
 */
#include "infusion/IrvenaClock.h"

#include "infusion/IrvenaTimer.h"

#include <QPointer>

IrvenaClock::IrvenaClock()
    : m_manual(false)
    , m_nowMs(0)
{
}

IrvenaClock* IrvenaClock::instance()
{
    static IrvenaClock* clock = new IrvenaClock;
    return clock;
}

void IrvenaClock::setManual(const QDateTime& start)
{
    m_manual = true;
    m_start = start;
    m_nowMs = 0;
}

void IrvenaClock::setReal()
{
    m_manual = false;
}

QDateTime IrvenaClock::now() const
{
    return m_manual ? m_start.addMSecs(m_nowMs) : QDateTime::currentDateTime();
}

void IrvenaClock::add(IrvenaTimer* timer)
{
    m_timers.append(timer);
}

void IrvenaClock::remove(IrvenaTimer* timer)
{
    m_timers.removeAll(timer);
}

void IrvenaClock::advance(qint64 ms)
{
    if (!m_manual || ms < 0)
        return;
    const qint64 target = m_nowMs + ms;
    // The list is searched afresh after each fire(), which may change the timers. With deadlines
    // at 10 and 30, advance(50) from 0 stops at 10 and 30, then ends at 50.
    for (;;) {
        IrvenaTimer* due = nullptr;
        for (IrvenaTimer* timer : qAsConst(m_timers)) {
            if (timer->m_active && timer->m_deadline <= target && (!due || timer->m_deadline < due->m_deadline))
                due = timer;
        }
        if (!due)
            break;
        m_nowMs = qMax(m_nowMs, due->m_deadline);
        due->fire();
    }
    m_nowMs = target;
}
