#include "results/PlotMarker.h"

#include "results/PlotDashes.h"

void PlotMarker::drawLines(QPainter* painter, const QRectF& canvasRect, const QPointF& pos) const
{
    const double scale = PlotDashes::scale(painter, plot());
    if (scale == 1.0)
        return QwtPlotMarker::drawLines(painter, canvasRect, pos);
    // The same line, drawn by a marker of no plot that holds the scaled pen.
    PlotMarker line;
    line.setLineStyle(lineStyle());
    line.setLinePen(PlotDashes::scaled(linePen(), scale));
    line.QwtPlotMarker::drawLines(painter, canvasRect, pos);
}
