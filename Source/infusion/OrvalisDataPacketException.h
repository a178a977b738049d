#pragma once

#include <exception>

namespace OrvalisPacket {

// A typed read of a frame of another type.
class DataPacketException : public std::exception
{
public:
    const char* what() const noexcept override { return "Data Packet Exception"; }
};

} // namespace OrvalisPacket
