#include "results/Plot.h"

#include "results/PlotLabelEngine.h"

#include "results/CurveData.h"
#include "results/Magnifier.h"
#include "results/Panner.h"
#include "results/PlotCanvas.h"
#include "results/PlotCurve.h"
#include "results/PlotGrid.h"
#include "results/TimeScaleEngine.h"
#include "results/PlotMarker.h"
#include "results/PlotScaleDraw.h"
#include "results/TimeScaleDraw.h"
#include "results/Zoomer.h"

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_grid.h>
#include <qwt_plot_layout.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_div.h>
#include <qwt_scale_widget.h>
#include <qwt_symbol.h>

#include <QKeyEvent>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace {

// In follow mode only the newest points of a vector decide the extents.
const int followCountedPoints = 60;

// How far the time scale of points all at one instant reaches past it, in seconds.
const double plotInstantSpan = 60.0;

QPen linePen(const QColor& colour, Qt::PenStyle style)
{
    return QPen(QBrush(colour), 0, style, Qt::SquareCap, Qt::BevelJoin);
}

QwtPlotMarker* makeMarker(const QString& title, const QPen& pen)
{
    auto* marker = new PlotMarker(title);
    marker->setLineStyle(QwtPlotMarker::HLine);
    marker->setLabelAlignment(Qt::AlignRight | Qt::AlignBottom);
    marker->setLinePen(pen);
    marker->setValue(0.0, 0.0);
    marker->setItemAttribute(QwtPlotItem::Legend, true);
    return marker;
}

// A point that can be placed on a scale: no NaN, no infinity.
bool plotPointIsFinite(const QPointF& p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

QVector<QPointF> plotFinitePoints(const QVector<QPointF>& points)
{
    if (std::all_of(points.cbegin(), points.cend(), plotPointIsFinite))
        return points;
    QVector<QPointF> finite;
    finite.reserve(points.size());
    std::copy_if(points.cbegin(), points.cend(), std::back_inserter(finite), plotPointIsFinite);
    return finite;
}

// Keeps a canvas position far outside any canvas but within the range of int.
double plotCanvasCoordinate(double value)
{
    const double limit = 1.0e6;
    return std::isfinite(value) ? qBound(-limit, value, limit) : limit;
}

} // namespace

