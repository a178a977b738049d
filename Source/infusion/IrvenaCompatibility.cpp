/*
 * Imports infusion data files into the database. readerFor() picks a reader by file version, and
 * the version 1 reader goes by mode to readAssets() or readSequences(), which loop over the stream
 * and store each record in a transaction of its own, so what came before a failure stays stored.
 * An asset record passes through importAssetRecord() to storeAssetRecord(), which finds its result
 * set already held, adds a set to a known asset, or creates the asset first. The hooks report
 * progress and new assets and can stop the loop between records.
 */
#include "infusion/IrvenaCompatibility.h"

#include "infusion/IrvenaAssetRecord.h"
#include "infusion/IrvenaFileFormat.h"
#include "infusion/IrvenaHeldRecord.h"
#include "infusion/IrvenaResultData.h"
#include "infusion/IrvenaSequence.h"

#include "database/Database.h"
#include "database/DatabaseTransaction.h"
#include "database/PlaceRows.h"
#include "database/ResultSetRow.h"
#include "database/RowValues.h"
#include "support/Settings.h"
#include "testerdata/DefaultPressureUnit.h"
#include "testerdata/PnqSequenceElements.h"
#include "testerdata/PnqTestSequenceElementIrvenaOcclusion.h"
#include "testerdata/PnqTestSequenceElementIrvenaPCA.h"
#include "testerdata/PnqTestSequenceElementIrvenaVolume.h"
#include "testerdata/PnqTestSequenceElementUserTest.h"
#include "transfer/DownloadSummary.h"

#include <QDataStream>

#include <map>
#include <memory>

namespace {

// Saved with the sequences and used again to look up a global sequence by name, so another value
// would no longer find the sequences stored under this one.
const int IrvenaImportInstrumentType = 512;

// The position counts every result of the record, not just the measured ones: a flow test that
// follows one user test is at position 1 and is named "Test 2".
QString irvenaImportTestName(int position)
{
    return QStringLiteral("Test %1").arg(position + 1);
}

// The result header the stored blob ends with, in a stream of its own.
QByteArray irvenaImportHeader(const IrvenaFileResult& result)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << result.kind << result.headerByte << result.headerWord << result.headerText1 << result.headerText2;
    return bytes;
}

// A stored sample: the raw sample's own values, the rest from the result's final record.
void irvenaImportSamples(const IrvenaFileResult& result, QVector<IrvenaSample>& samples)
{
    const IrvenaDataRecord& last = result.finalRecord;
    samples.resize(result.samples.size());
    for (int i = 0; i < result.samples.size(); ++i) {
        const IrvenaRawSample& raw = result.samples.at(i);
        IrvenaSample& s = samples[i];
        s.elapsed = raw.elapsedTime;
        s.volume = float(raw.volume);
        s.volume2 = last.meanBolusVolume;
        s.instantFlow = float(raw.instantFlow);
        s.averageFlow = float(raw.averageFlow);
        s.peakFlow = last.peakFlow;
        s.minimumFlow = last.minimumFlow;
        s.pressure = float(raw.pressure);
        s.pressure2 = last.peakPressure;
        s.pressure3 = last.backOffPressure;
    }
}

} // namespace

