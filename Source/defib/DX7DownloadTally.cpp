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
        m_heldAssets.insert(key.assetId);
}

int DownloadTally::countNewest(bool passed) const
{
    // The first entry of each asset text is its newest set; an empty text equals the text
    // before the first entry and is therefore never counted.
    int count = 0;
    QString previous;
    for (const auto& entry : m_sets) {
        if (entry.second == passed && entry.first.assetId != previous)
            ++count;
        previous = entry.first.assetId;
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
    QSet<QString> unchanged = m_heldAssets;
    for (const auto& entry : m_sets)
        unchanged.remove(entry.first.assetId);
    return unchanged.size();
}

} // namespace DX7
