/*
 * Receives energy records over a serial link on a timer and stores each in the database in its own
 * transaction. After open() and startPolling(), a tick runs receiveTick(), which advances the
 * link; a finished record goes to persistResult(), which queues a copy and has
 * persistLastResultsRun() find or create its asset, sequence, result set and test. The link is
 * always handed the same m_record buffer, so a record is stored before the reply and the next
 * receive. The download ends after a run of idle ticks following a record, on a stop request, or
 * when the database refuses every change.
 */
#include "transfer/DextanDownloadSession.h"

#include "transfer/DownloadStoreStop.h"
#include "transfer/DownloadSummary.h"
#include "transfer/pcint_link.h"

#include "database/Database.h"
#include "database/ResultSetRow.h"
#include "database/DatabaseTransaction.h"
#include "database/StoreRefusal.h"
#include "support/OrvalisMsg.h"
#include "testerdata/Dextan.h"
#include "testerdata/DextanRecordStream.h"
#include "testerdata/PnqSequenceElements.h"
#include "testerdata/PnqTestSequenceElementDextanEnergy.h"

#include <QDataStream>
#include <QDateTime>
#include <QTimer>
#include <QtEndian>

#include <stdexcept>

namespace {

// The instrument type whose records are queued for storage; it also selects link version 1 and the
// tester name put in the result set.
const int kDextan = 256;
// Ticks without a record, after the first one, before the download ends.
const int kIdleTicksToEnd = 5;

// The line comes in as an argument because __LINE__ in here would name this function and not the
// place that logs.
void logDebug(const QString& text, int line)
{
    OrvalisMsg* log = OrvalisMsg::instance();
    if (log->debugMessagesEnabled())
        log->debug(1, text, __FILE__, line);
}

// A macro, so that __LINE__ expands where it is used; both arguments must be string literals, as
// QStringLiteral requires.
#define DEXTAN_LOG(name, text) logDebug(QStringLiteral(name) + QStringLiteral(text), __LINE__)

// Asset lookup and asset storage both take their text from here, so a stored name and serial
// number are found again by the same conversion.
QString textAt(const char* field)
{
    return Zv::dextanText(field, 26);
}

// The version and byte order are fixed so that the stored result records keep one layout whichever
// Qt version runs; changing either would make new records differ from those already stored.
void setUpStream(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
}

} // namespace

DextanDownloadSession::DextanDownloadSession(int instrumentType, QObject* parent)
    : QObject(parent)
    , m_summary(nullptr)
    , m_pollTimer(new QTimer(this))
    , m_overallStatus(-1)
    , m_timerId(0)
    , m_resultCount(0)
    , m_running(0)
    , m_record(new DextanEnergyRecord)
    , m_dataReceived(false)
    , m_idleTicks(0)
    , m_stopRequested(false)
    , m_resultSetId(-1)
    , m_instrumentType(instrumentType)
    , m_link(new pcint_link)
    , m_pollInterval(1000)
    , m_paused(false)
    , m_pollCount(0)
{
    // The timer is only connected here. Ticks do nothing until open() has set m_running and
    // startPolling() has started the timer and noted its id.
    connect(m_pollTimer, &QTimer::timeout, this, &DextanDownloadSession::txReceive);
}

// The link is closed here and not in cancel(), which only ends the receive and the polling.
DextanDownloadSession::~DextanDownloadSession()
{
    pcint_Close(*m_link);
}

// Only the pointer is kept and it is not deleted here, so the summary must live as long as the
// session uses it. With null, the session does no counting of its own.
void DextanDownloadSession::setSummary(DownloadSummary* summary)
{
    m_summary = summary;
}

quint8 DextanDownloadSession::testElementId(const DextanEnergyRecord& record)
{
    return Dextan::testElementId(record);
}

// Returns a copy, so what the caller holds does not change when the link fills m_record again.
std::shared_ptr<DextanEnergyRecord> DextanDownloadSession::currentRecord() const
{
    return std::make_shared<DextanEnergyRecord>(*m_record);
}

