#pragma once

#include "infusion/SeriesMeasurement.h"

// The instant flow series of an infusion graph, named "Instant Flow".
class InstantFlowMeasurement : public SeriesMeasurement
{
public:
    InstantFlowMeasurement();
};
