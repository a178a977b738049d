#include "defib/DX7NumberText.h"

#include <cmath>

namespace DX7 {

QString DX7NumberText::fixed(double value, int decimals)
{
    return QStringLiteral("%1").arg(value, 0, 'f', decimals, QLatin1Char(' '));
}

QString DX7NumberText::rounded(double value)
{
    return whole(std::trunc(value + 0.5));
}

QString DX7NumberText::roundedAwayFromZero(double value)
{
    return whole(std::trunc(value > 0 ? value + 0.5 : value - 0.5));
}

QString DX7NumberText::whole(double truncated)
{
    // Whole numbers in the range of a 64-bit integer are written as integers, so that a value
    // rounded to zero from below reads "0", not "-0".
    if (std::isfinite(truncated) && std::fabs(truncated) < 9.0e18)
        return QStringLiteral("%1").arg(qlonglong(truncated), 0, 10, QLatin1Char(' '));
    return fixed(truncated, 0);
}

} // namespace DX7
