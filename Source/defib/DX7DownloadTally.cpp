/*
 * Counts results as they are filed or found held, and derives the asset counts only when asked.
 * Filed sets go into a map whose order places the sets of an asset side by side, newest first,
 * which countNewest() depends on.
 */
#include "defib/DX7DownloadTally.h"

namespace DX7 {

int DownloadTally::verdictOf(int status)
{
    return status == Passed || status == Failed ? status : 0;
}

void DownloadTally::add(const ResultSetKey& key, int resultStatus, int setStatus)
{
    switch (verdictOf(resultStatus)) {
    case Passed:
        ++m_passedResults;
        break;
    case Failed:
        ++m_failedResults;
        break;
    default:
        ++m_noVerdictResults;
        break;
    }
    // Overwrites the verdict of a set seen before: two passed results in one passed set give
    // passedResults() 2 but passCount() 1.
    m_sets[key] = verdictOf(setStatus);
}

void DownloadTally::addHeld(const ResultSetKey& key)
{
    ++m_heldResults;
    if (!key.assetId.isEmpty())
        m_heldAssets.insert(qMakePair(key.assetId, key.serialNumber));
}

int DownloadTally::countNewest(int verdict) const
{
    // The first entry of each asset is its newest set; an entry without an asset text is never
    // counted.
    int count = 0;
    const ResultSetKey* previous = nullptr;
    for (const auto& entry : m_sets) {
        const bool newest = !previous || !entry.first.sameAsset(*previous);
        if (entry.second == verdict && newest && !entry.first.assetId.isEmpty())
            ++count;
        previous = &entry.first;
    }
    return count;
}

int DownloadTally::passCount() const
{
    return countNewest(Passed);
}

int DownloadTally::failCount() const
{
    return countNewest(Failed);
}

int DownloadTally::noVerdictCount() const
{
    return countNewest(0);
}

int DownloadTally::heldAssetCount() const
{
    // Works on a copy and strikes out assets with a filed set, so one filed result outweighs any
    // number of held ones.
    QSet<QPair<QString, QString>> unchanged = m_heldAssets;
    for (const auto& entry : m_sets)
        unchanged.remove(qMakePair(entry.first.assetId, entry.first.serialNumber));
    return unchanged.size();
}

} // namespace DX7
