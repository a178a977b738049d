#pragma once

#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// NIBP simulation step (id 179).
struct PnqTestSequenceElementNIBPSimulation : public PnqTestSequenceElement
{
    quint8 numberOfTests = 1;
    quint16 heartRate = 60;
    quint8 fixed1 = 0;
    quint8 fixed2 = 0;
    quint8 pulse = 180; // value of the chosen pulse entry

    explicit PnqTestSequenceElementNIBPSimulation(const PnqTestSequenceElementNIBPSimulation* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
