/*
 * Maps one condition bit to translated text; the value is compared whole, so 0 or a combination
 * such as 6 (2 + 4) gives " - ".
 */
#include "testerdata/SingleFaultConditionString.h"

namespace Zv {

QString SingleFaultConditionString::toString(int condition)
{
    switch (condition) {
    case 2:
        return tr("Neutral O/C", "Neutral open circuit single fault condition");
    case 4:
        return tr("Earth O/C", "Earth open circuit single fault condition");
    case 8:
        return tr("Source Reversed", "SIP/SOP reversed polarity single fault condition");
    default:
        return tr(" - ", "Single fault condition not applicable");
    }
}

} // namespace Zv
