/*
 * Converts one-decimal values to and from one- or two-byte integers; both writers share one helper
 * that scales and clamps, while the readers undo only the scaling.
 */
#include "testerdata/ElementFieldIo.h"

namespace Zv {

namespace {
// Ten times the value, truncated toward zero and kept inside 0 .. maximum.
quint16 tenths(double value, quint16 maximum)
{
    const double t = value * 10.0;
    // The negated comparison also catches NaN, which gives 0 here instead of reaching the cast
    // below.
    if (!(t > 0.0))
        return 0;
    if (t >= maximum)
        return maximum;
    return static_cast<quint16>(t);
}
} // namespace

void writeTenthsByte(QDataStream& stream, double value)
{
    stream << static_cast<quint8>(tenths(value, 0xFF));
}

void writeTenthsWord(QDataStream& stream, double value)
{
    stream << tenths(value, 0xFFFF);
}

double readTenthsByte(QDataStream& stream)
{
    quint8 v = 0;
    stream >> v;
    return v * 0.1;
}

double readTenthsWord(QDataStream& stream)
{
    quint16 v = 0;
    stream >> v;
    return v * 0.1;
}

} // namespace Zv
