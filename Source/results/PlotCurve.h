#pragma once

#include <qwt_plot_curve.h>

#include <vector>

class CurveData;

// The curve of a graph over elapsed time. Drawing reads only the points that can show in the
// area being painted (the canvas, or the part of it that the painter is clipped to) when the
// curve's points come in the order of their x, so that drawing a short stretch of a long curve
// costs no more than the stretch. A stretch drawn alone gives the same pixels as the same
// stretch drawn with the whole curve: the line is one polyline, not pieces that begin wherever
// the drawing begins, and the symbols are drawn in pieces that begin at fixed indices.
//
// Where the points are placed on whole pixels (on screen and on images), a pixel column that
// holds more points than there are rows between its lowest and its highest is drawn from four
// of them, found without reading the others: the first, the lowest, the highest and the last,
// joined in their order by the line through every row between them, with a symbol on each of
// those rows. For points that move by less than a pixel from one to the next and turn at most
// at the lowest and the highest (a curve over a long time in a narrow graph), that is the very
// line and the very symbols every point gives; points that jump about within a column give the
// same pixels, their line a little lighter where every point drew it again. So drawing the whole
// of a long curve costs what its width and height in pixels cost, not its length.
class PlotCurve : public QwtPlotCurve
{
public:
    explicit PlotCurve(const QString& title);

    // One pixel column of points, or one point of a column of few: the points first to last,
    // and the column's first lowest and first highest point (-1 for a point of its own).
    struct Column
    {
        int first;
        int last;
        int lowest;
        int highest;
    };
    // The points from `from` to `to`, sorted by x, one pixel column at a time (the column of a
    // point is its x placed on a whole pixel by the map): a column of more points than the rows
    // between its lowest and its highest is one entry, every point of any other column an entry
    // of its own. A column costs the logarithm of its points, or at most its rows.
    static std::vector<Column> columnsOf(const CurveData& data, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                                         int from, int to);

    // The indices [first, last] of the points to draw for the x range of the scale map that
    // covers the area plus a margin (in the painter's units), taken from [from, to].
    static void visibleRange(const QwtSeriesData<QPointF>& data, const QwtScaleMap& xMap, const QRectF& area,
                             double margin, int* from, int* to);

protected:
    void drawSeries(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                    const QRectF& canvasRect, int from, int to) const override;
    void drawLines(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                   const QRectF& canvasRect, int from, int to) const override;
    void drawSymbols(QPainter* painter, const QwtSymbol& symbol, const QwtScaleMap& xMap,
                     const QwtScaleMap& yMap, const QRectF& canvasRect, int from, int to) const override;

private:
    // The curve's store when its pixel columns are drawn from four points each on the painter
    // (points sorted by x, placed on whole pixels, duplicates weeded out); null otherwise.
    const CurveData* columnData(QPainter* painter) const;
    const std::vector<Column>& columnsFor(const CurveData& data, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                                          int from, int to) const;
    void drawColumnSymbols(QPainter* painter, const CurveData& data, const std::vector<Column>& columns,
                           const QwtSymbol& symbol, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                           const QRect& bounds) const;

    // While a series is drawn: its columns, found for the line and kept for the symbols.
    mutable std::vector<Column> m_columns;
    mutable bool m_drawing = false;
    mutable bool m_columnsFound = false;
};
