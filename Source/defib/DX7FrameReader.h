#pragma once

#include <QByteArray>

namespace DX7 {

// The receive side of the analyser's link: a state machine fed the bytes as they arrive, in any
// pieces, that keeps the payload of the first sound frame. A frame with a bad CRC, a bad escape,
// a length of 0 (65536) or above MaxPayload, or broken off by a new start byte is dropped
// without a trace, and the machine waits for the next start byte.
class DX7FrameReader
{
public:
    // A reply header of 8 bytes and 4096 data bytes.
    enum { MaxPayload = 4104 };

    DX7FrameReader();

    // Forgets everything received: waits for a start byte.
    void reset();

    // Takes bytes until a sound frame has ended; returns how many were taken. Bytes after the
    // end byte are left to the caller. Once a frame has ended, nothing more is taken until
    // reset().
    int feed(const char* data, int size);

    bool hasFrame() const { return m_state == Done; }
    // The payload of the ended frame (or of the frame being received).
    const QByteArray& payload() const { return m_payload; }
    QByteArray takePayload();

private:
    enum State { Idle, Length, Payload, Crc, End, Done };

    void startFrame();

    State m_state;
    bool m_escape;
    int m_lengthBytes;
    int m_length;
    int m_crcBytes;
    quint32 m_crc;
    QByteArray m_payload;
};

} // namespace DX7
