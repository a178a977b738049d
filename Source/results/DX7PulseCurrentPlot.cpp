/*
 * Draws a pulse's current over time as one blue curve, converting each measured point with the
 * given divisor. Both public functions share one template and differ only in title and conversion
 * type, one for amps and one for milliamps.
 */
#include "results/DX7PulseCurrentPlot.h"

#include "results/DX7TimeScaleDraw.h"
#include "results/PlotAxisTitle.h"
#include "results/VoltsToAmps.h"
#include "results/VoltsToMilliamps.h"

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <QObject>

#include <cmath>

namespace DX7 {
namespace {

template<class Scaling>
void dx7PulsePlotDraw(QwtPlot* plot, const QString& title, const QVector<QPointF>& points, float divisor,
                      int curveStyle)
{
    plot->setAxisTitle(QwtPlot::xBottom, plotAxisTitle(QObject::tr("Time")));
    plot->setAxisTitle(QwtPlot::yLeft, plotAxisTitle(QObject::tr("Current")));
    plot->setTitle(title);
    // The plot deletes its attached items when it is destroyed, so the curve created below needs
    // no other owner.
    plot->setAutoDelete(true);
    // The titles are already set, so a plot without usable input is still labelled. A NaN divisor
    // is not equal to 0, hence the separate finite test.
    if (points.isEmpty() || divisor == 0 || !std::isfinite(divisor))
        return;

    QVector<QPointF> scaled;
    scaled.reserve(points.size());
    const Scaling scaling(divisor);
    // Taken by value because the scaling changes the point in place; the caller's points stay as
    // they were.
    for (QPointF point : points) {
        scaling(point);
        if (std::isfinite(point.x()) && std::isfinite(point.y()))
            scaled.append(point);
    }
    if (scaled.isEmpty())
        return;

    auto* curve = new QwtPlotCurve();
    // The number is cast unchecked, so callers must pass a valid CurveStyle value.
    curve->setStyle(QwtPlotCurve::CurveStyle(curveStyle));
    QPen pen = curve->pen();
    pen.setColor(Qt::blue);
    pen.setWidth(1);
    curve->setPen(pen);
    curve->setRenderHint(QwtPlotItem::RenderAntialiased, true);
    curve->setSamples(scaled);
    curve->attach(plot);

    // The time scale runs along zero current inside the canvas, above the curve; its end labels
    // kept whole on the canvas, every label on the canvas's background.
    DX7TimeScaleItem::placeAlongZero(plot, curve->z() + 1);
    plot->replot();
}

} // namespace

void plotPulseCurrent(QwtPlot* plot, const QVector<QPointF>& points, float divisor, int curveStyle)
{
    dx7PulsePlotDraw<VoltsToAmps>(plot, QObject::tr("Pulse Current(A) vs Time(ms)"), points, divisor, curveStyle);
}

void plotPulseCurrentMilliamps(QwtPlot* plot, const QVector<QPointF>& points, float divisor, int curveStyle)
{
    dx7PulsePlotDraw<VoltsToMilliamps>(plot, QObject::tr("Pulse Current(mA) vs Time(ms)"), points, divisor,
                                       curveStyle);
}

} // namespace DX7
