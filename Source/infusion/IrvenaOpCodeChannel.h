#pragma once

#include "infusion/IrvenaByteReader.h"
#include "infusion/IrvenaOpCodeBase.h"

#include <QtGlobal>

namespace IrvenaPacket {

// A payload of one byte naming a channel by its index 0 to 3: alarm, stop and confirmation.
class OpCodeChannel : public OpCodeBase
{
public:
    quint8 channel = 0;

    int deserialize(IrvenaByteReader& in) override
    {
        channel = in.readU8();
        return 1;
    }
    int size() const override { return 1; }
};

using OpCodeAlarm = OpCodeChannel;
using OpCodeStop = OpCodeChannel;
using OpCodeConfirm = OpCodeChannel;

} // namespace IrvenaPacket
