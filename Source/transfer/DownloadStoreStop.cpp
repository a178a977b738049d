/*
 * Closes the gathering of store refusals and gives the one result taken from it to both the
 * summary and the stop report, so the two agree.
 */
#include "transfer/DownloadStoreStop.h"

#include "database/DownloadStopReport.h"
#include "transfer/DownloadSummary.h"

namespace DownloadStoreStop {

void tell(StoreRefusal::Gathering& refusals, StoreRefusal::Kind kind, DownloadSummary* summary)
{
    // Noting the refusal changes none of the counts.
    tell(refusals, kind, summary, summary ? summary->storedRecordCount() : 0);
}

void tell(StoreRefusal::Gathering& refusals, StoreRefusal::Kind kind, DownloadSummary* summary, int storedRecords)
{
    refusals.stop();
    const StoreRefusal::Gathered gathered = refusals.take();
    // Noted before the telling, so the summary already holds the cause while the report runs.
    if (summary)
        summary->noteStoreRefusal(kind, gathered);
    DownloadStopReport::tell(gathered, storedRecords);
}

} // namespace DownloadStoreStop
