#pragma once

#include <QtGlobal>

// One frame of the older defibrillator analyser's link, both as payload and as it travels:
//   02 | escaped(id, length lo, length hi, payload..., sum lo, sum hi) | 03
// sum: 16 bits, starting at 1, over the unescaped bytes before it; escaping: 02 -> 7F F2,
// 03 -> 7F F3, 7F -> 7F 7F.
struct pcint_frame
{
    enum {
        PayloadCapacity = 30000,
        RawCapacity = 60017,
        // A frame that grows to this many raw bytes without its end byte is overlong.
        RawLimit = 60016,
        FirstPacketId = 4,
        LastPacketId = 126
    };

    quint8 payload[PayloadCapacity] = {};
    quint16 length = 0;
    quint8 packetId = 0;
    quint8 raw[RawCapacity] = {};
    quint16 rawLength = 0;
};

// Builds the raw frame from packet id, length and payload. 0 on success; 1 a payload above
// 30000 bytes; 3 a packet id outside 4..126.
int pcint_BuildFrame(pcint_frame& frame);

// Checks the raw frame and takes its packet id, length and payload. 0 on success; 1 a raw
// frame above 60016 bytes, or a length field that is not the payload's size (or above 30000);
// 2 no start or end byte; 3 a packet id outside 4..126; 4 a wrong checksum or too few bytes.
// The packet id is taken whenever the checksum is good.
int pcint_DecodeFrame(pcint_frame& frame);

// The four-byte acknowledgement (02 06 id 03) and refusal (02 15 id 03).
bool pcint_IsAck(const quint8* raw, int rawLength, quint8 packetId);
bool pcint_IsNak(const quint8* raw, int rawLength, quint8 packetId);
