/*
 * Writes a downloaded result into the current database as a chain of rows in which earlier ids
 * feed later ones: equipment, asset, result set, result. file() runs the chain inside one
 * transaction and judges it by the last id alone, because once a step has left the SQL status bad,
 * those after it give -1. beginStep() and endStep() bracket the work, so that storeRefusal() can
 * tell a refusal every later result would meet from a failure of this one.
 */
#include "defib/DX7ResultFiling.h"

#include "defib/DX7CmdResultData.h"
#include "defib/DX7Error.h"
#include "defib/DX7InstrumentIdentity.h"
#include "defib/DX7Result.h"

#include "database/AssetKey.h"
#include "database/Database.h"
#include "database/ResultSetRow.h"
#include "database/DatabaseTransaction.h"
#include "database/ResultRows.h"
#include "database/ResultSetRows.h"
#include "testerdata/InstrumentTypeString.h"

#include <QVariant>
#include <QVector>

#include <stdexcept>

namespace DX7 {

namespace {

// Folds a missing database and a bad SQL status into one null, so that a step has a single test to
// make. file() asks currentDatabase() itself, since it must reach a database with a bad status in
// order to reset it.
Database* dx7FilingDatabase()
{
    Database* database = currentDatabase();
    return database && database->sqlStatus() ? database : nullptr;
}

} // namespace

DX7ResultFiling::DX7ResultFiling(UnreadableRow unreadableRow)
    : m_unreadableRow(std::move(unreadableRow))
{
}

QString DX7ResultFiling::textOrNull(const QString& text)
{
    return text.isEmpty() ? QString() : text;
}

QString DX7ResultFiling::assetName(const DX7Result& result)
{
    return AssetKey::storedText(result.assetId());
}

QString DX7ResultFiling::assetSerialNumber(const DX7Result& result)
{
    return AssetKey::storedText(result.serialNumber());
}

int DX7ResultFiling::file(const DX7Result& result, const InstrumentIdentity& identity, bool* held, int* setStatus)
{
    if (held)
        *held = false;
    Database* const database = currentDatabase();
    if (!database)
        return -1;
    // Old refusals are cleared first, so that endStep() can only meet one raised by this result.
    beginStep(*database);
    // A step before this result that failed (and reported itself) does not refuse it: each
    // result is filed on its own.
    if (!database->inTransaction())
        database->resetSqlStatus();
    // Inside an outer transaction the status was not reset, so an earlier failure there still
    // refuses this result.
    if (!database->sqlStatus())
        return -1;
    int id = -1;
    {
        DatabaseTransaction transaction(database);
        const QString manufacturer = textOrNull(result.manufacturer());
        const QString model = textOrNull(result.model());
        // The serial number as the asset stores it, so that the set is found again under it: a
        // serial number the analyser pads with a blank must find the set it made before.
        const QString serial = textOrNull(assetSerialNumber(result));
        const int equipmentId = storeEquipment(manufacturer, model, serial);
        const int assetId = findOrCreateAsset(assetName(result), equipmentId, serial);
        // setStatus may be filled here although storeResult() or the commit fails afterwards, so
        // it counts only when file() returns an id.
        const int resultSetId = findOrCreateResultSet(assetId, result.dateTime(), manufacturer, model, serial,
                                                      identity.serialNumber, identity.serviceDate,
                                                      identity.firmwareVersion, result.resultStatus(), setStatus);
        id = storeResult(resultSetId, result, held);
        // Rolled back whole: no set is left without the result it was made for.
        if (id < 0)
            database->setSqlStatus(false);
        // A commit the database refuses (a full disk, a busy file) keeps nothing of the result
        // either; the refusal reported itself.
        if (!transaction.end())
            id = -1;
    }
    if (id < 0) {
        // Needed only after a failure: on success m_storeRefusal is still None from beginStep().
        endStep(*database);
        if (held)
            *held = false;
        // Inside an outer transaction the bad status is left standing, so that whoever opened it
        // can see that a part of it failed.
        if (!database->inTransaction())
            database->resetSqlStatus();
    }
    return id;
}

int DX7ResultFiling::storeInstrument(const QString& serialNumber, const QDate& serviceDate,
                                     const QString& firmwareVersion)
{
    Database* database = dx7FilingDatabase();
    if (!database)
        return -1;
    beginStep(*database);
    const int id = database->createNewInstrument(InstrumentType, serialNumber, serviceDate, firmwareVersion,
                                                 InstrumentBaudRate, 8, 0, 0);
    endStep(*database);
    return id;
}

StoreRefusal::Kind DX7ResultFiling::storeRefusal() const
{
    return m_storeRefusal;
}

void DX7ResultFiling::beginStep(Database& database)
{
    m_storeRefusal = StoreRefusal::None;
    StoreRefusal::clear(database.connection());
}

// Keeps a refusal only when refusesEveryChange() says that later results would meet it too. Any
// other becomes None, so that a caller does not stop the download for it.
void DX7ResultFiling::endStep(Database& database)
{
    const StoreRefusal::Kind met = StoreRefusal::last(database.connection());
    m_storeRefusal = StoreRefusal::refusesEveryChange(met) ? met : StoreRefusal::None;
}

int DX7ResultFiling::storeEquipment(const QString& manufacturer, const QString& model, const QString& serialNumber)
{
    Database* database = dx7FilingDatabase();
    if (!database)
        return -1;
    return database->createNewEquipment(manufacturer, model, serialNumber, 0);
}

// Looks for the asset first and builds the rows above it only when there is none. For a found
// asset equipmentId goes unused, so it keeps the equipment it was filed with.
int DX7ResultFiling::findOrCreateAsset(const QString& name, int equipmentId, const QString& serialNumber)
{
    Database* database = dx7FilingDatabase();
    if (!database)
        return -1;
    const int found = database->assetExists(name, serialNumber);
    if (found >= 1)
        return found;
    // Built from the top down, as each row takes the id of the one above it.
    const int clientId = database->createNewClient(QStringLiteral(""));
    const int siteId = database->createNewSite(clientId, QStringLiteral(""));
    const int locationId = database->createNewLocation(siteId, QStringLiteral(""));
    return database->createNewAsset(name, QStringLiteral(""), QStringLiteral(""), serialNumber, locationId,
                                    equipmentId, 0);
}

int DX7ResultFiling::findOrCreateResultSet(int assetId, const QDateTime& dateTime, const QString& manufacturer,
                                           const QString& model, const QString& serialNumber,
                                           const QString& testerSerial, const QDate& serviceDate,
                                           const QString& firmwareVersion, int status, int* overallResult)
{
    Database* database = dx7FilingDatabase();
    if (!database)
        return -1;

    ResultSetRows::Found found;
    const bool ran = ResultSetRows::findByDateAndSerial(*database, assetId, dateTime, serialNumber, found);
    // The status was good on entry, so copying the outcome of the search can only turn it bad,
    // which stops the steps that follow.
    database->setSqlStatus(ran);
    if (!ran)
        return -1;

    int resultSetId = -1;
    if (found.id >= 0) {
        resultSetId = found.id;
        // A failed result fails its set, whatever the set held before: a set made by a result
        // without a verdict must not hide a failure that follows.
        if (status == 2 && found.overallResult != 2 && !database->setResultSetOverallResult(resultSetId, 2)) {
            // Marks the step as failed, so that storeResult() does nothing when file() goes on to
            // call it with -1.
            database->setSqlStatus(false);
            return -1;
        }
        // Only a status of 2 changes a found set: one holding 1 still holds 1 after a result of 0,
        // and one holding 2 still holds 2 after a result of 1.
        if (overallResult)
            *overallResult = status == 2 ? 2 : found.overallResult;
    } else {
        const QString empty = QStringLiteral("");
        ResultSetRow set;
        set.overallResult = status;
        set.date = dateTime;
        set.testMode = 2;
        set.assetId = assetId;
        set.siteName = empty;
        set.userName = empty;
        set.serviceCode = empty;
        set.locationName = empty;
        set.assetMake = manufacturer;
        set.assetModel = model;
        set.assetSerialNo = serialNumber;
        set.clientName = empty;
        set.comments = empty;
        set.testerName = Zv::InstrumentTypeString::toString(InstrumentType);
        set.testerSerialNo = testerSerial;
        // The set stores a date with a time, so a valid service date is taken at midnight and an
        // invalid one becomes a null QDateTime.
        set.calibrationDate = serviceDate.isValid() ? QDateTime(serviceDate, QTime(0, 0)) : QDateTime();
        set.firmwareVersion = firmwareVersion;
        // The set records 921600, while storeInstrument() files the instrument itself with 57600;
        // the two constants are not interchangeable.
        set.baudRate = LinkBaudRate;
        resultSetId = database->createNewResultSet(set);
        if (resultSetId < 0)
            return -1;
        if (overallResult)
            *overallResult = status;
    }
    // Reached for found and new sets alike. The date-time goes along so that a set older than the
    // asset's latest does not replace it.
    database->updateLatestResultSetForAsset(assetId, resultSetId, dateTime);
    return resultSetId;
}

// Searches the set's rows of the same test type and status for an equal result before writing, so
// that downloading a result twice leaves one row.
int DX7ResultFiling::storeResult(int resultSetId, const DX7Result& result, bool* held)
{
    if (held)
        *held = false;
    Database* database = dx7FilingDatabase();
    const DX7CmdResultData* source = result.source();
    if (!database || !source)
        return -1;
    const QByteArray blob = source->toByteArray();

    // Read whole before any box can show.
    bool ran = false;
    const QVector<ResultRows::StoredTest> candidates = ResultRows::storedTestsLike(
        *database, resultSetId, int(result.testType()), result.resultStatus(), &ran);
    database->setSqlStatus(ran);
    if (!ran)
        return -1;

    for (const auto& candidate : candidates) {
        try {
            // The stored bytes are rebuilt into an object and compared by its operator==, not byte
            // by byte with blob. Rebuilding can throw, and the try stands inside the loop so that
            // one unreadable row does not end the search.
            if (DX7CmdResultData(candidate.data) == *source) {
                if (held)
                    *held = true;
                return candidate.id;
            }
        } catch (const std::exception& error) {
            // An unreadable row is never taken for a duplicate: if no other row matches, the
            // result is written beside it.
            if (m_unreadableRow)
                m_unreadableRow(errorText(error));
        }
    }
    return database->createTest(resultSetId, result.testType(), result.resultStatus(), 0.0, 0.0, 0, -1, 0, 0, 0, 0,
                                QStringLiteral(""), QStringLiteral(""), blob);
}

} // namespace DX7
