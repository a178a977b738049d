#include "results/DX7TimeScaleDraw.h"

#include <qwt_text.h>

#include <QFont>
#include <QPainter>

namespace DX7 {

DX7TimeScaleDraw::DX7TimeScaleDraw()
{
    setAlignment(QwtScaleDraw::BottomScale);
}

QTransform DX7TimeScaleDraw::placedLabel(double value, const QSizeF& size) const
{
    const QTransform centred = labelTransformation(labelPosition(value), size);
    const QRectF shown = centred.mapRect(QRectF(QPointF(0, 0), size));
    const double first = pos().x();
    const double last = first + length();
    double shift = 0;
    if (shown.right() > last)
        shift = last - shown.right();
    // A label wider than the whole scale keeps its start on it.
    if (shown.left() + shift < first)
        shift = first - shown.left();
    return centred * QTransform::fromTranslate(shift, 0);
}

QRectF DX7TimeScaleDraw::shownLabelRect(const QFont& font, double value) const
{
    const QwtText text = tickLabel(font, value);
    if (text.isEmpty())
        return QRectF();
    const QSizeF size = text.textSize(font);
    return placedLabel(value, size).mapRect(QRectF(QPointF(0, 0), size));
}

void DX7TimeScaleDraw::drawLabel(QPainter* painter, double value) const
{
    const QwtText text = tickLabel(painter->font(), value);
    if (text.isEmpty())
        return;
    const QSizeF size = text.textSize(painter->font());
    painter->save();
    painter->setWorldTransform(placedLabel(value, size), true);
    text.draw(painter, QRect(QPoint(0, 0), size.toSize()));
    painter->restore();
}

} // namespace DX7
