#pragma once

#include <qwt_plot_scaleitem.h>
#include <qwt_scale_draw.h>

#include <QBrush>
#include <QRectF>
#include <QTransform>

#include <functional>

class QFont;
class QwtPlot;
class QwtText;

namespace DX7 {

// The time scale of a pulse plot, drawn inside the canvas along zero current, its ticks and
// labels below the line. The canvas clips what lies outside it, and a label centred on a tick at
// either end of the scale would lose half of itself ("0.04" showing as "0.0"): such a label is
// moved along the scale until it lies wholly on it, a line's width clear of the end's tick and of
// the grid line there.
class DX7TimeScaleDraw : public QwtScaleDraw
{
public:
    DX7TimeScaleDraw();

    // How far below its line the scale reaches with labels in the font: ticks, spacing and one
    // line of text, whatever the scale's division (which may not be known yet).
    double reach(const QFont& font) const;

    // Where the label of the value is drawn, in the coordinates of the scale's painter; null for
    // a value without a label.
    QRectF shownLabelRect(const QFont& font, double value) const;

    // What each label's backdrop is filled with before any label's text is drawn; none by
    // default. The backdrop is the label's whole line of text (from the font's ascent to its
    // descent, where the label's own box ends at the top of its digits and at its baseline) and
    // half the scale's spacing around it, so that no line behind a number runs up to its digits.
    void setLabelBackdrop(const QBrush& brush) { m_backdrop = brush; }
    QBrush labelBackdrop() const { return m_backdrop; }

    // Where the backdrop of the value's label is filled, in the coordinates of the scale's
    // painter; null for a value without a label.
    QRectF labelBackdropRect(const QFont& font, double value) const;

    // The backdrops of all labels, then the labels, ticks and backbone as Qwt draws them.
    void draw(QPainter* painter, const QPalette& palette) const override;

protected:
    void drawLabel(QPainter* painter, double value) const override;

private:
    // The label's own transformation, moved along the scale onto it.
    QTransform placedLabel(double value, const QSizeF& size) const;
    // The backdrop of a label of the size given, in the label's own coordinates.
    QRectF backdropBox(const QwtText& text, const QFont& font, const QSizeF& size) const;
    // Calls paint with the value's label and its size, the painter in the label's own
    // coordinates; nothing for a value without a label.
    void paintInLabel(QPainter* painter, double value,
                      const std::function<void(const QwtText&, const QSizeF&)>& paint) const;

    QBrush m_backdrop;
};

// The time scale along zero current as a plot item: a bottom scale at position 0 drawn by a
// DX7TimeScaleDraw whose labels stand on the canvas's background, so that a number drawn over
// the curve or the grid reads clearly. What it draws stays on the canvas.
class DX7TimeScaleItem : public QwtPlotScaleItem
{
public:
    DX7TimeScaleItem();

    // A new time scale in the font of the plot's left axis, attached to the plot at the z given,
    // and the plot fitted to it: zero always on the left axis's scale, whatever the pulse's sign;
    // room kept at the canvas's bottom for the scale's ticks and numbers below zero, so that they
    // stay on the canvas, which clips them (a caller that aligns the canvas to the scales does so
    // before, or leaves the bottom alone); the bottom axis showing only its title, the numbers
    // being the scale's. The plot owns the item.
    static DX7TimeScaleItem* placeAlongZero(QwtPlot* plot, double z);

    DX7TimeScaleDraw* timeScaleDraw() const { return m_draw; }

    void draw(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
              const QRectF& canvasRect) const override;

private:
    DX7TimeScaleDraw* m_draw; // owned by the item
};

} // namespace DX7
