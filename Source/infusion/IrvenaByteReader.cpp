/*
 * Decodes the fields one after another from bytes the caller owns. Each read gets its bytes
 * through take(), which checks the range and moves the position, so a caller may read a whole
 * frame and test ok() once at the end.
 */
#include "infusion/IrvenaByteReader.h"

#include <QtEndian>

#include <cstring>

IrvenaByteReader::IrvenaByteReader(const char* data, int size)
    : m_data(data)
    , m_size(size < 0 ? 0 : size)
    , m_position(0)
    , m_ok(true)
{
}

const char* IrvenaByteReader::take(int count)
{
    // Compares by subtraction, since m_position + count could overflow. A failure uses up the
    // range: with 3 bytes left, a failed readU32 makes a following readU8 fail as well.
    if (m_size - m_position < count) {
        m_position = m_size;
        m_ok = false;
        return nullptr;
    }
    const char* at = m_data + m_position;
    m_position += count;
    return at;
}

quint8 IrvenaByteReader::readU8()
{
    const char* at = take(1);
    return at ? quint8(*at) : 0;
}

quint16 IrvenaByteReader::readU16()
{
    const char* at = take(2);
    return at ? qFromLittleEndian<quint16>(at) : 0;
}

qint16 IrvenaByteReader::readI16()
{
    return qint16(readU16());
}

quint32 IrvenaByteReader::readU32()
{
    const char* at = take(4);
    return at ? qFromLittleEndian<quint32>(at) : 0;
}

float IrvenaByteReader::readFloat()
{
    const quint32 bits = readU32();
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

quint32 IrvenaByteReader::readU64Low()
{
    const char* at = take(8);
    return at ? qFromLittleEndian<quint32>(at) : 0;
}

qint32 IrvenaByteReader::readI64Low()
{
    return qint32(readU64Low());
}

QString IrvenaByteReader::readText30()
{
    const char* at = take(30);
    if (!at)
        return QString();
    const void* zero = std::memchr(at, 0, 30);
    const int length = zero ? int(static_cast<const char*>(zero) - at) : 30;
    return QString::fromLatin1(at, length);
}
