#pragma once

#include <qwt_plot_canvas.h>

class QPixmap;
class QwtPlot;

// The canvas of a graph. It keeps the drawn graph in a backing store, as Qwt's canvas does, and
// paints every pixel of it: with a rounded border and a frame, Qwt's canvas leaves the pixels
// outside the rounded corners as the freshly made store holds them, whatever was in that memory,
// so that two drawings of the same graph differ there. Here those pixels show what lies behind
// the canvas, as the rounded corners are meant to.
class PlotCanvas : public QwtPlotCanvas
{
    Q_OBJECT

public:
    explicit PlotCanvas(QwtPlot* plot);

    // Draws the whole canvas, the frame and what shows behind its corners into the store, which
    // has the canvas's size; every pixel of it is painted. For a canvas with a rounded border and
    // no style sheet (Qwt's canvas draws any other whole).
    void drawWhole(QPixmap& store);

protected:
    void paintEvent(QPaintEvent* event) override;
};
