#include "infusion/InstantFlowMeasurement.h"

InstantFlowMeasurement::InstantFlowMeasurement()
    //: Name of the instant flow curve in an infusion graph's legend
    : SeriesMeasurement(QObject::tr("Instant Flow"))
{
}
