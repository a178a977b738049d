#pragma once

#include "testerdata/OCurvePoints.h"
#include "testerdata/PnqTestSequenceElement.h"

#include <QString>

namespace Zv {

// NIBP settings of the vital-signs simulator (id 186); the record length follows the name's
// length.
struct PnqTestSequenceElementMerritSetPreskSettings : public PnqTestSequenceElement
{
    quint16 systolic = 120;
    quint16 diastolic = 80;
    quint16 fixedValue = 90;
    quint8 adultInfant = 180; // 180 adult, 30 infant
    quint8 fixedValue2 = 1;
    quint16 heartRate = 90;
    quint8 fixed1 = 0;
    quint8 fixed2 = 0;
    quint8 pulseVolume = 120; // value of the chosen pulse-volume entry
    QString monitorName;
    OCurvePoints curve = {};

    explicit PnqTestSequenceElementMerritSetPreskSettings(const PnqTestSequenceElementMerritSetPreskSettings* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
