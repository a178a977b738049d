/*
 * Builds and streams a point-to-point continuous current step, leaving the body to the shared
 * fields.
 */
#include "testerdata/PnqTestSequenceElementESAContCurrentTestP2P.h"

namespace Zv {

PnqTestSequenceElementESAContCurrentTestP2P::PnqTestSequenceElementESAContCurrentTestP2P(const PnqTestSequenceElementESAContCurrentTestP2P* copy)
    : PnqTestSequenceElement(17, 241)
{
    // Copying takes over length and id along with the fields, replacing the 17 and 241 set above
    // with the source's values.
    if (copy) {
        *this = *copy;
    }
}

void PnqTestSequenceElementESAContCurrentTestP2P::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    writeFields(stream);
}

void PnqTestSequenceElementESAContCurrentTestP2P::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    readFields(stream);
}

} // namespace Zv
