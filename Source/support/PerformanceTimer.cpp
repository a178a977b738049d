#include "support/PerformanceTimer.h"

#include <QDebug>

namespace Zv {

PerformanceTimer::PerformanceTimer(const QString& name)
    : m_name(name)
{
    m_timer.start();
}

PerformanceTimer::~PerformanceTimer()
{
    qDebug() << "PERFORMANCE TIMER: " << m_name << " completed in " << elapsedMs() << "ms";
}

quint32 PerformanceTimer::elapsedMs() const
{
    return quint32(m_timer.nsecsElapsed() / 1000000);
}

} // namespace Zv
