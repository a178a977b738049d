#include "results/DX7TimeScaleDraw.h"

#include <qwt_plot.h>
#include <qwt_plot_layout.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_widget.h>
#include <qwt_text.h>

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
    if (m_backdrop.style() != Qt::NoBrush)
        painter->fillRect(QRectF(QPointF(0, 0), size), m_backdrop);
    text.draw(painter, QRect(QPoint(0, 0), size.toSize()));
    painter->restore();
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
    QwtPlotScaleItem::draw(painter, xMap, yMap, canvasRect);
}

} // namespace DX7
