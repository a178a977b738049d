#pragma once

#include <QDataStream>
#include <QStringList>

namespace Zv {

// Reads of stored or received streams that never trust an announced count: each count is
// bounded by the bytes left in the stream before anything is reserved for it, and nothing is
// read once the stream has failed.

// The bytes left to read, or -1 when the stream cannot tell (a sequential device).
qint64 bytesLeft(const QDataStream& stream);

// True when count items of at least minItemBytes bytes each can still be in the stream.
bool countFits(const QDataStream& stream, quint32 count, int minItemBytes);

// A QByteArray as QDataStream writes it (32-bit length, then the bytes; 0xFFFFFFFF a null
// array). A length the bytes left cannot hold sets ReadPastEnd and passes over the rest without
// allocating for it (QDataStream's own operator asks for up to a megabyte at a time).
QDataStream& readByteArray(QDataStream& stream, QByteArray& bytes);

// A QString as QDataStream writes it (32-bit byte count, then UTF-16 in the stream's byte order;
// 0xFFFFFFFF a null text), bounded the same way; an odd byte count sets ReadCorruptData.
QDataStream& readString(QDataStream& stream, QString& text);

// A QStringList as QDataStream writes it (32-bit count, then the strings). A count the
// remaining bytes cannot hold sets ReadCorruptData; a failed read leaves the list empty.
QDataStream& readStringList(QDataStream& stream, QStringList& list);

} // namespace Zv
