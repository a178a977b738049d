#include "results/PlotCanvas.h"

#include <qwt_painter.h>
#include <qwt_plot.h>

#include <QPainter>
#include <QPixmap>

namespace {

// The widget whose background shows behind the canvas: the nearest ancestor that fills its
// background with a colour that is not transparent, or the window.
const QWidget* canvasBackgroundWidget(const QWidget* canvas)
{
    const QWidget* w = canvas->parentWidget() ? canvas->parentWidget() : canvas;
    while (w->parentWidget()) {
        if (w->autoFillBackground() && w->palette().brush(w->backgroundRole()).color().alpha() > 0)
            break;
        w = w->parentWidget();
    }
    return w;
}

} // namespace

PlotCanvas::PlotCanvas(QwtPlot* plot)
    : QwtPlotCanvas(plot)
{
}

void PlotCanvas::drawWhole(QPixmap& store)
{
    // What lies behind the canvas first, so that no pixel keeps what the memory held.
    const QWidget* behind = canvasBackgroundWidget(this);
    QwtPainter::fillPixmap(behind, store, behind == this ? QPoint() : mapTo(behind, QPoint()));

    // Then the canvas as Qwt's draws a rounded one: its background within the border, the plot's
    // items clipped to the border, and the frame over them.
    QPainter painter(&store);
    if (autoFillBackground()) {
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().brush(backgroundRole()));
        if (rect() != frameRect()) {
            painter.drawRect(rect());
        } else if (frameWidth() > 0) {
            painter.setClipPath(borderPath(rect()));
            painter.drawRect(rect());
        } else {
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.drawPath(borderPath(rect()));
        }
        painter.restore();
    }
    painter.save();
    painter.setClipPath(borderPath(frameRect()), Qt::IntersectClip);
    plot()->drawCanvas(&painter);
    painter.restore();
    if (frameWidth() > 0)
        drawBorder(&painter);
}

void PlotCanvas::paintEvent(QPaintEvent* event)
{
    // Qwt's canvas makes its store anew when it was given up (a whole drawing) or the canvas
    // changed size; with square corners or a style sheet it paints every pixel itself.
    auto* store = const_cast<QPixmap*>(backingStore());
    if (store && testPaintAttribute(BackingStore) && borderRadius() > 0.0 && !testAttribute(Qt::WA_StyledBackground)
        && store->size() != size() * store->devicePixelRatio()) {
        *store = QwtPainter::backingStore(this, size());
        drawWhole(*store);
    }
    QwtPlotCanvas::paintEvent(event);
}
