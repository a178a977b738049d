#include "results/DecimalPlaces.h"

int decimalPlacesFor(float value)
{
    if (value < 1.0f)
        return 4;
    if (value < 10.0f)
        return 3;
    if (value < 100.0f)
        return 2;
    if (value < 1000.0f)
        return 1;
    // From 1000 on, and a value that compares with nothing.
    return 0;
}
