/*
 * Builds insulation steps for the id asked for. Without a source, the constructor picks the limit.
 * Reading a record later replaces it with the stored one.
 */
#include "testerdata/PnqTestSequenceElementInsulationTest.h"

#include "testerdata/Enumerations.h"

namespace Zv {

PnqTestSequenceElementInsulationTest::PnqTestSequenceElementInsulationTest(quint8 id, int equipmentClass,
                                                                           const PnqTestSequenceElementInsulationTest* copy)
    : PnqTestSequenceElement(6, id)
{
    if (copy) {
        // The whole element; the id is the one asked for.
        *this = *copy;
        // The assignment brought the source's id along, so the requested one is put back.
        this->id = id;
        return;
    }
    duration = 2;
    numberOfTests = 1;
    switch (id) {
    case 32:
    case 33:
    case 34:
    case 35:
    case 208:
    case 209:
    case 210:
    case 211:
        // Id 32 gives 2.0 for class II and 1.0 otherwise, while id 46 gives 70.0 for either.
        limit = equipmentClass == EquipmentClassII ? 2.0 : 1.0;
        break;
    case 46:
    case 47:
    case 212:
    case 213:
        limit = 70.0;
        break;
    default:
        limit = 1.0;
        break;
    }
}

void PnqTestSequenceElementInsulationTest::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    writeFields(stream);
}

void PnqTestSequenceElementInsulationTest::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    readFields(stream);
}

} // namespace Zv
