/*
 * Reads a measurement payload in the order of its bytes, so the reads must keep their sequence.
 */
#pragma once

#include "infusion/IrvenaByteReader.h"
#include "infusion/IrvenaDataRecord.h"
#include "infusion/IrvenaOpCodeBase.h"

namespace IrvenaPacket {

// A measurement record of a channel (index 0 to 3).
class OpCodeData : public OpCodeBase
{
public:
    quint8 channel = 0;
    quint32 spareWord1 = 0;
    quint32 spareWord2 = 0;
    IrvenaDataRecord record;

    int deserialize(IrvenaByteReader& in) override
    {
        channel = in.readU8();
        spareWord1 = in.readU32();
        spareWord2 = in.readU32();
        record = IrvenaDataRecord::read(in);
        // The channel and the two words take 1 + 4 + 4 bytes, which leaves 87 for the record.
        return 96;
    }
    int size() const override { return 96; }
};

} // namespace IrvenaPacket