// Hands out the queued object itself, not a copy, or null when nothing is queued.
std::shared_ptr<DextanEnergyRecord> DextanDownloadSession::firstPendingRecord() const
{
    if (m_pendingRecords.isEmpty())
        return nullptr;
    return m_pendingRecords.first();
}

// A running timer keeps its old interval; the new one applies from the next startPolling(), which
// also runs after each record handled.
void DextanDownloadSession::setPollInterval(int ms)
{
    m_pollInterval = ms;
}

bool DextanDownloadSession::isRunning() const
{
    return m_running == 1;
}

int DextanDownloadSession::resultCount() const
{
    return m_resultCount;
}

int DextanDownloadSession::pollCount() const
{
    return m_pollCount;
}

// Starting a QTimer again can give it a new id, so the id is noted after each start for
// txReceive() to compare.
void DextanDownloadSession::startPolling()
{
    m_pollTimer->start(m_pollInterval);
    m_timerId = m_pollTimer->timerId();
}

template <typename Emit>
void DextanDownloadSession::tellPaused(Emit emitSignal)
{
    // While the receiver's box is open its own event loop runs the timer: those ticks do nothing.
    m_paused = true;
    // A directly connected receiver finishes inside this call, so the pause lasts until it
    // returns.
    emitSignal();
    m_paused = false;
}

// Returns false, after portNotOpened(), when opening the port throws a runtime_error. A receive
// that cannot begin is thrown to the caller instead. m_running is set last, so no tick is handled
// before the link is receiving.
bool DextanDownloadSession::open(const QString& portName)
{
    QByteArray port = portName.toLocal8Bit();
    char* arguments[2] = { nullptr, port.data() };
    try {
        pcint_Open(*m_link, 2, arguments);
    } catch (const std::runtime_error&) {
        tellPaused([this] { emit portNotOpened(); });
        return false;
    }
    if (!pcint_RecordReceiveBegin(*m_link, m_record.get(), pcint_link::PortTraffic))
        throw std::runtime_error("DextanSerialDownload::init pcint_*ReceiveBegin() failed");
    m_resultCount = 0;
    m_running = 1;
    return true;
}

// Stops without emitting downloadComplete(). Clearing m_running first makes txReceive() ignore a
// tick that still arrives.
void DextanDownloadSession::cancel()
{
    m_running = 0;
    pcint_RecordReceiveCancel(*m_link);
    m_pollTimer->stop();
}

void DextanDownloadSession::txReceive()
{
    // A stopped QTimer reports the id -1, which never equals the noted one, so a tick delivered
    // after a stop is dropped here and not counted as a poll.
    if (m_pollTimer->timerId() != m_timerId || m_running != 1 || m_paused)
        return;
    ++m_pollCount;
    try {
        receiveTick();
    } catch (const std::exception& e) {
        // Told here rather than left to leave the slot; the next tick finds the link idle and
        // begins a new receive.
        const QString text = QString::fromLocal8Bit(e.what());
        tellPaused([this, &text] { emit stepFailed(text); });
    }
}

