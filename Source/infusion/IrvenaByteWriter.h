#pragma once

#include <QtGlobal>

// Writes little-endian fields of an infusion link frame into a buffer of fixed capacity. A
// write that would pass the capacity writes nothing and clears ok().
class IrvenaByteWriter
{
public:
    IrvenaByteWriter(char* data, int capacity);

    void writeU8(quint8 value);
    void writeU16(quint16 value);
    void writeI16(qint16 value);
    void writeU32(quint32 value);
    void writeFloat(float value);

    int position() const { return m_position; }
    bool ok() const { return m_ok; }

private:
    char* take(int count);

    char* m_data;
    int m_capacity;
    int m_position;
    bool m_ok;
};
