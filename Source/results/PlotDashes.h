#pragma once

#include <QPen>

class QPainter;
class QwtGraphic;
class QwtPlot;

// The dashes of a plot's cosmetic pens measured in the pixels of the screen the plot is laid out
// for. A cosmetic pen (width 0, or one marked cosmetic) is as wide as it says in the device's own
// pixels whatever the painter's scaling, and so are its dashes and gaps: drawn by a renderer that
// scales the plot onto a printer or a PDF of 1200 dots per inch, a dotted grid line's dots and
// gaps are a twelfth of what the screen shows and the line reads as solid. On a device finer than
// the plot's screen the dashes and gaps grow by as much as the drawing grows, so that they are as
// long on paper as on the screen; the width stays a hairline. On the plot's own screen, and on a
// coarser device, a pen is drawn as it is given.
class PlotDashes
{
public:
    // How many of the device's pixels one of the plot's pixels makes, never less than 1: the
    // device's logical resolution over the plot's, as a renderer scales the plot.
    static double scale(const QPainter* painter, const QwtPlot* plot);
    // The pen with its dashes (and their offset) `scale` times as long where it is a dashed
    // cosmetic pen; any other pen, or a scale of 1, as it is.
    static QPen scaled(const QPen& pen, double scale);
    // A recorded drawing (a legend's icon of a line) whose dashed cosmetic pens are scaled so;
    // the drawing as it is where none is, or for a scale of 1.
    static QwtGraphic scaled(const QwtGraphic& graphic, double scale);
};
