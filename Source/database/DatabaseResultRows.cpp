// Result sets (one run of tests on an asset, with copies of the asset's and the tester's details
// as they were), their tests, and the asset's newest result set and retest date.

#include "database/Database.h"

#include "database/KeptStatement.h"
#include "database/RowKey.h"
#include "database/RowOperationLog.h"
#include "database/RowStatements.h"
#include "database/ResultSetRow.h"
#include "database/ResultSetRows.h"
#include "database/RowValues.h"
#include "database/SqlQuery.h"
#include "database/StoreRefusal.h"
#include "database/SqliteStatementRun.h"

#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "testerdata/Enumerations.h"
#include "testerdata/PnqResultRow.h"

#include <QSqlError>
#include <QSqlRecord>
#include <QtNumeric>

namespace {

// The result sets of the older defibrillator analyser's manual runs are grouped by this type.
const int ManualRunTesterType = 256;

const QStringList& resultColumns()
{
    static const QStringList columns = {
        QStringLiteral("ResultSetId"),          QStringLiteral("TestId"),          QStringLiteral("Status"),
        QStringLiteral("ResultLimit"),          QStringLiteral("Result"),          QStringLiteral("ResultACDC"),
        QStringLiteral("ResultGreaterThan"),    QStringLiteral("SingleFaultCondition"),
        QStringLiteral("MainsPolarity"),        QStringLiteral("PatientConnection"),
        QStringLiteral("PatientAuxConnection"), QStringLiteral("CustomName"),      QStringLiteral("CustomUnits"),
        QStringLiteral("Data")};
    return columns;
}

const QStringList& resultSetColumns()
{
    static const QStringList columns = {
        QStringLiteral("OverallResult"),   QStringLiteral("Date"),           QStringLiteral("RetestPeriod"),
        QStringLiteral("TestType"),        QStringLiteral("TestMode"),       QStringLiteral("AssetId"),
        QStringLiteral("SiteName"),        QStringLiteral("UserName"),       QStringLiteral("TestCode"),
        QStringLiteral("ServiceCode"),     QStringLiteral("LocationName"),   QStringLiteral("AssetMake"),
        QStringLiteral("AssetModel"),      QStringLiteral("AssetDescription"), QStringLiteral("AssetSerialNo"),
        QStringLiteral("ClientName"),      QStringLiteral("Comments"),       QStringLiteral("APModulesData"),
        QStringLiteral("TestSequenceName"), QStringLiteral("TestSequenceData"), QStringLiteral("TesterType"),
        QStringLiteral("TesterSerialNo"),  QStringLiteral("CalibrationDate"), QStringLiteral("FirmwareVersion"),
        QStringLiteral("BaudRate"),        QStringLiteral("DataBits"),       QStringLiteral("Parity"),
        QStringLiteral("StopBits")};
    return columns;
}

// The kept insert of a result set or of a test.
SqlQuery& resultSetInsert(Database& database)
{
    static const KeptInsert insert(QStringLiteral("ResultSet"), resultSetColumns());
    return insert.query(database);
}

// The columns of the texts a stored set is compared by.
const int CustomNameColumn = 11;
const int CustomUnitsColumn = 12;

SqlQuery& resultInsert(Database& database)
{
    static const KeptInsert insert(QStringLiteral("Result"), resultColumns());
    return insert.query(database);
}

// A date-time as SqlQuery::bindDateTime binds it.
QVariant dateTimeValue(const QDateTime& value)
{
    return value.isValid() ? QVariant(SqlQuery::dateTimeText(value)) : QVariant(QVariant::String);
}

// The tester type stored with a result set. A manual run keeps the type its tester names; one
// whose tester is not named (the older defibrillator analyser's runs without asset details)
// is filed under that analyser's type.
int testerTypeFor(int testMode, const QString& testerName)
{
    const int named = Zv::instrumentTypeFromName(testerName);
    if (testMode == 0 && named == 0)
        return ManualRunTesterType;
    return named;
}

} // namespace

