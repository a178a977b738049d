/*
 * Builds and streams an ECG start-simulation step; the mixed field widths give 2 + 1 + 2 + 1 + 2 =
 * 8 bytes.
 */
#include "testerdata/PnqTestSequenceElementECGStartSimulation.h"

namespace Zv {

PnqTestSequenceElementECGStartSimulation::PnqTestSequenceElementECGStartSimulation(const PnqTestSequenceElementECGStartSimulation* copy)
    : PnqTestSequenceElement(8, 182)
{
    if (copy)
        *this = *copy;
}

void PnqTestSequenceElementECGStartSimulation::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    // The 16-bit settings use the stream's byte order, which the caller must have set to
    // little-endian, as QDataStream defaults to big-endian.
    stream << settingA << settingB << settingC << settingD;
}

void PnqTestSequenceElementECGStartSimulation::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    stream >> settingA >> settingB >> settingC >> settingD;
}

} // namespace Zv
