#pragma once

#include "testerdata/PnqTestSequenceElement.h"

#include <QString>

namespace Zv {

// SpO2 settings of the vital-signs simulator (id 187); the record length follows the name's
// length.
struct PnqTestSequenceElementMerritSetOxletSettings : public PnqTestSequenceElement
{
    QString monitorName;
    quint8 fixed1 = 0;
    quint8 monitorIndex = 3;
    quint16 heartRate = 90;
    double perfusion = 5.0;
    quint8 skinColour = 1;
    quint8 fixed2 = 0;
    quint8 fixed3 = 0;
    double spo2 = 95.0;
    quint16 fixed4 = 0;
    quint16 fixed5 = 0;
    quint8 ledState = 1;

    explicit PnqTestSequenceElementMerritSetOxletSettings(const PnqTestSequenceElementMerritSetOxletSettings* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
