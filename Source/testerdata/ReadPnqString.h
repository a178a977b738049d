#pragma once

#include <QDataStream>
#include <QString>

// Reads a NUL-ended text field of a tester data record: bytes up to and including a NUL, or 26
// bytes other than NUL (then no NUL is taken), as 8-bit text. At the end of the stream the text
// holds what was read.
QDataStream& readPnqString(QDataStream& stream, QString& text);
