/*
 * Fills a 256-entry table once and then advances a CRC register with one table lookup per byte.
 */
#include "defib/DX7Crc32.h"

namespace DX7 {

DX7Crc32::DX7Crc32()
{
    for (quint32 i = 0; i < 256; ++i) {
        quint32 value = i;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 1u) ? (value >> 1) ^ 0xEDB88320u : value >> 1;
        m_table[i] = value;
    }
}

const DX7Crc32& DX7Crc32::instance()
{
    // Built on the first call; the language guarantees a single construction even when several
    // threads arrive together.
    static const DX7Crc32 crc;
    return crc;
}

quint32 DX7Crc32::update(quint32 crc, const char* data, qint64 size) const
{
    const auto* bytes = reinterpret_cast<const quint8*>(data);
    for (qint64 i = 0; i < size; ++i)
        crc = (crc >> 8) ^ m_table[(crc ^ bytes[i]) & 0xFFu];
    return crc;
}

} // namespace DX7
