/*
 * Switches a pressure spin box between units by way of mmHg, and reads the unit to begin with from
 * the user's settings.
 */
#include "remote/PressureSpinBox.h"

#include "support/Settings.h"
#include "testerdata/Pressure.h"

#include <QDoubleSpinBox>

void convertPressureSpinBox(QDoubleSpinBox* box, int fromUnit, int toUnit, float maximumMmHg, float minimumMmHg,
                            float stepMmHg)
{
    // Read before the range changes, since a smaller new maximum would clamp the old number.
    float value = float(box->value());
    convertPressure(value, fromUnit, PressureMmHg);
    convertPressure(value, PressureMmHg, toUnit);
    convertPressure(maximumMmHg, PressureMmHg, toUnit);
    convertPressure(minimumMmHg, PressureMmHg, toUnit);
    convertPressure(stepMmHg, PressureMmHg, toUnit);
    // Maximum, minimum and step first, then the decimals (which round the range again), then the
    // value.
    box->setMaximum(maximumMmHg);
    box->setMinimum(minimumMmHg);
    box->setSingleStep(stepMmHg);
    box->setDecimals(decimalsForPressureUnit(toUnit));
    box->setValue(value);
}

int defaultPressureUnit()
{
    const int unit = Zv::Settings().value(QStringLiteral("GeneralSettings/DefaultPressureType"), 0).toInt();
    // Text that is no number has already become 0 in toInt; numbers outside the known units fall
    // back here.
    return unit < PressureMmHg || unit > PressureBar ? int(PressureMmHg) : unit;
}
