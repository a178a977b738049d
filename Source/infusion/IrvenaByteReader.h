#pragma once

#include <QString>
#include <QtGlobal>

// Reads the little-endian fields of an infusion link frame from a byte range. A read that would
// pass the end of the range gives 0 (or an empty text), moves to the end and clears ok().
class IrvenaByteReader
{
public:
    IrvenaByteReader(const char* data, int size);

    quint8 readU8();
    quint16 readU16();
    qint16 readI16();
    quint32 readU32();
    float readFloat();
    // An eight-byte number of which only the low four bytes (the first four) are kept.
    quint32 readU64Low();
    qint32 readI64Low();
    // A 30-byte Latin-1 text: the bytes before the first zero byte, or all 30.
    QString readText30();

    int position() const { return m_position; }
    bool ok() const { return m_ok; }

private:
    const char* take(int count);

    const char* m_data;
    int m_size;
    int m_position;
    bool m_ok;
};
