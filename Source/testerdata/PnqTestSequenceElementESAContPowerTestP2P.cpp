/*
 * Sets up the step with id 238 and streams the inherited step data first, then the shared
 * continuous fields.
 */
#include "testerdata/PnqTestSequenceElementESAContPowerTestP2P.h"

namespace Zv {

PnqTestSequenceElementESAContPowerTestP2P::PnqTestSequenceElementESAContPowerTestP2P(const PnqTestSequenceElementESAContPowerTestP2P* copy)
    : PnqTestSequenceElement(17, 238)
{
    // A null pointer is the default argument and leaves the field defaults in place.
    if (copy) {
        *this = *copy;
    }
}

void PnqTestSequenceElementESAContPowerTestP2P::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    writeFields(stream);
}

void PnqTestSequenceElementESAContPowerTestP2P::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    readFields(stream);
}

} // namespace Zv
