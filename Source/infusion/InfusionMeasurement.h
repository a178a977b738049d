#pragma once

#include <QMap>
#include <QObject>
#include <QPointF>
#include <QStringList>
#include <QVector>

#include <memory>

class Measurement;
class Plot;

// The named point series of one infusion graph: what arrived since the graph last drew, or,
// for the trumpet curve, what the computation placed.
class InfusionMeasurement : public QObject
{
public:
    InfusionMeasurement();
    ~InfusionMeasurement() override;

    // Creates the series when the name is new, then appends the point.
    virtual void addPoint(const QPointF& point, const QString& series);
    // Creates the series when the name is new; its points become the given ones.
    void replaceSeries(const QString& series, const QVector<QPointF>& points);
    // The kind's own series takes the points.
    virtual void setPoints(const QVector<QPointF>& points) = 0;
    // One new sample; the plot is given for the kinds that place markers themselves.
    virtual void addSample(const QPointF& point, Plot* plot) = 0;
    // Empties the named series and keeps its name; a name not held is ignored.
    virtual void clearSeries(const QString& series);
    // Empties the kind's own series.
    virtual void clear() = 0;
    // Whether a computed point may enter a series.
    virtual bool accepts(const QPointF& point) const = 0;
    // A copy of the named series' points; empty for a name not held.
    virtual QVector<QPointF> series(const QString& name) const;
    virtual void replacePoint(const QPointF& old, const QPointF& replacement, const QString& series);
    virtual void removeSeries(const QString& series);

    QStringList seriesNames() const;

private:
    std::map<QString, std::unique_ptr<Measurement>> m_series;
};
