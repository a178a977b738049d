#pragma once

#include "infusion/SeriesMeasurement.h"

// The average flow series of an infusion graph, named "Mean Flow".
class MeanFlowMeasurement : public SeriesMeasurement
{
public:
    MeanFlowMeasurement();
};
