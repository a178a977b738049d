#pragma once

#include <QList>

// What a download reports when it has ended: the assets counted by the status their records
// brought, the global test sequences received, the ids offered to the remote export and the
// instrument type of the data. The download command keeps it on its stack, the download fills
// it through the pointer it is given, and the download report reads it.
struct DownloadSummary
{
    int globalSequenceCount = 0;
    int passCount = 0;
    int failCount = 0;
    int alertCount = 0;
    int noNewResultsCount = 0;
    int noResultsCount = 0;
    int infoCount = 0;
    QList<int> assetIds;
    int instrumentType = 0;
};
