/*
 * Chooses translatable text for patient connection types 1 to 3, in a short or a long form picked
 * by the caller.
 */
#include "testerdata/PatientConnectionTypeString.h"

namespace Zv {

QString PatientConnectionTypeString::toString(int type, bool shortForm)
{
    switch (type) {
    case 1:
        return shortForm ? tr("B", "A short string for type B type patient connections")
                         : tr("Type B", "A longer string for type B type patient connections");
    case 2:
        return shortForm ? tr("BF", "A short string for type BF type patient connections")
                         : tr("Type BF", "A longer string for type BF type patient connections");
    case 3:
        return shortForm ? tr("CF", "A short string for type CF type patient connections")
                         : tr("Type CF", "A longer string for type CF type patient connections");
    // Type 0 and other unknown values give the same untranslated mark, whichever form was asked
    // for.
    default:
        return QStringLiteral("?");
    }
}

} // namespace Zv