int Database::createNewResultSet(const ResultSetRow& row)
{
    ROW_OPERATION_LOG("Database::createNewResultSet");
    if (!sqlStatus())
        return -1;

    SqlQuery& insert = resultSetInsert(*this);

    // Names not given are copied from the asset's place as it is now.
    QString clientName = row.clientName;
    QString siteName = row.siteName;
    QString locationName = row.locationName;
    // The asset serial number is a key of the set (ResultSetRows::findByDateAndSerial): stored in
    // its key form.
    QString assetSerialNo = RowKey::keyText(row.assetSerialNo);
    if (row.assetId > 0
        && (clientName.isEmpty() || siteName.isEmpty() || locationName.isEmpty() || assetSerialNo.isEmpty())) {
        SqlQuery& place = reusableQuery(QStringLiteral("SELECT c.Name,s.Name,l.Name,a.SerialNo FROM Asset a "
                                     "LEFT JOIN Location l ON l.Id=a.LocationId LEFT JOIN Site s ON s.Id=l.SiteId "
                                     "LEFT JOIN Client c ON c.Id=s.ClientId WHERE a.Id=:AssetId"));
        place.bindValue(QStringLiteral(":AssetId"), row.assetId);
        if (place.execOrReport()) {
            if (place.next()) {
                if (clientName.isEmpty())
                    clientName = place.value(0).toString();
                if (siteName.isEmpty())
                    siteName = place.value(1).toString();
                if (locationName.isEmpty())
                    locationName = place.value(2).toString();
                if (assetSerialNo.isEmpty())
                    assetSerialNo = RowKey::keyText(place.value(3).toString());
            } else {
                Zv::showFatal(7, QStringLiteral("Id: %1").arg(row.assetId), __FILE__, __LINE__);
            }
        }
        // A statement still reading would keep the file locked for other connections.
        place.finish();
    }

    // In the order of the columns.
    return RowStatements::insertedId(
        *this, insert,
        {row.overallResult, dateTimeValue(row.date), row.retestPeriod, row.testType, row.testMode, row.assetId,
         siteName, row.userName, RowValues::textOrNull(row.testCode), row.serviceCode, locationName, row.assetMake,
         row.assetModel, QStringLiteral(""), assetSerialNo, clientName, row.comments,
         RowValues::bytesOrNull(row.appliedPartsData), RowValues::textOrNull(row.testSequenceName),
         RowValues::bytesOrNull(row.testSequenceData), testerTypeFor(row.testMode, row.testerName),
         RowKey::keyText(row.testerSerialNo),
         // A calibration date the tester did not give stays unknown (NULL); certificates must not
         // print one it never had.
         dateTimeValue(row.calibrationDate),
         row.firmwareVersion.isEmpty() ? QVariant(QVariant::String) : QVariant(row.firmwareVersion.trimmed()),
         row.baudRate, row.dataBits, row.parity, row.stopBits});
}

int Database::createTest(int resultSetId, quint8 testId, int status, double resultLimit, double result,
                         int resultAcdc, int resultGreaterThan, int singleFaultCondition, int mainsPolarity,
                         int patientConnection, int patientAuxConnection, const QString& customName,
                         const QString& customUnits, const QByteArray& data)
{
    ROW_OPERATION_LOG("Database::createTest");
    if (!sqlStatus())
        return -1;

    SqlQuery& insert = resultInsert(*this);
    const QVariantList values = {resultSetId,           int(testId),   status,
                                 resultLimit,           result,        resultAcdc,
                                 resultGreaterThan,     singleFaultCondition, mainsPolarity,
                                 patientConnection,     patientAuxConnection, RowValues::stored(customName),
                                 RowValues::stored(customUnits), data};
    for (int i = 0; i < values.size(); ++i)
        insert.bindValue(QLatin1Char(':') + resultColumns().at(i), values.at(i));
    return RowStatements::insertedId(*this, insert);
}

