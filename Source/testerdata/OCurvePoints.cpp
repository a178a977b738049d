/*
 * Streams the whole fixed table pair by pair with no count in front, so both loops must keep the
 * same order.
 */
#include "testerdata/OCurvePoints.h"

namespace Zv {

void writeOCurvePoints(QDataStream& stream, const OCurvePoints& points)
{
    for (const auto& p : points)
        stream << p[0] << p[1];
}

void readOCurvePoints(QDataStream& stream, OCurvePoints& points)
{
    for (auto& p : points)
        stream >> p[0] >> p[1];
}

} // namespace Zv
