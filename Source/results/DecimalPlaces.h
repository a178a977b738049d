#pragma once

// How many decimals a measured value is shown with, by its magnitude: 4 below 1 (every
// negative value included), 3 below 10, 2 below 100, 1 below 1000 and none from 1000 on.
// A value that is not a number gets none.
int decimalPlacesFor(float value);
