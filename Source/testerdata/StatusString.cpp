/*
 * Maps a result status number to display text with one switch that knows -1, 0 to 5 and 255. Any
 * other number gives a plain "?" that does not pass through translation, unlike the texts of the
 * listed statuses.
 */
#include "testerdata/StatusString.h"

namespace Zv {

QString StatusString::toString(int status)
{
    switch (status) {
    case -1:
        return tr("", "There is no status for the result");
    case 0:
        return tr("Deleted", "The result has been deleted");
    case 1:
        return tr("Pass", "The result is a pass");
    case 2:
        return tr("Fail", "The result is a fail");
    case 3:
        return tr("Skipped", "The test was omitted");
    case 4:
        return tr("Info", "The result is just info. Pass/fail makes no sense for this test");
    case 5:
        return tr("Alert", "The result is a pass although it warants a warning");
    case 255:
        return tr("Uploaded", "There are no results because the asset has been uploaded without results");
    default:
        return QStringLiteral("?");
    }
}

} // namespace Zv
