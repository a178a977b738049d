#pragma once

#include <qwt_plot_marker.h>

// A plot's marker (a reference line across the canvas) whose dash-dot or dotted line shows its
// dashes on any device: drawn onto a device finer than the plot's screen (a certificate's graph
// page on paper or in a PDF), its cosmetic pen's dashes are as long as on the screen
// (PlotDashes); on the screen it is Qwt's marker.
class PlotMarker : public QwtPlotMarker
{
public:
    using QwtPlotMarker::QwtPlotMarker;

protected:
    void drawLines(QPainter* painter, const QRectF& canvasRect, const QPointF& pos) const override;
};
