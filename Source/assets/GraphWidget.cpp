/*
 * Collects points and draws them as a line over a labelled grid. addPoint keeps the running
 * extremes and paintEvent derives its scales from them, so painting needs no search for the range.
 * The grid and the line share these scales and the margin. Call setXReversed before clear, since
 * clear picks the starting minimum by that flag.
 */
#include "assets/GraphWidget.h"

#include <QPainter>

#include <limits>

GraphWidget::GraphWidget(QWidget* parent)
    : QFrame(parent)
{
}

void GraphWidget::addPoint(const QPointF& point)
{
    m_points.append(point);
    if (point.x() < m_minX)
        m_minX = point.x();
    if (point.x() > m_maxX)
        m_maxX = point.x();
    if (point.y() < m_minY)
        m_minY = point.y();
    if (point.y() > m_maxY)
        m_maxY = point.y();
}

void GraphWidget::clear()
{
    m_points.clear();
    // In reversed mode the first point added sets the minimum, so the axis need not reach down to
    // 0.
    m_minX = m_xReversed ? std::numeric_limits<double>::max() : 0;
    m_minY = 0;
    m_maxX = 0;
    m_maxY = 0;
}

void GraphWidget::setXReversed(bool reversed)
{
    m_xReversed = reversed;
}

void GraphWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    if (m_points.isEmpty())
        return;

    const int margin = m_margin;
    const QRect area = rect().adjusted(margin, margin, -margin, -margin);
    const int w = area.width();
    const int h = area.height();

    QPainter painter(this);
    painter.fillRect(area, QColor(195, 213, 253));
    if (!(m_maxY > m_minY))
        return; // no vertical span: nothing can be scaled onto the area

    // The extra 10 keeps the divisor above zero when every x is 0. In normal mode, x from 0 to 90
    // on 200 pixels gives a scale of 2, with grid lines for 25, 50 and 75 at 50, 100 and 150.
    const double sx = w / (m_maxX - m_minX + 10);
    const double sy = h / (m_maxY - m_minY);
    const int stepX = m_gridStepX;
    const int stepY = m_gridStepY;

    painter.setPen(Qt::white);
    auto verticalLine = [&](int px, int value) {
        painter.drawLine(margin + px, margin, margin + px, margin + h);
        painter.drawText(QPoint(margin + px, margin + h - 2), QStringLiteral("%1").arg(value));
    };
    if (!m_xReversed) {
        const int last = int(m_maxX / stepX) * stepX;
        for (int v = (int(m_minX / stepX) + 1) * stepX; v <= last; v += stepX)
            verticalLine(int((v - m_minX) * sx), v);
    } else {
        const int hi = int(m_maxX / stepX) * stepX;
        const int lo = int(m_minX / stepX) * stepX;
        int p = stepX;
        for (int v = hi; v > lo; v -= stepX) {
            verticalLine(int(p * sx), v);
            p += stepX;
        }
    }
    const int lastY = (int(m_maxY / stepY) + 1) * stepY;
    for (int v = (int(m_minY / stepY) + 1) * stepY; v <= lastY; v += stepY) {
        const int py = int((v - m_minY) * sy);
        painter.drawLine(margin, margin + py, margin + w, margin + py);
        painter.drawText(QPoint(margin + 2, margin + py), QStringLiteral("%1").arg(v));
    }

    painter.setPen(Qt::black);
    auto toPixel = [&](const QPointF& p) {
        const int x = m_xReversed ? int((m_maxX - p.x() + stepX) * sx) : int((p.x() - m_minX) * sx);
        // Flipped twice, here and by h - y below, which puts the smallest y at the top edge, where
        // the grid also starts counting.
        const int y = int((m_maxY - p.y()) * sy);
        return QPoint(margin + x, margin + h - y);
    };
    for (int i = 1; i < m_points.size(); ++i)
        painter.drawLine(toPixel(m_points.at(i - 1)), toPixel(m_points.at(i)));
}
