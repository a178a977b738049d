#include "results/PlotDashes.h"

#include <qwt_plot.h>

#include <QPaintDevice>
#include <QPainter>
#include <QVector>

double PlotDashes::scale(const QPainter* painter, const QwtPlot* plot)
{
    const QPaintDevice* device = painter ? painter->device() : nullptr;
    if (!device || !plot || plot->logicalDpiX() <= 0)
        return 1.0;
    return qMax(1.0, double(device->logicalDpiX()) / plot->logicalDpiX());
}

QPen PlotDashes::scaled(const QPen& pen, double scale)
{
    const Qt::PenStyle style = pen.style();
    if (!(scale > 1.0) || !pen.isCosmetic() || style == Qt::NoPen || style == Qt::SolidLine)
        return pen;
    QVector<qreal> pattern = pen.dashPattern();
    if (pattern.isEmpty())
        return pen;
    for (qreal& length : pattern)
        length *= scale;
    QPen dashed = pen;
    dashed.setDashPattern(pattern);
    dashed.setDashOffset(pen.dashOffset() * scale);
    return dashed;
}
