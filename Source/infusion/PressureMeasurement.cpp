#include "infusion/PressureMeasurement.h"

PressureMeasurement::PressureMeasurement()
    //: Name of the pressure curve in an infusion graph's legend
    : SeriesMeasurement(QObject::tr("Pressure"))
{
}