Plot::Plot(bool keyboard, QWidget* parent, bool showOverallError, bool showExpected, bool showLimits)
    : QwtPlot(parent)
    , m_keyboard(keyboard)
{
    // Points may arrive by queued calls of update(QVector<QPointF>,QString).
    qRegisterMetaType<QVector<QPointF>>("QVector<QPointF>");
    setAutoReplot(false);
    auto* plotCanvas = new PlotCanvas(this);
    plotCanvas->setObjectName(QStringLiteral("QwtPlotCanvas"));
    plotCanvas->setBorderRadius(1);
    setCanvas(plotCanvas);
    plotLayout()->setAlignCanvasToScales(true);

    auto* grid = new PlotGrid;
    grid->enableXMin(true);
    grid->enableYMin(false);
    grid->setMajorPen(linePen(Qt::white, Qt::DotLine));
    grid->setMinorPen(linePen(Qt::gray, Qt::DotLine));
    grid->attach(this);

    // A scale draw set below is laid out at once for the division it takes over from the one it
    // replaces; the plot's first rescale gives every axis its division, so until then they have
    // none to measure labels of.
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
        axisWidget(axis)->setScaleDiv(QwtScaleDiv());
    auto* timeDraw = new TimeScaleDraw;
    timeDraw->setLabelAlignment(Qt::AlignLeft | Qt::AlignBottom);
    setAxisScaleDraw(QwtPlot::xBottom, timeDraw);
    // Clock times stand on whole steps of the clock.
    setAxisScaleEngine(QwtPlot::xBottom, new TimeScaleEngine);
    // The other axes draw their scales as Qwt's did, in the places Qwt's had, and keep their
    // extents and label sizes as the bottom one does: the top and right ones are never shown, but
    // every rescale measures their labels too.
    for (int axis : {QwtPlot::yLeft, QwtPlot::xTop, QwtPlot::yRight}) {
        const QwtScaleDraw* made = axisScaleDraw(axis);
        auto* draw = new PlotScaleDraw;
        draw->move(made->pos());
        draw->setLength(made->length());
        setAxisScaleDraw(axis, draw);
    }
    setAxisMaxMajor(QwtPlot::xBottom, 10);
    setAxisMaxMinor(QwtPlot::xBottom, 10);
    enableAxis(QwtPlot::xTop, false);
    enableAxis(QwtPlot::yRight, false);

    //: Legend entry of a graph's line at the expected value
    m_expectedMarker = makeMarker(tr("Expected"), linePen(Qt::blue, Qt::DashDotLine));
    //: Legend entry of a graph's upper limit line
    m_upperMarker = makeMarker(tr("Upper limit"), linePen(Qt::red, Qt::DashDotLine));
    //: Legend entry of a graph's lower limit line
    m_lowerMarker = makeMarker(tr("Lower limit"), linePen(Qt::red, Qt::DashDotLine));
    //: Legend entry of the trumpet curve's overall error line
    m_overallMarker = makeMarker(tr("Overall % Error"), linePen(Qt::red, Qt::SolidLine));
    if (showExpected)
        m_expectedMarker->attach(this);
    if (showLimits) {
        m_upperMarker->attach(this);
        m_lowerMarker->attach(this);
    }
    if (showOverallError)
        m_overallMarker->attach(this);
    for (QwtPlotMarker* marker : {m_expectedMarker, m_upperMarker, m_lowerMarker, m_overallMarker})
        marker->setVisible(true);

    // Made in its place: a legend made apart is moved into the plot by insertLegend, which sets
    // its whole tree's font and palette once more.
    auto* legend = new QwtLegend(this);
    legend->setDefaultItemMode(QwtLegendData::Checkable);
    insertLegend(legend, QwtPlot::RightLegend);
    // A checked legend entry hides its item.
    connect(legend, &QwtLegend::checked, this, [this](const QVariant& info, bool on, int) {
        if (QwtPlotItem* item = infoToItem(info))
            hideCurve(item, on);
    });

    // The panner switches the canvas's pickers off and on while it takes a press, which puts
    // them first among the canvas's event filters; the zoomer is made last so that it is first
    // from the start and sees every press.
    m_panner = new Panner(canvas());
    m_magnifier = new Magnifier(canvas());
    m_zoomer = new Zoomer(canvas());
    connect(m_zoomer, &Zoomer::hasZoomed, this, &Plot::setZoomStatus);
    m_zoomer->setEnabled(true);
    m_panner->setEnabled(true);
    m_magnifier->setEnabled(true);

    m_normalBackground = canvasBackground();
}

Plot::~Plot()
{
    // Markers that are not attached are not deleted with the plot's items.
    for (QwtPlotMarker* marker : {m_expectedMarker, m_upperMarker, m_lowerMarker, m_overallMarker}) {
        if (!marker->plot())
            delete marker;
    }
}

void Plot::setReplaceSameX(int flag)
{
    m_replaceSameX = flag;
}

void Plot::setPlainScaleLabels(int flag)
{
    m_plainLabels = flag;
}

void Plot::setLimitMarkers(double upper, double lower, bool visible)
{
    m_upper = 0.0;
    m_lower = 0.0;
    if (visible && upper > 0) {
        m_upperMarker->setValue(0.0, upper);
        m_upperMarker->attach(this);
        m_upper = upper;
    } else {
        m_upperMarker->detach();
    }
    if (visible && lower > 0) {
        m_lowerMarker->setValue(0.0, lower);
        m_lowerMarker->attach(this);
        m_lower = lower;
    } else {
        m_lowerMarker->detach();
    }
}

