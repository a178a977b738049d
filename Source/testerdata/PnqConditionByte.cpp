/*
 * Prints the names of the conditions set in the valid-conditions mask; the condition byte itself
 * is not printed.
 */
#include "testerdata/PnqConditionByte.h"

namespace Zv {

void PnqConditionByte::dump(QDebug debug) const
{
    static const char* const names[] = {"'Mains Polarity Reversed' ", "'SFC Neutral OC' ", "'SFC Earth OC' ",
                                        "'SFC Source Reversed' "};
    // Undoes the spacing and quoting changes below on return, so the caller's stream keeps its own
    // format.
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "Zv::PnqConditionByte {\n\tValid Conditions: ";
    for (int bit = 0; bit < 4; ++bit) {
        if (validConditions & (1 << bit))
            debug << names[bit];
    }
    debug << "\n}\n";
}

} // namespace Zv
