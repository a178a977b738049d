#include "results/DX7TimeScaleDraw.h"

#include <qwt_plot.h>
#include <qwt_plot_layout.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_widget.h>
#include <qwt_text.h>
#include <qwt_text_engine.h>

#include <QApplication>
#include <QDesktopWidget>
#include <QFont>
#include <QPainter>

#include <cmath>

namespace DX7 {

DX7TimeScaleDraw::DX7TimeScaleDraw()
{
    setAlignment(QwtScaleDraw::BottomScale);
}

double DX7TimeScaleDraw::reach(const QFont& font) const
{
    // Digits, a point and a minus sign: every character a time label is written with.
    const double label = QwtText(QStringLiteral("-0.123456789")).textSize(font).height();
    return label + spacing() + maxTickLength() + qMax(1, penWidth());
}

QTransform DX7TimeScaleDraw::placedLabel(double value, const QSizeF& size) const
{
    const QTransform centred = labelTransformation(labelPosition(value), size);
    const QRectF shown = centred.mapRect(QRectF(QPointF(0, 0), size));
    // A label moved onto the scale keeps clear of the end's tick and grid line by a line's width:
    // standing on it, the line would run along the number's first or last digit.
    const double clearance = qMax(1, penWidth());
    const double first = pos().x() + clearance;
    const double last = pos().x() + length() - clearance;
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

QRectF DX7TimeScaleDraw::backdropBox(const QwtText& text, const QFont& font, const QSizeF& size) const
{
    // A scale's label is laid out without the room above its digits and below its baseline,
    // which its text is drawn into all the same; Qwt measures that room in the screen's metrics,
    // as the label's size, whatever the device the painter draws on.
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
    if (text.testLayoutAttribute(QwtText::MinimumLayout)) {
        if (const QwtTextEngine* engine = QwtText::textEngine(text.text()))
            engine->textMargins(QFont(text.usedFont(font), QApplication::desktop()), text.text(), left, right, top, bottom);
    }
    const double pad = spacing() / 2.0;
    return QRectF(-left - pad, -top - pad, size.width() + left + right + 2 * pad, size.height() + top + bottom + 2 * pad);
}

QRectF DX7TimeScaleDraw::labelBackdropRect(const QFont& font, double value) const
{
    const QwtText text = tickLabel(font, value);
    if (text.isEmpty())
        return QRectF();
    const QSizeF size = text.textSize(font);
    return placedLabel(value, size).mapRect(backdropBox(text, font, size));
}

void DX7TimeScaleDraw::paintInLabel(QPainter* painter, double value,
                                    const std::function<void(const QwtText&, const QSizeF&)>& paint) const
{
    const QwtText text = tickLabel(painter->font(), value);
    if (text.isEmpty())
        return;
    const QSizeF size = text.textSize(painter->font());
    painter->save();
    painter->setWorldTransform(placedLabel(value, size), true);
    paint(text, size);
    painter->restore();
}

void DX7TimeScaleDraw::draw(QPainter* painter, const QPalette& palette) const
{
    // Every backdrop before any label, so that none covers a neighbouring number.
    if (m_backdrop.style() != Qt::NoBrush && hasComponent(QwtAbstractScaleDraw::Labels)) {
        for (double value : scaleDiv().ticks(QwtScaleDiv::MajorTick)) {
            if (scaleDiv().contains(value)) {
                paintInLabel(painter, value, [this, painter](const QwtText& text, const QSizeF& size) {
                    painter->fillRect(backdropBox(text, painter->font(), size), m_backdrop);
                });
            }
        }
    }
    QwtScaleDraw::draw(painter, palette);
}

void DX7TimeScaleDraw::drawLabel(QPainter* painter, double value) const
{
    paintInLabel(painter, value, [painter](const QwtText& text, const QSizeF& size) {
        text.draw(painter, QRect(QPoint(0, 0), size.toSize()));
    });
}

DX7TimeScaleItem::DX7TimeScaleItem()
    : QwtPlotScaleItem(QwtScaleDraw::BottomScale, 0.0)
    , m_draw(new DX7TimeScaleDraw)
{
    setScaleDraw(m_draw);
}

DX7TimeScaleItem* DX7TimeScaleItem::placeAlongZero(QwtPlot* plot, double z)
{
    auto* item = new DX7TimeScaleItem;
    item->setFont(plot->axisWidget(QwtPlot::yLeft)->font());
    item->attach(plot);
    item->setZ(z);

    QwtScaleEngine* currentScale = plot->axisScaleEngine(QwtPlot::yLeft);
    currentScale->setReference(0.0);
    currentScale->setAttribute(QwtScaleEngine::IncludeReference, true);
    QwtPlotLayout* layout = plot->plotLayout();
    layout->setAlignCanvasToScale(QwtPlot::xBottom, false);
    layout->setCanvasMargin(int(std::ceil(item->timeScaleDraw()->reach(item->font()))) + 1, QwtPlot::xBottom);

    auto* titleOnly = new QwtScaleDraw;
    titleOnly->enableComponent(QwtAbstractScaleDraw::Backbone, false);
    titleOnly->enableComponent(QwtAbstractScaleDraw::Ticks, false);
    titleOnly->enableComponent(QwtAbstractScaleDraw::Labels, false);
    plot->setAxisScaleDraw(QwtPlot::xBottom, titleOnly);
    plot->enableAxis(QwtPlot::xBottom, true);
    return item;
}

void DX7TimeScaleItem::draw(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap,
                            const QRectF& canvasRect) const
{
    // The canvas's background as it is when drawn: a certificate sets its colours after.
    m_draw->setLabelBackdrop(plot() ? plot()->canvasBackground() : QBrush());
    // The backdrops reach past the scale's ends and its numbers' line.
    painter->save();
    painter->setClipRect(canvasRect, painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    QwtPlotScaleItem::draw(painter, xMap, yMap, canvasRect);
    painter->restore();
}

} // namespace DX7