void Plot::setExpectedMarker(double value, bool visible)
{
    m_expected = 0.0;
    if (visible) {
        m_expectedMarker->setValue(0.0, value);
        m_expectedMarker->attach(this);
        m_expected = value;
    } else {
        m_expectedMarker->detach();
    }
}

void Plot::setOverallErrorMarker(double value, bool visible)
{
    if (visible) {
        m_overallMarker->setValue(0.0, value);
        //: Legend entry of the trumpet curve's overall error line
        m_overallMarker->setTitle(QStringLiteral("%1 = %2").arg(tr("Overall % Error")).arg(value, 0, 'f', 2));
        m_overallMarker->attach(this);
    } else {
        m_overallMarker->detach();
    }
}

void Plot::setFollowWindow(double before, double after, double upper, double lower)
{
    m_followBefore = before;
    m_followAfter = after;
    m_followUpper = upper;
    m_followLower = lower;
}

void Plot::setAxisTitles(const QString& xTitle, const QString& yTitle)
{
    // Laid out and drawn as plain text, by the engine that keeps their measures: every layout of
    // the plot asks for their heights again. The titles keep their fonts and flags.
    const std::pair<int, QString> titles[] = {{QwtPlot::xBottom, xTitle}, {QwtPlot::yLeft, yTitle}};
    for (const auto& [axis, title] : titles) {
        QwtText text = axisTitle(axis);
        text.setText(title, PlotLabelEngine::format());
        setAxisTitle(axis, text);
    }
}

void Plot::setScaleMode(int mode)
{
    m_scaleMode = mode;
    rescale();
}

void Plot::setFixedXRange(double minimum, double maximum)
{
    m_fixedXMin = minimum;
    m_fixedXMax = maximum;
}

