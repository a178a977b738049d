#pragma once

#include "defib/DX7ResultSetKey.h"

#include <QPair>
#include <QSet>
#include <QString>

#include <map>

namespace DX7 {

// The counts of a download: the results it filed that passed and that did not, each result set a
// result was filed under, by key, with whether every result filed under it passed, and the
// results the database held already, for which nothing was filed. An asset, named by its text
// and serial number as the database files it, counts once, by its newest result set a result was
// filed under; sets without an asset text are never counted as an asset. The key's texts are the
// ones the result was filed under. A result that could not be filed is not counted here.
class DownloadTally
{
public:
    // Counts a result filed under the key. A new key takes the flag; a known key that had passed
    // takes the new flag; a failed one stays failed.
    void add(const ResultSetKey& key, bool passed);
    // Counts a result that its set under the key held already.
    void addHeld(const ResultSetKey& key);

    // The assets a result was filed for, by their newest such result set.
    int passCount() const;
    int failCount() const;
    // The assets all of whose results the database held already.
    int heldAssetCount() const;
    // The results.
    int passedResults() const { return m_passedResults; }
    int failedResults() const { return m_failedResults; }
    int heldResults() const { return m_heldResults; }
    int size() const { return int(m_sets.size()); }

private:
    int countNewest(bool passed) const;

    std::map<ResultSetKey, bool, ResultSetKeyLess> m_sets;
    // The assets by text and serial number.
    QSet<QPair<QString, QString>> m_heldAssets;
    int m_passedResults = 0;
    int m_failedResults = 0;
    int m_heldResults = 0;
};

} // namespace DX7
