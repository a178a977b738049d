#pragma once

#include <QDataStream>

// The steps of a version-1 test sequence as they are converted into element records.
namespace Sq {

// One converted step: it knows its test element id and writes itself as a whole element
// record (length byte counting the two header bytes, id byte, body, words low byte first).
struct Element
{
    explicit Element(quint8 elementId)
        : id(elementId)
    {
    }
    virtual ~Element() = default;

    virtual void write(QDataStream& stream) const = 0;

    quint8 id;

protected:
    static void writeHeader(QDataStream& stream, quint8 length, quint8 elementId)
    {
        stream << length << elementId;
    }
    static void writeWord(QDataStream& stream, quint16 word)
    {
        stream << quint8(word & 0xFF) << quint8(word >> 8);
    }
};

} // namespace Sq
