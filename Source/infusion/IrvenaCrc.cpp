/*
 * Works out the checksum a byte at a time from a 256-entry table, filled bit by bit on the first
 * call.
 */
#include "infusion/IrvenaCrc.h"

#include <array>

namespace {

std::array<quint16, 256> irvenaCrcTable()
{
    std::array<quint16, 256> table{};
    for (int i = 0; i < 256; ++i) {
        quint16 crc = quint16(i << 8);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x8000) ? quint16((crc << 1) ^ 0x1021) : quint16(crc << 1);
        table[size_t(i)] = crc;
    }
    return table;
}

} // namespace

namespace IrvenaCrc {

quint16 compute(const char* bytes, int count)
{
    static const std::array<quint16, 256> table = irvenaCrcTable();
    quint16 crc = 0;
    // The CRC's high byte XORed with the input byte picks the entry; an empty range returns 0.
    for (int i = 0; i < count; ++i)
        crc = quint16((crc << 8) ^ table[size_t(((crc >> 8) ^ quint8(bytes[i])) & 0xFF)]);
    return crc;
}

} // namespace IrvenaCrc
