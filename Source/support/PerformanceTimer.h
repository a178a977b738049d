#pragma once

#include <QElapsedTimer>
#include <QString>

namespace Zv {

// Measures the scope it lives in and writes the duration to the debug output when destroyed.
class PerformanceTimer
{
public:
    explicit PerformanceTimer(const QString& name);
    virtual ~PerformanceTimer();

    // Whole milliseconds elapsed so far, cut toward zero.
    quint32 elapsedMs() const;

private:
    QString m_name;
    QElapsedTimer m_timer;
};

} // namespace Zv
