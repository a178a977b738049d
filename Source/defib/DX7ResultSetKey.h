#pragma once

#include <QDateTime>
#include <QString>

namespace DX7 {

// The result set a downloaded result was filed in, named by the result's asset text and test
// date-time. An empty key (empty text, null date-time) stands for a result that was not read.
struct ResultSetKey
{
    QString assetId;
    QDateTime dateTime;

    bool isEmpty() const { return assetId.isEmpty() && dateTime.isNull(); }
};

// Orders keys by asset text (character codes, case-sensitive), then newest date-time first, so
// that each asset's result sets lie together with its newest one ahead. A date-time that is not
// valid counts as older than every valid one.
struct ResultSetKeyLess
{
    bool operator()(const ResultSetKey& left, const ResultSetKey& right) const;
};

} // namespace DX7
