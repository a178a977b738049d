#pragma once

#include "defib/DX7ResultSetKey.h"

#include <map>

namespace DX7 {

// The pass and fail counts of a download: the results filed that passed and that did not, and
// each result set filed, by key, with whether every result filed under it passed. An asset
// counts once, by its newest result set; sets without an asset text are never counted as an
// asset. The key's asset text is the one the result was filed under.
class DownloadTally
{
public:
    // Counts a result filed under the key. A new key takes the flag; a known key that had passed
    // takes the new flag; a failed one stays failed.
    void add(const ResultSetKey& key, bool passed);

    // The assets, by their newest result set.
    int passCount() const;
    int failCount() const;
    // The results.
    int passedResults() const { return m_passedResults; }
    int failedResults() const { return m_failedResults; }
    int size() const { return int(m_sets.size()); }

private:
    int countNewest(bool passed) const;

    std::map<ResultSetKey, bool, ResultSetKeyLess> m_sets;
    int m_passedResults = 0;
    int m_failedResults = 0;
};

} // namespace DX7
