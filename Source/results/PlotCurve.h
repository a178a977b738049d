#pragma once

#include <qwt_plot_curve.h>

// The curve of a graph over elapsed time. Drawing reads only the points that can show in the
// area being painted (the canvas, or the part of it that the painter is clipped to) when the
// curve's points come in the order of their x, so that drawing a short stretch of a long curve
// costs no more than the stretch. A stretch drawn alone gives the same pixels as the same
// stretch drawn with the whole curve: the line is one polyline, not pieces that begin wherever
// the drawing begins, and the symbols are drawn in pieces that begin at fixed indices.
class PlotCurve : public QwtPlotCurve
{
public:
    explicit PlotCurve(const QString& title);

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
};
