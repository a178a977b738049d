#include "infusion/VolumeMeasurement.h"

namespace {
QString seriesName(bool bolus)
{
    //: Name of the bolus volume curve in an infusion graph's legend
    return bolus ? QObject::tr("Bolus Volume")
                 //: Name of the accumulated volume curve in an infusion graph's legend
                 : QObject::tr("Volume");
}
} // namespace

VolumeMeasurement::VolumeMeasurement(bool bolus, int)
    : SeriesMeasurement(seriesName(bolus))
    , m_bolus(bolus)
{
}
