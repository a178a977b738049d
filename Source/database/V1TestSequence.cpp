/*
 * Collects the steps of one asset's sequence and turns them into a single byte block, in the order
 * they were appended.
 */
#include "database/V1TestSequence.h"

#include "database/FixedLengthString.h"
#include "database/V1SqEndofTestMarker.h"

#include <QBuffer>
#include <QDataStream>

V1TestSequence::V1TestSequence(int assetId, const QString& name, int equipmentClass)
    : m_assetId(assetId)
    , m_name(name)
    , m_equipmentClass(equipmentClass)
{
}

// Defined here because the header only declares Sq::Element, and destroying the owned steps needs
// the full type.
V1TestSequence::~V1TestSequence() = default;

// The step must not be null, as blob() calls each one unchecked; V1SequenceRow::element() can
// return null.
void V1TestSequence::append(std::unique_ptr<Sq::Element> element)
{
    m_elements.push_back(std::move(element));
}

int V1TestSequence::assetId() const
{
    return m_assetId;
}

int V1TestSequence::stepCount() const
{
    return int(m_elements.size());
}

QByteArray V1TestSequence::blob() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::LittleEndian);
    // Holds the place of the size, which is known only at the end and counts these two bytes as
    // well.
    stream << quint16(0);
    writeFixedLengthString(stream, FixedLengthString{m_name, 26});
    stream << quint8(m_equipmentClass);
    for (const auto& element : m_elements)
        element->write(stream);
    Sq::EndofTestMarker().write(stream);
    buffer.close();
    const int size = bytes.size();
    bytes[0] = char(size & 0xFF);
    bytes[1] = char((size >> 8) & 0xFF);
    return bytes;
}
