/*
 * Carries the settings of a flow-rate test as 12 bytes, written and read in one fixed order.
 */
#pragma once

#include "infusion/IrvenaByteReader.h"
#include "infusion/IrvenaByteWriter.h"
#include "infusion/OrvalisOpCodeBase.h"

#include <QtGlobal>

namespace OrvalisPacket {

// Configuration of a flow-rate test; the duration goes last on the wire.
class DataConfigFlowRate : public OpCodeBase
{
public:
    float flowRate = 0;          // ml/h
    qint16 backPressure = 0;     // mmHg
    quint16 samplingWindow = 0;  // s
    quint32 durationSeconds = 0;

    // The order of the writes is the wire order, and deserialize() must follow it. The 12 is 4 + 2
    // + 2 + 4; size() must agree, because the frame length is computed from it.
    int serialize(IrvenaByteWriter& out) const override
    {
        out.writeFloat(flowRate);
        out.writeI16(backPressure);
        out.writeU16(samplingWindow);
        out.writeU32(durationSeconds);
        return 12;
    }
    int deserialize(IrvenaByteReader& in) override
    {
        flowRate = in.readFloat();
        backPressure = in.readI16();
        samplingWindow = in.readU16();
        durationSeconds = in.readU32();
        return 12;
    }
    int size() const override { return 12; }
};

} // namespace OrvalisPacket
