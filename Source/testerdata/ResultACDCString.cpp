/*
 * Turns an AC/DC mode number into translated text through one switch; a number outside 0 to 2
 * gives "?" instead of failing.
 */
#include "testerdata/ResultACDCString.h"

namespace Zv {

QString ResultACDCString::toString(int mode)
{
    switch (mode) {
    case 0:
        return tr("AC/DC combined", "Both AC and DC tests performed or the tests AC/DC has no meaning in this context");
    case 1:
        return tr("AC", "AC tests performed");
    case 2:
        return tr("DC", "DC tests performed");
    default:
        return tr("?", "Unknown AC/DC test");
    }
}

} // namespace Zv
