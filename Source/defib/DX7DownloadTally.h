#pragma once

#include "defib/DX7ResultSetKey.h"

#include <map>

namespace DX7 {

// The pass and fail counts of a download: each result set filed, by key, with whether every
// result filed under it passed. An asset counts once, by its newest result set; results
// without an asset text (and those that were not read) are never counted.
class DownloadTally
{
public:
    // A new key takes the flag; a known key that had passed takes the new flag; a failed one
    // stays failed.
    void add(const ResultSetKey& key, bool passed);

    int passCount() const;
    int failCount() const;
    int size() const { return int(m_sets.size()); }

private:
    int countNewest(bool passed) const;

    std::map<ResultSetKey, bool, ResultSetKeyLess> m_sets;
};

} // namespace DX7
