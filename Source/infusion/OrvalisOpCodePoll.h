#pragma once

#include "infusion/IrvenaByteReader.h"
#include "infusion/IrvenaByteWriter.h"
#include "infusion/OrvalisOpCodeBase.h"

#include <QtGlobal>

namespace OrvalisPacket {

// The acknowledgement of a measurement record: the channel index (0 to 3) as the analyser sent
// it and the record's elapsed seconds, or 0xFFFFFFFF in the answer to a test's confirmation.
// The request-packet frame has the same layout.
class OpCodePoll : public OpCodeBase
{
public:
    quint8 channel = 0;
    quint32 value = 0;

    int serialize(IrvenaByteWriter& out) const override
    {
        out.writeU8(channel);
        out.writeU32(value);
        return 5;
    }
    int deserialize(IrvenaByteReader& in) override
    {
        channel = in.readU8();
        value = in.readU32();
        return 5;
    }
    int size() const override { return 5; }
};

using OpCodeRequestPacket = OpCodePoll;

} // namespace OrvalisPacket
