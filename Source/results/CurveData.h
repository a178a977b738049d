#pragma once

#include <qwt_series_data.h>

#include <QPointF>
#include <QVector>

// The point store of one plot curve: its points in arrival order and a cached bounding
// rectangle, computed when first asked for and given up only by clear().
class CurveData : public QwtArraySeriesData<QPointF>
{
public:
    CurveData();

    void append(const QPointF& point);
    void append(const QVector<QPointF>& points);
    // Replaces every stored point whose x equals the point's x exactly; true when one was.
    bool replaceSameX(const QPointF& point);
    void clear();

    const QVector<QPointF>& points() const { return d_samples; }

    QRectF boundingRect() const override;
};
