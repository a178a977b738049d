/*
 * Converts between a packet (id, length, payload) and its raw bytes on the wire, in place within
 * one pcint_frame. Start and end bytes inside the content are escaped, so a receiver can find the
 * end of a frame by looking for 03 alone. Decoding writes the length and payload only after every
 * check has passed.
 */
#include "transfer/pcint_frame.h"

#include <cstring>
#include <vector>

namespace {

const quint8 kStx = 0x02;
const quint8 kEtx = 0x03;
const quint8 kEscape = 0x7F;

// The range 4 to 126 leaves out 02, 03 and 7F, so an id never needs escaping and the fixed answers
// are always exactly four bytes.
bool validId(quint8 id)
{
    return id >= pcint_frame::FirstPacketId && id <= pcint_frame::LastPacketId;
}

// A byte takes at most two places. The largest payload thus needs at most 2 + 2 * (3 + 30000 + 2)
// = 60012 raw bytes, which fits RawCapacity, so no bound is checked here.
void putEscaped(pcint_frame& frame, quint8 byte)
{
    if (byte == kStx || byte == kEtx) {
        frame.raw[frame.rawLength++] = kEscape;
        frame.raw[frame.rawLength++] = quint8(0xF0 | byte);
    } else if (byte == kEscape) {
        frame.raw[frame.rawLength++] = kEscape;
        frame.raw[frame.rawLength++] = kEscape;
    } else {
        frame.raw[frame.rawLength++] = byte;
    }
}

bool isFixedFrame(const quint8* raw, int rawLength, quint8 kind, quint8 packetId)
{
    return raw && rawLength == 4 && raw[0] == kStx && raw[1] == kind && raw[2] == packetId && raw[3] == kEtx
        && validId(packetId);
}

} // namespace

int pcint_BuildFrame(pcint_frame& frame)
{
    if (frame.length > pcint_frame::PayloadCapacity)
        return 1;
    if (!validId(frame.packetId))
        return 3;
    // Id 4 with the single payload byte 02 sums to 1 + 4 + 1 + 0 + 2 = 8 and travels as 02 04 01
    // 00 7F F2 08 00 03.
    quint16 sum = 1;
    const quint8 head[3] = { frame.packetId, quint8(frame.length & 0xFF), quint8(frame.length >> 8) };
    frame.rawLength = 0;
    frame.raw[frame.rawLength++] = kStx;
    for (quint8 byte : head) {
        sum = quint16(sum + byte);
        putEscaped(frame, byte);
    }
    for (int i = 0; i < frame.length; ++i) {
        sum = quint16(sum + frame.payload[i]);
        putEscaped(frame, frame.payload[i]);
    }
    putEscaped(frame, quint8(sum & 0xFF));
    putEscaped(frame, quint8(sum >> 8));
    frame.raw[frame.rawLength++] = kEtx;
    return 0;
}

int pcint_DecodeFrame(pcint_frame& frame)
{
    if (frame.rawLength > pcint_frame::RawLimit)
        return 1;
    if (frame.rawLength < 2 || frame.raw[0] != kStx || frame.raw[frame.rawLength - 1] != kEtx)
        return 2;
    std::vector<quint8> bytes;
    bytes.reserve(frame.rawLength);
    const int end = frame.rawLength - 1;
    for (int i = 1; i < end; ++i) {
        quint8 byte = frame.raw[i];
        if (byte == kEscape) {
            // An escape byte just before the end byte has nothing to take with it.
            if (++i >= end)
                break;
            // The doubled escape has to be told apart first, as masking 7F would give 0F; F2 and
            // F3 lose their high half and become 02 and 03.
            byte = frame.raw[i] == kEscape ? kEscape : quint8(frame.raw[i] & 0x0F);
        }
        bytes.push_back(byte);
    }
    const int n = int(bytes.size());
    // An empty payload still leaves five bytes: the id, two of length and two of sum.
    if (n < 5)
        return 4;
    quint16 sum = 1;
    for (int i = 0; i < n - 2; ++i)
        sum = quint16(sum + bytes[i]);
    if (sum != quint16(bytes[n - 2] | (bytes[n - 1] << 8)))
        return 4;
    frame.packetId = bytes[0];
    if (!validId(frame.packetId))
        return 3;
    const int length = bytes[1] | (bytes[2] << 8);
    if (length != n - 5)
        return 1;
    // The payload buffer holds 30000 bytes; a longer payload is refused, never copied.
    if (length > pcint_frame::PayloadCapacity)
        return 1;
    std::memcpy(frame.payload, bytes.data() + 3, size_t(length));
    frame.length = quint16(length);
    return 0;
}

bool pcint_IsAck(const quint8* raw, int rawLength, quint8 packetId)
{
    return isFixedFrame(raw, rawLength, 0x06, packetId);
}

bool pcint_IsNak(const quint8* raw, int rawLength, quint8 packetId)
{
    return isFixedFrame(raw, rawLength, 0x15, packetId);
}
