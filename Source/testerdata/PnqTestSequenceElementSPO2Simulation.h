#pragma once

#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// SpO2 simulation and chronometer steps (ids 181, 183, 184). Perfusion and SpO2 travel as
// tenths.
struct PnqTestSequenceElementSPO2Simulation : public PnqTestSequenceElement
{
    quint8 duration = 30;
    quint16 heartRate = 90;
    double perfusion = 5.0;
    quint8 skinColour = 1;
    quint8 fixed1 = 0;
    quint8 fixed2 = 0;
    double spo2 = 90.0;
    quint16 fixed3 = 0;
    quint16 fixed4 = 0;
    quint8 ledState = 1;

    explicit PnqTestSequenceElementSPO2Simulation(quint8 id, const PnqTestSequenceElementSPO2Simulation* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
