// A text written into a field of fixed width: exactly the width in bytes, the Latin-1 text cut
// or filled with 0 bytes, other characters as 0. The first byte is the width; the rest is the
// text (UTF-8).

#include "FuzzSupport.h"

#include "database/FixedLengthString.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int width = data[0];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), int(size - 1));
    QByteArray field;
    QDataStream stream(&field, QIODevice::WriteOnly);
    Fuzz::setUp(stream, QDataStream::LittleEndian);
    writeFixedLengthString(stream, FixedLengthString{text, width});
    FUZZ_CHECK(field.size() == width);
    for (int i = 0; i < width; ++i) {
        const ushort code = i < text.size() ? text.at(i).unicode() : 0;
        FUZZ_CHECK(quint8(field.at(i)) == (code <= 0xFF ? code : 0));
    }
    return 0;
}
