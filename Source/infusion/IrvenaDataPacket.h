#pragma once

#include "infusion/IrvenaOpCodeChannel.h"
#include "infusion/IrvenaOpCodeData.h"
#include "infusion/IrvenaOpCodeRequest.h"
#include "infusion/IrvenaOpCodeRetry.h"
#include "infusion/IrvenaPacketException.h"
#include "infusion/PacketHeader.h"

#include <QByteArray>

namespace IrvenaPacket {

// One frame received from the infusion analyser: its bytes from the CRC on, the received CRC and
// the header. The typed accessors decode the payload of their own frame type and throw
// IrvenaPacketException for any other type, or when the bytes end before the payload does.
class DataPacket
{
public:
    DataPacket();

    // Keeps a copy of the bytes (the frame and possibly more); false when they hold no header.
    bool setFrame(const QByteArray& bytes);

    quint32 type() const { return m_header.type; }
    const PacketHeader& header() const { return m_header; }
    quint16 crc() const { return m_crc; }
    const QByteArray& bytes() const { return m_bytes; }

    // Whether the received CRC is that of the `length` bytes after it; false when fewer are held.
    bool crcMatches() const;

    OpCodeData getData() const;
    OpCodeAlarm getAlarm() const;
    OpCodeStop getStop() const;
    OpCodeRequest getRequest() const;
    OpCodeConfirm getConfirm() const;
    OpCodeRetry getRetry() const;

    // The payload size of a device frame type (Meta included), or -1 for a type without one.
    static int payloadSize(quint32 type);
    static quint16 computeCrc(const char* bytes, int count);

private:
    void decode(quint32 type, OpCodeBase& opCode) const;

    IrvenaPacketException m_exception;
    QByteArray m_bytes;
    quint16 m_crc;
    PacketHeader m_header;
};

} // namespace IrvenaPacket
