#pragma once

#include <qwt_plot_grid.h>

// A grid drawn only where the plot's scales reach on the canvas: not into a margin the plot's
// layout keeps at a side of the canvas (the pulse plots keep one under zero current for their
// time scale's numbers, which lines there would run through).
class PlotScaleGrid : public QwtPlotGrid
{
public:
    void draw(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
              const QRectF& canvasRect) const override;
};
