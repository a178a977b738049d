#include "infusion/MeanFlowMeasurement.h"

MeanFlowMeasurement::MeanFlowMeasurement()
    //: Name of the average flow curve in an infusion graph's legend
    : SeriesMeasurement(QObject::tr("Mean Flow"))
{
}
