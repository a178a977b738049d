#include "results/DX7PulseCurrentPlot.h"

#include "results/DX7TimeScaleDraw.h"
#include "results/PlotAxisTitle.h"
#include "results/VoltsToAmps.h"
#include "results/VoltsToMilliamps.h"

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_layout.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_widget.h>
#include <qwt_text.h>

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
    plot->setAutoDelete(true);
    if (points.isEmpty() || divisor == 0 || !std::isfinite(divisor))
        return;

    QVector<QPointF> scaled;
    scaled.reserve(points.size());
    const Scaling scaling(divisor);
    for (QPointF point : points) {
        scaling(point);
        if (std::isfinite(point.x()) && std::isfinite(point.y()))
            scaled.append(point);
    }
    if (scaled.isEmpty())
        return;

    auto* curve = new QwtPlotCurve();
    curve->setStyle(QwtPlotCurve::CurveStyle(curveStyle));
    QPen pen = curve->pen();
    pen.setColor(Qt::blue);
    pen.setWidth(1);
    curve->setPen(pen);
    curve->setRenderHint(QwtPlotItem::RenderAntialiased, true);
    curve->setSamples(scaled);
    curve->attach(plot);

    // The time scale runs along zero current inside the canvas.
    // Its end labels kept whole on the canvas, every label on the canvas's background.
    auto* timeScale = new DX7TimeScaleItem;
    timeScale->setFont(plot->axisWidget(QwtPlot::yLeft)->font());
    timeScale->attach(plot);
    timeScale->setZ(curve->z() + 1);

    // Zero current always on the current's scale, so that the time scale is drawn whatever
    // the pulse's sign, and the lowest current far enough above the canvas's bottom edge for
    // the time scale's ticks and labels below zero: they stay on the canvas, which clips them.
    QwtScaleEngine* currentScale = plot->axisScaleEngine(QwtPlot::yLeft);
    currentScale->setReference(0.0);
    currentScale->setAttribute(QwtScaleEngine::IncludeReference, true);
    QwtPlotLayout* layout = plot->plotLayout();
    layout->setAlignCanvasToScale(QwtPlot::xBottom, false);
    layout->setCanvasMargin(int(std::ceil(timeScale->timeScaleDraw()->reach(timeScale->font()))) + 1, QwtPlot::xBottom);

    // The bottom axis keeps only its title "Time" under the canvas: the numbers are the time
    // scale's.
    auto* titleOnly = new QwtScaleDraw;
    titleOnly->enableComponent(QwtAbstractScaleDraw::Backbone, false);
    titleOnly->enableComponent(QwtAbstractScaleDraw::Ticks, false);
    titleOnly->enableComponent(QwtAbstractScaleDraw::Labels, false);
    plot->setAxisScaleDraw(QwtPlot::xBottom, titleOnly);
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
