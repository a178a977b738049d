#pragma once

class IrvenaByteReader;

// Frames from the infusion analyser to the computer.
namespace IrvenaPacket {

// One fixed-size payload of a received frame.
class OpCodeBase
{
public:
    virtual ~OpCodeBase() = default;
    // Returns the number of bytes read: always size(), whatever the bytes held.
    virtual int deserialize(IrvenaByteReader& in) = 0;
    virtual int size() const = 0;
};

} // namespace IrvenaPacket
