/*
 * Stores a simulation step as five fixed-size fields in one order for both directions; they take 6
 * bytes, and the length of 8 given to the base class is that plus 2.
 */
#include "testerdata/PnqTestSequenceElementNIBPSimulation.h"

namespace Zv {

PnqTestSequenceElementNIBPSimulation::PnqTestSequenceElementNIBPSimulation(const PnqTestSequenceElementNIBPSimulation* copy)
    : PnqTestSequenceElement(8, 179)
{
    if (copy)
        *this = *copy;
}

void PnqTestSequenceElementNIBPSimulation::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    stream << numberOfTests << heartRate << fixed1 << fixed2 << pulse;
}

void PnqTestSequenceElementNIBPSimulation::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    stream >> numberOfTests >> heartRate >> fixed1 >> fixed2 >> pulse;
}

} // namespace Zv
