#pragma once

#include "infusion/SeriesMeasurement.h"

// The pressure series of an infusion graph, named "Pressure".
class PressureMeasurement : public SeriesMeasurement
{
public:
    PressureMeasurement();
};
