#pragma once

#include "infusion/IrvenaByteReader.h"
#include "infusion/IrvenaByteWriter.h"
#include "infusion/OrvalisOpCodeBase.h"

#include <QtGlobal>

namespace OrvalisPacket {

// A payload of one byte naming a channel (1 to 4): the stop, alarm and request-information
// frames.
class OpCodeChannel : public OpCodeBase
{
public:
    quint8 channel = 0;

    int serialize(IrvenaByteWriter& out) const override
    {
        out.writeU8(channel);
        return 1;
    }
    int deserialize(IrvenaByteReader& in) override
    {
        channel = in.readU8();
        return 1;
    }
    int size() const override { return 1; }
};

using OpCodeStop = OpCodeChannel;
using OpCodeAlarm = OpCodeChannel;
using OpCodeRequestInfo = OpCodeChannel;

} // namespace OrvalisPacket
