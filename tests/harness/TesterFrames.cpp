/*
 * Builds the link's bytes in two stages. packet() sums the unstuffed fields, then
 * packetWithChecksum() lays out the body, stuffs it and adds the bare 02 and 03 at its ends.
 */
#include "TesterFrames.h"

namespace TesterFrames {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

quint16 checksum(quint8 id, const QByteArray& payload)
{
    // The sum runs over unstuffed bytes: id 4 with the single payload byte 41 gives 1 + 4 + 1 + 0
    // + 41 = 47 (hexadecimal).
    unsigned sum = 1u + id + (unsigned(payload.size()) & 0xFFu) + ((unsigned(payload.size()) >> 8) & 0xFFu);
    for (int i = 0; i < payload.size(); ++i)
        sum += static_cast<unsigned char>(payload[i]);
    return quint16(sum & 0xFFFFu);
}

QByteArray stuffed(const QByteArray& bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b == 0x02 || b == 0x03 || b == 0x7F) {
            out.append('\x7F');
            // Setting the high bits turns 02 into F2 and 03 into F3, so neither end marker occurs
            // within a stuffed body.
            out.append(char(b == 0x7F ? 0x7F : (0xF0 | b)));
        } else {
            out.append(char(b));
        }
    }
    return out;
}

QByteArray packetWithChecksum(quint8 id, const QByteArray& payload, quint16 sum)
{
    QByteArray body;
    body.append(char(id));
    body.append(char(payload.size() & 0xFF));
    body.append(char((payload.size() >> 8) & 0xFF));
    body.append(payload);
    body.append(char(sum & 0xFF));
    body.append(char(sum >> 8));
    return QByteArray(1, '\x02') + stuffed(body) + QByteArray(1, '\x03');
}

QByteArray packet(quint8 id, const QByteArray& payload)
{
    return packetWithChecksum(id, payload, checksum(id, payload));
}

QByteArray ack(quint8 id)
{
    const char bytes[] = { 0x02, 0x06, char(id), 0x03 };
    return QByteArray(bytes, 4);
}

QByteArray nck(quint8 id)
{
    const char bytes[] = { 0x02, 0x15, char(id), 0x03 };
    return QByteArray(bytes, 4);
}

} // namespace TesterFrames
