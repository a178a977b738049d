/*
 * Streams two limits and a leading byte behind the base data of the step with id 224.
 */
#include "testerdata/PnqTestSequenceElementESARemTest.h"

namespace Zv {

PnqTestSequenceElementESARemTest::PnqTestSequenceElementESARemTest(const PnqTestSequenceElementESARemTest* copy)
    : PnqTestSequenceElement(7, 224)
{
    if (copy)
        *this = *copy;
}

void PnqTestSequenceElementESARemTest::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    // One byte and two 16-bit limits take 5 bytes, against 7 passed to the base.
    stream << fixed << upLimit << downLimit;
}

void PnqTestSequenceElementESARemTest::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    stream >> fixed >> upLimit >> downLimit;
}

} // namespace Zv
