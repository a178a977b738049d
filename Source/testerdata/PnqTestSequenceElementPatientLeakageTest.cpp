/*
 * Builds a patient leakage step from its id and equipment class, or from another element, and
 * moves it through a QDataStream. The id picks a table of twelve limits and the preselected
 * conditions; with a copy, the class is not looked at. Duration, limits and selected conditions
 * are stored, while the available conditions come from construction.
 */
#include "testerdata/PnqTestSequenceElementPatientLeakageTest.h"

#include "testerdata/ElementFieldIo.h"
#include "testerdata/Enumerations.h"

#include <algorithm>

namespace Zv {

PnqTestSequenceElementPatientLeakageTest::PnqTestSequenceElementPatientLeakageTest(
    quint8 id, int equipmentClass, const PnqTestSequenceElementPatientLeakageTest* copy)
    : PnqTestSequenceElement(28, id)
{
    if (copy) {
        // The whole element; the id is the one asked for.
        *this = *copy;
        this->id = id;
        return;
    }
    // The column order is that of the limits array, four per connection type: index 6 is BF,
    // single-fault AC, 500 here.
    static const double standard[LimitCount] = {100, 10, 500, 50, 100, 10, 500, 50, 10, 10, 50, 50};
    static const double nfpa[LimitCount] = {100, 100, 100, 50, 0, 10, 500, 50, 10, 10, 50, 50};
    static const double apToAp[LimitCount] = {50, 50, 50, 25, 9, 0, 0, 0, 0, 0, 0, 0};
    const bool classII = equipmentClass == EquipmentClassII;
    const double* defaults = nullptr;
    conditions.available = 7;
    switch (id) {
    case 80:
    case 85:
    case 112:
    case 115:
        defaults = standard;
        // Class II drops the condition with value 4: 7 becomes 3 here, and 6 becomes 2 in the
        // cases below.
        conditions.selected = classII ? 3 : 7;
        break;
    case 84:
        defaults = standard;
        conditions.selected = classII ? 2 : 6;
        break;
    case 81:
        defaults = nfpa;
        conditions.selected = classII ? 2 : 6;
        break;
    case 113:
        defaults = apToAp;
        conditions.selected = 0;
        break;
    default:
        break;
    }
    // An id without a case has no table, and its limits stay zero.
    if (defaults)
        std::copy(defaults, defaults + LimitCount, limits);
}

void PnqTestSequenceElementPatientLeakageTest::write(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::write(stream, header);
    stream << duration;
    for (double limit : limits)
        writePatvalField(stream, limit);
    stream << conditions.selected;
}

void PnqTestSequenceElementPatientLeakageTest::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    stream >> duration;
    for (double& limit : limits)
        limit = readPatvalField(stream);
    stream >> conditions.selected;
}

} // namespace Zv
