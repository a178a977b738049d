#pragma once

#include <qwt_plot_zoomer.h>

#include <QRectF>

// Zoom on a plot's canvas: Control and a dragged rectangle zooms into it, Control and the right
// button steps back, a double click zooms in (left) or out (right) around the click. Any press,
// double click or wheel turn on the canvas marks the plot as zoomed (inspected); Escape ends it.
class Zoomer : public QwtPlotZoomer
{
    Q_OBJECT

public:
    explicit Zoomer(QWidget* canvas);

    // Sets the zoomed flag and always emits hasZoomed(on); the scale rectangle in force when
    // zooming began is kept until the flag is cleared.
    void setZoomed(bool on);
    bool isZoomed() const { return m_zoomed; }
    QRectF savedRect() const { return m_saved; }

    // Halves (in) or doubles (out) the view around the centre; zooming out never goes beyond
    // the view in force when zooming began.
    void zoomAt(bool in, const QPointF& centre);

    QwtText trackerText(const QPoint& pos) const override;

signals:
    void hasZoomed(bool zoomed);

protected:
    void widgetMousePressEvent(QMouseEvent* event) override;
    void widgetMouseDoubleClickEvent(QMouseEvent* event) override;
    void widgetWheelEvent(QWheelEvent* event) override;
    void widgetKeyPressEvent(QKeyEvent* event) override;

private:
    bool m_zoomed = false;
    QRectF m_saved;
};
