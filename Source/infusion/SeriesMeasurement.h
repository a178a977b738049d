#pragma once

#include "infusion/InfusionMeasurement.h"

// A graph's measurement that only holds the points of one series under a fixed name until the
// graph draws them; the values come computed from the analyser.
class SeriesMeasurement : public InfusionMeasurement
{
public:
    explicit SeriesMeasurement(const QString& name);

    void setPoints(const QVector<QPointF>& points) override;
    void addSample(const QPointF& point, Plot* plot) override;
    void clear() override;
    bool accepts(const QPointF& point) const override;
    virtual QVector<QPointF> mainSeries() const;

    const QString& name() const { return m_name; }

private:
    QString m_name;
};