// Builds the Data blob of a measured test: the fields of its kind first, then the result header.
// testRows() keeps user tests away from here, which matters because any kind other than flow and
// occlusion is written as PCA.
QByteArray IrvenaCompatibility::storedResult(const IrvenaFileResult& result, int pressureUnit)
{
    const IrvenaTestSettings& settings = result.settings;
    IrvenaResultData data;
    data.kind = IrvenaFileResult::testIdOf(result.kind);
    irvenaImportSamples(result, data.samples);
    // Room for every sample at once (76 bytes each at most, and the settings before them), so
    // that the bytes are not moved as they grow.
    QByteArray bytes;
    bytes.reserve(256 + data.samples.size() * 76);
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    IrvenaResultData::prepareStream(stream);
    switch (result.kind) {
    case IrvenaTestSettings::FlowVolume:
        data.flowRate = float(settings.expectedValue);
        data.backPressure = settings.backPressure;
        data.pressureUnit = pressureUnit;
        data.samplingWindow = settings.samplingWindow;
        // Type 1 is the time-based duration, so the volume to infuse stays 0 and the hours,
        // minutes and seconds carry the limit.
        data.durationType = 1;
        data.volumeToInfuse = 0.0f;
        IrvenaSequenceTest::splitDuration(settings.duration, data.hours, data.minutes, data.seconds);
        data.upperLimit = settings.upperLimit;
        data.lowerLimit = settings.lowerLimit;
        data.errorType = settings.errorType;
        data.writeFlowVolume(stream, false);
        break;
    case IrvenaTestSettings::Occlusion:
        data.pumpType = settings.pumpType;
        data.occlusionPressure = 0.0f;
        data.pressureUnit = pressureUnit;
        data.pressureUpperLimit = IrvenaSequenceTest::occlusionLimit(settings.occlusionUpperLimit);
        data.pressureLowerLimit = IrvenaSequenceTest::occlusionLimit(settings.occlusionLowerLimit);
        data.writeOcclusion(stream);
        break;
    default: {
        data.basalFlowRate = float(settings.basalFlowRate);
        data.bolusVolume = float(settings.bolusVolume);
        data.totalVolume = IrvenaSequenceTest::truncated(settings.totalVolume);
        data.durationType = 1;
        data.volumeToInfuse = 0.0f;
        IrvenaSequenceTest::splitDuration(settings.duration, data.hours, data.minutes, data.seconds);
        data.upperLimit = settings.pcaUpperLimit;
        data.lowerLimit = settings.pcaLowerLimit;
        // The sums are kept in double and narrowed only after the division, so rounding does not
        // build up over many boluses.
        double volume = 0, flow = 0, duration = 0;
        for (const IrvenaFileBolus& b : result.boluses) {
            IrvenaBolus bolus;
            bolus.number = b.bolusNumber;
            bolus.volume = float(b.volume);
            bolus.flow = float(b.flowRate);
            bolus.duration = qint32(b.duration);
            data.boluses.append(bolus);
            volume += b.volume;
            flow += b.flowRate;
            duration += b.duration;
        }
        // A divisor of 1 for an empty table makes the means 0 instead of dividing by zero. Volumes
        // of 1.0 and 2.0 ml sum to 3.0 and give a mean of 1.5.
        const double count = result.boluses.isEmpty() ? 1.0 : double(result.boluses.size());
        IrvenaBolus mean;
        mean.volume = float(volume / count);
        mean.flow = float(flow / count);
        mean.duration = IrvenaSequenceTest::truncated(duration / count);
        data.writePca(stream, mean);
        break;
    }
    }
    // A QByteArray is streamed with its length before its bytes, so the header stays a block of
    // its own. Its contents were written with the default stream settings, not with those
    // prepareStream() makes for the fields before it.
    stream << irvenaImportHeader(result);
    return bytes;
}

