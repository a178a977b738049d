#pragma once

#include <qwt_scale_engine.h>

// The division of a plot's time axis (seconds) into steps of the clock: from a minute's span up,
// its numbers stand on whole quarter hours, hours or days (00:15:00, 03:00:00, ...), where the
// linear division would give steps of 1,000 or 10,000 seconds (00:16:40, 02:46:40, ...); shorter
// spans, plain numbers (setClockSteps(false)) and a step given are divided linearly. Beyond a
// day a step, the numbers stand on whole days (1, 2, 5, 10 ... days).
class TimeScaleEngine : public QwtLinearScaleEngine
{
public:
    void setClockSteps(bool clock) { m_clock = clock; }
    bool clockSteps() const { return m_clock; }

    QwtScaleDiv divideScale(double x1, double x2, int maxMajorSteps, int maxMinorSteps,
                            double stepSize = 0.0) const override;

private:
    bool m_clock = true;
};
