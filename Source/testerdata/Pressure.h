#pragma once

// Pressures are stored in mmHg and shown in the unit of "GeneralSettings/DefaultPressureType".
enum PressureUnit {
    PressureMmHg = 0,
    PressurePsi = 1,
    PressureKPa = 2,
    PressureBar = 3
};

// Converts in place between mmHg and one other unit; any other pair leaves the value unchanged.
void convertPressure(float& value, int fromUnit, int toUnit);

// Decimals a pressure is shown with: 2 for mmHg, 5 otherwise.
int decimalsForPressureUnit(int unit);
