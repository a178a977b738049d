#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace DX7 {

// The analyser's CRC-32: the reflected polynomial 0xEDB88320, register started at 0xFFFFFFFF,
// no final inversion. Running it over a block followed by the block's CRC (little-endian)
// leaves the register at 0.
class DX7Crc32
{
public:
    enum : quint32 { Start = 0xFFFFFFFFu };

    static const DX7Crc32& instance();

    quint32 update(quint32 crc, quint8 byte) const { return (crc >> 8) ^ m_table[(crc ^ byte) & 0xFFu]; }
    quint32 update(quint32 crc, const char* data, qint64 size) const;
    // The register after all bytes, started at Start.
    quint32 compute(const QByteArray& bytes) const { return update(Start, bytes.constData(), bytes.size()); }
    bool check(const QByteArray& bytes, quint32 expected) const { return compute(bytes) == expected; }

private:
    DX7Crc32();

    quint32 m_table[256];
};

} // namespace DX7
