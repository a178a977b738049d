#pragma once

#include "testerdata/PnqInfoRecord.h"

// Stores one tester data record in the database and tells its caller what it found: the record
// type, the asset's status for the download report, the instrument type and the asset's row id.
//
// Between the records of a download it keeps two process-wide values: the last header record
// (asset records take the tester's details for their result set from it) and the number of
// records that header announced. A download resets both when it starts.
class ImportPnq
{
public:
    // The instrument type the caller remembered from the last header record, 0 when none.
    explicit ImportPnq(int instrumentType);

    int recordType() const;
    int assetStatus() const;
    int instrumentType() const;
    int assetId() const;

    // Records announced by the last header record; -1 when no count is known.
    static int expectedRecordCount();
    // Forgets the announced count and the last header record: a download starts afresh.
    static void resetExpectedRecordCount();
    // The last header record of this download; empty after a reset.
    static Zv::PnqInfoRecord currentHeader();

protected:
    static void setCurrentHeader(const Zv::PnqInfoRecord& header);

    int m_recordType;
    int m_assetStatus;
    int m_instrumentType;
    int m_assetId;
};
