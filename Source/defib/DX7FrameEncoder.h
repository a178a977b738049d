#pragma once

#include <QByteArray>

namespace DX7 {

// Builds the frames the analyser's link carries:
//   FA | escaped(length lo, length hi, payload..., CRC-32 of length and payload, low byte first) | FB
// where each FA, FB or FC inside is sent as FC followed by the byte plus 3.
class DX7FrameEncoder
{
public:
    enum : char { Start = char(0xFA), End = char(0xFB), Escape = char(0xFC) };
    // Frames are built in a buffer of this size; a larger frame is refused.
    enum { BufferSize = 8248 };

    // Appends the frame of the payload to `frame`; false (and nothing appended) when the
    // payload does not fit a frame of BufferSize bytes.
    static bool encode(const QByteArray& payload, QByteArray& frame);
};

} // namespace DX7