namespace {

// Runs the kept insert of a test once a row, the row's values bound by position by
// bindRow(row, bind), bind(column, value) binding one value: one prepared insert run row by row,
// as the driver has no batches of its own and its emulation copies every list once a value. On
// SQLite the rows are bound and stepped straight through the driver's statement; a bound value
// must live until its row has run. The rows stored, or -1 (the status failed, a warning logged,
// nothing reported) when one was refused.
template <typename BindRow>
int storeTestRows(Database& database, int rows, BindRow bindRow)
{
    // A run without tests stores none.
    if (rows == 0)
        return 0;
    SqlQuery& insert = resultInsert(database);
    sqlite3_stmt* const statement = SqliteStatementRun::statementOf(insert);
    SqliteStatementRun direct(statement);
    if (statement)
        direct.finish();
    // The row's texts in the stored form, alive until the row has run.
    QVariant texts[2];
    const auto storedValue = [&texts](int column, const QVariant& value) -> const QVariant& {
        if (column != CustomNameColumn && column != CustomUnitsColumn)
            return value;
        // A text already in the stored form (as nearly every text of a tester is), or none, is
        // bound as the row holds it.
        if (value.userType() != QMetaType::QString
            || RowValues::isStored(*static_cast<const QString*>(value.constData())))
            return value;
        QVariant& text = texts[column - CustomNameColumn];
        text = RowValues::stored(value);
        return text;
    };
    for (int row = 0; row < rows; ++row) {
        bool stored = true;
        if (statement) {
            bindRow(row, [&](int column, const QVariant& value) {
                stored = stored && direct.bind(column, storedValue(column, value));
            });
            stored = stored && direct.execute();
        } else {
            bindRow(row, [&](int column, const QVariant& value) { insert.bindValue(column, storedValue(column, value)); });
            stored = insert.QSqlQuery::exec();
        }
        if (!stored) {
            // The status carries the failure to the transaction. A refusal of every change (a
            // full disk, a file that cannot be written or is held) is reported and noted as a
            // statement's run through the query is, so that a download stops at this record;
            // the record's own refusal is noted and logged.
            database.setSqlStatus(false);
            const QSqlError error = statement ? direct.error() : insert.runError();
            if (StoreRefusal::refusesEveryChange(StoreRefusal::note(error, insert.driver()))) {
                SqlQuery::reportError(insert.lastQuery(), error, insert.driver());
                return -1;
            }
            OrvalisMsg::instance()->warning(0, QStringLiteral("Database::createTests : %1").arg(error.text()),
                                            __FILE__, __LINE__);
            return -1;
        }
    }
    return rows;
}

} // namespace

int Database::createTests(const QVariantList& resultSetIds, const QVariantList& testIds, const QVariantList& statuses,
                          const QVariantList& resultLimits, const QVariantList& results,
                          const QVariantList& resultAcdcs, const QVariantList& resultGreaterThans,
                          const QVariantList& singleFaultConditions, const QVariantList& mainsPolarities,
                          const QVariantList& patientConnections, const QVariantList& patientAuxConnections,
                          const QVariantList& customNames, const QVariantList& customUnits,
                          const QVariantList& data)
{
    ROW_OPERATION_LOG("Database::createTests");
    if (!sqlStatus())
        return -1;

    const QList<const QVariantList*> lists = {&resultSetIds,          &testIds,           &statuses,
                                              &resultLimits,          &results,           &resultAcdcs,
                                              &resultGreaterThans,    &singleFaultConditions,
                                              &mainsPolarities,       &patientConnections,
                                              &patientAuxConnections, &customNames,       &customUnits,
                                              &data};
    const int rows = resultSetIds.size();
    for (const QVariantList* list : lists) {
        if (list->size() != rows) {
            // Unequal lists cannot pair values with tests; storing some of them would be wrong.
            OrvalisMsg::instance()->warning(0, QStringLiteral("Database::createTests : lists of unequal length"),
                                            __FILE__, __LINE__);
            setSqlStatus(false);
            return -1;
        }
    }
    return storeTestRows(*this, rows, [&lists](int row, const auto& bind) {
        for (int column = 0; column < lists.size(); ++column)
            bind(column, lists.at(column)->at(row));
    });
}

int Database::createTests(int resultSetId, const QList<Zv::PnqResultRow>& tests)
{
    ROW_OPERATION_LOG("Database::createTests");
    if (!sqlStatus())
        return -1;

    const QVariant setId(resultSetId);
    const QVariant noData(QVariant::ByteArray);
    return storeTestRows(*this, tests.size(), [&](int row, const auto& bind) {
        const Zv::PnqResultRow& test = tests.at(row);
        bind(0, setId);
        bind(1, QVariant(test.testId));
        bind(2, test.status);
        bind(3, test.resultLimit);
        bind(4, test.result);
        bind(5, test.resultACDC);
        bind(6, test.resultGreaterThan);
        bind(7, test.singleFaultCondition);
        bind(8, test.mainsPolarity);
        bind(9, test.patientConnection);
        bind(10, test.patientAuxConnection);
        bind(11, test.customName);
        bind(12, test.customUnits);
        // The bytes are the row's own, alive until the row has run.
        bind(13, test.data.isEmpty() ? noData : QVariant(test.data));
    });
}

