#pragma once

#include <QCoreApplication>
#include <QString>

#include "database/AssetPlace.h"
#include "database/Database.h"

#include <QVector>

#include <functional>

class QByteArray;
class QDataStream;
struct DownloadSummary;
struct IrvenaAssetRecord;
struct IrvenaFileResult;

// Reads the records of an infusion data file and stores them: each asset record under the asset
// already stored by its name and serial number (a new asset only when there is none) as one
// result set with its tests and the sequence they ran, unless the asset holds that set already
// (same test date and tester serial number, and results that mean the same, whichever program
// stored them: IrvenaHeldRecord); each global test sequence by name.
// A file version has a reader of its own; version 1 is the only one. Every record is stored in
// one transaction of the given database (the download worker's own connection): a record either
// stands whole or leaves nothing behind, and only committed records are counted.
class IrvenaCompatibility
{
    Q_DECLARE_TR_FUNCTIONS(IrvenaCompatibility)
public:
    enum Outcome {
        Completed, // the end of the data
        Stopped,   // the stop hook said so between two records
        Damaged,   // a record ended early, held an unknown kind, or the mode is unknown
        StoreFailed // a record could not be stored; failure() says which
    };

    // The download's view of the import: whether to stop before the next record, the bytes a
    // record took (after it was handled), and each asset committed. Any may be empty.
    struct Hooks
    {
        std::function<bool()> stopRequested;
        std::function<void(qint64 bytes)> recordRead;
        std::function<void(int assetId)> assetStored;
        // Where a new asset stands, read inside its record's transaction; called just before
        // assetStored. Null: not read.
        std::function<void(const AssetPlace& place)> placeStored;
    };

    IrvenaCompatibility(Database& database, DownloadSummary* summary, Hooks hooks = Hooks());

    typedef Outcome (IrvenaCompatibility::*Reader)(QDataStream& stream, int mode);
    // The reader of a file version, or null when the version has none.
    static Reader readerFor(int version);

    // Reads and stores every record of a version 1 file's stream (standing after the header).
    Outcome readVersion1(QDataStream& stream, int mode);

    // What the import of an asset record stored.
    enum Stored {
        NewAsset,     // the asset and its result set
        NewResultSet, // a result set of an asset already stored
        AlreadyHeld   // nothing: the asset holds that result set
    };
    // Stores one asset record in one transaction; the asset's id in assetId, what was stored in
    // stored. False, rolled back and with failure() set, when a statement failed.
    bool importAssetRecord(const IrvenaAssetRecord& record, int* assetId = nullptr, Stored* stored = nullptr);
    // Replaces the data of the infusion sequence of that name, or inserts one; in one
    // transaction. held tells whether the sequence held that data already (nothing was
    // stored). False, rolled back and with failure() set, when a statement failed.
    bool storeGlobalTestSequence(const QString& name, const QByteArray& data, bool* held = nullptr);

    // The status an asset record's overall result gives its result set and tests: 2 fail, 1 pass,
    // 4 info (also for a value the file does not define).
    static int statusOf(int overallResult);
    // Months until the retest of an imported asset: the override setting when it lies in 1 to
    // 24, otherwise 12.
    static int retestPeriod();

    // The Data of the Result row a measured result of an asset record becomes (with pressures to
    // be shown in the given unit); the result header is appended after its fields.
    static QByteArray storedResult(const IrvenaFileResult& result, int pressureUnit);
    // The element list of the sequence an asset record's results make, each test named by its
    // place in the record; empty when the record has no result of a known kind.
    static QByteArray importedSequence(const IrvenaAssetRecord& record, int pressureUnit);
    // The test rows an asset record's results become, in order, with the record's status.
    static QVector<Database::HeldTest> testRows(const IrvenaAssetRecord& record, int pressureUnit);

    // Why the last record could not be stored.
    QString failure() const;

private:
    Outcome readAssets(QDataStream& stream);
    Outcome readSequences(QDataStream& stream);
    bool stopRequested() const;
    bool storeAssetRecord(const IrvenaAssetRecord& record, int pressureUnit, int& assetId, Stored& stored);
    // The settings every record is stored by, read at the first record and kept for the rest:
    // reading settings opens their file.
    int recordPressureUnit();
    int recordRetestPeriod();

    Database& m_database;
    DownloadSummary* m_summary;
    Hooks m_hooks;
    QString m_failure;
    AssetPlace m_storedPlace;
    int m_pressureUnit = -1;
    int m_retestPeriod = -1;
};
