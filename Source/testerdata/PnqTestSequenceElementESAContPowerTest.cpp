/*
 * Builds and streams one step with id 226, either with default settings or as a full copy of
 * another step.
 */
#include "testerdata/PnqTestSequenceElementESAContPowerTest.h"

namespace Zv {

PnqTestSequenceElementESAContPowerTest::PnqTestSequenceElementESAContPowerTest(const PnqTestSequenceElementESAContPowerTest* copy)
    : PnqTestSequenceElement(17, 226)
{
    if (copy) {
        *this = *copy;
    }
}

void PnqTestSequenceElementESAContPowerTest::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    // Must mirror readFields in read, after the base part in both.
    writeFields(stream);
}

void PnqTestSequenceElementESAContPowerTest::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    readFields(stream);
}

} // namespace Zv
