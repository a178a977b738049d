#pragma once

#include "infusion/OrvalisDataPacketException.h"
#include "infusion/PacketHeader.h"

#include <QByteArray>
#include <QtGlobal>

#include <memory>

namespace OrvalisPacket {

class OpCodeBase;

// One frame from the computer to the infusion analyser, built in place in a zero-filled buffer:
// CRC (little-endian, over the header and payload), header, opcode and, for a start frame, the
// test configuration.
//
// Frames carry a process-wide sequence number: every build takes the next one, and
// constructing a packet starts the numbering again, so the first build after it carries 1.
// A packet built again keeps counting; a frame sent again unchanged keeps its number.
class DataPacket
{
public:
    enum { Capacity = 1024 };

    DataPacket();
    ~DataPacket();
    DataPacket(const DataPacket&) = delete;
    DataPacket& operator=(const DataPacket&) = delete;

    // channel: the index 0 to 3 of the record being acknowledged; value: its elapsed seconds.
    void makePoll(quint8 channel, quint32 value);
    // The start frames carry the channel number 1 to 4.
    void makeStartFlowRate(quint8 channel, quint32 durationSeconds, float flowRate, qint16 backPressure,
                           quint16 samplingWindow);
    void makeStartPCA(quint8 channel, quint32 durationSeconds, float basalFlowRate, float bolusVolume,
                      quint16 totalVolume);
    // The length field counts twelve bytes more than the configuration, so five zero bytes of
    // the buffer follow it on the wire.
    void makeStartOcclusion(quint8 channel, quint8 pumpType);
    void makeStop(quint8 channel);
    void makeRequestInfo(quint8 channel);
    void makeAlarm(quint8 value);
    void makeRequestPacket(quint8 value, quint32 word);

    // A back pressure in mmHg as the flow-rate start carries it: truncated toward zero.
    static qint16 backPressureCode(double mmHg);

    // The frame to send: length + 2 bytes from the start of the buffer.
    QByteArray frame() const;
    const char* buffer() const { return m_buffer.get(); }
    const PacketHeader& header() const { return m_header; }
    quint16 crc() const { return m_crc; }

    static quint16 computeCrc(const char* bytes, int count);
    // The sequence number the next build takes, less one.
    static quint32 sequenceCounter();

private:
    void build(quint32 type, OpCodeBase* opCode, OpCodeBase* config, quint32 extraLength = 0);
    void buildStart(quint8 channel, quint32 configKind, OpCodeBase* config, quint32 extraLength = 0);

    DataPacketException m_exception;
    std::unique_ptr<char[]> m_buffer;
    quint16 m_crc;
    PacketHeader m_header;
    std::unique_ptr<OpCodeBase> m_opCode;
    std::unique_ptr<OpCodeBase> m_config;
};

} // namespace OrvalisPacket
