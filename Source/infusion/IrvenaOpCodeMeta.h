#pragma once

#include "infusion/IrvenaByteReader.h"
#include "infusion/IrvenaOpCodeBase.h"

#include <QtGlobal>

namespace IrvenaPacket {

// Meta information of the analyser; nothing processes it.
class OpCodeMeta : public OpCodeBase
{
public:
    quint16 metaValue = 0;

    int deserialize(IrvenaByteReader& in) override
    {
        metaValue = in.readU16();
        return 2;
    }
    int size() const override { return 2; }
};

} // namespace IrvenaPacket
