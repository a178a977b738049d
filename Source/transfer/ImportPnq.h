#pragma once

#include "testerdata/PnqInfoRecord.h"
#include "database/AssetPlace.h"
#include "database/StoreRefusal.h"
#include "transfer/DownloadSummary.h"

#include <QCoreApplication>
#include <QString>
#include <QVector>

#include <optional>

class Database;
class QByteArray;
class QDataStream;

namespace Zv {
struct PnqAppliedPartEntry;
struct PnqSequenceRecord;
struct PnqTestRecord;
} // namespace Zv

// Stores one tester data record in the database and tells its caller what it found: the record
// type, the asset's status for the download report, the instrument type and the asset's row id.
// Each asset record is one transaction.
//
// Between the records of a download it keeps two process-wide values: the last header record
// (asset records take the tester's details for their result set from it) and the number of
// records that header announced. A download resets both when it starts.
class ImportPnq
{
    Q_DECLARE_TR_FUNCTIONS(ImportPnq)
public:
    // The instrument type the caller remembered from the last header record, 0 when none. The
    // records are stored through the given database; a worker thread gives the database object
    // of its own connection.
    ImportPnq(int instrumentType, Database& database);

    // Refuse a record whose own checksum does not match its bytes as a damaged one, instead of
    // storing it with a log line. A data file has no other check; a packet of the serial link is
    // guarded by the packet's checksum already.
    void setChecksumRequired(bool required);

    // What parse() gives.
    enum Outcome {
        // The record was stored, or held already as it came, or passed over (a record of an
        // unknown type, the end record: nothing of them is stored).
        Filed = 0,
        // The record was refused for what it holds: a damaged record (see refusalReason()), a
        // record other than a header while no header was read (instrument type 0: it would be
        // filed under no instrument, or under the tester of an earlier download) or a header
        // naming an instrument that is not supported (reported with code 12). Nothing of it is
        // stored; the caller reports its own failure and stops.
        Refused = 1,
        // The database did not keep the record: a statement or the commit failed, each reporting
        // itself, and it was rolled back. When the database refuses every record after it as
        // well (storeRefusal()) the caller stops there; otherwise the record is counted as not
        // stored and the next one may well be.
        NotStored = 2,
    };

    // Reads one record from the start of the bytes (little-endian) and stores it; an Outcome.
    int parse(const QByteArray& record);
    // Reads one record from the stream's position and stores it; an Outcome.
    int parse(QDataStream& stream);

    int recordType() const;
    // -1 no results, DownloadSummary::NotStored (the record was rolled back: a statement failed
    // or the database refused the commit), DownloadSummary::NoNewResults (the result set was
    // stored before), 5 the set became Alert, else the record's overall result byte (0 to 255).
    int assetStatus() const;
    int instrumentType() const;
    // The asset's row id; -1 when the record was rolled back.
    int assetId() const;
    // Whether an asset record's filing reads where its asset stands, inside its transaction, for
    // a tree of another thread to show without reading the database again (off by default).
    void setReadsPlace(bool reads);
    // Where the last asset record's asset stands, when it was stored and read so.
    std::optional<AssetPlace> assetPlace() const;
    // How the global test sequence of the record was filed: stored (new or changed), held
    // already as it came (a sequence of the instrument's type, or of a type it shares its
    // sequences with, of its equipment class and data: nothing of it was stored), or not stored
    // (rolled back: a statement failed or the database refused the commit).
    DownloadSummary::SequenceFiling sequenceFiling() const;
    // Why the last record was refused as damaged; empty otherwise.
    QString refusalReason() const;
    // Whether the last record was refused as damaged (rather than as a header naming an
    // instrument that is not supported).
    bool refusedAsDamaged() const;
    // How a download that stops at the refused record ends (DownloadSummary::Ending): a record
    // that came before the instrument's header (HeaderMissing; the caller was made with
    // instrument type 0, no header read in this download), a damaged one (Damaged), a header
    // naming an instrument that is not supported (Refused).
    int refusalEnding() const;

    // Why the database refused the last record when it refuses every record after it as well
    // (the disk is full, the file cannot be written, another program holds it): the caller stops
    // there, the refusal having been reported once. None when the record was stored, or was
    // refused for what it held alone.
    StoreRefusal::Kind storeRefusal() const;

    // Records announced by the last header record; -1 when no count is known.
    static int expectedRecordCount();
    // Forgets the announced count and the last header record: a download starts afresh.
    static void resetExpectedRecordCount();
    // The last header record of this download; empty after a reset.
    static Zv::PnqInfoRecord currentHeader();

    // The applied-parts blob of a result set: a big-endian 32-bit count of 10, then the ten
    // entries (connections byte, class byte, NUL-ended name).
    static QByteArray appliedPartsBlob(const QVector<Zv::PnqAppliedPartEntry>& entries);
    // Instrument types whose header records are accepted.
    static bool isSupportedInstrument(int instrumentType);

protected:
    static void setCurrentHeader(const Zv::PnqInfoRecord& header);

private:
    int parseRecord(QDataStream& stream);
    // An Outcome: a header naming an instrument that is not supported is refused.
    int importHeader(const Zv::PnqInfoRecord& header);
    void importAsset(const Zv::PnqTestRecord& record);
    void importResults(const Zv::PnqTestRecord& record, const Zv::PnqInfoRecord& header);
    // Stores the sequence, or finds it held already as it came; whether its statements ran.
    bool importGlobalTestSequence(const Zv::PnqSequenceRecord& record);

    Database* m_database;
    int m_recordType;
    int m_assetStatus;
    int m_instrumentType;
    int m_assetId;
    QString m_refusalReason;
    bool m_headerMissing;
    bool m_checksumRequired;
    DownloadSummary::SequenceFiling m_sequenceFiling;
    StoreRefusal::Kind m_storeRefusal;
    bool m_readsPlace = false;
    std::optional<AssetPlace> m_assetPlace;
};
