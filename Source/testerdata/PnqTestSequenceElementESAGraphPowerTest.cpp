/*
 * Makes graph steps with id 227 and streams them, base data first and curve fields second.
 */
#include "testerdata/PnqTestSequenceElementESAGraphPowerTest.h"

namespace Zv {

PnqTestSequenceElementESAGraphPowerTest::PnqTestSequenceElementESAGraphPowerTest(const PnqTestSequenceElementESAGraphPowerTest* copy)
    : PnqTestSequenceElement(177, 227)
{
    if (copy) {
        *this = *copy;
        // Run on copies only; a new step keeps the slots its defaults gave it.
        clearSlotsPastCounts();
    }
}

void PnqTestSequenceElementESAGraphPowerTest::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    writeFields(stream);
}

void PnqTestSequenceElementESAGraphPowerTest::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    readFields(stream);
}

} // namespace Zv
