#pragma once

#include <QtGlobal>

namespace Zv {

// The 8 bytes that begin every tester data record: start byte 0x60, length (body bytes + 1 for
// the type byte), checksum (type byte plus the sum of the body bytes) and type.
struct PnqRecordHeader
{
    enum Type : quint8 {
        TypeTest = 0x02,
        TypeSequence = 0x10,
        TypeInfo = 0x55,
        TypeEnd = 0xAA
    };
    static constexpr quint8 StartByte = 0x60;

    quint8 startByte = StartByte;
    quint16 length = 0;
    quint32 checksum = 0;
    quint8 type = 0;
};

} // namespace Zv
