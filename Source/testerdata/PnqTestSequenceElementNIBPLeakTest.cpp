/*
 * Stores a step of two 16-bit values, set point then duration, whose defaults depend on the id
 * unless another element is copied.
 */
#include "testerdata/PnqTestSequenceElementNIBPLeakTest.h"

namespace Zv {

PnqTestSequenceElementNIBPLeakTest::PnqTestSequenceElementNIBPLeakTest(quint8 id, const PnqTestSequenceElementNIBPLeakTest* copy)
    : PnqTestSequenceElement(6, id)
{
    if (copy) {
        // The whole element; the id is the one asked for.
        *this = *copy;
        // Must follow the assignment, which brought the source's id along: copying a 190 step as
        // 192 keeps 200 and 20, not 120 and 20.
        this->id = id;
        return;
    }
    switch (id) {
    case 176:
        setPoint = 200;
        duration = 30;
        break;
    case 190:
        setPoint = 200;
        duration = 20;
        break;
    case 192:
        setPoint = 120;
        duration = 20;
        break;
    // Other ids keep zero in both fields.
    default:
        break;
    }
}

void PnqTestSequenceElementNIBPLeakTest::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    stream << setPoint << duration;
}

void PnqTestSequenceElementNIBPLeakTest::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    stream >> setPoint >> duration;
}

} // namespace Zv
