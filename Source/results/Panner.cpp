/*
 * Shifts the scales of a Plot by a drag given in pixels, using each axis's canvas map to turn
 * pixels into values.
 */
#include "results/Panner.h"

#include "results/Plot.h"

#include <qwt_scale_div.h>
#include <qwt_scale_map.h>

Panner::Panner(QWidget* canvas)
    : QwtPlotPanner(canvas)
{
    setMouseButton(Qt::LeftButton, Qt::NoModifier);
    setAxisEnabled(QwtPlot::yRight, false);
}

void Panner::moveCanvas(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    auto* target = qobject_cast<Plot*>(plot());
    if (!target || target->scaleMode() == 1)
        return;

    const bool autoReplot = target->autoReplot();
    target->setAutoReplot(false);
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        if (!isAxisEnabled(axis))
            continue;
        const QwtScaleMap map = target->canvasMap(axis);
        const QwtScaleDiv& div = target->axisScaleDiv(axis);
        const double p1 = map.transform(div.lowerBound());
        const double p2 = map.transform(div.upperBound());
        const int d = (axis == QwtPlot::xBottom || axis == QwtPlot::xTop) ? dx : dy;
        // Subtracting the distance makes the curve follow the mouse: for a drag of 10 to the
        // right, the left edge takes the value that lay 10 pixels further left.
        target->setAxisScaleWithinData(axis, map.invTransform(p1 - d), map.invTransform(p2 - d), 0.0);
    }
    target->setAutoReplot(autoReplot);
    target->applyScaleLabels();
    target->replot();
}
