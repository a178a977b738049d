#pragma once

#include <QPointF>
#include <QVector>

class QwtPlot;

namespace DX7 {

// Dresses the plot (axis titles "Time" and "Current" in Arial 10, the title) and draws the
// current of a pulse whose points hold the time in ms and the voltage in V: one blue curve of
// y / divisor in the Qwt curve style (0 lines, 1 sticks from zero), a time scale drawn inside
// the canvas along zero current, the bottom axis showing only its title. The current's scale
// takes zero in, and the plot's layout keeps room at the canvas's bottom for the time scale's
// numbers below zero (a caller that aligns the canvas to the scales does so before, or leaves
// the bottom alone). Without points, with a divisor of 0, or without a finite point, the plot
// keeps its titles and gets no curve; points that are not finite once divided are left out.
// The points given are not changed.
void plotPulseCurrent(QwtPlot* plot, const QVector<QPointF>& points, float divisor, int curveStyle);
// The same in milliamperes (y / divisor × 1000), titled "Pulse Current(mA) vs Time(ms)".
void plotPulseCurrentMilliamps(QwtPlot* plot, const QVector<QPointF>& points, float divisor, int curveStyle);

} // namespace DX7
