#pragma once

class QDoubleSpinBox;

// Moves a pressure field of the infusion tests to another unit: its value from the old unit
// through mmHg to the new one, its range and step (given in mmHg) converted, its decimals those
// of the new unit.
void convertPressureSpinBox(QDoubleSpinBox* box, int fromUnit, int toUnit, float maximumMmHg, float minimumMmHg,
                            float stepMmHg);

// The unit the infusion tests show pressures in at first: the user's "GeneralSettings/
// DefaultPressureType", mmHg when it is missing or names no unit.
int defaultPressureUnit();
