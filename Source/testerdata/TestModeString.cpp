/*
 * Maps a test mode of 0, 1 or 2 to translated text; any other number gives an untranslated "?".
 */
#include "testerdata/TestModeString.h"

namespace Zv {

QString TestModeString::toString(int mode)
{
    switch (mode) {
    case 0:
        return tr("Manual", "A manual test");
    case 1:
        return tr("Semi-automatic", "A Semi-automatic test");
    case 2:
        return tr("Automatic", "A fully automatic test");
    default:
        return QStringLiteral("?");
    }
}

} // namespace Zv
