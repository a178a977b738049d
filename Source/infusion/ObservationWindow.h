#pragma once

#include "infusion/MovingAverage.h"

// One observation window of the trumpet curve: the moving average over its n samples and the
// extremes that average has reached once it started sliding.
class ObservationWindow
{
public:
    static constexpr double MaximumStart = -1000.0;
    static constexpr double MinimumStart = 1000.0;

    explicit ObservationWindow(int sampleCount);

    void add(double value);
    double average() const { return m_average.average(); }
    double maximum() const { return m_maximum; }
    double minimum() const { return m_minimum; }
    int sampleCount() const { return m_sampleCount; }

private:
    MovingAverage m_average;
    int m_sampleCount;
    double m_maximum = MaximumStart;
    double m_minimum = MinimumStart;
};
