#pragma once

#include <QPointF>
#include <QVector>

// One series of graph points: x the elapsed test time in seconds (for the trumpet curve the
// observation window in minutes), y the value.
class Measurement
{
public:
    Measurement();
    virtual ~Measurement();

    virtual void addPoint(const QPointF& point);
    virtual void clear();
    // Replaces the first point equal to old; nothing when there is none.
    virtual void replacePoint(const QPointF& old, const QPointF& replacement);

    const QVector<QPointF>& points() const { return m_points; }
    void setPoints(const QVector<QPointF>& points);

private:
    QVector<QPointF> m_points;
};
