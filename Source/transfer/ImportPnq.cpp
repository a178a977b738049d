#include "transfer/ImportPnq.h"

#include "database/Database.h"
#include "database/ResultSetRow.h"
#include "database/DatabaseTransaction.h"
#include "database/PlaceRows.h"
#include "database/ResultSetComparison.h"

#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "testerdata/Enumerations.h"
#include "testerdata/PnqRecordReader.h"
#include "testerdata/PnqRecords.h"
#include "testerdata/PnqResultRow.h"
#include "transfer/DownloadSummary.h"

#include <QBuffer>
#include <QDataStream>
#include <QMutex>
#include <QMutexLocker>

#include <atomic>

namespace {
const int StatusNoResults = -1;
const int StatusAlert = 5;
const int StatusNoNewResults = DownloadSummary::NoNewResults;
const int StatusNotStored = DownloadSummary::NotStored;
// A result block this long is stored as the record's results, whatever it reads as.
const int MinResultDataLength = 4;

// Whether the record brought results. A shorter block can still hold a whole element: a visual
// test is three bytes (length, id, status). So a block below the length above counts when it
// reads as at least one result element.
bool hasResults(const QByteArray& resultData)
{
    if (resultData.size() >= MinResultDataLength)
        return true;
    QDataStream stream(resultData);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::LittleEndian);
    Zv::PnqResultElementList elements;
    Zv::readResultElements(stream, elements);
    const bool any = !elements.isEmpty();
    qDeleteAll(elements);
    return any;
}

// One download imports at a time, but its worker writes these while the dialog's thread may
// read the count; they are kept safe for that.
struct DownloadState
{
    QMutex lock;
    Zv::PnqInfoRecord header;
    std::atomic<int> expectedCount{-1};
};

DownloadState& downloadState()
{
    static DownloadState state;
    return state;
}
} // namespace

ImportPnq::ImportPnq(int instrumentType, Database& database)
    : m_database(&database)
    , m_recordType(0)
    , m_assetStatus(StatusNoResults)
    , m_instrumentType(instrumentType)
    , m_assetId(0)
    , m_headerMissing(false)
    , m_checksumRequired(false)
    , m_sequenceFiling(DownloadSummary::SequenceStored)
    , m_storeRefusal(StoreRefusal::None)
{
}

void ImportPnq::setChecksumRequired(bool required)
{
    m_checksumRequired = required;
}

int ImportPnq::parse(const QByteArray& record)
{
    QDataStream stream(record);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::LittleEndian);
    return parse(stream);
}

int ImportPnq::parse(QDataStream& stream)
{
    m_refusalReason.clear();
    m_headerMissing = false;
    m_storeRefusal = StoreRefusal::None;
    StoreRefusal::clear(m_database->connection());
    const int outcome = parseRecord(stream);
    // Whatever the record's statements met: a refusal of every later record stops the caller.
    const StoreRefusal::Kind met = StoreRefusal::last(m_database->connection());
    if (StoreRefusal::refusesEveryChange(met))
        m_storeRefusal = met;
    return outcome;
}

StoreRefusal::Kind ImportPnq::storeRefusal() const
{
    return m_storeRefusal;
}

