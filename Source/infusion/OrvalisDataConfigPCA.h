/*
 * Carries the settings of a PCA test as 14 bytes, here with the duration first.
 */
#pragma once

#include "infusion/IrvenaByteReader.h"
#include "infusion/IrvenaByteWriter.h"
#include "infusion/OrvalisOpCodeBase.h"

#include <QtGlobal>

namespace OrvalisPacket {

// Configuration of a PCA test.
class DataConfigPCA : public OpCodeBase
{
public:
    quint32 durationSeconds = 0;
    float basalFlowRate = 0;  // ml/h
    float bolusVolume = 0;    // ml
    quint16 totalVolume = 0;

    int serialize(IrvenaByteWriter& out) const override
    {
        out.writeU32(durationSeconds);
        out.writeFloat(basalFlowRate);
        out.writeFloat(bolusVolume);
        out.writeU16(totalVolume);
        // 4 + 4 + 4 + 2 bytes. A changed field has to change this, deserialize() and size()
        // together, or the length in the frame no longer matches the bytes written.
        return 14;
    }
    int deserialize(IrvenaByteReader& in) override
    {
        durationSeconds = in.readU32();
        basalFlowRate = in.readFloat();
        bolusVolume = in.readFloat();
        totalVolume = in.readU16();
        return 14;
    }
    int size() const override { return 14; }
};

} // namespace OrvalisPacket
