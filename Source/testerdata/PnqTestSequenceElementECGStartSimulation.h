#pragma once

#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// ECG start-simulation step (id 182); its settings are carried unchanged.
struct PnqTestSequenceElementECGStartSimulation : public PnqTestSequenceElement
{
    quint8 settingA = 1;
    quint16 settingB = 60;
    quint8 settingC = 1;
    quint16 settingD = 1;

    explicit PnqTestSequenceElementECGStartSimulation(const PnqTestSequenceElementECGStartSimulation* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
