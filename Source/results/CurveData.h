#pragma once

#include <qwt_series_data.h>

#include <QPointF>
#include <QVector>

// The point store of one plot curve: its points in arrival order and a cached bounding
// rectangle, computed when first asked for and given up only by clear().
//
// Beside it the store keeps, as points arrive, the extents of all its points and whether their x
// never decrease (a curve over elapsed time), so that a plot can scale to a long curve and find
// the points within an x range without reading every point.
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

    // The smallest and largest x and y of all points, up to date after every change; an
    // invalid rectangle (negative width) when there are none.
    QRectF extents() const;
    // Whether no point has a smaller x than the point before it.
    bool isSortedByX() const { return m_sortedByX; }
    // For points sorted by x: the first index whose x is not below `from` and the first whose
    // x is above `to` (the size when none is), found by halving.
    int firstIndexFrom(double from) const;
    int firstIndexAbove(double to) const;

private:
    void takeIn(const QPointF& point);

    mutable QRectF m_extents;
    mutable bool m_extentsStale = false;
    bool m_sortedByX = true;
};