// One polling step. The end is tested before the link is touched, so a stop requested during one
// tick takes effect on the next. Failures are thrown, and txReceive() turns them into
// stepFailed().
void DextanDownloadSession::receiveTick()
{
    // If the last record arrives on tick 10, ticks 11 to 15 raise m_idleTicks to 5 and tick 16
    // ends the download. Before the first record idle ticks are not counted, so the session waits
    // for the instrument without a time limit.
    if ((m_dataReceived && m_idleTicks >= kIdleTicksToEnd) || m_stopRequested) {
        pcint_Reset(*m_link);
        m_pollTimer->stop();
        m_stopRequested = false;
        m_dataReceived = false;
        m_idleTicks = 0;
        persistLastResultsRun();
        emit downloadComplete();
        return;
    }

    const int linkVersion = m_instrumentType == kDextan ? 1 : 2;
    bool idle = false;
    bool recordReady = false;
    const int result = pcint_RecordReceiveUpdate(*m_link, &idle, &recordReady, linkVersion);
    if (result == -1) {
        // The stop is only requested here; the rest of this tick still runs, and the next tick
        // resets the link and completes the download.
        tellPaused([this] { emit wrongInstrumentType(); });
        m_stopRequested = true;
    } else if (result == 0) {
        throw std::runtime_error("DextanSerialDownload::txReceive pcint_*ReceiveUpdate() failed");
    }

    if (recordReady) {
        m_idleTicks = 0;
        m_dataReceived = true;
        // Polling stops while the record is stored, so no tick can start another step if a report
        // runs an event loop meanwhile. When persistResult() returns false the session is already
        // cancelled, so the timer must stay stopped.
        m_pollTimer->stop();
        if (!persistResult())
            return;
        startPolling();
        // Counts records received, not records stored: persistResult() also returns true for a
        // duplicate and for a record that was rolled back on its own.
        ++m_resultCount;
        emit resultsDownloaded(m_resultCount);
        // The reply goes out only after the storage attempt; a record at which the database
        // refuses every change gets none.
        if (!pcint_RecordReply(*m_link, 0))
            throw std::runtime_error("DextanSerialDownload::txReceive pcint_*ReceiveUpdate() failed");
    } else if (m_dataReceived) {
        ++m_idleTicks;
    }

    // Beginning the next receive hands m_record to the link again, so this has to follow the
    // storage above, which still reads it.
    if (idle) {
        DEXTAN_LOG("", "**************** COMPLETE *********************");
        if (!pcint_RecordReceiveBegin(*m_link, m_record.get(), pcint_link::PortTraffic))
            throw std::runtime_error("DextanSerialDownload::txReceive pcint_*ReceiveBegin() failed");
    }
}

// Stores the current record in one transaction. Returns false only when the database refuses every
// change and the session has been cancelled; without a database it returns true and stores
// nothing.
bool DextanDownloadSession::persistResult()
{
    Database* db = currentDatabase();
    if (!db)
        return true;
    DEXTAN_LOG("DextanDownloadSession::persistResult", " : TRANSACTION START");
    // What the record counts stands only once it is committed: a record that is rolled back (a
    // statement failed, or the database refused the commit, each reporting itself) is not
    // counted and offers no asset to the export.
    const DownloadSummary counted = m_summary ? *m_summary : DownloadSummary();
    bool stored = false;
    // A refusal of every record from this one on is told once, below, with what was stored before
    // it; any other refusal is reported where it is met.
    StoreRefusal::Gathering refusals;
    {
        DatabaseTransaction transaction(db);
        // A copy is queued because the link reuses m_record. For another instrument type nothing
        // is queued, so the call below finds nothing to store.
        if (m_instrumentType == kDextan)
            m_pendingRecords.prepend(std::make_shared<DextanEnergyRecord>(*m_record));
        persistLastResultsRun();
        stored = transaction.end();
    }
    refusals.stop();
    if (!stored && m_summary)
        *m_summary = counted;
    DEXTAN_LOG("DextanDownloadSession::persistResult", " TRANSACTION END");
    const StoreRefusal::Kind refusal = stored ? StoreRefusal::None : StoreRefusal::last(db->connection());
    if (!StoreRefusal::refusesEveryChange(refusal))
        return true;
    // The database refuses every record from here on: the session stops receiving at this record,
    // rolled back, and the records before it stay stored, which its one report says.
    cancel();
    // Told after cancel(), so that no tick receives another record while the report is shown.
    DownloadStoreStop::tell(refusals, refusal, m_summary);
    emit storeRefused();
    return false;
}

