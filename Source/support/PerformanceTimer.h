#pragma once

#include <QElapsedTimer>
#include <QString>

#include <functional>

namespace Zv {

// Measures the scope it lives in and writes the duration to the debug output when destroyed.
class PerformanceTimer
{
public:
    // A monotonic clock in nanoseconds; the default is the system's steady clock.
    using Clock = std::function<qint64()>;

    explicit PerformanceTimer(const QString& name, Clock clock = Clock());
    virtual ~PerformanceTimer();

    // Whole milliseconds elapsed so far, cut toward zero.
    quint32 elapsedMs() const;

private:
    qint64 nowNs() const;

    QString m_name;
    Clock m_clock;
    QElapsedTimer m_timer;
    qint64 m_startNs = 0;
};

} // namespace Zv
