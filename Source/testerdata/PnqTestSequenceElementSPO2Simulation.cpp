/*
 * Stores a simulation step of fixed size, with defaults that do not depend on the id. The fields
 * take 14 bytes, and the length of 16 is that plus 2.
 */
#include "testerdata/PnqTestSequenceElementSPO2Simulation.h"

#include "testerdata/ElementFieldIo.h"

namespace Zv {

PnqTestSequenceElementSPO2Simulation::PnqTestSequenceElementSPO2Simulation(quint8 id, const PnqTestSequenceElementSPO2Simulation* copy)
    : PnqTestSequenceElement(16, id)
{
    if (copy) {
        *this = *copy;
        // Replaces the id that the assignment copied from the source.
        this->id = id;
    }
}

void PnqTestSequenceElementSPO2Simulation::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    stream << duration << heartRate;
    // A perfusion of 5.0 travels as 50 in one byte; an SpO2 of 90.0 becomes 900, which needs the
    // 16-bit word below.
    writeTenthsByte(stream, perfusion);
    stream << skinColour << fixed1 << fixed2;
    writeTenthsWord(stream, spo2);
    stream << fixed3 << fixed4 << ledState;
}

void PnqTestSequenceElementSPO2Simulation::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    stream >> duration >> heartRate;
    perfusion = readTenthsByte(stream);
    stream >> skinColour >> fixed1 >> fixed2;
    spo2 = readTenthsWord(stream);
    stream >> fixed3 >> fixed4 >> ledState;
}

} // namespace Zv
