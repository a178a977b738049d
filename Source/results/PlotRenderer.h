#pragma once

#include <qwt_plot_renderer.h>

// Renders a plot as Qwt's renderer does, so that every drawing of a plot (a preview, a file, a
// print, one after another) looks the same and its curves stand where its scales say:
// - Qwt's render ends by giving every axis the canvas margin it noted for the last axis: a plot
//   that keeps a margin of its own on one side (the pulse plots keep room under their time
//   scale) would lose it after its first drawing. Each axis gets back its own margin here.
// - Qwt maps the curves with the border distances the scale widgets hold, and draws the scales
//   with the distances their labels ask for where the widgets stand. A plot that is never shown
//   (a certificate's) has widgets that stand nowhere, or where a layout of its hidden window
//   last put them: the two disagree, by what happened to the plot before, and curves stand off
//   their scales' ticks. Here each scale first gets the distances its labels ask for when it is
//   laid out in the rectangle drawn into, and both the curves and the scale use them; the
//   widgets get their own distances back after.
// - A legend's icons of dotted and dashed lines keep the dashes the screen shows on a finer
//   device, as the lines on the canvas do (PlotDashes): Qwt draws an icon as it was recorded for
//   the screen, its dashes as many of the device's pixels as of the screen's.
class PlotRenderer : public QwtPlotRenderer
{
public:
    using QwtPlotRenderer::QwtPlotRenderer;

    void render(QwtPlot* plot, QPainter* painter, const QRectF& plotRect) const override;

protected:
    void renderScale(const QwtPlot* plot, QPainter* painter, int axisId, int startDist, int endDist, int baseDist,
                     const QRectF& scaleRect) const override;
    void renderLegend(const QwtPlot* plot, QPainter* painter, const QRectF& rect) const override;
};
