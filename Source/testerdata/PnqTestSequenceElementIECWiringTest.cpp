/*
 * Creates the step with id 145, or copies one, and streams its single test count after the base
 * data.
 */
#include "testerdata/PnqTestSequenceElementIECWiringTest.h"

namespace Zv {

PnqTestSequenceElementIECWiringTest::PnqTestSequenceElementIECWiringTest(const PnqTestSequenceElementIECWiringTest* copy)
    : PnqTestSequenceElement(3, 145)
{
    if (copy) {
        *this = *copy;
    }
}

void PnqTestSequenceElementIECWiringTest::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    // One byte, which with 2 more makes the 3 given to the base.
    stream << numberOfTests;
}

void PnqTestSequenceElementIECWiringTest::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    stream >> numberOfTests;
}

} // namespace Zv
