/*
 * Runs a timer on a QTimer or, under a manual IrvenaClock, on a deadline that the clock serves by
 * calling fire. The constructor fixes the mode, and m_timer stays null in the manual one.
 */
#include "infusion/IrvenaTimer.h"

#include "infusion/IrvenaClock.h"

#include <QTimer>

IrvenaTimer::IrvenaTimer(QObject* parent)
    : QObject(parent)
    , m_manual(IrvenaClock::instance()->isManual())
    , m_singleShot(false)
    , m_active(false)
    , m_interval(0)
    , m_deadline(0)
    , m_timer(nullptr)
{
    if (m_manual) {
        IrvenaClock::instance()->add(this);
    } else {
        m_timer = new QTimer(this);
        connect(m_timer, &QTimer::timeout, this, &IrvenaTimer::timeout);
    }
}

IrvenaTimer::~IrvenaTimer()
{
    if (m_manual)
        IrvenaClock::instance()->remove(this);
}

void IrvenaTimer::start(int intervalMs)
{
    // A manual clock would fire a timer of no interval for ever.
    m_interval = qMax(1, intervalMs);
    m_active = true;
    if (m_timer) {
        m_timer->setSingleShot(m_singleShot);
        m_timer->start(m_interval);
        return;
    }
    m_deadline = IrvenaClock::instance()->nowMs() + m_interval;
    emit IrvenaClock::instance()->timerStarted(m_interval);
}

void IrvenaTimer::stop()
{
    m_active = false;
    if (m_timer)
        m_timer->stop();
}

bool IrvenaTimer::isActive() const
{
    return m_timer ? m_timer->isActive() : m_active;
}

void IrvenaTimer::fire()
{
    // State changes before the signal, so a slot that stops or restarts the timer has the last
    // word. A repeating deadline advances from the old deadline, so lateness does not add up.
    if (m_singleShot)
        m_active = false;
    else
        m_deadline += m_interval;
    emit timeout();
}
