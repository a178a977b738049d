#pragma once

#include "infusion/IrvenaByteReader.h"
#include "infusion/IrvenaByteWriter.h"
#include "infusion/OrvalisOpCodeBase.h"

#include <QtGlobal>

namespace OrvalisPacket {

// The start of a test on a channel (1 to 4); the test's configuration follows it.
class OpCodeStart : public OpCodeBase
{
public:
    enum ConfigKind : quint32 { FlowRate = 0, Occlusion = 1, Pca = 2 };

    quint8 channel = 0;
    quint32 configKind = 0;
    quint16 configSize = 0;

    int serialize(IrvenaByteWriter& out) const override
    {
        out.writeU8(channel);
        out.writeU32(configKind);
        out.writeU16(configSize);
        return 7;
    }
    int deserialize(IrvenaByteReader& in) override
    {
        channel = in.readU8();
        configKind = in.readU32();
        configSize = in.readU16();
        return 7;
    }
    int size() const override { return 7; }
};

} // namespace OrvalisPacket
