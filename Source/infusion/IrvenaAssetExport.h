#pragma once

#include "infusion/IrvenaAssetRecord.h"

#include <QList>
#include <QVector>

class QSqlRecord;

// Turns an asset's stored infusion results back into an asset record of a data file, so that
// the data-file import makes the same asset, in the same place, with the same results again.
//
// One record per asset: its newest result set holding infusion tests, with the set's date,
// verdict, tester, comments and sequence, the asset's own name, description, serial number,
// make, model and place as they stand, and the set's infusion tests in the order stored. A
// measured test's settings, samples and boluses come from its stored Data; the values the
// import copies from the final measurement record into every sample come from the last sample.
namespace IrvenaAssetExport {

// The test element ids an asset record carries results of: 253, 235, 236, 237.
QList<int> testIds();

// The overall result of a record for a stored status: 1 pass, 0 fail, 2 (no verdict) otherwise.
quint8 overallResultOf(int status);

// The record of the rows Database::newestResultSetTests gives for an asset (one result set).
IrvenaAssetRecord assetRecord(const QVector<QSqlRecord>& rows);

// The file result of a measured test (235, 236 or 237) from its stored Data. The flow rate set
// is carried as the expected value, which is what the import reads it from. False when the id
// is not of a measured test or the stored data ended early; what was read is kept.
bool measuredResult(int testId, const QByteArray& data, IrvenaFileResult& result);

} // namespace IrvenaAssetExport
