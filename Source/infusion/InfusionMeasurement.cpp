/*
 * Keeps named point series in a map and passes each operation to the Measurement stored under the
 * name. Adding or replacing points creates a missing series, while the other operations ignore an
 * unknown name.
 */
#include "infusion/InfusionMeasurement.h"

#include "infusion/Measurement.h"

// Defined here because destroying the map's unique_ptr entries needs the complete Measurement
// type, which the header only declares.
InfusionMeasurement::InfusionMeasurement() = default;
InfusionMeasurement::~InfusionMeasurement() = default;

void InfusionMeasurement::addPoint(const QPointF& point, const QString& series)
{
    // The lookup inserts a null pointer for a new name, so it must be filled before use; the other
    // methods use find() and rely on no entry being null.
    std::unique_ptr<Measurement>& m = m_series[series];
    if (!m)
        m = std::make_unique<Measurement>();
    m->addPoint(point);
}

void InfusionMeasurement::replaceSeries(const QString& series, const QVector<QPointF>& points)
{
    std::unique_ptr<Measurement>& m = m_series[series];
    if (!m)
        m = std::make_unique<Measurement>();
    m->setPoints(points);
}

void InfusionMeasurement::clearSeries(const QString& series)
{
    const auto it = m_series.find(series);
    if (it != m_series.end())
        it->second->clear();
}

QVector<QPointF> InfusionMeasurement::series(const QString& name) const
{
    const auto it = m_series.find(name);
    return it != m_series.end() ? it->second->points() : QVector<QPointF>();
}

void InfusionMeasurement::replacePoint(const QPointF& old, const QPointF& replacement, const QString& series)
{
    const auto it = m_series.find(series);
    if (it != m_series.end())
        it->second->replacePoint(old, replacement);
}

void InfusionMeasurement::removeSeries(const QString& series)
{
    m_series.erase(series);
}

QStringList InfusionMeasurement::seriesNames() const
{
    QStringList names;
    // The map is sorted, so names come in string order, not in the order they were added.
    for (const auto& entry : m_series)
        names << entry.first;
    return names;
}
