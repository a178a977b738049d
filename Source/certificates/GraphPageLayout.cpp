#include "certificates/GraphPageLayout.h"

#include <QtGlobal>

GraphPageLayout::GraphPageLayout(const QRectF& content, int requested, int graphs, double gap, double spacing)
    : m_content(content)
    , m_graphs(qMax(0, graphs))
    , m_perPage(qMax(1, requested))
{
    const double width = content.width();
    const double height = content.height();
    if (m_perPage > 1) {
        const double slot = (height - gap * (m_perPage - 1)) / m_perPage;
        if (slot > 0 && width > 0) {
            const double ratio = width / slot;
            m_box = QSizeF(width, ratio >= 1 ? slot : width * ratio);
            m_step = m_box.height() + gap;
        }
        return;
    }
    if (!(height > 0) || !(width > 0))
        return;
    const QSizeF lone(width, width >= height ? height : width * width / height);
    m_box = lone;
    m_step = lone.height() + spacing;
    if (m_graphs < 2)
        return;
    const double twoHigh = qMin(lone.height(), (height - spacing) / 2);
    const QSizeF two(lone.width() * twoHigh / lone.height(), twoHigh);
    if (twoHigh > 0 && two.width() >= readableShare * lone.width()) {
        m_perPage = 2;
        m_box = two;
        m_step = two.height() + spacing;
    }
}

QRectF GraphPageLayout::box(int slot) const
{
    if (m_box.isEmpty() || slot < 0 || slot >= m_perPage)
        return QRectF();
    const double left = m_content.left() + (m_content.width() - m_box.width()) / 2;
    return QRectF(QPointF(left, m_content.top() + slot * m_step), m_box);
}
