#pragma once

// Checks of the plots a certificate draws, for the fuzz targets that put results on certificates
// (their normal builds only: drawing is too slow for fuzzing).

#include "FuzzSupport.h"

#include "results/DX7TimeScaleDraw.h"
#include "results/PlotRenderer.h"

#include <qwt_plot.h>
#include <qwt_plot_layout.h>
#include <qwt_plot_scaleitem.h>
#include <qwt_scale_map.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace PlotFuzz {

// The plot drawn as a graph page draws it, on white.
inline QImage drawn(QwtPlot* plot)
{
    QImage image(320, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PlotRenderer().render(plot, &painter, QRectF(0, 0, 320, 240));
    return image;
}

// A plot drawn twice looks the same both times, and each axis keeps its canvas margin.
inline void checkDrawnAlike(QwtPlot* plot)
{
    int margins[QwtPlot::axisCnt];
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
        margins[axis] = plot->plotLayout()->canvasMargin(axis);
    const QImage first = drawn(plot);
    FUZZ_CHECK(drawn(plot) == first);
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
        FUZZ_CHECK(plot->plotLayout()->canvasMargin(axis) == margins[axis]);
}

// Every axis that shows numbers has some: one of finite bounds spans more than one value and
// has a major tick on it (a scale of a single value would show none, its curve on an edge).
inline void checkScalesHaveNumbers(QwtPlot* plot)
{
    plot->replot();
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        if (!plot->axisEnabled(axis) || !plot->axisScaleDraw(axis)->hasComponent(QwtAbstractScaleDraw::Labels))
            continue;
        const QwtScaleDiv& div = plot->axisScaleDiv(axis);
        if (!std::isfinite(div.lowerBound()) || !std::isfinite(div.upperBound()) || !std::isfinite(div.range()))
            continue;
        FUZZ_CHECK(div.range() > 0);
        bool ticked = false;
        for (double tick : div.ticks(QwtScaleDiv::MajorTick))
            ticked = ticked || div.contains(tick);
        FUZZ_CHECK(ticked);
    }
}

// A pulse plot's time scale, drawn along zero current, keeps every number it draws on the
// canvas, once the shown plot is painted; each number's backdrop holds it with its font's whole
// line, so that no line behind it runs up to its digits.
inline void checkTimeScaleOnCanvas(QwtPlot* plot)
{
    plot->resize(400, 300);
    FUZZ_CHECK(!plot->grab().isNull());
    const QRectF canvas = plot->canvas()->contentsRect();
    for (QwtPlotItem* item : plot->itemList(QwtPlotItem::Rtti_PlotScale)) {
        const auto* scale = static_cast<QwtPlotScaleItem*>(item);
        const auto* draw = dynamic_cast<const DX7::DX7TimeScaleDraw*>(scale->scaleDraw());
        FUZZ_CHECK(draw);
        const double zero = plot->canvasMap(QwtPlot::yLeft).transform(0.0);
        FUZZ_CHECK(zero >= canvas.top() && zero <= canvas.bottom());
        for (double value : scale->scaleDiv().ticks(QwtScaleDiv::MajorTick)) {
            const QRectF label = draw->shownLabelRect(scale->font(), value);
            FUZZ_CHECK(label.isNull() || canvas.contains(label));
            const QRectF backdrop = draw->labelBackdropRect(scale->font(), value);
            FUZZ_CHECK(label.isNull()
                       || (backdrop.contains(label) && backdrop.height() >= QFontMetricsF(scale->font()).height()));
        }
    }
}

} // namespace PlotFuzz