// A record counts as held already when its asset (name and serial number) has a result set with
// the same time. An unknown asset is created first; a known one only gains a result set.
void DextanDownloadSession::persistLastResultsRun()
{
    Database* db = currentDatabase();
    if (m_pendingRecords.isEmpty() || !db) {
        m_pendingRecords.clear();
        return;
    }
    // Cleared first, so that if storage fails updateOverallStatusForLastResultsRun() does not
    // write this record's status to the previous record's result set.
    m_resultSetId = -1;
    const std::shared_ptr<DextanEnergyRecord> record = m_pendingRecords.first();
    const int assetId = db->assetExists(textAt(record->assetName), textAt(record->serialNumber));
    if (assetId == -1) {
        persistLastResultsRunData(persistLastResultsRunDetails(*record));
        updateOverallStatusForLastResultsRun();
    } else {
        const int heldSetId = db->resultSetExists(assetId, recordDateTime(*record));
        if (heldSetId == -1) {
            persistLastResultsRunData(assetId);
            updateOverallStatusForLastResultsRun();
        } else if (heldSetId > 0 && m_summary) {
            // Held already: nothing is stored, and the record is counted as no new test results,
            // as the other downloads count what they hold.
            ++m_summary->noNewResultsCount;
        }
    }
    // A record that was not stored (a duplicate, or one whose storage failed) is dropped, so that
    // it never lands under the result set of another record.
    m_pendingRecords.clear();
}

// Returns -1 when a statement failed. The caller passes that on unchecked, which works because
// persistLastResultsRunData() tests the SQL status before it uses the id.
int DextanDownloadSession::persistLastResultsRunDetails(const DextanEnergyRecord& record)
{
    Database* db = currentDatabase();
    int assetId = -1;
    if (db->sqlStatus()) {
        DEXTAN_LOG("DextanDownloadSession::persistLastResultsRunDetails", " : Storing trace variables");
        int equipmentId = -1;
        const int locationId = persistTraceVariables(db, record, m_instrumentType, &equipmentId);
        if (!db->sqlStatus()) {
            DEXTAN_LOG("DextanDownloadSession::persistLastResultsRunDetails", " : Error persisting trace variables");
            return -1;
        }
        DEXTAN_LOG("DextanDownloadSession::persistLastResultsRunDetails", " : Storing asset details");
        assetId = persistAssetDetails(db, record, locationId, equipmentId);
        if (!db->sqlStatus())
            DEXTAN_LOG("DextanDownloadSession::persistLastResultsRunDetails", " : Error persisting asset details");
    }
    return assetId;
}

// Each step runs only while the SQL status is good, and an early return leaves m_resultSetId at
// -1, so no overall status is written. The sequence is stored before the result set, and the
// asset's latest result is updated once the set's id is known.
void DextanDownloadSession::persistLastResultsRunData(int assetId)
{
    Database* db = currentDatabase();
    if (!db->sqlStatus())
        return;
    const std::shared_ptr<DextanEnergyRecord> record = m_pendingRecords.first();
    const QDateTime date = recordDateTime(*record);
    // Entered before anything is stored; persistResult() puts the earlier summary back if the
    // transaction does not commit.
    if (DownloadSummary* s = m_summary) {
        s->assetIds.append(assetId);
        s->instrumentType = kDextan;
    }
    DEXTAN_LOG("DextanDownloadSession::persistLastResultsRunData", " : Checking if resultset exists");
    int resultSetId = db->resultSetExists(assetId, date);
    if (!db->sqlStatus()) {
        DEXTAN_LOG("DextanDownloadSession::persistLastResultsRunData", " : Error checking database for existing result set row");
        return;
    }
    if (resultSetId == -1) {
        DEXTAN_LOG("DextanDownloadSession::persistLastResultsRunData", " : Result set row not found");
        if (!persistTestSequence(db, assetId, *record, m_instrumentType)) {
            DEXTAN_LOG("DextanDownloadSession::persistLastResultsRunData", " : Error persisting test sequence");
            return;
        }
        resultSetId = persistResultSet(db, assetId, *record, m_instrumentType);
        if (!db->sqlStatus()) {
            DEXTAN_LOG("DextanDownloadSession::persistLastResultsRunData", " : Error persisting result set row");
            return;
        }
        db->updateLatestResultSetForAsset(assetId, resultSetId, date);
        if (!db->sqlStatus()) {
            DEXTAN_LOG("DextanDownloadSession::persistLastResultsRunData", " : Error persisting latest result row for asset");
            return;
        }
    }
    // The id is read back by asset and time, so the test below goes under a row the database
    // really holds, whether it was found or just created.
    m_resultSetId = db->resultSetExists(assetId, date);
    if (!db->sqlStatus()) {
        DEXTAN_LOG("DextanDownloadSession::persistLastResultsRunData", " : Error checking latest result set row");
        return;
    }
    if (m_resultSetId == -1)
        return;
    // Taking each record off the queue as it is stored empties it; a failed insert ends the loop.
    while (!m_pendingRecords.isEmpty() && db->sqlStatus())
        persistEnergyResult(db, m_resultSetId, *m_pendingRecords.takeFirst());
}

