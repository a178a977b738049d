#pragma once

#include <qwt_series_data.h>

#include <QPointF>
#include <QVector>

#include <vector>

// The point store of one plot curve: its points in arrival order and a cached bounding
// rectangle, computed when first asked for and given up only by clear().
//
// Beside it the store keeps, as points arrive, the extents of all its points, whether their x
// never decrease (a curve over elapsed time) and the lowest and highest point of every block of
// 4, 16, 64 … points, so that a plot can scale to a long curve, find the points within an x
// range and the lowest and highest of them without reading every point.
class CurveData : public QwtArraySeriesData<QPointF>
{
public:
    CurveData();

    void append(const QPointF& point);
    // True when every coordinate of the given points is a number (no NaN, no infinity); false
    // when one is not, or when that is not known (a store whose extents were given up, or that
    // holds an infinity from before).
    bool append(const QVector<QPointF>& points);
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
    // The indices of the first lowest and the first highest point (by y) among the points from
    // index `from` to index `to`, both included (0 <= from <= to < size), in a time that grows
    // with the logarithm of their count.
    void lowestAndHighest(int from, int to, int* lowest, int* highest) const;

private:
    void takeIn(const QPointF& point);
    // Brings the blocks' lowest and highest points up to date for the point at the index, newly
    // appended or changed.
    void summarise(int index, bool changed);
    // The same for the points from the index to the end, newly appended, level by level;
    // noNaN tells that no y among them is NaN.
    void summariseAppended(int from, bool noNaN);
    // The first lowest (or highest) point of the block at the level, from the level below.
    int extremeOfBlock(int level, int block, bool lowest) const;

    // m_lowest[k][b] and m_highest[k][b]: the index of the first lowest and of the first highest
    // point among the points of block b of 4^(k+1) points. A level is kept from the time its
    // second block begins.
    std::vector<std::vector<int>> m_lowest;
    std::vector<std::vector<int>> m_highest;
    mutable QRectF m_extents;
    mutable bool m_extentsStale = false;
    bool m_sortedByX = true;
};
