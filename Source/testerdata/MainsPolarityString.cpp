/*
 * Gives translatable text for a mains polarity; any value other than 1 reads as normal.
 */
#include "testerdata/MainsPolarityString.h"

namespace Zv {

QString MainsPolarityString::toString(int polarity)
{
    if (polarity == 1)
        return tr("Reversed", "Reversed mains polarity");
    return tr("Normal", "Normal mains polarity");
}

} // namespace Zv
