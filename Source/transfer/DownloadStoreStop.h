#pragma once

#include "database/StoreRefusal.h"

struct DownloadSummary;

// The one place where a download that the database stopped, by refusing every record from one on,
// is noted and told: the refusal its gathering took is the one its summary notes (the cause the
// download report's first line gives) and the one DownloadStopReport tells, once. A download does
// its own steps around it (counting the refused record, its ending, stopping its line, its
// signals); it never notes or tells the refusal itself.
namespace DownloadStoreStop {

// Stops `refusals` and takes what it gathered; notes it on `summary`, when there is one, with
// `kind`, the refusal as the record's filing met it; then tells it with the records stored before
// the stop, as the summary counts them (none without a summary).
void tell(StoreRefusal::Gathering& refusals, StoreRefusal::Kind kind, DownloadSummary* summary);

// The same for a download whose summary is given its counts only at the end: `storedRecords` are
// the records stored before the stop.
void tell(StoreRefusal::Gathering& refusals, StoreRefusal::Kind kind, DownloadSummary* summary, int storedRecords);

} // namespace DownloadStoreStop
