/*
 * Supplies the id 240 for an external-load step and chains the base stream calls with those of the
 * shared fields.
 */
#include "testerdata/PnqTestSequenceElementESAExtPowerTestP2P.h"

namespace Zv {

PnqTestSequenceElementESAExtPowerTestP2P::PnqTestSequenceElementESAExtPowerTestP2P(const PnqTestSequenceElementESAExtPowerTestP2P* copy)
    : PnqTestSequenceElement(17, 240)
{
    // Checked because the header lets callers pass no source.
    if (copy) {
        *this = *copy;
    }
}

void PnqTestSequenceElementESAExtPowerTestP2P::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    writeFields(stream);
}

void PnqTestSequenceElementESAExtPowerTestP2P::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    readFields(stream);
}

} // namespace Zv
