#pragma once

#include "results/PlotGrid.h"

// A grid drawn only where the plot's scales reach on the canvas: not into a margin the plot's
// layout keeps at a side of the canvas (the pulse plots keep one under zero current for their
// time scale's numbers, which lines there would run through). Its dashes show on any device, as
// PlotGrid's do.
class PlotScaleGrid : public PlotGrid
{
public:
    void draw(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
              const QRectF& canvasRect) const override;
};
