/*
 * Creates the step with id 228 and moves it to and from a stream, base data before external-load
 * fields.
 */
#include "testerdata/PnqTestSequenceElementESAExtPowerTest.h"

namespace Zv {

PnqTestSequenceElementESAExtPowerTest::PnqTestSequenceElementESAExtPowerTest(const PnqTestSequenceElementESAExtPowerTest* copy)
    : PnqTestSequenceElement(17, 228)
{
    if (copy) {
        *this = *copy;
    }
}

void PnqTestSequenceElementESAExtPowerTest::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    writeFields(stream);
}

void PnqTestSequenceElementESAExtPowerTest::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    // Reads in the order write used; swapping either side shifts the fields.
    readFields(stream);
}

} // namespace Zv
