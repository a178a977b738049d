#pragma once

#include <QByteArray>
#include <QDataStream>

// Streams as the tester data formats use them: Qt 4.8 encoding with an explicit byte order.
inline void setUpStream(QDataStream& stream, QDataStream::ByteOrder order = QDataStream::LittleEndian)
{
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(order);
}

// Writes what the callable writes into a fresh little-endian (or given order) byte array.
template<typename F>
QByteArray streamed(F&& write, QDataStream::ByteOrder order = QDataStream::LittleEndian)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    setUpStream(stream, order);
    write(stream);
    return bytes;
}

// Hex literal with blanks between bytes.
inline QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}
