/*
 * Shows the line edit's text as a coloured, framed box. The setters only store a value and call
 * update(); paintEvent later reads both values and the enabled state, and a disabled box ignores
 * m_color.
 */
#include "assets/ApConnection.h"

#include <QPaintEvent>
#include <QPainter>

ApConnection::ApConnection(QWidget* parent)
    : QLineEdit(parent)
{
}

void ApConnection::setColor(const QColor& color)
{
    m_color = color;
    update();
}

void ApConnection::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

void ApConnection::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const bool enabled = isEnabled();
    const QColor penColor = enabled ? QColor(Qt::black) : QColor(Qt::gray);
    painter.setBrush(QBrush(enabled ? m_color : QColor(Qt::lightGray), Qt::SolidPattern));
    painter.setPen(QPen(penColor, m_highlighted ? 2 : 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));

    const QRect r = event->rect();
    // The inset leaves room for the 2-pixel pen, which reaches one pixel either side of the
    // outline.
    painter.drawRect(r.x() + 1, r.y() + 1, r.width() - 2, r.height() - 2);
    painter.drawText(r, Qt::AlignHCenter | Qt::AlignVCenter, text());
}
