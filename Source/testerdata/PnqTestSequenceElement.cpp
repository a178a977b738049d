/*
 * Handles the length and id bytes shared by the sequence steps; with header false, both calls
 * leave the stream and the element untouched.
 */
#include "testerdata/PnqTestSequenceElement.h"

namespace Zv {

PnqTestSequenceElement::PnqTestSequenceElement(quint8 length, quint8 id)
    : length(length)
    , id(id)
{
}

PnqTestSequenceElement::~PnqTestSequenceElement() = default;

void PnqTestSequenceElement::write(QDataStream& stream, bool header)
{
    if (header)
        stream << length << id;
}

void PnqTestSequenceElement::read(QDataStream& stream, bool header)
{
    if (header)
        stream >> length >> id;
}

} // namespace Zv
