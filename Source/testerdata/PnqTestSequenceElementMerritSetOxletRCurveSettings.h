#pragma once

#include "testerdata/PnqTestSequenceElement.h"
#include "testerdata/RCurveRecord.h"

namespace Zv {

// SpO2 settings of the vital-signs simulator with an R-curve (id 195); the record length
// follows the curve name's length.
struct PnqTestSequenceElementMerritSetOxletRCurveSettings : public PnqTestSequenceElement
{
    quint16 heartRate = 90;
    double perfusion = 5.0;
    quint8 skinColour = 1;
    quint8 fixed1 = 0;
    quint8 fixed2 = 0;
    double spo2 = 95.0;
    quint8 ledState = 1;
    RCurveRecord rCurve;

    explicit PnqTestSequenceElementMerritSetOxletRCurveSettings(const PnqTestSequenceElementMerritSetOxletRCurveSettings* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