int ImportPnq::parseRecord(QDataStream& stream)
{
    QIODevice* device = stream.device();
    if (!device) {
        //: Error report detail when tester data cannot be read: there was nothing to read a record from
        m_refusalReason = tr("There is no tester data to read.");
        return Refused;
    }
    // The reader checks the frame before any field is read; a record it refuses is not stored.
    Zv::PnqRecordReader reader(device);
    Zv::PnqRecord record;
    const Zv::PnqRecordReader::Outcome outcome = reader.readNext(record);
    m_recordType = record.header.type;
    switch (outcome) {
    case Zv::PnqRecordReader::RecordRead:
        break;
    case Zv::PnqRecordReader::ChecksumMismatch:
        if (m_checksumRequired) {
            //: Error report detail when a tester data file cannot be read: a record's checksum does not match its
            //: bytes; %1 is the record type, %2 the checksum in the record, %3 the checksum of its bytes
            m_refusalReason = tr("The checksum of a record of type %1 does not match its bytes: %2 is stored, %3 "
                                 "computed. The record is damaged and was not stored.")
                                  .arg(QStringLiteral("0x") + QString::number(record.header.type, 16).rightJustified(2, QLatin1Char('0')).toUpper())
                                  .arg(record.header.checksum)
                                  .arg(record.computedChecksum);
            return Refused;
        }
        break;
    case Zv::PnqRecordReader::UnknownTypeSkipped:
        return Filed;
    case Zv::PnqRecordReader::EndOfData:
        //: Error report detail when tester data cannot be read: the data ended where a record was expected
        m_refusalReason = tr("The tester data ends where a record is expected.");
        return Refused;
    case Zv::PnqRecordReader::Refused:
        m_refusalReason = reader.refusalReason();
        return Refused;
    }

    if (m_instrumentType == Zv::InstrumentNone && record.header.type != Zv::PnqRecordHeader::TypeInfo) {
        // No header of this download came first (the instrument sent it before anyone listened):
        // the record names no instrument, and nothing of it is filed.
        m_headerMissing = true;
        //: Error report detail when a tester's records come without the header that names the instrument
        m_refusalReason = tr("The instrument's header did not arrive: its records cannot be filed under the "
                             "instrument, and nothing of them was stored.");
        OrvalisMsg::instance()->info(
            0, QStringLiteral("A record of type %1 came before the instrument's header; refused").arg(record.header.type),
            __FILE__, __LINE__);
        return Refused;
    }
    switch (record.header.type) {
    case Zv::PnqRecordHeader::TypeInfo:
        return importHeader(record.info);
    case Zv::PnqRecordHeader::TypeTest: {
        DatabaseTransaction transaction(m_database);
        importAsset(record.test);
        // Read while the transaction holds the file: no other program can keep it out.
        if (m_readsPlace && m_assetId > 0 && m_database->sqlStatus())
            m_assetPlace = PlaceRows::placeOfAsset(*m_database, m_assetId);
        // A record rolled back (a statement failed, or the database refused the commit, each
        // reporting itself) has no asset: it is counted as not stored, never as one without results.
        if (!transaction.end()) {
            m_assetId = -1;
            m_assetStatus = StatusNotStored;
            m_assetPlace.reset();
            return NotStored;
        }
        return Filed;
    }
    case Zv::PnqRecordHeader::TypeSequence:
        // A sequence rolled back (a statement failed, or the database refused the commit, each
        // reporting itself) is counted as not stored, never as one downloaded.
        if (!DatabaseTransaction::runAndEnd(m_database, [&] { return importGlobalTestSequence(record.sequence); })) {
            m_sequenceFiling = DownloadSummary::SequenceNotStored;
            return NotStored;
        }
        return Filed;
    default:
        // The end record: nothing is stored.
        return Filed;
    }
}

bool ImportPnq::isSupportedInstrument(int instrumentType)
{
    switch (instrumentType) {
    case Zv::InstrumentTX6TX8:
    case Zv::InstrumentTX8:
    case Zv::InstrumentPresk:
    case Zv::InstrumentOxlet:
    case Zv::InstrumentMerrit:
    case Zv::InstrumentEsaEx9:
    case Zv::InstrumentEsaEx9Plus:
    case Zv::InstrumentCalvor:
    case Zv::InstrumentDextan:
    case Zv::InstrumentTX6TX8Plus:
    case Zv::InstrumentTX8Plus:
        return true;
    default:
        return false;
    }
}

