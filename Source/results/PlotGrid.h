#pragma once

#include <qwt_plot_grid.h>

// A plot's grid whose dotted and dashed lines show their dots and dashes on any device: drawn
// onto a device finer than the plot's screen (a certificate's graph page on paper or in a PDF),
// its cosmetic pens' dashes are as long as on the screen (PlotDashes); on the screen it is
// Qwt's grid.
class PlotGrid : public QwtPlotGrid
{
public:
    void draw(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
              const QRectF& canvasRect) const override;
};
