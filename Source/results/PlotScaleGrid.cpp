#include "results/PlotScaleGrid.h"

#include <qwt_scale_map.h>

#include <QPainter>

void PlotScaleGrid::draw(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                         const QRectF& canvasRect) const
{
    // A line at a scale's end stands on it, as it would without the clip.
    const QRectF scales = QRectF(QPointF(xMap.p1(), yMap.p1()), QPointF(xMap.p2(), yMap.p2())).normalized();
    const QRectF reached = scales.adjusted(-1, -1, 1, 1) & canvasRect;
    if (reached.isEmpty())
        return;
    painter->save();
    painter->setClipRect(reached, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    PlotGrid::draw(painter, xMap, yMap, canvasRect);
    painter->restore();
}
