#pragma once

#include "database/StoreRefusal.h"

#include <QList>

// What a download reports when it has ended: the assets counted by the status their records
// brought, the global test sequences received, the ids offered to the remote export and the
// instrument type of the data. The download command keeps it on its stack, the download fills
// it through the pointer it is given, and the download report reads it.
struct DownloadSummary
{
    // How the download ended. Anything but Finished is shown at the top of the report.
    enum Ending {
        Finished = 0,
        AbortedByUser = 1,
        // A header naming an instrument that is not supported.
        Refused = 2,
        // A record that could not be read: cut short, malformed, its checksum off.
        Damaged = 3,
        // The serial line failed or hung up.
        LineLost = 4,
        // The port or the file could not be opened, or the file is not of the instrument's kind;
        // nothing was received.
        NotStarted = 5,
        // A step failed and its message was shown.
        Failed = 6,
        // A record could not be stored; it was rolled back and the download stopped there.
        StoreFailed = 7,
        // A record came before the instrument's header (the header was not heard): it was not
        // stored, and the download stopped there.
        HeaderMissing = 8,
    };

    // The program's own marks of an asset record (countAsset), apart from every overall result
    // an instrument sends (a byte, 0 to 255, whatever its value): a record whose results the
    // database held already (nothing new was stored), and one whose filing was rolled back.
    enum AssetMark { NoNewResults = 256, NotStored = 257 };

    // How a downloaded global test sequence was filed (countSequence).
    enum SequenceFiling { SequenceStored, SequenceHeld, SequenceNotStored };

    // The global test sequences stored (new or changed), those held already as they came
    // (nothing of them was stored), and those that could not be stored (rolled back, nothing of
    // them was kept).
    int globalSequenceCount = 0;
    int heldSequenceCount = 0;
    int notStoredSequenceCount = 0;
    int passCount = 0;
    int failCount = 0;
    int alertCount = 0;
    int noNewResultsCount = 0;
    int noResultsCount = 0;
    int infoCount = 0;
    QList<int> assetIds;
    // A download that counts results rather than assets sets countsResults: passCount,
    // failCount and noVerdictCount then count the results it stored that passed, failed and
    // were stored without a verdict, and passAssetCount, failAssetCount and noVerdictAssetCount
    // the assets, each by the verdict its newest result set that a result was stored under
    // holds; noNewResultsCount counts the results the database held already (nothing was stored
    // for them) and noNewAssetCount the assets none of whose results was new.
    bool countsResults = false;
    int noVerdictCount = 0;
    int passAssetCount = 0;
    int failAssetCount = 0;
    int noVerdictAssetCount = 0;
    int noNewAssetCount = 0;
    // The asset records (of a download that counts results, the results) downloaded that could
    // not be stored: rolled back, nothing of them was kept, and they are neither passed nor
    // failed nor without results.
    int notStoredCount = 0;
    int instrumentType = 0;
    int ending = Finished;
    // Why a download that ended as StoreFailed stopped, when the database refused every record
    // from there on (a full disk, a file that cannot be written); None otherwise.
    StoreRefusal::Kind storeRefusal = StoreRefusal::None;
    // The refusal was another program holding the database, and the user stopped waiting for it.
    bool waitStoppedByUser = false;

    // The download stopped at a record the database refused with every later one: why, as the
    // record's filing met it, and whether the user stopped the wait for another program, as the
    // refusal the download gathered holds it (the wait of the statement refused, which the
    // download's stop report tells too).
    void noteStoreRefusal(StoreRefusal::Kind kind, const StoreRefusal::Gathered& gathered)
    {
        storeRefusal = kind;
        waitStoppedByUser =
            kind == StoreRefusal::Busy && gathered.kind == StoreRefusal::Busy && gathered.wait.stoppedByUser;
    }

    // Asset records and global test sequences stored, whatever their status (the sequences held
    // already or not stored were not); of a download that counts results, the results stored (those held
    // already were not).
    int storedRecordCount() const
    {
        return passCount + failCount + noVerdictCount + alertCount + (countsResults ? 0 : noNewResultsCount) +
               noResultsCount + infoCount + globalSequenceCount;
    }

    // Counts one downloaded global test sequence by how it was filed.
    void countSequence(SequenceFiling filing)
    {
        switch (filing) {
        case SequenceStored:
            ++globalSequenceCount;
            break;
        case SequenceHeld:
            ++heldSequenceCount;
            break;
        case SequenceNotStored:
            ++notStoredSequenceCount;
            break;
        }
    }

    // Counts one downloaded asset by the status its import reported: the overall results Pass
    // (1), Fail (2), Info (4) and Alert (5) are tested assets and their ids are listed for the
    // remote export; the marks NoNewResults and NotStored are what they say; any other status
    // (no results, or an overall result that is none of those four) is "no test results".
    void countAsset(int assetStatus, int assetId)
    {
        switch (assetStatus) {
        case 1:
            ++passCount;
            break;
        case 2:
            ++failCount;
            break;
        case 4:
            ++infoCount;
            break;
        case 5:
            ++alertCount;
            break;
        case NoNewResults:
            ++noNewResultsCount;
            return;
        case NotStored:
            ++notStoredCount;
            return;
        default:
            ++noResultsCount;
            return;
        }
        assetIds << assetId;
    }
};
