/*
 * Handles creating, copying and streaming the graph step with id 242, whose copies also have their
 * unused slots cleared.
 */
#include "testerdata/PnqTestSequenceElementESAGraphCurrentTestP2P.h"

namespace Zv {

PnqTestSequenceElementESAGraphCurrentTestP2P::PnqTestSequenceElementESAGraphCurrentTestP2P(const PnqTestSequenceElementESAGraphCurrentTestP2P* copy)
    : PnqTestSequenceElement(177, 242)
{
    if (copy) {
        *this = *copy;
        // Comes after the assignment, which would otherwise bring the source's slots back.
        clearSlotsPastCounts();
    }
}

void PnqTestSequenceElementESAGraphCurrentTestP2P::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    writeFields(stream);
}

void PnqTestSequenceElementESAGraphCurrentTestP2P::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    readFields(stream);
}

} // namespace Zv
