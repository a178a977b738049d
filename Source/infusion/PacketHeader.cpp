/*
 * Writes and reads a frame's header as three 32-bit fields in the same order, each call returning
 * how many bytes the stream position moved.
 */
#include "infusion/PacketHeader.h"

#include "infusion/IrvenaByteReader.h"
#include "infusion/IrvenaByteWriter.h"

int PacketHeader::serialize(IrvenaByteWriter& out) const
{
    const int start = out.position();
    out.writeU32(sequence);
    out.writeU32(length);
    out.writeU32(type);
    return out.position() - start;
}

int PacketHeader::deserialize(IrvenaByteReader& in)
{
    const int start = in.position();
    sequence = in.readU32();
    length = in.readU32();
    type = in.readU32();
    return in.position() - start;
}
