#pragma once

#include "infusion/IrvenaByteReader.h"
#include "infusion/IrvenaOpCodeBase.h"

#include <QtGlobal>

namespace IrvenaPacket {

// A retry request of the analyser; its fields are not interpreted.
class OpCodeRetry : public OpCodeBase
{
public:
    quint8 retryByte = 0;
    quint32 retryValue = 0;

    int deserialize(IrvenaByteReader& in) override
    {
        retryByte = in.readU8();
        retryValue = in.readU32();
        return 5;
    }
    int size() const override { return 5; }
};

} // namespace IrvenaPacket
