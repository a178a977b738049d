#include "results/PlotRenderer.h"

#include "results/PlotDashes.h"

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot.h>
#include <qwt_plot_layout.h>
#include <qwt_scale_draw.h>
#include <qwt_scale_widget.h>

#include <QPainter>
#include <QPair>
#include <QTransform>

#include <array>

namespace {

// Gives each scale of the plot the border distances its labels ask for when the plot is laid out
// in the rectangle (in the plot's own units) as the renderer lays it out.
void plotRendererSettleBorders(QwtPlot* plot, const QRectF& layoutRect, QwtPlotLayout::Options options)
{
    QwtPlotLayout* layout = plot->plotLayout();
    // The layout depends on the distances and the distances on the layout: twice settles them.
    for (int pass = 0; pass < 2; ++pass) {
        layout->activate(plot, layoutRect, options);
        for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
            if (!plot->axisEnabled(axis))
                continue;
            QwtScaleWidget* widget = plot->axisWidget(axis);
            const QRectF rect = layout->scaleRect(axis);
            const bool vertical = axis == QwtPlot::yLeft || axis == QwtPlot::yRight;
            const int start = widget->startBorderDist();
            const int end = widget->endBorderDist();
            // Placed as the renderer places it, then put back.
            auto* draw = const_cast<QwtScaleDraw*>(widget->scaleDraw());
            const QPointF pos = draw->pos();
            const double length = draw->length();
            draw->move(vertical ? QPointF(rect.right(), rect.top() + start) : QPointF(rect.left() + start, rect.top()));
            draw->setLength((vertical ? rect.height() : rect.width()) - start - end);
            int hintStart = 0;
            int hintEnd = 0;
            widget->getBorderDistHint(hintStart, hintEnd);
            draw->move(pos);
            draw->setLength(length);
            widget->setBorderDist(hintStart, hintEnd);
        }
    }
    layout->invalidate();
}

} // namespace

void PlotRenderer::render(QwtPlot* plot, QPainter* painter, const QRectF& plotRect) const
{
    // What Qwt's render draws nothing for (it would read the size of a plot that is not there).
    if (!plot || !painter || !painter->isActive() || !plotRect.isValid() || plot->size().isNull())
        return;
    QwtPlotLayout* layout = plot->plotLayout();
    std::array<int, QwtPlot::axisCnt> margins{};
    std::array<QPair<int, int>, QwtPlot::axisCnt> borders{};
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        margins[size_t(axis)] = layout->canvasMargin(axis);
        const QwtScaleWidget* widget = plot->axisWidget(axis);
        borders[size_t(axis)] = qMakePair(widget->startBorderDist(), widget->endBorderDist());
    }

    // The rectangle and options Qwt's render lays the plot out with.
    const QTransform transform = QTransform::fromScale(double(painter->device()->logicalDpiX()) / plot->logicalDpiX(),
                                                       double(painter->device()->logicalDpiY()) / plot->logicalDpiY());
    QRectF layoutRect = transform.inverted().mapRect(plotRect);
    if (!(discardFlags() & DiscardBackground)) {
        const QMargins contents = plot->contentsMargins();
        layoutRect.adjust(contents.left(), contents.top(), -contents.right(), -contents.bottom());
    }
    QwtPlotLayout::Options options = QwtPlotLayout::IgnoreScrollbars;
    if ((layoutFlags() & FrameWithScales) || (discardFlags() & DiscardCanvasFrame))
        options |= QwtPlotLayout::IgnoreFrames;
    if (discardFlags() & DiscardLegend)
        options |= QwtPlotLayout::IgnoreLegend;
    if (discardFlags() & DiscardTitle)
        options |= QwtPlotLayout::IgnoreTitle;
    if (discardFlags() & DiscardFooter)
        options |= QwtPlotLayout::IgnoreFooter;
    plotRendererSettleBorders(plot, layoutRect, options);

    QwtPlotRenderer::render(plot, painter, plotRect);
    // The plot as it was found: a plot on the screen keeps the distances of its own placing.
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        layout->setCanvasMargin(margins[size_t(axis)], axis);
        plot->axisWidget(axis)->setBorderDist(borders[size_t(axis)].first, borders[size_t(axis)].second);
    }
    layout->invalidate();
}

void PlotRenderer::renderScale(const QwtPlot* plot, QPainter* painter, int axisId, int startDist, int endDist,
                               int baseDist, const QRectF& scaleRect) const
{
    // The distances the curves were mapped with, not those the widget's own placing asks for.
    Q_UNUSED(startDist)
    Q_UNUSED(endDist)
    const QwtScaleWidget* widget = plot->axisWidget(axisId);
    QwtPlotRenderer::renderScale(plot, painter, axisId, widget->startBorderDist(), widget->endBorderDist(), baseDist,
                                 scaleRect);
}

void PlotRenderer::renderLegend(const QwtPlot* plot, QPainter* painter, const QRectF& rect) const
{
    const double scale = PlotDashes::scale(painter, plot);
    const QwtLegend* legend = plot ? qobject_cast<const QwtLegend*>(plot->legend()) : nullptr;
    if (!legend || scale == 1.0)
        return QwtPlotRenderer::renderLegend(plot, painter, rect);
    // Qwt's legend draws each entry's icon from the entry's data: the entries hold icons with
    // scaled dashes while it draws, and their own after.
    QList<QPair<QwtLegendLabel*, QwtLegendData>> kept;
    for (QwtLegendLabel* label : legend->findChildren<QwtLegendLabel*>()) {
        const QwtLegendData data = label->data();
        QwtLegendData drawn = data;
        drawn.setValue(QwtLegendData::IconRole, QVariant::fromValue(PlotDashes::scaled(data.icon(), scale)));
        kept.append(qMakePair(label, data));
        label->setData(drawn);
    }
    QwtPlotRenderer::renderLegend(plot, painter, rect);
    for (const auto& label : qAsConst(kept))
        label.first->setData(label.second);
}
