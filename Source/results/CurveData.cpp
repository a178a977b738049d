#include "results/CurveData.h"

namespace {
const QRectF invalidRect(0.0, 0.0, -1.0, -1.0);
}

CurveData::CurveData() = default;

void CurveData::append(const QPointF& point)
{
    d_samples.append(point);
}

void CurveData::append(const QVector<QPointF>& points)
{
    d_samples += points;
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
    return replaced;
}

void CurveData::clear()
{
    d_samples.clear();
    d_samples.squeeze();
    d_boundingRect = invalidRect;
}

QRectF CurveData::boundingRect() const
{
    if (d_boundingRect.width() < 0)
        d_boundingRect = qwtBoundingRect(*this);
    return d_boundingRect;
}