void DextanDownloadSession::updateOverallStatusForLastResultsRun()
{
    Database* db = currentDatabase();
    if (!db->sqlStatus()) {
        DEXTAN_LOG("DextanDownloadSession::updateOverallStatusForLastResultsRun", " : DB sql error");
        return;
    }
    // Read from m_record because the queued copy has already been taken off the queue; the buffer
    // still holds the same record, as no new receive has begun.
    if (m_instrumentType == kDextan)
        m_overallStatus = Dextan::resultStatus(*m_record);
    if (m_resultSetId != -1 && m_overallStatus != -1) {
        db->setResultSetOverallResult(m_resultSetId, m_overallStatus);
        // Counted only when it stands: a failure rolls the record back.
        DownloadSummary* s = m_summary;
        if (s && db->sqlStatus()) {
            switch (m_overallStatus) {
            case 1: ++s->passCount; break;
            case 2: ++s->failCount; break;
            case 4: ++s->infoCount; break;
            case 5: ++s->alertCount; break;
            // A result held already is counted where it is found; any other status has no results.
            default: ++s->noResultsCount; break;
            }
        }
    }
    if (!db->sqlStatus())
        DEXTAN_LOG("DextanDownloadSession::updateOverallStatusForLastResultsRun", " : Error updating test results overall status");
}

// The record names no client, site or location, so these are created with empty names, in this
// order because each needs the id of the one before. Results are not checked one by one: the
// caller tests the SQL status afterwards. Returns the location id; equipmentId may be null.
int DextanDownloadSession::persistTraceVariables(Database* db, const DextanEnergyRecord& record, int instrumentType,
                                                int* equipmentId)
{
    const QString empty = QStringLiteral("");
    const QString notAvailable = QStringLiteral("N/A");
    db->createNewInstrument(instrumentType, notAvailable, QDate::currentDate(), notAvailable, 57600, 8, 0, 0);
    const int clientId = db->createNewClient(empty);
    const int siteId = db->createNewSite(clientId, empty);
    const int locationId = db->createNewLocation(siteId, empty);
    const int equipment = db->createNewEquipment(textAt(record.manufacturer), textAt(record.model), textAt(record.serialNumber), 0);
    if (equipmentId)
        *equipmentId = equipment;
    return locationId;
}

// Looks the asset up again, so it also handles one that exists by now: that one is updated with
// the new location and equipment and keeps its id. Returns -1 if the update fails.
int DextanDownloadSession::persistAssetDetails(Database* db, const DextanEnergyRecord& record, int locationId, int equipmentId)
{
    const QString empty = QStringLiteral("");
    const QString name = textAt(record.assetName);
    const QString serialNumber = textAt(record.serialNumber);
    int assetId = db->assetExists(name, serialNumber);
    if (assetId == -1)
        return db->createNewAsset(name, empty, empty, serialNumber, locationId, equipmentId, 0);
    if (db->updateAsset(assetId, empty, empty, locationId, equipmentId, 0) == -1)
        return -1;
    return assetId;
}

