#pragma once

#include <QDataStream>

namespace Zv {

// Base of every test-sequence step. A step streams as one byte of record length (counting the
// two header bytes), one byte of test element id and a body laid out by its class. Element
// lists are little-endian.
struct PnqTestSequenceElement
{
    quint8 length;
    quint8 id;

    PnqTestSequenceElement(quint8 length, quint8 id);
    virtual ~PnqTestSequenceElement();

    // Writes the length and id bytes when header is true, then the body.
    virtual void write(QDataStream& stream, bool header);
    // Reads the length and id bytes into the element when header is true, then the body.
    virtual void read(QDataStream& stream, bool header);
};

} // namespace Zv