int ImportPnq::importHeader(const Zv::PnqInfoRecord& header)
{
    m_instrumentType = Zv::instrumentTypeFromName(header.instrumentName);
    if (!isSupportedInstrument(m_instrumentType)) {
        Zv::showWarning(12, QString(), __FILE__, __LINE__);
        return Refused;
    }
    setCurrentHeader(header);
    // The instrument's row is the header's filing: one the database did not keep is not stored,
    // though the records after it still know their instrument.
    const bool stored = DatabaseTransaction::runAndEnd(m_database, [&] {
        return m_database->createNewInstrument(m_instrumentType, header.serialNumber, header.calibrationDate,
                                               header.firmwareVersion, 57600, 8, 0, 0)
            > 0;
    });
    return stored ? Filed : NotStored;
}

void ImportPnq::importAsset(const Zv::PnqTestRecord& record)
{
    OrvalisMsg::instance()->trace(0, QStringLiteral("ImportPnq::importAsset() : Import Asset..."), __FILE__, __LINE__);
    const Zv::PnqInfoRecord header = currentHeader();
    Database& db = *m_database;

    const int clientId = db.createNewClient(record.client);
    if (!db.sqlStatus()) {
        m_assetId = -1;
        return;
    }
    const int siteId = db.createNewSite(clientId, record.site);
    const int locationId = db.createNewLocation(siteId, record.location);
    const int equipmentId =
        db.createNewEquipment(record.manufacturer, record.model, record.serialNumber, record.equipmentClass);
    m_assetId = db.assetExists(record.assetName, record.serialNumber);
    if (m_assetId < 1)
        m_assetId = db.createNewAsset(record.assetName, record.description, record.serviceCode, record.serialNumber,
                                      locationId, equipmentId, record.retestPeriod);
    else
        db.updateAsset(m_assetId, record.description, record.serviceCode, locationId, equipmentId,
                       quint8(record.retestPeriod));
    db.deleteAppliedParts(m_assetId);
    db.createAppliedParts(m_assetId, record.appliedParts);
    db.deleteTestSequence(m_assetId);
    db.createTestSequence(record.sequenceName, m_assetId, record.sequenceData,
                          Zv::instrumentTypeFromName(header.instrumentName));
    if (!db.sqlStatus())
        return;

    if (!hasResults(record.resultData))
        return;
    importResults(record, header);
}

void ImportPnq::importResults(const Zv::PnqTestRecord& record, const Zv::PnqInfoRecord& header)
{
    Database& db = *m_database;
    if (db.resultSetExists(m_assetId, record.dateTime) > 0) {
        m_assetStatus = StatusNoNewResults;
        return;
    }
    const int previousSetId = db.latestResultSetExists(m_assetId);
    ResultSetRow set;
    set.overallResult = record.overallResult;
    set.date = record.dateTime;
    set.retestPeriod = record.retestPeriod;
    set.testType = record.testType;
    set.testMode = record.testMode;
    set.assetId = m_assetId;
    set.siteName = record.site;
    set.userName = record.userName;
    set.testCode = record.testCode;
    set.serviceCode = record.serviceCode;
    set.locationName = record.location;
    set.assetMake = record.manufacturer;
    set.assetModel = record.model;
    set.assetSerialNo = record.serialNumber;
    set.clientName = record.client;
    set.comments = record.comments;
    set.appliedPartsData = appliedPartsBlob(record.appliedParts);
    set.testSequenceName = record.sequenceName;
    set.testSequenceData = record.sequenceData;
    set.testerName = header.instrumentName;
    set.testerSerialNo = header.serialNumber;
    set.calibrationDate = QDateTime(header.calibrationDate, QTime(0, 0));
    set.firmwareVersion = header.firmwareVersion;
    const int resultSetId = db.createNewResultSet(set);
    db.updateLatestResultSetForAsset(m_assetId, resultSetId, record.dateTime);
    // Only a set that became the asset's latest is compared with the one it follows; an older
    // set arriving late is not marked against a newer one.
    const bool becameLatest = db.sqlStatus() && db.latestResultSetExists(m_assetId) == resultSetId;

    Zv::PnqResultElementList elements;
    {
        QDataStream stream(record.resultData);
        stream.setVersion(QDataStream::Qt_4_8);
        stream.setByteOrder(QDataStream::LittleEndian);
        Zv::readResultElements(stream, elements);
    }
    const QList<Zv::PnqResultRow> rows = Zv::PnqResultRow::fromElements(elements);
    qDeleteAll(elements);
    db.createTests(resultSetId, rows);
    if (!db.sqlStatus())
        return;

    m_assetStatus = record.overallResult;
    if (becameLatest && previousSetId > 0) {
        const ResultSetComparison comparison(previousSetId, resultSetId, db);
        if (comparison.status() == StatusAlert)
            m_assetStatus = StatusAlert;
    }
}

