/*
 * Receives frames byte by byte, keeping its whole state in members so that a frame may be split
 * anywhere between calls. feed() handles the three marker bytes first, then undoes escapes, and
 * only then lets the state decide what a byte means. After Done the caller takes the payload and
 * calls reset() to receive again.
 */
#include "defib/DX7FrameReader.h"

#include "defib/DX7Crc32.h"

namespace DX7 {

DX7FrameReader::DX7FrameReader()
{
    reset();
}

void DX7FrameReader::reset()
{
    m_state = Idle;
    m_escape = false;
    m_lengthBytes = 0;
    m_length = 0;
    m_crcBytes = 0;
    m_crc = DX7Crc32::Start;
    m_payload.clear();
}

void DX7FrameReader::startFrame()
{
    m_payload.clear();
    m_lengthBytes = 0;
    m_length = 0;
    m_crcBytes = 0;
    m_crc = DX7Crc32::Start;
    m_state = Length;
}

QByteArray DX7FrameReader::takePayload()
{
    // The swap empties the member but leaves the state, so hasFrame() stays true until reset().
    QByteArray payload;
    payload.swap(m_payload);
    return payload;
}

int DX7FrameReader::feed(const char* data, int size)
{
    const DX7Crc32& table = DX7Crc32::instance();
    for (int i = 0; i < size; ++i) {
        if (m_state == Done)
            return i;
        quint8 byte = quint8(data[i]);
        const bool afterEscape = m_escape;
        m_escape = false;
        // Obeyed in every state, since a raw FA cannot occur inside a frame.
        if (byte == 0xFA) {
            startFrame();
            continue;
        }
        if (byte == 0xFB) {
            // The CRC bytes have run through the register too, so a sound frame leaves 0.
            m_state = (m_state == End && m_crc == 0) ? Done : Idle;
            continue;
        }
        if (byte == 0xFC) {
            if (m_state == Idle || m_state == End || afterEscape)
                m_state = Idle;
            else
                m_escape = true;
            continue;
        }
        if (afterEscape) {
            if (byte < 0xFD) {
                m_state = Idle;
                continue;
            }
            // FC FD stands for FA, FC FE for FB and FC FF for FC.
            byte = quint8(byte - 3);
        }
        m_crc = table.update(m_crc, byte);
        switch (m_state) {
        case Length:
            // Low byte first: 0x08 then 0x10 gives 0x1008, which is 4104, the longest payload
            // accepted.
            m_length |= int(byte) << (8 * m_lengthBytes);
            if (++m_lengthBytes == 2) {
                if (m_length == 0)
                    m_length = 0x10000;
                if (m_length > MaxPayload) {
                    m_state = Idle;
                } else {
                    m_payload.reserve(m_length);
                    m_state = Payload;
                }
            }
            break;
        case Payload:
            m_payload.append(char(byte));
            if (m_payload.size() == m_length)
                m_state = Crc;
            break;
        case Crc:
            if (++m_crcBytes == 4)
                m_state = End;
            break;
        case End:
            m_state = Idle;
            break;
        case Idle:
        case Done:
            break;
        }
    }
    return size;
}

} // namespace DX7
