#pragma once

#include <qwt_scale_draw.h>

#include <QRectF>
#include <QTransform>

class QFont;

namespace DX7 {

// The time scale of a pulse plot, drawn inside the canvas along zero current. The canvas clips
// what lies outside it, and a label centred on a tick at either end of the scale would lose
// half of itself ("0.04" showing as "0.0"): such a label is moved along the scale until it lies
// wholly on it.
class DX7TimeScaleDraw : public QwtScaleDraw
{
public:
    DX7TimeScaleDraw();

    // Where the label of the value is drawn, in the coordinates of the scale's painter; null for
    // a value without a label.
    QRectF shownLabelRect(const QFont& font, double value) const;

protected:
    void drawLabel(QPainter* painter, double value) const override;

private:
    // The label's own transformation, moved along the scale onto it.
    QTransform placedLabel(double value, const QSizeF& size) const;
};

} // namespace DX7
