/*
 * Builds and streams a defibrillator analyser step whose body is one test slot.
 */
#include "testerdata/PnqTestSequenceElementDextanEnergy.h"

namespace Zv {

PnqTestSequenceElementDextanEnergy::PnqTestSequenceElementDextanEnergy(const PnqTestSequenceElementDextanEnergy* copy)
    : PnqTestSequenceElement(42, 229)
{
    if (copy) {
        *this = *copy;
    }
}

void PnqTestSequenceElementDextanEnergy::write(QDataStream& stream, bool header)
{
    // A header read or a copy can have changed length, so it is set again before the base writes
    // it. The id is left alone: a step read as 230 is written as 230.
    length = 42;
    PnqTestSequenceElement::write(stream, header);
    writeDextanTestSlot(stream, slot);
}

void PnqTestSequenceElementDextanEnergy::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    readDextanTestSlot(stream, slot);
}

} // namespace Zv
