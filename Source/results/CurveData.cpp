#include "results/CurveData.h"

#include <algorithm>

namespace {
const QRectF invalidRect(0.0, 0.0, -1.0, -1.0);
}

CurveData::CurveData()
    : m_extents(invalidRect)
{
}

void CurveData::takeIn(const QPointF& point)
{
    if (!d_samples.isEmpty() && point.x() < d_samples.constLast().x())
        m_sortedByX = false;
    if (m_extentsStale)
        return;
    if (m_extents.width() < 0) {
        m_extents = QRectF(point, QSizeF(0, 0));
        return;
    }
    m_extents.setLeft(std::min(m_extents.left(), point.x()));
    m_extents.setRight(std::max(m_extents.right(), point.x()));
    m_extents.setTop(std::min(m_extents.top(), point.y()));
    m_extents.setBottom(std::max(m_extents.bottom(), point.y()));
}

void CurveData::append(const QPointF& point)
{
    takeIn(point);
    d_samples.append(point);
}

void CurveData::append(const QVector<QPointF>& points)
{
    if (points.isEmpty())
        return;
    const int from = d_samples.size();
    // An empty store shares the given points instead of copying them.
    if (d_samples.isEmpty()) {
        d_samples = points;
    } else {
        if (points.constFirst().x() < d_samples.constLast().x())
            m_sortedByX = false;
        d_samples += points;
    }
    const QPointF* p = d_samples.constData() + from;
    const QPointF* end = d_samples.constData() + d_samples.size();
    if (m_extentsStale) {
        for (const QPointF* q = p + 1; q < end && m_sortedByX; ++q)
            m_sortedByX = q->x() >= (q - 1)->x();
        return;
    }
    double left = m_extents.width() < 0 ? p->x() : m_extents.left();
    double right = m_extents.width() < 0 ? p->x() : m_extents.right();
    double top = m_extents.width() < 0 ? p->y() : m_extents.top();
    double bottom = m_extents.width() < 0 ? p->y() : m_extents.bottom();
    bool sorted = m_sortedByX;
    for (const QPointF* q = p; q < end; ++q) {
        left = std::min(left, q->x());
        right = std::max(right, q->x());
        top = std::min(top, q->y());
        bottom = std::max(bottom, q->y());
        if (q > p)
            sorted = sorted && q->x() >= (q - 1)->x();
    }
    m_sortedByX = sorted;
    m_extents = QRectF(QPointF(left, top), QPointF(right, bottom));
}

bool CurveData::replaceSameX(const QPointF& point)
{
    bool replaced = false;
    for (QPointF& stored : d_samples) {
        if (stored.x() == point.x()) {
            stored = point;
            replaced = true;
        }
    }
    // A replaced y may have been the highest or lowest: the extents are taken again when asked.
    if (replaced)
        m_extentsStale = true;
    return replaced;
}

void CurveData::clear()
{
    d_samples.clear();
    d_samples.squeeze();
    d_boundingRect = invalidRect;
    m_extents = invalidRect;
    m_extentsStale = false;
    m_sortedByX = true;
}

QRectF CurveData::boundingRect() const
{
    if (d_boundingRect.width() < 0)
        d_boundingRect = qwtBoundingRect(*this);
    return d_boundingRect;
}

QRectF CurveData::extents() const
{
    if (m_extentsStale) {
        m_extents = d_samples.isEmpty() ? invalidRect : qwtBoundingRect(*this);
        m_extentsStale = false;
    }
    return m_extents;
}

int CurveData::firstIndexFrom(double from) const
{
    const auto it = std::lower_bound(d_samples.cbegin(), d_samples.cend(), from,
                                     [](const QPointF& p, double x) { return p.x() < x; });
    return int(it - d_samples.cbegin());
}

int CurveData::firstIndexAbove(double to) const
{
    const auto it = std::upper_bound(d_samples.cbegin(), d_samples.cend(), to,
                                     [](double x, const QPointF& p) { return x < p.x(); });
    return int(it - d_samples.cbegin());
}