namespace {

// The time-based duration of a flow or PCA element.
template <typename Element>
void irvenaImportDuration(Element& e, const IrvenaTestSettings& settings)
{
    int h = 0, m = 0, s = 0;
    IrvenaSequenceTest::splitDuration(settings.duration, h, m, s);
    e.durationType = 1;
    e.durationVolume = 0.0f;
    e.hours = h;
    e.minutes = m;
    e.seconds = s;
}

// The sequence element a result adds to the asset's imported sequence.
Zv::PnqTestSequenceElement* irvenaImportElement(const IrvenaFileResult& result, int position, int pressureUnit)
{
    // Each element is made with new and belongs to the caller, which deletes it once the sequence
    // is written.
    const IrvenaTestSettings& settings = result.settings;
    switch (result.kind) {
    case IrvenaTestSettings::UserTest: {
        auto* e = new Zv::PnqTestSequenceElementUserTest;
        e->testName = result.testName;
        e->testUnits = result.testUnits;
        return e;
    }
    case IrvenaTestSettings::FlowVolume: {
        auto* e = new Zv::PnqTestSequenceElementIrvenaVolume(pressureUnit);
        e->name = irvenaImportTestName(position);
        e->flowRate = float(settings.expectedValue);
        e->backPressure = settings.backPressure;
        e->pressureUnit = pressureUnit;
        e->samplingWindow = settings.samplingWindow;
        irvenaImportDuration(*e, settings);
        e->upperLimit = settings.upperLimit;
        e->lowerLimit = settings.lowerLimit;
        e->errorType = settings.errorType;
        return e;
    }
    case IrvenaTestSettings::Pca: {
        auto* e = new Zv::PnqTestSequenceElementIrvenaPCA;
        e->name = irvenaImportTestName(position);
        e->basalFlowRate = float(settings.basalFlowRate);
        e->bolusVolume = float(settings.bolusVolume);
        e->totalVolume = IrvenaSequenceTest::truncated(settings.totalVolume);
        irvenaImportDuration(*e, settings);
        e->upperLimit = settings.pcaUpperLimit;
        e->lowerLimit = settings.pcaLowerLimit;
        return e;
    }
    case IrvenaTestSettings::Occlusion: {
        auto* e = new Zv::PnqTestSequenceElementIrvenaOcclusion(pressureUnit);
        e->name = irvenaImportTestName(position);
        e->pumpType = settings.pumpType;
        e->pumpPressure = 0.0f;
        e->pressureUnit = pressureUnit;
        // The limits of a sequence step go through occlusionStepLimit(), those of a stored result
        // through occlusionLimit(); keep the two conversions apart when changing either.
        e->upperLimit = IrvenaSequenceTest::occlusionStepLimit(settings.occlusionUpperLimit);
        e->lowerLimit = IrvenaSequenceTest::occlusionStepLimit(settings.occlusionLowerLimit);
        return e;
    }
    default:
        // importedSequence() skips a null, so an unknown kind adds no step. Its position still
        // counts: if the second of three measured results is unknown, the steps are "Test 1" and
        // "Test 3".
        return nullptr;
    }
}

} // namespace

// The summary may be null and a hook may be left empty, as each use tests them first. The summary
// is held as a plain pointer and has to outlive the import.
IrvenaCompatibility::IrvenaCompatibility(Database& database, DownloadSummary* summary, Hooks hooks)
    : m_database(database)
    , m_summary(summary)
    , m_hooks(std::move(hooks))
{
}

// Gives null for a version without an entry, so the caller must test the pointer before calling
// through it. Support for another version starts with an entry in this map.
IrvenaCompatibility::Reader IrvenaCompatibility::readerFor(int version)
{
    static const std::map<int, Reader> readers = {{1, &IrvenaCompatibility::readVersion1}};
    const auto it = readers.find(version);
    return it == readers.end() ? nullptr : it->second;
}

IrvenaCompatibility::Outcome IrvenaCompatibility::readVersion1(QDataStream& stream, int mode)
{
    switch (mode) {
    case IrvenaFileFormat::AssetMode:
        return readAssets(stream);
    case IrvenaFileFormat::SequenceMode:
        return readSequences(stream);
    default:
        // Nothing says how records of another mode are laid out.
        return Damaged;
    }
}

bool IrvenaCompatibility::stopRequested() const
{
    return m_hooks.stopRequested && m_hooks.stopRequested();
}

IrvenaCompatibility::Outcome IrvenaCompatibility::readAssets(QDataStream& stream)
{
    while (!stream.atEnd()) {
        // Asked only before a record is read, so a stop leaves the previous record stored whole
        // and the next one untouched.
        if (stopRequested())
            return Stopped;
        IrvenaAssetRecord record;
        const qint64 bytes = readIrvenaAssetRecord(stream, record);
        // Must come before the import: a record that ends early leaves fields at their defaults,
        // and those must not reach the database.
        if (stream.status() != QDataStream::Ok)
            return Damaged;
        int assetId = 0;
        Stored stored = NewAsset;
        if (!importAssetRecord(record, &assetId, &stored)) {
            if (m_summary)
                m_summary->countAsset(DownloadSummary::NotStored, -1);
            return StoreFailed;
        }
        if (m_summary) {
            m_summary->instrumentType = IrvenaImportInstrumentType;
            // A set the asset held already is counted as no new results.
            m_summary->countAsset(stored == AlreadyHeld ? int(DownloadSummary::NoNewResults) : statusOf(record.overallResult),
                                  assetId);
        }
        // The place was read inside the transaction but is handed out only now, after the commit.
        // The ids are compared because m_storedPlace keeps its default when no place was found for
        // the asset.
        if (stored == NewAsset && m_hooks.placeStored && m_storedPlace.assetId == assetId)
            m_hooks.placeStored(m_storedPlace);
        if (stored == NewAsset && m_hooks.assetStored)
            m_hooks.assetStored(assetId);
        if (m_hooks.recordRead)
            m_hooks.recordRead(bytes);
    }
    return Completed;
}

