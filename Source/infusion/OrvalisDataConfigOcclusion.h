#pragma once

#include "infusion/IrvenaByteReader.h"
#include "infusion/IrvenaByteWriter.h"
#include "infusion/OrvalisOpCodeBase.h"

#include <QtGlobal>

namespace OrvalisPacket {

// Configuration of an occlusion test: the pump type (0 manual, 1 auto reverse).
class DataConfigOcclusion : public OpCodeBase
{
public:
    quint8 pumpType = 0;

    int serialize(IrvenaByteWriter& out) const override
    {
        out.writeU8(pumpType);
        return 1;
    }
    int deserialize(IrvenaByteReader& in) override
    {
        pumpType = in.readU8();
        return 1;
    }
    int size() const override { return 1; }
};

} // namespace OrvalisPacket
