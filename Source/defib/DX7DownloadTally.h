#pragma once

#include "defib/DX7ResultSetKey.h"

#include <QPair>
#include <QSet>
#include <QString>

#include <map>

namespace DX7 {

// The counts of a download, by what was stored: the results it filed by the status each was
// stored with (1 passed, 2 failed, anything else without a verdict), each result set a result was
// filed under, by key, with the verdict the set held once the result was filed, and the results
// the database held already, for which nothing was filed. An asset, named by its text and serial
// number as the database files it, counts once, by its newest result set a result was filed
// under; sets without an asset text are never counted as an asset. The key's texts are the ones
// the result was filed under. A result that could not be filed is not counted here.
class DownloadTally
{
public:
    // The stored statuses of a result and of a result set; every other value is no verdict.
    enum Verdict { Passed = 1, Failed = 2 };

    // Counts a result filed under the key with its stored status; the key's set takes the
    // verdict it holds after the filing.
    void add(const ResultSetKey& key, int resultStatus, int setStatus);
    // Counts a result that its set under the key held already.
    void addHeld(const ResultSetKey& key);

    // The assets a result was filed for, by the verdict of their newest such result set.
    int passCount() const;
    int failCount() const;
    int noVerdictCount() const;
    // The assets all of whose results the database held already.
    int heldAssetCount() const;
    // The results.
    int passedResults() const { return m_passedResults; }
    int failedResults() const { return m_failedResults; }
    int noVerdictResults() const { return m_noVerdictResults; }
    int heldResults() const { return m_heldResults; }
    int size() const { return int(m_sets.size()); }

private:
    // Passed, Failed, or 0 for a status without a verdict.
    static int verdictOf(int status);
    int countNewest(int verdict) const;

    std::map<ResultSetKey, int, ResultSetKeyLess> m_sets;
    // The assets by text and serial number.
    QSet<QPair<QString, QString>> m_heldAssets;
    int m_passedResults = 0;
    int m_failedResults = 0;
    int m_noVerdictResults = 0;
    int m_heldResults = 0;
};

} // namespace DX7
