#pragma once

#include "infusion/SeriesMeasurement.h"

// The accumulated-volume series of an infusion graph, "Volume", or with the bolus flag the
// bolus-volume series, "Bolus Volume".
class VolumeMeasurement : public SeriesMeasurement
{
public:
    // The second argument is not used.
    explicit VolumeMeasurement(bool bolus, int = 30);

    bool isBolus() const { return m_bolus; }

private:
    bool m_bolus;
};