QRectF Plot::scales() const
{
    double x0 = m_xMin;
    double x1 = m_xMax;
    double y0 = m_yMin;
    double y1 = m_yMax;
    if (m_scaleMode == 0) {
        const double highest = std::max({m_yMax, m_expected, m_upper, m_lower});
        y1 = highest * double(1.2f);
    } else if (m_scaleMode == 1) {
        x0 = m_xMax - m_followBefore;
        x1 = m_xMax + m_followAfter;
        // Until the points span the window, the window begins at the first point.
        if (x0 < m_xMin) {
            x0 = m_xMin;
            x1 = m_xMin + m_followBefore + m_followAfter;
        }
        const double high = std::max({m_yMin, m_yMax, m_expected, m_upper, m_lower});
        const double low = std::min({m_yMin, m_yMax, m_expected, m_upper, m_lower});
        y1 = m_yMax + (high - low);
    }
    if (m_fixedXMin < m_fixedXMax) {
        x0 = m_fixedXMin;
        x1 = m_fixedXMax;
    }
    // A scale of a single value would have no numbers, and a curve of it would lie on the
    // canvas's edge: the time scale of points at one instant reaches a minute past it, and the
    // value scale, which takes zero in, of values all zero runs from one below to one above.
    if (x1 <= x0)
        x1 = x0 + plotInstantSpan;
    if (y1 <= y0) {
        y0 -= 1.0;
        y1 = y0 + 2.0;
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

void Plot::rescale()
{
    const QRectF s = scales();
    setAxisScale(QwtPlot::xBottom, s.left(), s.right());
    setAxisScale(QwtPlot::yLeft, s.top(), s.bottom());
    applyScaleLabels();
    replot();
    // Outside inspecting, the zoomer's base is the view the plot shows.
    if (!m_zoomer->isZoomed())
        m_zoomer->setZoomBase(false);
}

bool Plot::scalesStay() const
{
    const QRectF s = scales();
    const QwtScaleDiv& x = axisScaleDiv(QwtPlot::xBottom);
    const QwtScaleDiv& y = axisScaleDiv(QwtPlot::yLeft);
    const TimeScaleDraw* draw = const_cast<Plot*>(this)->timeScaleDraw();
    return x.lowerBound() == s.left() && x.upperBound() == s.right() && y.lowerBound() == s.top()
           && y.upperBound() == s.bottom() && x.range() > 0 && y.range() > 0
           && (!draw || draw->plainLabels() == (m_plainLabels != 0));
}

void Plot::setAxisScaleWithinData(int axis, double minimum, double maximum, double step)
{
    if (axis == QwtPlot::xBottom || axis == QwtPlot::xTop) {
        double first = 0.0;
        double last = 0.0;
        for (auto it = m_curves.constEnd(); it != m_curves.constBegin();) {
            --it;
            const QVector<QPointF>& points = dataOf(it.value())->points();
            if (!points.isEmpty()) {
                first = points.first().x();
                last = points.last().x();
                break;
            }
        }
        if (minimum < first || maximum > last)
            return;
    }
    setAxisScale(axis, minimum, maximum, step);
    replot();
}

TimeScaleDraw* Plot::timeScaleDraw() const
{
    return dynamic_cast<TimeScaleDraw*>(const_cast<Plot*>(this)->axisScaleDraw(QwtPlot::xBottom));
}

void Plot::applyScaleLabels()
{
    TimeScaleDraw* draw = timeScaleDraw();
    const bool plain = m_plainLabels != 0;
    // Plain numbers are divided as numbers; the division is made anew from the scale just set.
    if (auto* engine = dynamic_cast<TimeScaleEngine*>(axisScaleEngine(QwtPlot::xBottom)))
        engine->setClockSteps(!plain);
    if (!draw || draw->plainLabels() == plain)
        return;
    draw->setPlainLabels(plain);
    axisWidget(QwtPlot::xBottom)->update();
    updateLayout();
}

void Plot::updateLayout()
{
    // Nothing looks at the layout of a plot not shown, and each change of its title, legend or
    // scales would lay it out whole again.
    if (!isVisible() && !m_layoutNow) {
        m_layoutPending = true;
        return;
    }
    m_layoutPending = false;
    QwtPlot::updateLayout();
}

void Plot::showEvent(QShowEvent* event)
{
    if (m_layoutPending)
        updateLayout();
    QwtPlot::showEvent(event);
}

void Plot::resizeEvent(QResizeEvent* event)
{
    // A new size is laid out at once, shown or not, as a drawing of the widget may follow.
    m_layoutNow = true;
    QwtPlot::resizeEvent(event);
    m_layoutNow = false;
}

bool Plot::isInspecting() const
{
    return m_zoomer->isZoomed();
}

QVector<QPointF> Plot::curvePoints(const QString& name) const
{
    const QwtPlotCurve* c = m_curves.value(name);
    return c ? dataOf(c)->points() : QVector<QPointF>();
}

void Plot::update(const QVector<QPointF>& points, const QString& name)
{
    QwtPlotCurve* c = m_curves.value(name);
    // A new curve that takes a vector of points, or points held back, is drawn by the rescale
    // that follows.
    const bool rescaled = !m_zoomer->isZoomed() && (m_pending.contains(name) || points.size() > 1);
    if (!c)
        c = makeCurve(name, !rescaled);
    if (m_zoomer->isZoomed()) {
        m_pending[name] += points;
        return;
    }
    if (m_pending.contains(name)) {
        // Points held back while inspecting join the curve after the points it shows.
        appendPoints(c, m_pending.take(name) + points);
        return;
    }
    const QVector<QPointF>& all = points;
    if (all.size() > 1) {
        setCurvePoints(c, all);
    } else {
        for (const QPointF& p : all)
            addPoint(c, p);
    }
}

void Plot::update(const QVector<QPointF>& points)
{
    update(points, QStringLiteral("Default"));
}

void Plot::clearPoints()
{
    for (QwtPlotCurve* c : qAsConst(m_curves))
        dataOf(c)->clear();
    rescale();
}

void Plot::keyPressEvent(QKeyEvent* event)
{
    if (!m_keyboard) {
        event->ignore();
        return;
    }
    if (event->key() == Qt::Key_Space) {
        m_scaleMode = m_scaleMode == 0 ? 1 : 0;
        m_zoomer->setZoomed(false);
    } else {
        QwtPlot::keyPressEvent(event);
    }
    recomputeExtents();
    rescale();
}

void Plot::hideCurve(QwtPlotItem* item, bool hide)
{
    item->setVisible(!hide);
    checkLegendEntry(item, hide);
    replot();
}

void Plot::checkLegendEntry(QwtPlotItem* item, bool hide)
{
    if (auto* lgd = qobject_cast<QwtLegend*>(legend())) {
        const QList<QWidget*> widgets = lgd->legendWidgets(itemToInfo(item));
        if (widgets.size() == 1) {
            if (auto* label = qobject_cast<QwtLegendLabel*>(widgets.first()))
                label->setChecked(hide);
        }
    }
}

void Plot::setZoomStatus(bool zoomed)
{
    if (zoomed) {
        setCanvasBackground(QBrush(QColor(205, 205, 205)));
        replot();
        return;
    }
    setCanvasBackground(m_normalBackground);
    recomputeExtents();
    rescale();
    // The automatic view becomes the zoomer's base, so that returning to its base (Escape)
    // keeps it instead of going back to a view from before inspecting began.
    m_zoomer->setZoomBase(false);
    replot();
}

QwtPlotCurve* Plot::makeCurve(const QString& name, bool replotNow)
{
    auto* c = new PlotCurve(name);
    c->setRenderHint(QwtPlotItem::RenderAntialiased);
    c->setPen(QPen(QBrush(Qt::black), 0));
    c->setSymbol(new QwtSymbol(QwtSymbol::XCross, QBrush(Qt::NoBrush), QPen(Qt::black), QSize(1, 1)));
    c->setYAxis(QwtPlot::yLeft);
    c->setData(new CurveData);
    c->attach(this);
    c->setLegendAttribute(QwtPlotCurve::LegendShowLine);
    m_curves.insert(name, c);
    c->setVisible(true);
    checkLegendEntry(c, false);
    if (replotNow)
        replot();
    return c;
}

void Plot::addPoint(QwtPlotCurve* curve, const QPointF& point)
{
    // A stored or received value that is no number has no place on the curve.
    if (!plotPointIsFinite(point))
        return;
    CurveData* data = dataOf(curve);
    bool replaced = false;
    if (m_replaceSameX && data->replaceSameX(point)) {
        recomputeExtents();
        replaced = true;
    } else {
        data->append(point);
        resetExtents();
        trackCurve(data);
    }
    m_zoomer->setZoomBase(false);
    // A point that leaves the scales as they are is drawn onto the shown graph; any other
    // change draws the graph whole.
    if (!replaced && scalesStay())
        drawNewestStretch(curve);
    else
        rescale();
}

void Plot::setCurvePoints(QwtPlotCurve* curve, const QVector<QPointF>& givenPoints)
{
    // A stored series is all numbers: it is taken whole, and taken again without the points that
    // are none only when it is not.
    CurveData* data = dataOf(curve);
    data->clear();
    if (!data->append(givenPoints)) {
        data->clear();
        data->append(plotFinitePoints(givenPoints));
    }
    // The store's extents, taken as the points came in, are those of the points.
    trackCurve(data);
    m_zoomer->setZoomBase(false);
    rescale();
}

void Plot::appendPoints(QwtPlotCurve* curve, const QVector<QPointF>& givenPoints)
{
    const QVector<QPointF> points = plotFinitePoints(givenPoints);
    CurveData* data = dataOf(curve);
    for (const QPointF& p : points) {
        if (!(m_replaceSameX && data->replaceSameX(p)))
            data->append(p);
    }
    recomputeExtents();
    m_zoomer->setZoomBase(false);
    rescale();
}

void Plot::drawNewestStretch(QwtPlotCurve* curve)
{
    auto* plotCanvas = qobject_cast<QwtPlotCanvas*>(canvas());
    const QPixmap* store = plotCanvas ? plotCanvas->backingStore() : nullptr;
    const bool drawable = plotCanvas && plotCanvas->isVisible() && store && !store->isNull()
                          && store->size() == plotCanvas->size() * store->devicePixelRatio()
                          && !plotCanvas->testAttribute(Qt::WA_StyledBackground);
    if (!drawable) {
        // Nothing shown to draw onto: the canvas is drawn whole when it is next shown.
        if (plotCanvas)
            plotCanvas->invalidateBackingStore();
        canvas()->update();
        return;
    }
    const QVector<QPointF>& points = dataOf(curve)->points();
    if (points.isEmpty())
        return;
    // The stretch from the point before the newest to the newest and the line before it, whose
    // end the painter draws otherwise once another line joins it, with what the pen, the symbol
    // and antialiasing reach around them.
    const QwtScaleMap xMap = canvasMap(curve->xAxis());
    const QwtScaleMap yMap = canvasMap(curve->yAxis());
    double left = std::numeric_limits<double>::max();
    double top = left;
    double right = -left;
    double bottom = -left;
    for (int i = std::max(0, int(points.size()) - 3); i < points.size(); ++i) {
        const QPointF at = QwtScaleMap::transform(xMap, yMap, points.at(i));
        const double x = plotCanvasCoordinate(at.x());
        const double y = plotCanvasCoordinate(at.y());
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    const QRectF around(QPointF(left, top), QPointF(right, bottom));
    const QwtSymbol* symbol = curve->symbol();
    const int reach = 6 + (symbol ? std::max(symbol->size().width(), symbol->size().height()) : 0);
    const QRect contents = plotCanvas->contentsRect();
    const QRect stretch = around.normalized().toAlignedRect().adjusted(-reach, -reach, reach, reach) & contents;
    if (stretch.isEmpty())
        return;

    // That part of the canvas drawn again as a whole drawing draws it: background, then every
    // item in its order, so that lines and markers lie over the new stretch as they would.
    QPainter painter(const_cast<QPixmap*>(store));
    painter.setClipRect(stretch);
    painter.fillRect(stretch, plotCanvas->palette().brush(plotCanvas->backgroundRole()));
    QwtScaleMap maps[QwtPlot::axisCnt];
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
        maps[axis] = canvasMap(axis);
    drawItems(&painter, contents, maps);
    painter.end();
    plotCanvas->update(stretch);
}

void Plot::resetExtents()
{
    m_xMax = m_xMin = m_yMax = m_yMin = 0.0;
}

void Plot::trackPoints(const QVector<QPointF>& points)
{
    int from = 0;
    if (m_scaleMode == 1 && points.size() > followCountedPoints)
        from = points.size() - followCountedPoints;
    for (int i = from; i < points.size(); ++i) {
        const QPointF& p = points.at(i);
        m_xMax = std::max(m_xMax, p.x());
        m_xMin = std::min(m_xMin, p.x());
        m_yMax = std::max(m_yMax, p.y());
        m_yMin = std::min(m_yMin, p.y());
    }
}

void Plot::trackCurve(const CurveData* data)
{
    // In follow mode only the newest points count; otherwise all of them, whose extents the
    // curve keeps as they arrive.
    if (m_scaleMode == 1) {
        trackPoints(data->points());
        return;
    }
    const QRectF extents = data->extents();
    if (extents.width() < 0)
        return;
    m_xMax = std::max(m_xMax, extents.right());
    m_xMin = std::min(m_xMin, extents.left());
    m_yMax = std::max(m_yMax, extents.bottom());
    m_yMin = std::min(m_yMin, extents.top());
}

void Plot::recomputeExtents()
{
    resetExtents();
    for (const QwtPlotCurve* c : qAsConst(m_curves))
        trackCurve(dataOf(c));
}

CurveData* Plot::dataOf(const QwtPlotCurve* curve)
{
    return static_cast<CurveData*>(const_cast<QwtPlotCurve*>(curve)->data());
}
