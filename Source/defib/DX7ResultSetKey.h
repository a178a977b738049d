#pragma once

#include <QDateTime>
#include <QString>

namespace DX7 {

// The result set a downloaded result was filed in, named as the database files it: by the
// result's asset text and asset serial number (the asset's key, AssetKey) and test date-time. An
// empty key (empty texts, null date-time) stands for a result that was not read.
struct ResultSetKey
{
    QString assetId;
    QDateTime dateTime;
    QString serialNumber = QString();

    bool isEmpty() const { return assetId.isEmpty() && serialNumber.isEmpty() && dateTime.isNull(); }
    // Whether the two keys name one asset.
    bool sameAsset(const ResultSetKey& other) const
    {
        return assetId == other.assetId && serialNumber == other.serialNumber;
    }
};

// Orders keys by asset text, then serial number (character codes, case-sensitive), then newest
// date-time first, so that each asset's result sets lie together with its newest one ahead. A
// date-time that is not valid counts as older than every valid one.
struct ResultSetKeyLess
{
    bool operator()(const ResultSetKey& left, const ResultSetKey& right) const;
};

} // namespace DX7
