#pragma once

#include <QDataStream>

namespace Zv {

// The 40 oscillometric curve points of the NIBP settings steps, two 16-bit values each.
typedef quint16 OCurvePoints[40][2];

void writeOCurvePoints(QDataStream& stream, const OCurvePoints& points);
void readOCurvePoints(QDataStream& stream, OCurvePoints& points);

} // namespace Zv