IrvenaCompatibility::Outcome IrvenaCompatibility::readSequences(QDataStream& stream)
{
    const int pressureUnit = Zv::defaultPressureUnit();
    // Runs on through all sequences of the file: if the first holds two tests, the first test of
    // the second gets number 3.
    int number = 0;
    while (!stream.atEnd()) {
        if (stopRequested())
            return Stopped;
        IrvenaFileSequence record;
        const qint64 bytes = readIrvenaFileSequence(stream, record);
        if (stream.status() != QDataStream::Ok)
            return Damaged;
        IrvenaSequence sequence;
        sequence.name = record.name;
        for (const IrvenaTestSettings& item : qAsConst(record.items))
            sequence.tests.append(IrvenaSequenceTest::fromFileItem(item, ++number, pressureUnit));
        // A sequence without tests is not stored.
        if (!sequence.tests.isEmpty()) {
            QByteArray data;
            {
                // The inner block ends the stream, which writes into data through a pointer,
                // before data is passed on.
                QDataStream out(&data, QIODevice::WriteOnly);
                IrvenaFileFormat::prepareStream(out);
                writeIrvenaSequenceElements(out, sequence);
            }
            bool held = false;
            if (!storeGlobalTestSequence(sequence.name, data, &held))
                return StoreFailed;
            if (m_summary)
                m_summary->countSequence(held ? DownloadSummary::SequenceHeld : DownloadSummary::SequenceStored);
        }
        // Reported for a sequence without tests too, so that the bytes reported add up over all
        // records read.
        if (m_hooks.recordRead)
            m_hooks.recordRead(bytes);
    }
    return Completed;
}

// Turns the verdict of the file into the stored status: 0 (fail) becomes 2, 1 (pass) stays 1, and
// any other value, such as 2 (info), becomes 4.
int IrvenaCompatibility::statusOf(int overallResult)
{
    switch (overallResult) {
    case 0:
        return 2;
    case 1:
        return 1;
    default:
        return 4;
    }
}

// The period for new assets comes from this setting. Values outside 1 to 24 are not clamped but
// replaced: 24 is kept, while 30, the default 0 and text that is not a number all give 12 months.
int IrvenaCompatibility::retestPeriod()
{
    const int months = Zv::Settings().value(QStringLiteral("GeneralSettings/OverrideIrvenaRetestPeriod"), 0).toInt();
    return months >= 1 && months <= 24 ? months : 12;
}

// A negative member means the unit has not been looked up yet. It is then kept, so all asset
// records imported by this object use the same unit even if the setting changes meanwhile.
int IrvenaCompatibility::recordPressureUnit()
{
    if (m_pressureUnit < 0)
        m_pressureUnit = Zv::defaultPressureUnit();
    return m_pressureUnit;
}

// Looked up at the first record and kept, in the same way as the pressure unit.
int IrvenaCompatibility::recordRetestPeriod()
{
    if (m_retestPeriod < 0)
        m_retestPeriod = retestPeriod();
    return m_retestPeriod;
}

QString IrvenaCompatibility::failure() const
{
    return m_failure;
}

// Both output pointers may be null. On success assetId gets the found or new asset and what tells
// which case it was; on failure assetId gets -1, failure() has the text for the user and what
// carries no meaning.
bool IrvenaCompatibility::importAssetRecord(const IrvenaAssetRecord& record, int* assetId, Stored* what)
{
    m_failure.clear();
    const int pressureUnit = recordPressureUnit();
    int id = -1;
    Stored kept = NewAsset;
    // A statement that failed or a commit the database refused (each reported) keeps nothing of
    // the record.
    m_storedPlace = AssetPlace();
    const bool stored = DatabaseTransaction::runAndEnd(&m_database, [&]() {
        if (!storeAssetRecord(record, pressureUnit, id, kept))
            return false;
        // Read while the transaction holds the file, for a tree of another thread.
        if (kept == NewAsset && m_hooks.placeStored)
            if (const std::optional<AssetPlace> place = PlaceRows::placeOfAsset(m_database, id))
                m_storedPlace = *place;
        return true;
    });
    // The outcome is already in stored. The status is cleared because the next record tests
    // sqlStatus() itself and must not stop over an error of this one.
    m_database.resetSqlStatus();
    if (!stored) {
        //: Details of the warning when an asset of an infusion data file cannot be stored; %1 is the asset name, %2 its test date
        m_failure = tr("The asset \"%1\" tested on %2 could not be stored. Nothing of it was kept and the import "
                       "stopped there; the records before it are stored.")
                        .arg(record.assetName, record.testDate.toString(Qt::ISODate));
        id = -1;
    }
    if (assetId)
        *assetId = id;
    if (what)
        *what = kept;
    return stored;
}