bool ImportPnq::importGlobalTestSequence(const Zv::PnqSequenceRecord& record)
{
    // Only a sequence of this instrument's type, or of a type it shares its sequences with, is
    // found and replaced: one of another instrument by the same name stays as it is.
    Database& db = *m_database;
    const int id = db.globalTestSequenceId(record.name, m_instrumentType);
    if (!db.sqlStatus())
        return false;
    if (id < 1)
        return db.createGlobalTestSequence(record.name, m_instrumentType, record.equipmentClass,
                                           record.sequenceData) > 0;
    QString name;
    int storedType = 0;
    int equipmentClass = 0;
    const QByteArray data = db.globalTestSequence(id, name, storedType, equipmentClass);
    if (!db.sqlStatus())
        return false;
    // Held as it is when its class and data are what came, whichever of the sharing types it is
    // stored under: the downloads of the instruments that share it never swap its type.
    if (equipmentClass == record.equipmentClass && data == record.sequenceData) {
        m_sequenceFiling = DownloadSummary::SequenceHeld;
        return true;
    }
    return db.updateGlobalTestSequence(id, m_instrumentType, record.equipmentClass, record.sequenceData) > 0;
}

QByteArray ImportPnq::appliedPartsBlob(const QVector<Zv::PnqAppliedPartEntry>& entries)
{
    QByteArray blob;
    QDataStream stream(&blob, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    stream << quint32(10);
    Zv::writeAppliedPartEntries(stream, entries);
    return blob;
}

int ImportPnq::recordType() const
{
    return m_recordType;
}

int ImportPnq::assetStatus() const
{
    return m_assetStatus;
}

int ImportPnq::instrumentType() const
{
    return m_instrumentType;
}

int ImportPnq::assetId() const
{
    return m_assetId;
}

void ImportPnq::setReadsPlace(bool reads)
{
    m_readsPlace = reads;
}

std::optional<AssetPlace> ImportPnq::assetPlace() const
{
    return m_assetPlace;
}

DownloadSummary::SequenceFiling ImportPnq::sequenceFiling() const
{
    return m_sequenceFiling;
}

QString ImportPnq::refusalReason() const
{
    return m_refusalReason;
}

bool ImportPnq::refusedAsDamaged() const
{
    return !m_headerMissing && !m_refusalReason.isEmpty();
}

int ImportPnq::refusalEnding() const
{
    if (m_headerMissing)
        return DownloadSummary::HeaderMissing;
    return refusedAsDamaged() ? DownloadSummary::Damaged : DownloadSummary::Refused;
}

int ImportPnq::expectedRecordCount()
{
    return downloadState().expectedCount.load();
}

void ImportPnq::resetExpectedRecordCount()
{
    DownloadState& state = downloadState();
    QMutexLocker locker(&state.lock);
    state.header = Zv::PnqInfoRecord();
    state.expectedCount = -1;
}

Zv::PnqInfoRecord ImportPnq::currentHeader()
{
    DownloadState& state = downloadState();
    QMutexLocker locker(&state.lock);
    return state.header;
}

void ImportPnq::setCurrentHeader(const Zv::PnqInfoRecord& header)
{
    DownloadState& state = downloadState();
    QMutexLocker locker(&state.lock);
    state.header = header;
    state.expectedCount = header.numberOfRecords;
}
