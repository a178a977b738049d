/*
 * Turns an equipment class number into translatable display text; a number outside 0 to 2 gives a
 * question mark, not an error.
 */
#include "testerdata/EquipmentClassString.h"

namespace Zv {

QString EquipmentClassString::toString(int equipmentClass)
{
    switch (equipmentClass) {
    case 0:
        return tr(" - ", "No equipment class");
    case 1:
        return tr("Class I", "Type Class 1 equipment class");
    case 2:
        return tr("Class II", "Type Class 2 equipment class");
    default:
        return tr("?", "Unknown equipment class");
    }
}

} // namespace Zv