// The same rows serve two uses: they are compared with the sets the asset holds, and they are
// inserted when none matches. A change to what is stored here therefore also decides whether a
// record imported earlier is recognised.
QVector<Database::HeldTest> IrvenaCompatibility::testRows(const IrvenaAssetRecord& record, int pressureUnit)
{
    const int status = statusOf(record.overallResult);
    QVector<Database::HeldTest> rows;
    for (const IrvenaFileResult& result : record.results) {
        Database::HeldTest row;
        row.testId = IrvenaFileResult::testIdOf(result.kind);
        // A kind without a test id is left out of the comparison and of the stored set alike.
        if (row.testId == 0)
            continue;
        row.status = status;
        if (result.kind == IrvenaTestSettings::UserTest) {
            row.result = result.value;
            // As they are stored, so that a stored set holding them is found.
            row.customName = RowValues::stored(result.testName);
            row.customUnits = RowValues::stored(result.testUnits);
        } else {
            row.data = storedResult(result, pressureUnit);
        }
        rows.append(row);
    }
    return rows;
}

bool IrvenaCompatibility::storeAssetRecord(const IrvenaAssetRecord& record, int pressureUnit, int& assetId,
                                           Stored& stored)
{
    Database& db = m_database;
    // The asset is found as every other download finds it: by its name and serial number as
    // they are stored (Database::assetExists).
    assetId = db.assetExists(record.assetName, record.assetSerialNo);
    // A failed query must not pass for a missing asset, or the branch below would create the asset
    // a second time.
    if (!db.sqlStatus())
        return false;
    const QVector<Database::HeldTest> tests = testRows(record, pressureUnit);
    if (assetId > 0) {
        stored = NewResultSet;
        QVector<Database::HeldResultSet> held;
        if (!db.heldResultSets(assetId, record.testDate, record.testerSerialNo, held))
            return false;
        const int status = statusOf(record.overallResult);
        for (const Database::HeldResultSet& set : qAsConst(held)) {
            // Importing the same file again ends here: nothing is written, and the record still
            // counts as a success.
            if (IrvenaHeldRecord::holds(set, status, tests)) {
                stored = AlreadyHeld;
                return true;
            }
        }
    } else {
        stored = NewAsset;
        // Each row needs the id of the one before it. A failed step passes -1 down the chain, so
        // the single test of equipmentId covers client, site, location and equipment.
        const int clientId = db.createNewClient(record.clientName);
        const int siteId = clientId > 0 ? db.createNewSite(clientId, record.siteName) : -1;
        const int locationId = siteId > 0 ? db.createNewLocation(siteId, record.locationName) : -1;
        const int equipmentId =
            locationId > 0 ? db.createNewEquipment(record.make, record.model, record.assetSerialNo, 0) : -1;
        if (equipmentId <= 0)
            return false;
        assetId = db.createNewAsset(record.assetName, record.assetDescription, QString(), record.assetSerialNo,
                                    locationId, equipmentId, recordRetestPeriod());
        if (assetId <= 0)
            return false;
    }
    // These values come from the record for a found asset too, whose own description, place and
    // equipment are not changed here. The set thus shows the asset as it was when tested.
    ResultSetRow set;
    set.overallResult = statusOf(record.overallResult);
    set.date = record.testDate;
    set.testMode = 1;
    set.assetId = assetId;
    set.siteName = record.siteName;
    set.locationName = record.locationName;
    set.assetMake = record.make;
    set.assetModel = record.model;
    set.assetSerialNo = record.assetSerialNo;
    set.comments = record.comments;
    set.testSequenceName = record.testSequenceName;
    set.testSequenceData = record.testSequenceData;
    set.testerName = QStringLiteral("Halvern Irvena");
    set.testerSerialNo = record.testerSerialNo;
    set.baudRate = 921600;
    const int resultSetId = db.createNewResultSet(set);
    if (resultSetId <= 0)
        return false;

    for (const Database::HeldTest& test : tests) {
        const int rowId = db.createTest(resultSetId, quint8(test.testId), test.status, 0.0, test.result, 0, -1, 0, 0,
                                        0, 0, test.customName, test.customUnits, test.data);
        // Giving false undoes the asset, the set and the tests inserted before as well, since all
        // of them share the transaction of importAssetRecord().
        if (rowId <= 0)
            return false;
    }
    // The set becomes the asset's latest only when it is its newest: a found asset may hold a
    // newer one. A set without tests leaves the asset's latest as it was.
    if (!tests.isEmpty()) {
        db.updateLatestResultSetForAsset(assetId, resultSetId, record.testDate);
        if (!db.sqlStatus())
            return false;
    }
    // Rebuilt from the results, not taken from the record's testSequenceData. When no result gives
    // a step it is empty, and the set keeps the sequence name and data it was created with.
    const QByteArray sequence = importedSequence(record, pressureUnit);
    if (!sequence.isEmpty()) {
        const QString name = QStringLiteral("Irvena Test Import");
        if (db.saveTestSequenceForAsset(assetId, IrvenaImportInstrumentType, name, sequence) <= 0)
            return false;
        db.updateResultSetTestSequence(resultSetId, name, sequence);
    }
    // The update of the set's sequence has its outcome read only through the status, so the status
    // decides whether the record is committed.
    return db.sqlStatus();
}

