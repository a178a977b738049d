/*
 * Takes a start reading on construction and reports the difference on destruction, from the given
 * clock or else from its own elapsed timer.
 */
#include "support/PerformanceTimer.h"

#include <QDebug>

namespace Zv {

PerformanceTimer::PerformanceTimer(const QString& name, Clock clock)
    : m_name(name)
    , m_clock(std::move(clock))
{
    m_timer.start();
    m_startNs = nowNs();
}

PerformanceTimer::~PerformanceTimer()
{
    qDebug() << "PERFORMANCE TIMER: " << m_name << " completed in " << elapsedMs() << "ms";
}

qint64 PerformanceTimer::nowNs() const
{
    return m_clock ? m_clock() : m_timer.nsecsElapsed();
}

quint32 PerformanceTimer::elapsedMs() const
{
    // Integer division drops the remainder: 2,999,999 ns gives 2.
    return quint32((nowNs() - m_startNs) / 1000000);
}

} // namespace Zv
