/*
 * Scales each enabled axis of a Plot about its centre by the inverse of the factor given.
 */
#include "results/Magnifier.h"

#include "results/Plot.h"

#include <qwt_scale_div.h>

#include <QtMath>

Magnifier::Magnifier(QWidget* canvas)
    : QwtPlotMagnifier(canvas)
{
    setWheelFactor(0.9);
}

void Magnifier::rescale(double factor)
{
    factor = qAbs(factor);
    // Zero is turned away before the division below.
    if (factor == 1.0 || factor == 0.0)
        return;
    factor = 1.0 / factor;

    auto* target = qobject_cast<Plot*>(plot());
    if (!target)
        return;

    bool handled = false;
    const bool autoReplot = target->autoReplot();
    target->setAutoReplot(false);
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        if (!isAxisEnabled(axis))
            continue;
        const QwtScaleDiv& div = target->axisScaleDiv(axis);
        if (div.isEmpty())
            continue;
        const double centre = div.lowerBound() + div.range() / 2.0;
        // A factor of 2 arrives here as 0.5, so 0 to 100 becomes 25 to 75.
        const double half = div.range() / 2.0 * factor;
        // A horizontal range reaching outside the data is refused whole, not trimmed.
        target->setAxisScaleWithinData(axis, centre - half, centre + half, 0.0);
        handled = true;
    }
    target->setAutoReplot(autoReplot);
    target->applyScaleLabels();
    if (handled)
        target->replot();
}
