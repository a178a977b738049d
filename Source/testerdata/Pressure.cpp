/*
 * Converts pressures with one factor per unit, multiplying to leave mmHg and dividing to return to
 * it: 100 mmHg becomes about 13.33 kPa.
 */
#include "testerdata/Pressure.h"

namespace {
float factorFromMmHg(int unit)
{
    switch (unit) {
    case PressurePsi:
        return 0.019336775f;
    case PressureKPa:
        return 0.13332237f;
    case PressureBar:
        return 0.0013332237f;
    default:
        // Zero means no factor, for mmHg or an unknown unit; callers then leave the value alone,
        // which also avoids dividing by zero.
        return 0.0f;
    }
}
} // namespace

void convertPressure(float& value, int fromUnit, int toUnit)
{
    if (fromUnit == PressureMmHg) {
        const float f = factorFromMmHg(toUnit);
        if (f != 0.0f)
            value = value * f;
    } else if (toUnit == PressureMmHg) {
        const float f = factorFromMmHg(fromUnit);
        if (f != 0.0f)
            value = value / f;
    }
}

int decimalsForPressureUnit(int unit)
{
    // One mmHg is about 0.00133 bar, which two decimals would show as 0.00.
    return unit == PressureMmHg ? 2 : 5;
}