QByteArray IrvenaCompatibility::importedSequence(const IrvenaAssetRecord& record, int pressureUnit)
{
    Zv::PnqSequenceElementList elements;
    for (int i = 0; i < record.results.size(); ++i)
        if (Zv::PnqTestSequenceElement* element = irvenaImportElement(record.results.at(i), i, pressureUnit))
            elements.append(element);
    QByteArray bytes;
    // Without elements nothing is written, and the empty array tells storeAssetRecord() that there
    // is no sequence to save.
    if (!elements.isEmpty()) {
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        IrvenaFileFormat::prepareStream(stream);
        Zv::writeSequenceElements(stream, elements);
    }
    // The list holds plain pointers and does not delete them; by now their contents are in bytes.
    qDeleteAll(elements);
    return bytes;
}

bool IrvenaCompatibility::storeGlobalTestSequence(const QString& name, const QByteArray& data, bool* held)
{
    m_failure.clear();
    Database& db = m_database;
    bool same = false;
    const bool stored = DatabaseTransaction::runAndEnd(&db, [&]() {
        // Only an infusion sequence of that name is replaced: a sequence of another instrument
        // must not receive infusion tests.
        const int id = db.globalTestSequenceId(name, IrvenaImportInstrumentType);
        if (id > 0) {
            QString storedName;
            int type = 0;
            int equipmentClass = 0;
            // Equal bytes are left alone and reported as held. The status is tested as well, so
            // that a failed read cannot pass for a match.
            same = db.globalTestSequence(id, storedName, type, equipmentClass) == data && db.sqlStatus();
            return same || db.replaceGlobalTestSequence(id, name, data) == 1;
        }
        // No id can also mean that the lookup failed, so the status is tested first; otherwise a
        // second sequence of the same name could be created.
        return db.sqlStatus() && db.createGlobalTestSequence(name, IrvenaImportInstrumentType, 0, data) > 0;
    });
    db.resetSqlStatus();
    // same may be true although the transaction did not end well, so both are needed before the
    // sequence is reported as held.
    if (held)
        *held = stored && same;
    if (!stored)
        //: Details of the warning when a global test sequence of an infusion data file cannot be stored; %1 is its name
        m_failure = tr("The global test sequence \"%1\" could not be stored. The import stopped there; the records "
                       "before it are stored.")
                        .arg(name);
    return stored;
}
