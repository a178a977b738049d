/*
 * Keeps a running sum beside the held values, so the mean needs no pass over them.
 */
#include "infusion/MovingAverage.h"

MovingAverage::MovingAverage(int capacity)
    : m_capacity(capacity > 0 ? capacity : 1)
{
}

void MovingAverage::add(double value)
{
    m_sum += value;
    m_values.append(value);
    if (m_values.size() > m_capacity) {
        // Capacity 3 with 1, 2, 3, 6: the 1 leaves, sum 11.
        m_sum -= m_values.takeFirst();
        m_slid = true;
    } else {
        m_slid = false;
    }
}

double MovingAverage::average() const
{
    if (m_values.isEmpty() || m_values.size() < m_capacity)
        return 0.0;
    return m_sum / m_values.size();
}
