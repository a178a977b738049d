#pragma once

class IrvenaByteReader;
class IrvenaByteWriter;

// Frames from the computer to the infusion analyser.
namespace OrvalisPacket {

// One fixed-size part of a frame's payload: an opcode or a test configuration.
class OpCodeBase
{
public:
    virtual ~OpCodeBase() = default;
    // Each returns the number of bytes written or read.
    virtual int serialize(IrvenaByteWriter& out) const = 0;
    virtual int deserialize(IrvenaByteReader& in) = 0;
    virtual int size() const = 0;
};

} // namespace OrvalisPacket
