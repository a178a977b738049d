/*
 * Passes each call to the inherited series store under the one name fixed at construction, so
 * setting, adding, clearing and reading meet the same points.
 */
#include "infusion/SeriesMeasurement.h"

SeriesMeasurement::SeriesMeasurement(const QString& name)
    : m_name(name)
{
}

void SeriesMeasurement::setPoints(const QVector<QPointF>& points)
{
    replaceSeries(m_name, points);
}

void SeriesMeasurement::addSample(const QPointF& point, Plot*)
{
    addPoint(point, m_name);
}

void SeriesMeasurement::clear()
{
    clearSeries(m_name);
}

bool SeriesMeasurement::accepts(const QPointF&) const
{
    return true;
}

QVector<QPointF> SeriesMeasurement::mainSeries() const
{
    return series(m_name);
}
