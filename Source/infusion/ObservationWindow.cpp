/*
 * Passes each value to the moving average and widens the extremes by its mean.
 */
#include "infusion/ObservationWindow.h"

#include <algorithm>

ObservationWindow::ObservationWindow(int sampleCount)
    : m_average(sampleCount)
    , m_sampleCount(sampleCount)
{
}

void ObservationWindow::add(double value)
{
    m_average.add(value);
    // The first full mean is left out: with 3 samples the extremes begin at the fourth.
    if (m_average.slid()) {
        const double a = m_average.average();
        m_maximum = std::max(m_maximum, a);
        m_minimum = std::min(m_minimum, a);
    }
}
