#pragma once

#include <exception>

namespace IrvenaPacket {

// A typed accessor called for a frame of another type, or for a frame too short for its payload.
class IrvenaPacketException : public std::exception
{
public:
    const char* what() const noexcept override { return "Irvena Packet Exception"; }
};

} // namespace IrvenaPacket
