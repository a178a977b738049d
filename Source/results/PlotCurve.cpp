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
#include <vector>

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

// The whole pixel Qwt's point mapper rounds a mapped coordinate to.
double pixelRound(double value)
{
    return value >= 0.0 ? std::floor(value + 0.5) : std::ceil(value - 0.5);
}

// The points of a pixel column that it is drawn from: the first, the first lowest, the first
// highest and the last of the points first to last, in their order, each once. Returns their
// count.
int columnPoints(int first, int lowest, int highest, int last, int kept[4])
{
    int all[4] = {first, lowest, highest, last};
    std::sort(all, all + 4);
    int count = 0;
    for (int index : all) {
        if (count == 0 || kept[count - 1] != index)
            kept[count++] = index;
    }
    return count;
}

} // namespace

std::vector<PlotCurve::Column> PlotCurve::columnsOf(const CurveData& data, const QwtScaleMap& xMap,
                                                   const QwtScaleMap& yMap, int from, int to)
{
    const QPointF* p = data.points().constData();
    auto column = [&](int i) { return pixelRound(xMap.transform(p[i].x())); };
    std::vector<Column> columns;
    int length = 4;
    int i = from;
    while (i <= to) {
        const double c = column(i);
        if (i + 4 > to || column(i + 4) != c) {
            columns.push_back({i, i, -1, -1});
            ++i;
            continue;
        }
        // The column's end: known inside it and known outside it (or past the points), from the
        // length of the column before, then by steps that double and halve.
        int inside = i + 4;
        int outside = to + 1;
        const int guess = i + length - 1;
        if (guess > inside && guess <= to) {
            if (column(guess) == c)
                inside = guess;
            else
                outside = guess;
        }
        int step = 1;
        while (outside == to + 1 && inside + step <= to) {
            if (column(inside + step) != c) {
                outside = inside + step;
                break;
            }
            inside += step;
            step *= 2;
        }
        while (outside - inside > 1) {
            const int middle = inside + (outside - inside) / 2;
            if (column(middle) == c)
                inside = middle;
            else
                outside = middle;
        }
        length = inside - i + 1;
        int lowest = i;
        int highest = i;
        data.lowestAndHighest(i, inside, &lowest, &highest);
        const double rows =
            std::abs(pixelRound(yMap.transform(p[highest].y())) - pixelRound(yMap.transform(p[lowest].y()))) + 1;
        if (length > rows) {
            columns.push_back({i, inside, lowest, highest});
        } else {
            for (int k = i; k <= inside; ++k)
                columns.push_back({k, k, -1, -1});
        }
        i = inside + 1;
    }
    return columns;
}

