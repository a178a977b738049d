/*
 * Handles zooming on a plot canvas and tracks whether the user has begun to inspect the plot. The
 * event handlers update that state through setZoomed() and then pass the event to Qwt. The view in
 * force at the first such event is kept in m_saved, which zoomAt() uses as the limit for zooming
 * out.
 */
#include "results/Zoomer.h"

#include "results/TimeLabel.h"

#include <qwt_picker_machine.h>

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPen>

Zoomer::Zoomer(QWidget* canvas)
    // No replot here: the plot's first rescale draws it and gives the zoomer its base.
    : QwtPlotZoomer(canvas, false)
{
    setTrackerMode(QwtPicker::AlwaysOn);
    setRubberBand(QwtPicker::RectRubberBand);
    setRubberBandPen(QPen(Qt::green));
    // Clears the default patterns first, so that a plain click or drag selects nothing.
    for (int code = QwtEventPattern::MouseSelect1; code <= QwtEventPattern::MouseSelect6; ++code)
        setMousePattern(static_cast<QwtEventPattern::MousePatternCode>(code), Qt::NoButton);
    setMousePattern(QwtEventPattern::MouseSelect1, Qt::LeftButton, Qt::ControlModifier);
    setMousePattern(QwtEventPattern::MouseSelect3, Qt::RightButton, Qt::ControlModifier);
}

void Zoomer::setZoomed(bool on)
{
    m_zoomed = on;
    // Dropping the saved view lets the next zoom record a fresh one; while zoomed, repeated calls
    // keep the first.
    if (!on)
        m_saved = QRectF();
    else if (m_saved.isNull())
        m_saved = scaleRect();
    emit hasZoomed(on);
}

void Zoomer::zoomAt(bool in, const QPointF& centre)
{
    // Must come first, as it fills m_saved for the comparison below. With a saved width of 100 and
    // a view of 25, zooming out gives 50, then 100, then the saved view itself.
    setZoomed(true);
    QRectF rect = scaleRect();
    if (in) {
        rect.setSize(rect.size() / 2.0);
        rect.moveCenter(centre);
    } else if (m_saved.width() - rect.width() <= 0 || m_saved.height() - rect.height() <= 0) {
        rect = m_saved;
    } else {
        rect.setSize(rect.size() * 2.0);
        rect.moveCenter(centre);
    }
    zoom(rect);
}

QwtText Zoomer::trackerText(const QPoint& pos) const
{
    const QPointF p = invTransform(pos);
    return QwtText(timeLabel(p.x()) + QStringLiteral(", ")
                   + QLocale::system().toString(p.y(), 'f', 2));
}

void Zoomer::widgetMousePressEvent(QMouseEvent* event)
{
    setZoomed(true);
    QwtPlotZoomer::widgetMousePressEvent(event);
}

void Zoomer::widgetMouseDoubleClickEvent(QMouseEvent* event)
{
    // Taken before zoomAt() changes the scales, after which the same pixel means another value.
    const QPointF at = invTransform(event->pos());
    if (event->button() == Qt::LeftButton)
        zoomAt(true, at);
    else if (event->button() == Qt::RightButton)
        zoomAt(false, at);
    setZoomed(true);
    QwtPlotZoomer::widgetMouseDoubleClickEvent(event);
}

void Zoomer::widgetWheelEvent(QWheelEvent* event)
{
    setZoomed(true);
    QwtPlotZoomer::widgetWheelEvent(event);
}

void Zoomer::widgetKeyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        setZoomed(false);
    QwtPlotZoomer::widgetKeyPressEvent(event);
}
