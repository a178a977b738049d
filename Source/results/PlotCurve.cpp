#include "results/PlotCurve.h"

#include "results/CurveData.h"

#include <qwt_clipper.h>
#include <qwt_painter.h>
#include <qwt_point_mapper.h>
#include <qwt_scale_map.h>
#include <qwt_symbol.h>

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// Symbols are mapped and drawn in pieces of this many points, each beginning at a multiple of it.
const int symbolPiece = 500;

// The pixels a drawn point or line may reach beyond its place: the pen, the symbol and the
// spread of antialiasing.
double curveReach(const QwtPlotCurve& curve)
{
    double reach = std::max(1.0, curve.pen().widthF());
    if (const QwtSymbol* symbol = curve.symbol())
        reach += std::max(symbol->size().width(), symbol->size().height()) + symbol->pen().widthF();
    return reach + 3;
}

} // namespace

PlotCurve::PlotCurve(const QString& title)
    : QwtPlotCurve(title)
{
}

void PlotCurve::visibleRange(const QwtSeriesData<QPointF>& data, const QwtScaleMap& xMap, const QRectF& area,
                             double margin, int* from, int* to)
{
    const auto* curveData = dynamic_cast<const CurveData*>(&data);
    if (!curveData || !curveData->isSortedByX() || !area.isValid())
        return;
    const double a = xMap.invTransform(area.left() - margin);
    const double b = xMap.invTransform(area.right() + margin);
    if (!std::isfinite(a) || !std::isfinite(b))
        return;
    // One point either side of the range, so that lines leaving it are drawn.
    const int first = curveData->firstIndexFrom(std::min(a, b)) - 1;
    const int last = curveData->firstIndexAbove(std::max(a, b));
    *from = std::max(*from, first);
    *to = std::min(*to, last);
}

void PlotCurve::drawSeries(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                           const QRectF& canvasRect, int from, int to) const
{
    if (!painter || dataSize() == 0)
        return;
    if (to < 0)
        to = int(dataSize()) - 1;
    QRectF area = canvasRect;
    if (painter->hasClipping())
        area &= painter->clipBoundingRect();
    // The margin in the painter's units: one device pixel may be less or more than one unit.
    const QTransform transform = painter->combinedTransform();
    const double scale = std::min(std::abs(transform.m11()), std::abs(transform.m22()));
    if (transform.isRotating() || !(scale > 0))
        return QwtPlotCurve::drawSeries(painter, xMap, yMap, canvasRect, from, to);
    visibleRange(*data(), xMap, area, curveReach(*this) / std::min(scale, 1.0), &from, &to);
    if (from > to)
        return;
    QwtPlotCurve::drawSeries(painter, xMap, yMap, canvasRect, from, to);
}

void PlotCurve::drawLines(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                          const QRectF& canvasRect, int from, int to) const
{
    const bool plain = !testCurveAttribute(Fitted) && brush().style() == Qt::NoBrush;
    if (!plain || from > to)
        return QwtPlotCurve::drawLines(painter, xMap, yMap, canvasRect, from, to);
    QwtPointMapper mapper;
    mapper.setFlag(QwtPointMapper::RoundPoints, QwtPainter::roundingAlignment(painter));
    mapper.setFlag(QwtPointMapper::WeedOutPoints, testPaintAttribute(FilterPoints));
    mapper.setBoundingRect(canvasRect);
    QPolygonF polyline = mapper.toPolygonF(xMap, yMap, data(), from, to);
    if (testPaintAttribute(ClipPolygons)) {
        const qreal pw = std::max(qreal(1.0), painter->pen().widthF());
        polyline = QwtClipper::clipPolygonF(canvasRect.adjusted(-pw, -pw, pw, pw), polyline, false);
    }
    // One polyline: the painter joins every two lines in the same way wherever the drawing began.
    painter->drawPolyline(polyline);
}

void PlotCurve::drawSymbols(QPainter* painter, const QwtSymbol& symbol, const QwtScaleMap& xMap,
                            const QwtScaleMap& yMap, const QRectF& canvasRect, int from, int to) const
{
    QwtPointMapper mapper;
    mapper.setFlag(QwtPointMapper::RoundPoints, QwtPainter::roundingAlignment(painter));
    mapper.setFlag(QwtPointMapper::WeedOutPoints, testPaintAttribute(FilterPoints));
    mapper.setBoundingRect(canvasRect);
    for (int i = from; i <= to;) {
        const int end = std::min(to, (i / symbolPiece + 1) * symbolPiece - 1);
        const QPolygonF points = mapper.toPointsF(xMap, yMap, data(), i, end);
        if (!points.isEmpty())
            symbol.drawSymbols(painter, points);
        i = end + 1;
    }
}
