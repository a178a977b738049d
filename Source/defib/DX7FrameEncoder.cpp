/*
 * Turns a payload into a link frame in one pass, with the sink escaping each byte and keeping the
 * CRC as it writes.
 */
#include "defib/DX7FrameEncoder.h"

#include "defib/DX7Crc32.h"

namespace DX7 {

namespace {

struct DX7FrameEncoderSink
{
    char* out;
    quint32 crc;

    void put(quint8 byte, const DX7Crc32& table)
    {
        // The CRC covers the byte before escaping, as the reader checks it after unescaping.
        crc = table.update(crc, byte);
        if (byte >= 0xFA && byte <= 0xFC) {
            *out++ = DX7FrameEncoder::Escape;
            *out++ = char(byte + 3);
        } else {
            *out++ = char(byte);
        }
    }
};

} // namespace

bool DX7FrameEncoder::encode(const QByteArray& payload, QByteArray& frame)
{
    // Start, end, and at most two bytes for each of the length, payload and CRC bytes.
    if (payload.size() > 0xFFFF || 2 + 2 * (2 + qint64(payload.size()) + 4) > BufferSize)
        return false;
    const DX7Crc32& table = DX7Crc32::instance();
    const int before = frame.size();
    // Grown to the worst case first, because the sink writes through a raw pointer without a
    // bounds check.
    frame.resize(before + 2 + 2 * (2 + payload.size() + 4));
    DX7FrameEncoderSink sink { frame.data() + before, DX7Crc32::Start };
    *sink.out++ = Start;
    const quint16 length = quint16(payload.size());
    sink.put(quint8(length & 0xFF), table);
    sink.put(quint8(length >> 8), table);
    for (const char byte : payload)
        sink.put(quint8(byte), table);
    // Copied because put() goes on changing the sink's register while the CRC bytes are sent.
    const quint32 crc = sink.crc;
    for (int shift = 0; shift < 32; shift += 8)
        sink.put(quint8(crc >> shift), table);
    *sink.out++ = End;
    frame.resize(int(sink.out - frame.constData()));
    return true;
}

} // namespace DX7
