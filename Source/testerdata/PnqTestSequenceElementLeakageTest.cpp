/*
 * Builds leakage steps for the id asked for and streams them. Without a source, the id selects
 * preset conditions and limits, some of which also depend on the equipment class. Reading replaces
 * duration, limits and selected conditions with the stored values.
 */
#include "testerdata/PnqTestSequenceElementLeakageTest.h"

#include "testerdata/ElementFieldIo.h"
#include "testerdata/Enumerations.h"

namespace Zv {

PnqTestSequenceElementLeakageTest::PnqTestSequenceElementLeakageTest(quint8 id, int equipmentClass,
                                                                     const PnqTestSequenceElementLeakageTest* copy)
    : PnqTestSequenceElement(8, id)
{
    if (copy) {
        // The whole element; the id is the one asked for.
        *this = *copy;
        // Puts back the requested id, which the assignment replaced with the source's.
        this->id = id;
        return;
    }
    const bool classII = equipmentClass == EquipmentClassII;
    duration = 2;
    switch (id) {
    case 48:
    case 51:
        conditions = {3, 7};
        mainsLimit = 5000;
        sfcLimit = 10000;
        break;
    case 49:
        conditions = {0, 1};
        mainsLimit = 5000;
        sfcLimit = 10000;
        break;
    case 50:
        conditions = {2, 7};
        mainsLimit = 500;
        sfcLimit = 1000;
        break;
    case 64:
    case 67:
        // The cast is needed because braces reject narrowing a non-constant int. Id 64 in class II
        // gives 5 and 7, otherwise 7 and 7.
        conditions = {quint8(classII ? 5 : 7), 7};
        mainsLimit = 100;
        sfcLimit = 500;
        break;
    case 66:
        conditions = {1, 7};
        mainsLimit = 300;
        sfcLimit = 300;
        break;
    case 69:
    case 83:
        conditions = {1, 1};
        mainsLimit = sfcLimit = classII ? 100 : 500;
        break;
    case 70:
        conditions = {0, 0};
        mainsLimit = sfcLimit = classII ? 500 : 1000;
        break;
    default:
        // Other ids keep the member defaults, with both limits 0.
        break;
    }
}

void PnqTestSequenceElementLeakageTest::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    stream << duration;
    writePatvalField(stream, mainsLimit);
    writePatvalField(stream, sfcLimit);
    // Only this part of the conditions is stored.
    stream << conditions.selected;
}

void PnqTestSequenceElementLeakageTest::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    stream >> duration;
    mainsLimit = readPatvalField(stream);
    sfcLimit = readPatvalField(stream);
    stream >> conditions.selected;
}

} // namespace Zv
