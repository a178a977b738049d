#pragma once

#include "database/StoreRefusal.h"

// The one report of a download that the database stopped by refusing every record from one on.
// The records before it stay stored, so the report says so: another program holding the
// database, once records were stored, is told as the cause of the stop with their number, never
// as "nothing was stored"; before any record, and for a full disk or a file that cannot be
// written, the report is the one every refused change makes (the change, the record the download
// stopped at, was not stored).
namespace DownloadStopReport {

// Tells the refusal the download's StoreRefusal::Gathering took; nothing when it took none.
// `storedRecords` is the number of records stored before the stop.
void tell(const StoreRefusal::Gathered& refusal, int storedRecords);

} // namespace DownloadStopReport
