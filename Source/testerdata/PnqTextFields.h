#pragma once

#include <QDataStream>
#include <QString>

// Text fields of tester data: 8-bit Latin-1 text, either NUL-padded to a fixed width or ended
// by one NUL with a reading limit set by each field's reader. A character outside Latin-1 is
// written as '?'.
//
// A reader with limit L takes bytes up to and including a NUL, or L bytes other than NUL (then
// no NUL is taken), and never reads past the end of the stream. A writer therefore cuts its text
// to L - 1 characters, so that the NUL is always taken by the reader and later fields stay in
// place; a NUL inside the text ends it for the same reason.

namespace Zv {

enum PnqTextLimits {
    PnqStringReadLimit = 26,      // asset, applied-part and unit texts
    PnqString5ReadLimit = 5,      // test code
    PnqString128ReadLimit = 128,  // comments
    AsciiString32ReadLimit = 32,  // simulator monitor names
    AsciiStringReadLimit = 201,   // user-test names
    NoTextLimit = -1
};

// Reads a NUL-ended text with a reading limit (NoTextLimit: up to the NUL or the stream's end).
QDataStream& readLimitedString(QDataStream& stream, QString& text, int readLimit);
// Writes the text's 8-bit bytes, cut to readLimit - 1 characters, and one NUL.
QDataStream& writeLimitedString(QDataStream& stream, const QString& text, int readLimit);

// NUL-ended field read back by readPnqString unless the field names another reader's limit.
QDataStream& writePnqString(QDataStream& stream, const QString& text, int readLimit = PnqStringReadLimit);
QDataStream& readPnqString5(QDataStream& stream, QString& text);
QDataStream& readPnqString128(QDataStream& stream, QString& text);
QDataStream& readNulString(QDataStream& stream, QString& text);
QDataStream& readAsciiString32(QDataStream& stream, QString& text);

// Fixed-width fields: the text's bytes cut to the width, then NULs up to the width.
QDataStream& writePaddedString(QDataStream& stream, const QString& text, int width);
QDataStream& readPaddedString(QDataStream& stream, QString& text, int width);
QDataStream& writePaddedString16(QDataStream& stream, const QString& text);
QDataStream& writePaddedString20(QDataStream& stream, const QString& text);
QDataStream& writePaddedString26(QDataStream& stream, const QString& text);
QDataStream& readPaddedString16(QDataStream& stream, QString& text);
QDataStream& readPaddedString20(QDataStream& stream, QString& text);
QDataStream& readPaddedString26(QDataStream& stream, QString& text);

// The 8-bit bytes of a text as the fields carry them: Latin-1 with '?' for other characters,
// ended at an embedded NUL and cut to maxLength characters (no cut when negative).
QByteArray pnqTextBytes(const QString& text, int maxLength);

} // namespace Zv