QByteArray DextanDownloadSession::testSequenceBlob(const DextanEnergyRecord& record)
{
    Zv::PnqTestSequenceElementDextanEnergy element;
    const int index = record.sequence.storedSequenceIndex;
    // An index at or past SlotCount would read outside the slot array; the element then keeps its
    // default slot.
    if (index < DextanTestSequence::SlotCount)
        element.slot = record.sequence.testSlots[index];
    // The tests run from the narrower case to the wider, so order matters: defib with both sync
    // and charge gives 233, defib with charge 234, defib alone 229. The AED flag counts only when
    // defib is not set.
    const DextanTestSlot& slot = element.slot;
    // A slot with neither the defibrillator nor the AED flag keeps the element's own id (229),
    // so that the stored sequence stays readable.
    if (slot.defibFlag && slot.syncFlag)
        element.id = 233;
    else if (slot.defibFlag && slot.chargeFlag)
        element.id = 234;
    else if (slot.defibFlag)
        element.id = 229;
    else if (slot.aedFlag)
        element.id = 230;
    // An element list like every stored sequence (the sequence editor, the uploads and the
    // result sets read it so): little-endian, unlike the result record.
    QByteArray blob;
    QDataStream stream(&blob, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::LittleEndian);
    Zv::writeSequenceElements(stream, Zv::PnqSequenceElementList { &element });
    return blob;
}

// The asset's old sequence is deleted before the new one is created, so it is replaced rather than
// joined by a second. Within persistResult()'s transaction a rollback brings the old one back.
bool DextanDownloadSession::persistTestSequence(Database* db, int assetId, const DextanEnergyRecord& record, int instrumentType)
{
    const QByteArray blob = testSequenceBlob(record);
    db->deleteTestSequence(assetId);
    db->createTestSequence(textAt(record.sequence.name), assetId, blob, instrumentType);
    return db->sqlStatus();
}

// The set carries its own copy of the sequence, so it still shows what was run after a later
// record replaces the asset's sequence.
int DextanDownloadSession::persistResultSet(Database* db, int assetId, const DextanEnergyRecord& record, int instrumentType)
{
    const QString empty = QStringLiteral("");
    ResultSetRow set;
    set.overallResult = Dextan::resultStatus(record);
    set.date = recordDateTime(record);
    // An empty record is stored as a manual test (0), any other as fully automatic (2), as
    // TestModeString names them.
    set.testMode = Dextan::isEmpty(record) ? 0 : 2;
    set.assetId = assetId;
    set.siteName = empty;
    set.userName = empty;
    set.testCode = empty;
    set.serviceCode = empty;
    set.locationName = empty;
    set.assetMake = textAt(record.manufacturer);
    set.assetModel = textAt(record.model);
    set.assetSerialNo = textAt(record.serialNumber);
    set.clientName = empty;
    set.comments = empty;
    set.testSequenceName = textAt(record.sequence.name);
    set.testSequenceData = testSequenceBlob(record);
    set.testerName = instrumentType == kDextan ? QStringLiteral("Halvern Dextan") : empty;
    set.testerSerialNo = empty;
    set.firmwareVersion = empty;
    set.baudRate = 921600;
    return db->createNewResultSet(set);
}

// The measured values are kept only in the data block, a big-endian copy of the record; the
// numeric arguments after the status are fixed values.
int DextanDownloadSession::persistEnergyResult(Database* db, int resultSetId, const DextanEnergyRecord& record)
{
    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    setUpStream(stream);
    writeDextanRecord(stream, record);
    return db->createTest(resultSetId, testElementId(record), Dextan::resultStatus(record), 0.0, 0.0, 0, -1, 0, 0, 0, 0,
                          QStringLiteral(""), QStringLiteral(""), data);
}

// The time is a little-endian count of seconds since 1970: bytes 80 51 01 00 are 0x00015180 =
// 86400, one day after the epoch. The result is in local time, and duplicates are matched on it.
QDateTime DextanDownloadSession::recordDateTime(const DextanEnergyRecord& record)
{
    return QDateTime::fromSecsSinceEpoch(qint64(qFromLittleEndian<quint32>(record.timeBytes)));
}
