/*
 * Keeps one series in the order its points are added, without sorting or dropping duplicates.
 */
#include "infusion/Measurement.h"

Measurement::Measurement() = default;
Measurement::~Measurement() = default;

void Measurement::addPoint(const QPointF& point)
{
    m_points.append(point);
}

void Measurement::clear()
{
    m_points.clear();
}

void Measurement::replacePoint(const QPointF& old, const QPointF& replacement)
{
    for (QPointF& p : m_points) {
        // Both coordinates are compared exactly, so old must carry the stored values unchanged.
        if (p.x() == old.x() && p.y() == old.y()) {
            p = replacement;
            return;
        }
    }
}

void Measurement::setPoints(const QVector<QPointF>& points)
{
    m_points = points;
}
