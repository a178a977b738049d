#pragma once

#include <QtGlobal>

class IrvenaByteReader;
class IrvenaByteWriter;

// The twelve header bytes of an infusion link frame, after its CRC: sequence number, length
// (the bytes from the header's start to the payload's end) and frame type.
struct PacketHeader
{
    quint32 sequence = 0;
    quint32 length = 0;
    quint32 type = 0;

    int serialize(IrvenaByteWriter& out) const;
    int deserialize(IrvenaByteReader& in);
    static int size() { return 12; }
};
