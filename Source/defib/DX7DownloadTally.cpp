#include "defib/DX7DownloadTally.h"

namespace DX7 {

void DownloadTally::add(const ResultSetKey& key, bool passed)
{
    ++(passed ? m_passedResults : m_failedResults);
    const auto found = m_sets.find(key);
    if (found == m_sets.end())
        m_sets.emplace(key, passed);
    else if (found->second)
        found->second = passed;
}

void DownloadTally::addHeld(const ResultSetKey& key)
{
    ++m_heldResults;
    if (!key.assetId.isEmpty())
        m_heldAssets.insert(qMakePair(key.assetId, key.serialNumber));
}

int DownloadTally::countNewest(bool passed) const
{
    // The first entry of each asset is its newest set; an entry without an asset text is never
    // counted.
    int count = 0;
    const ResultSetKey* previous = nullptr;
    for (const auto& entry : m_sets) {
        const bool newest = !previous || !entry.first.sameAsset(*previous);
        if (entry.second == passed && newest && !entry.first.assetId.isEmpty())
            ++count;
        previous = &entry.first;
    }
    return count;
}

int DownloadTally::passCount() const
{
    return countNewest(true);
}

int DownloadTally::failCount() const
{
    return countNewest(false);
}

int DownloadTally::heldAssetCount() const
{
    QSet<QPair<QString, QString>> unchanged = m_heldAssets;
    for (const auto& entry : m_sets)
        unchanged.remove(qMakePair(entry.first.assetId, entry.first.serialNumber));
    return unchanged.size();
}

} // namespace DX7
