/*
 * Passes text to the shared limited-string helpers with the same limit both ways, so reader and
 * writer stay matched.
 */
#include "testerdata/AsciiString.h"

#include "testerdata/PnqTextFields.h"

QDataStream& readAsciiString(QDataStream& stream, QString& text)
{
    return Zv::readLimitedString(stream, text, Zv::AsciiStringReadLimit);
}

QDataStream& writeAsciiString(QDataStream& stream, const QString& text)
{
    return Zv::writeLimitedString(stream, text, Zv::AsciiStringReadLimit);
}
