/*
 * Gives the shared external-load fields the id 243 and streams them behind the base step data.
 */
#include "testerdata/PnqTestSequenceElementESAExtCurrentTestP2P.h"

namespace Zv {

PnqTestSequenceElementESAExtCurrentTestP2P::PnqTestSequenceElementESAExtCurrentTestP2P(const PnqTestSequenceElementESAExtCurrentTestP2P* copy)
    : PnqTestSequenceElement(17, 243)
{
    // The assignment takes over base part and fields alike, so nothing is copied singly.
    if (copy) {
        *this = *copy;
    }
}

void PnqTestSequenceElementESAExtCurrentTestP2P::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    writeFields(stream);
}

void PnqTestSequenceElementESAExtCurrentTestP2P::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    readFields(stream);
}

} // namespace Zv
