#pragma once

#include <QList>

// The mean of the latest n values.
class MovingAverage
{
public:
    // A capacity of 0 or less becomes 1.
    explicit MovingAverage(int capacity);

    // Adds a value; when that makes more than n, the oldest leaves and the average has slid.
    void add(double value);
    // 0 until n values are held, then their mean.
    double average() const;
    bool slid() const { return m_slid; }
    int capacity() const { return m_capacity; }

private:
    QList<double> m_values;
    int m_capacity;
    double m_sum = 0.0;
    bool m_slid = false;
};
