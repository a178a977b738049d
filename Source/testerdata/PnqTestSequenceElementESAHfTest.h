#pragma once

#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

// HF leakage step (id 225).
struct PnqTestSequenceElementESAHfTest : public PnqTestSequenceElement
{
    quint8 onTime = 2;                // seconds
    quint8 offTime = 2;               // seconds
    quint8 duration = 10;             // seconds
    quint16 power = 100;              // watts
    quint16 testConfiguration = 0;    // position in the configuration list plus 1; 0 none
    quint16 startDelay = 200;         // milliseconds
    quint16 loadResistance = 200;     // ohms
    quint16 limit = 200;              // milliamperes

    explicit PnqTestSequenceElementESAHfTest(const PnqTestSequenceElementESAHfTest* copy = nullptr);

    void write(QDataStream& stream, bool header) override;
    void read(QDataStream& stream, bool header) override;
};

} // namespace Zv
