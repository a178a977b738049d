/*
 * Encodes fields one after another into the caller's buffer. Each write claims its bytes through
 * take(), and ok() stays false after the first failure.
 */
#include "infusion/IrvenaByteWriter.h"

#include <QtEndian>

#include <cstring>

IrvenaByteWriter::IrvenaByteWriter(char* data, int capacity)
    : m_data(data)
    , m_capacity(capacity)
    , m_position(0)
    , m_ok(true)
{
}

char* IrvenaByteWriter::take(int count)
{
    if (m_capacity - m_position < count) {
        // The position does not move: with one byte left, a writeU8 after a failed writeU16 still
        // succeeds, and only ok() tells of the loss.
        m_ok = false;
        return nullptr;
    }
    char* at = m_data + m_position;
    m_position += count;
    return at;
}

void IrvenaByteWriter::writeU8(quint8 value)
{
    if (char* at = take(1))
        *at = char(value);
}

void IrvenaByteWriter::writeU16(quint16 value)
{
    if (char* at = take(2))
        qToLittleEndian<quint16>(value, at);
}

void IrvenaByteWriter::writeI16(qint16 value)
{
    writeU16(quint16(value));
}

void IrvenaByteWriter::writeU32(quint32 value)
{
    if (char* at = take(4))
        qToLittleEndian<quint32>(value, at);
}

void IrvenaByteWriter::writeFloat(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    writeU32(bits);
}
