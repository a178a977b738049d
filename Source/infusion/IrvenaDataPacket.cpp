/*
 * Holds one received frame and turns its payload into the typed value asked for. The caller first
 * gives the bytes to setFrame, then checks crcMatches, and picks the accessor by type(); the
 * accessors share decode and do not check the CRC themselves.
 */
#include "infusion/IrvenaDataPacket.h"

#include "infusion/IrvenaCrc.h"
#include "infusion/IrvenaFrameType.h"

#include <QtEndian>

namespace IrvenaPacket {

DataPacket::DataPacket()
    : m_crc(0)
{
}

bool DataPacket::setFrame(const QByteArray& bytes)
{
    m_bytes = bytes;
    // Cleared before the length test, so a frame too short for a header does not keep the CRC and
    // type of the one before.
    m_crc = 0;
    m_header = PacketHeader();
    if (bytes.size() < IrvenaFrameType::HeadSize)
        return false;
    m_crc = qFromLittleEndian<quint16>(bytes.constData());
    IrvenaByteReader in(bytes.constData() + 2, PacketHeader::size());
    m_header.deserialize(in);
    return true;
}

bool DataPacket::crcMatches() const
{
    // The first test also keeps the unsigned subtraction from wrapping; once both pass, the length
    // fits an int.
    if (m_bytes.size() < IrvenaFrameType::HeadSize || quint32(m_bytes.size() - 2) < m_header.length)
        return false;
    return computeCrc(m_bytes.constData() + 2, int(m_header.length)) == m_crc;
}

int DataPacket::payloadSize(quint32 type)
{
    switch (type) {
    case IrvenaFrameType::DeviceData:
        return 96;
    case IrvenaFrameType::DeviceAlarm:
    case IrvenaFrameType::DeviceStop:
    case IrvenaFrameType::DeviceConfirm:
        return 1;
    case IrvenaFrameType::DeviceRequest:
        return 186;
    case IrvenaFrameType::DeviceRetry:
        return 5;
    case IrvenaFrameType::DeviceMeta:
        return 2;
    default:
        return -1;
    }
}

quint16 DataPacket::computeCrc(const char* bytes, int count)
{
    return IrvenaCrc::compute(bytes, count);
}

void DataPacket::decode(quint32 type, OpCodeBase& opCode) const
{
    // Bytes after the payload are allowed, since setFrame may be given more than one frame's
    // worth.
    if (m_header.type != type || m_bytes.size() < IrvenaFrameType::HeadSize + opCode.size())
        throw m_exception;
    IrvenaByteReader in(m_bytes.constData() + IrvenaFrameType::HeadSize, opCode.size());
    opCode.deserialize(in);
}

OpCodeData DataPacket::getData() const
{
    OpCodeData data;
    decode(IrvenaFrameType::DeviceData, data);
    return data;
}

OpCodeAlarm DataPacket::getAlarm() const
{
    OpCodeAlarm alarm;
    decode(IrvenaFrameType::DeviceAlarm, alarm);
    return alarm;
}

OpCodeStop DataPacket::getStop() const
{
    OpCodeStop stop;
    decode(IrvenaFrameType::DeviceStop, stop);
    return stop;
}

OpCodeRequest DataPacket::getRequest() const
{
    OpCodeRequest request;
    decode(IrvenaFrameType::DeviceRequest, request);
    return request;
}

OpCodeConfirm DataPacket::getConfirm() const
{
    OpCodeConfirm confirm;
    decode(IrvenaFrameType::DeviceConfirm, confirm);
    return confirm;
}

OpCodeRetry DataPacket::getRetry() const
{
    OpCodeRetry retry;
    decode(IrvenaFrameType::DeviceRetry, retry);
    return retry;
}

} // namespace IrvenaPacket
