/*
 * Turns the chosen ids into tester records in one pass, assets before sequences, through one
 * lambda that both loops share. An item that is read adds either a record or a gone id; a failed
 * statement ends the pass at once. After Failed or Stopped the lists keep what was gathered so
 * far, so the result has to be checked before they are used.
 */
#include "transfer/UploadRecords.h"

#include "transfer/ExportPnq.h"

#include "database/Database.h"

UploadRecords::Read UploadRecords::read(Database& database, const QList<int>& assetIds, const QList<int>& sequenceIds,
                                        int instrumentType, const std::function<bool(float)>& step)
{
    m_records.clear();
    m_goneAssetIds.clear();
    m_goneSequenceIds.clear();
    const int total = assetIds.size() + sequenceIds.size();
    int done = 0;
    const auto take = [&](bool asset, int id) {
        QByteArray record;
        const Database::EditOutcome read = asset ? ExportPnq::exportAsset(database, &record, id, instrumentType)
                                                 : ExportPnq::exportGlobalTestSequence(database, &record, id);
        if (read == Database::EditOutcome::Failed)
            return Read::Failed;
        if (read == Database::EditOutcome::Stored)
            m_records << record;
        else
            (asset ? m_goneAssetIds : m_goneSequenceIds) << id;
        ++done;
        // Runs only for an item, so total is at least 1 here. With 3 assets and 1 sequence, step
        // gets 0.25, 0.5, 0.75 and 1.
        return step && !step(float(done) / float(total)) ? Read::Stopped : Read::Whole;
    };
    for (int id : assetIds) {
        const Read read = take(true, id);
        if (read != Read::Whole)
            return read;
    }
    for (int id : sequenceIds) {
        const Read read = take(false, id);
        if (read != Read::Whole)
            return read;
    }
    return Read::Whole;
}

const QList<QByteArray>& UploadRecords::records() const
{
    return m_records;
}

const QList<int>& UploadRecords::goneAssetIds() const
{
    return m_goneAssetIds;
}

const QList<int>& UploadRecords::goneSequenceIds() const
{
    return m_goneSequenceIds;
}
