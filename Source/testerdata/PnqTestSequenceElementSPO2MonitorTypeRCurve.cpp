/*
 * Wraps an R-curve block as a test step, leaving the block's layout to the RCurveRecord functions.
 */
#include "testerdata/PnqTestSequenceElementSPO2MonitorTypeRCurve.h"

namespace Zv {

PnqTestSequenceElementSPO2MonitorTypeRCurve::PnqTestSequenceElementSPO2MonitorTypeRCurve(
    const PnqTestSequenceElementSPO2MonitorTypeRCurve* copy)
    : PnqTestSequenceElement(215, 194)
{
    if (copy)
        *this = *copy;
}

void PnqTestSequenceElementSPO2MonitorTypeRCurve::write(QDataStream& stream, bool header)
{
    // Set again at each write, so a value the member picked up earlier is not sent; it does not
    // follow the name's length.
    length = 215;
    PnqTestSequenceElement::write(stream, header);
    writeRCurveBlock(stream, rCurve);
}

void PnqTestSequenceElementSPO2MonitorTypeRCurve::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    readRCurveBlock(stream, rCurve);
}

} // namespace Zv
