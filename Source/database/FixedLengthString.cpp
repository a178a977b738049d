/*
 * Puts exactly length bytes into the stream; a character above 0xFF becomes a 0 byte, even
 * mid-text.
 */
#include "database/FixedLengthString.h"

#include <QDataStream>

QDataStream& writeFixedLengthString(QDataStream& stream, const FixedLengthString& field)
{
    for (int i = 0; i < field.length; ++i) {
        const ushort code = i < field.text.size() ? field.text.at(i).unicode() : 0;
        stream << quint8(code <= 0xFF ? code : 0);
    }
    return stream;
}
