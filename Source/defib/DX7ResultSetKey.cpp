/*
 * Compares two keys field by field and lets the first difference decide.
 */
#include "defib/DX7ResultSetKey.h"

namespace DX7 {

bool ResultSetKeyLess::operator()(const ResultSetKey& left, const ResultSetKey& right) const
{
    const int byText = QString::compare(left.assetId, right.assetId, Qt::CaseSensitive);
    if (byText != 0)
        return byText < 0;
    const int bySerial = QString::compare(left.serialNumber, right.serialNumber, Qt::CaseSensitive);
    if (bySerial != 0)
        return bySerial < 0;
    const bool leftValid = left.dateTime.isValid();
    const bool rightValid = right.dateTime.isValid();
    if (leftValid != rightValid)
        return leftValid;
    // Two invalid date-times tie: neither key comes first, so a container sorted by this order
    // takes them as the same key.
    if (!leftValid)
        return false;
    return left.dateTime.toMSecsSinceEpoch() > right.dateTime.toMSecsSinceEpoch();
}

} // namespace DX7