int Database::updateLatestResultSetForAsset(int assetId, int resultSetId, const QDateTime& date)
{
    ROW_OPERATION_LOG("Database::updateLatestResultSetForAsset");
    if (!sqlStatus())
        return -1;

    static const KeptStatement newest(QStringLiteral("SELECT Id FROM ResultSet WHERE AssetId=:AssetId ORDER BY Date DESC"));
    // Only the asset's newest result set becomes its latest.
    if (RowStatements::firstId(*this, reusableQuery(newest), {assetId}) != resultSetId || resultSetId < 0)
        return -1;

    static const KeptStatement period(QStringLiteral("SELECT RetestPeriod FROM Asset a WHERE Id=:AssetId"));
    bool ran = false;
    int months = 0;
    const bool found = RowStatements::firstValue(reusableQuery(period), ran, months, {assetId});
    setSqlStatus(ran);
    if (!ran)
        return -1;
    // Calendar months: the time of day stays, a day the month lacks becomes its last day.
    const QDateTime retestDate = found ? date.addMonths(months) : QDateTime();

    static const KeptStatement update(QStringLiteral("UPDATE Asset SET LatestResultSetId=:LatestResultSetId, "
                                                     "RetestDate=:RetestDate WHERE Id=:AssetId"));
    return RowStatements::rowsChanged(*this, reusableQuery(update), {resultSetId, dateTimeValue(retestDate), assetId});
}

int Database::resultSetExists(int assetId, const QDateTime& date)
{
    ROW_OPERATION_LOG("Database::resultSetExists");
    if (!sqlStatus())
        return -1;

    return ResultSetRows::idByDate(*this, assetId, date);
}

bool Database::heldResultSets(int assetId, const QDateTime& date, const QString& testerSerialNo,
                              QVector<HeldResultSet>& sets)
{
    ROW_OPERATION_LOG("Database::heldResultSets");
    sets.clear();
    if (!sqlStatus())
        return false;

    static const RowKey key(QStringLiteral("SELECT Id, OverallResult FROM ResultSet"),
                            {{"AssetId", RowKey::Value}, {"Date", RowKey::DateTime}, {"TesterSerialNo", RowKey::Text}},
                            QStringLiteral("ORDER BY Id"));
    SqlQuery& found = key.prepared(*this, {assetId, date, testerSerialNo});
    bool ran = found.execOrReport();
    while (ran && found.next()) {
        HeldResultSet set;
        set.id = found.value(0).toInt();
        set.overallResult = found.value(1).toInt();
        sets.append(set);
    }
    found.finish();

    SqlQuery tests(connection());
    tests.setForwardOnly(true);
    tests.prepare(QStringLiteral("SELECT TestId, Status, Result, CustomName, CustomUnits, Data FROM Result "
                                 "WHERE ResultSetId=:ResultSetId ORDER BY Id"));
    for (int i = 0; ran && i < sets.size(); ++i) {
        tests.bindValue(QStringLiteral(":ResultSetId"), sets.at(i).id);
        ran = tests.execOrReport();
        while (ran && tests.next()) {
            HeldTest test;
            test.testId = tests.value(0).toInt();
            test.status = tests.value(1).toInt();
            const QVariant result = tests.value(2);
            test.result = result.isNull() ? qQNaN() : result.toDouble();
            test.customName = tests.value(3).toString();
            test.customUnits = tests.value(4).toString();
            test.data = tests.value(5).toByteArray();
            sets[i].tests.append(test);
        }
        tests.finish();
    }
    setSqlStatus(ran);
    if (!ran)
        sets.clear();
    return ran;
}

int Database::latestResultSetExists(int assetId)
{
    ROW_OPERATION_LOG("Database::latestResultSetExists");
    if (!sqlStatus())
        return -1;

    bool ran = false;
    const int id = ResultSetRows::latestResultSetId(*this, assetId, &ran);
    setSqlStatus(ran);
    return id;
}

Database::EditOutcome Database::updateResultSetComments(int resultSetId, const QString& comments)
{
    SqlQuery& update = reusableQuery(QStringLiteral("UPDATE ResultSet SET Comments=:Comments WHERE Id=:ResultSetId"));
    update.bindValue(QStringLiteral(":Comments"), comments.left(128));
    update.bindValue(QStringLiteral(":ResultSetId"), resultSetId);
    const bool ok = update.execOrReport();
    setSqlStatus(sqlStatus() && ok);
    if (!ok)
        return EditOutcome::Failed;
    return update.numRowsAffected() == 0 ? EditOutcome::Gone : EditOutcome::Stored;
}

