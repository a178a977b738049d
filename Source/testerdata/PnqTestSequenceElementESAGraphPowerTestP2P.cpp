/*
 * Produces the graph step with id 239 and keeps its stream layout the same in both directions.
 */
#include "testerdata/PnqTestSequenceElementESAGraphPowerTestP2P.h"

namespace Zv {

PnqTestSequenceElementESAGraphPowerTestP2P::PnqTestSequenceElementESAGraphPowerTestP2P(const PnqTestSequenceElementESAGraphPowerTestP2P* copy)
    : PnqTestSequenceElement(177, 239)
{
    if (copy) {
        *this = *copy;
        // The whole source was assigned above, including slots beyond its counts, so the clearing
        // has to follow.
        clearSlotsPastCounts();
    }
}

void PnqTestSequenceElementESAGraphPowerTestP2P::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    writeFields(stream);
}

void PnqTestSequenceElementESAGraphPowerTestP2P::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    readFields(stream);
}

} // namespace Zv