namespace {

// Calls row(y) for every whole row from `from` towards `to`, `from` left out and `to` included,
// within [low, high]; outside it, only `to` itself.
template <typename Row>
void walkRows(double from, double to, double low, double high, Row row)
{
    const double step = to > from ? 1.0 : -1.0;
    double y = from;
    if (y < low - 1 && step > 0)
        y = low - 1;
    if (y > high + 1 && step < 0)
        y = high + 1;
    while (y != to) {
        y += step;
        if (y < low || y > high) {
            row(to);
            return;
        }
        row(y);
    }
}

// The line through the points from `from` to `to`, sorted by x, placed on whole pixels by the
// scale maps, with the pixel columns of many points drawn from four of them; rows are stepped
// through only within `rows`, the canvas's rows with a margin.
QPolygonF columnLine(const CurveData& data, const std::vector<PlotCurve::Column>& columns, const QwtScaleMap& xMap,
                     const QwtScaleMap& yMap, const QRect& rows)
{
    const QPointF* p = data.points().constData();
    QPolygonF line;
    // Consecutive points on the same pixel are one, as Qwt's mapper weeds them out.
    auto add = [&line](const QPointF& q) {
        if (line.isEmpty() || line.constLast() != q)
            line << q;
    };
    for (const PlotCurve::Column& column : columns) {
        if (column.lowest < 0) {
            add(QPointF(pixelRound(xMap.transform(p[column.first].x())),
                        pixelRound(yMap.transform(p[column.first].y()))));
            continue;
        }
        int kept[4];
        const int count = columnPoints(column.first, column.lowest, column.highest, column.last, kept);
        const double x = pixelRound(xMap.transform(p[column.first].x()));
        double y = pixelRound(yMap.transform(p[kept[0]].y()));
        add(QPointF(x, y));
        for (int k = 1; k < count; ++k) {
            const double next = pixelRound(yMap.transform(p[kept[k]].y()));
            walkRows(y, next, rows.top(), rows.bottom(), [&](double row) { add(QPointF(x, row)); });
            y = next;
        }
    }
    return line;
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

const std::vector<PlotCurve::Column>& PlotCurve::columnsFor(const CurveData& data, const QwtScaleMap& xMap,
                                                            const QwtScaleMap& yMap, int from, int to) const
{
    // The line and the symbols of one drawing share the columns.
    if (!m_drawing || !m_columnsFound) {
        m_columns = columnsOf(data, xMap, yMap, from, to);
        m_columnsFound = m_drawing;
    }
    return m_columns;
}

const CurveData* PlotCurve::columnData(QPainter* painter) const
{
    const auto* curveData = dynamic_cast<const CurveData*>(data());
    if (!curveData || !curveData->isSortedByX() || !QwtPainter::roundingAlignment(painter)
        || !testPaintAttribute(FilterPoints))
        return nullptr;
    return curveData;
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
    m_drawing = true;
    m_columnsFound = false;
    QwtPlotCurve::drawSeries(painter, xMap, yMap, canvasRect, from, to);
    m_drawing = false;
    m_columnsFound = false;
}

void PlotCurve::drawLines(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                          const QRectF& canvasRect, int from, int to) const
{
    const bool plain = !testCurveAttribute(Fitted) && brush().style() == Qt::NoBrush;
    if (!plain || from > to)
        return QwtPlotCurve::drawLines(painter, xMap, yMap, canvasRect, from, to);
    QPolygonF polyline;
    const qreal pw = std::max(qreal(1.0), painter->pen().widthF());
    if (const CurveData* store = columnData(painter)) {
        const int margin = 2 * int(std::ceil(pw));
        const QRect rows = canvasRect.toAlignedRect().adjusted(0, -margin, 0, margin);
        polyline = columnLine(*store, columnsFor(*store, xMap, yMap, from, to), xMap, yMap, rows);
    } else {
        QwtPointMapper mapper;
        mapper.setFlag(QwtPointMapper::RoundPoints, QwtPainter::roundingAlignment(painter));
        mapper.setFlag(QwtPointMapper::WeedOutPoints, testPaintAttribute(FilterPoints));
        mapper.setBoundingRect(canvasRect);
        polyline = mapper.toPolygonF(xMap, yMap, data(), from, to);
    }
    if (testPaintAttribute(ClipPolygons)) {
        polyline = QwtClipper::clipPolygonF(canvasRect.adjusted(-pw, -pw, pw, pw), polyline, false);
    }
    // One polyline: the painter joins every two lines in the same way wherever the drawing began.
    painter->drawPolyline(polyline);
}

void PlotCurve::drawSymbols(QPainter* painter, const QwtSymbol& symbol, const QwtScaleMap& xMap,
                            const QwtScaleMap& yMap, const QRectF& canvasRect, int from, int to) const
{
    const CurveData* store = columnData(painter);
    const QRect bounds = canvasRect.toAlignedRect();
    if (store && canvasRect.isValid() && !bounds.isEmpty())
        return drawColumnSymbols(painter, *store, columnsFor(*store, xMap, yMap, from, to), symbol, xMap, yMap,
                                 bounds);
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

void PlotCurve::drawColumnSymbols(QPainter* painter, const CurveData& data, const std::vector<Column>& columns,
                                  const QwtSymbol& symbol, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                                  const QRect& bounds) const
{
    // As Qwt's mapper gives the symbols of a piece: each point placed on a whole pixel, one
    // symbol to a pixel within the canvas, none outside it; the pieces' symbols drawn in their
    // order, all at once.
    const QPointF* p = data.points().constData();
    std::vector<bool> taken(size_t(bounds.width()) * size_t(bounds.height()), false);
    std::vector<size_t> takenInPiece;
    QPolygonF points;
    int piece = columns.empty() ? 0 : columns.front().first / symbolPiece;
    auto enterPiece = [&](int index) {
        if (index / symbolPiece != piece) {
            for (size_t at : takenInPiece)
                taken[at] = false;
            takenInPiece.clear();
            piece = index / symbolPiece;
        }
    };
    auto place = [&](double x, double y) {
        if (!(x > bounds.left() - 1 && x < bounds.right() + 2 && y > bounds.top() - 1 && y < bounds.bottom() + 2))
            return;
        const int px = qRound(x);
        const int py = qRound(y);
        if (px < bounds.left() || px > bounds.right() || py < bounds.top() || py > bounds.bottom())
            return;
        const size_t at = size_t(py - bounds.top()) * size_t(bounds.width()) + size_t(px - bounds.left());
        if (taken[at])
            return;
        taken[at] = true;
        takenInPiece.push_back(at);
        points << QPointF(px, py);
    };
    for (const Column& column : columns) {
        const int first = column.first;
        const int last = column.last;
        if (column.lowest < 0) {
            enterPiece(first);
            place(xMap.transform(p[first].x()), yMap.transform(p[first].y()));
            continue;
        }
        // A symbol on every row of the column's line, within each piece the column spans.
        const double x = xMap.transform(p[first].x());
        auto rowOf = [&](int index) {
            const double y = yMap.transform(p[index].y());
            if (y < bounds.top() - 1)
                return bounds.top() - 1.0;
            return y > bounds.bottom() + 1 ? bounds.bottom() + 1.0 : double(qRound(y));
        };
        for (int a = first; a <= last;) {
            const int b = std::min(last, (a / symbolPiece + 1) * symbolPiece - 1);
            enterPiece(a);
            // A column within one piece is drawn from its own four points.
            int low = column.lowest;
            int high = column.highest;
            if (a != first || b != last)
                data.lowestAndHighest(a, b, &low, &high);
            int kept[4];
            const int count = columnPoints(a, low, high, b, kept);
            double y = rowOf(kept[0]);
            place(x, y);
            for (int k = 1; k < count; ++k) {
                const double next = rowOf(kept[k]);
                walkRows(y, next, bounds.top(), bounds.bottom(), [&](double row) { place(x, row); });
                y = next;
            }
            a = b + 1;
        }
    }
    if (!points.isEmpty())
        symbol.drawSymbols(painter, points);
}