void Database::updateResultSetTestSequence(int resultSetId, QString name, const QByteArray& data)
{
    SqlQuery& update = reusableQuery(QStringLiteral("UPDATE ResultSet SET TestSequenceName=:TestSequenceName, "
                                  "TestSequenceData=:TestSequenceData WHERE Id=:ResultSetId"));
    // Empty values are stored empty, not as NULL.
    name.truncate(26);
    update.bindValue(QStringLiteral(":TestSequenceName"), name.isNull() ? QStringLiteral("") : name);
    update.bindValue(QStringLiteral(":TestSequenceData"), data.isNull() ? QByteArray("") : data);
    update.bindValue(QStringLiteral(":ResultSetId"), resultSetId);
    const bool ok = update.execOrReport();
    setSqlStatus(sqlStatus() && ok);
}

bool Database::setResultSetOverallResult(int resultSetId, int status)
{
    SqlQuery& update = reusableQuery(QStringLiteral("UPDATE ResultSet SET OverallResult=:status WHERE Id=:ResultSetId"));
    update.bindValue(QStringLiteral(":status"), status);
    update.bindValue(QStringLiteral(":ResultSetId"), resultSetId);
    return update.execOrReport();
}

namespace {

// ":TestId0, :TestId1, ..." for the ids, and their binding.
QString newestTestsPlaceholders(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral(":TestId%1").arg(i);
    return names.join(QStringLiteral(", "));
}

void newestTestsBind(SqlQuery& query, const QList<int>& testIds)
{
    for (int i = 0; i < testIds.size(); ++i)
        query.bindValue(QStringLiteral(":TestId%1").arg(i), testIds.at(i));
}

} // namespace

QVector<QSqlRecord> Database::newestResultSetTests(int assetId, const QList<int>& testIds)
{
    QVector<QSqlRecord> rows;
    if (testIds.isEmpty())
        return rows;
    const QString ids = newestTestsPlaceholders(testIds.size());
    SqlQuery newest(connection());
    newest.setForwardOnly(true);
    newest.prepare(QStringLiteral("SELECT rs.Id FROM ResultSet rs WHERE rs.AssetId=:AssetId AND EXISTS "
                                  "(SELECT r.Id FROM Result r WHERE r.ResultSetId=rs.Id AND r.TestId IN (%1)) "
                                  "ORDER BY rs.Date DESC, rs.Id DESC")
                       .arg(ids));
    newest.bindValue(QStringLiteral(":AssetId"), assetId);
    newestTestsBind(newest, testIds);
    bool ok = newest.execOrReport();
    setSqlStatus(sqlStatus() && ok);
    if (!ok || !newest.next())
        return rows;
    const int resultSetId = newest.value(0).toInt();
    newest.finish();

    SqlQuery tests(connection());
    tests.setForwardOnly(true);
    tests.prepare(QStringLiteral(
        "SELECT rs.OverallResult AS OverallResult, rs.Date AS Date, rs.RetestPeriod AS RetestPeriod, "
        "rs.UserName AS UserName, rs.Comments AS Comments, rs.TesterSerialNo AS TesterSerialNo, "
        "rs.TestSequenceName AS TestSequenceName, rs.TestSequenceData AS TestSequenceData, "
        "a.Name AS AssetName, a.Description AS AssetDescription, COALESCE(a.SerialNo, e.SerialNo) AS AssetSerialNo, "
        "e.Manufacturer AS Make, e.Model AS Model, COALESCE(c.Name, rs.ClientName) AS ClientName, "
        "COALESCE(s.Name, rs.SiteName) AS SiteName, COALESCE(l.Name, rs.LocationName) AS LocationName, "
        "r.TestId AS TestId, r.Result AS Result, r.CustomName AS CustomName, r.CustomUnits AS CustomUnits, "
        "r.Data AS Data FROM ResultSet rs JOIN Asset a ON a.Id=rs.AssetId JOIN Result r ON r.ResultSetId=rs.Id "
        "LEFT JOIN Location l ON l.Id=a.LocationId LEFT JOIN Site s ON s.Id=l.SiteId "
        "LEFT JOIN Client c ON c.Id=s.ClientId LEFT JOIN Equipment e ON e.Id=a.EquipmentId "
        "WHERE rs.Id=:ResultSetId AND r.TestId IN (%1) ORDER BY r.Id")
                      .arg(ids));
    tests.bindValue(QStringLiteral(":ResultSetId"), resultSetId);
    newestTestsBind(tests, testIds);
    ok = tests.execOrReport();
    setSqlStatus(sqlStatus() && ok);
    while (ok && tests.next())
        rows.append(tests.record());
    return rows;
}
