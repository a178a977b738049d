#include "results/PlotGrid.h"

#include "results/PlotDashes.h"

void PlotGrid::draw(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                    const QRectF& canvasRect) const
{
    const double scale = PlotDashes::scale(painter, plot());
    if (scale == 1.0)
        return QwtPlotGrid::draw(painter, xMap, yMap, canvasRect);
    // The same lines, drawn by a grid of no plot that holds the scaled pens: the grid itself is
    // left as it is, and the plot is told of no change.
    QwtPlotGrid lines;
    lines.enableX(xEnabled());
    lines.enableY(yEnabled());
    lines.enableXMin(xMinEnabled());
    lines.enableYMin(yMinEnabled());
    lines.setXDiv(xScaleDiv());
    lines.setYDiv(yScaleDiv());
    lines.setMajorPen(PlotDashes::scaled(majorPen(), scale));
    lines.setMinorPen(PlotDashes::scaled(minorPen(), scale));
    lines.draw(painter, xMap, yMap, canvasRect);
}
