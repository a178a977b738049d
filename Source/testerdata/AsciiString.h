#pragma once

#include <QDataStream>
#include <QString>

// NUL-ended 8-bit text of the user-test names. The reader takes bytes up to and including a NUL,
// or 201 bytes other than NUL (then no NUL is taken); the writer writes at most 200 characters
// (Latin-1, '?' for other characters) and one NUL, so that its reader always finds the NUL.
QDataStream& readAsciiString(QDataStream& stream, QString& text);
QDataStream& writeAsciiString(QDataStream& stream, const QString& text);
