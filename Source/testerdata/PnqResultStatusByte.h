#pragma once

#include <QDebug>

namespace Zv {

// Status byte of a result element: bits 0-1 status (1 pass, 2 fail, 3 skipped, 0 info), bit 2
// "result NULL", bit 3 result negative, bits 4-5 relation + 1, bits 6-7 AC/DC.
struct PnqResultStatusByte
{
    quint8 value = 0;

    int status() const;           // 0 reads as 4 (info)
    bool resultNull() const { return value & 0x04; }
    bool resultNegative() const { return value & 0x08; }
    void setResultNegative() { value |= 0x08; }
    int relation() const { return ((value >> 4) & 0x03) - 1; }
    int acDc() const { return (value >> 6) & 0x03; }

    void dump(QDebug debug) const;
};

} // namespace Zv
