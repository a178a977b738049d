// The test-result and user-result steps of the version-1 import.

#include "database/ImportDatabase.h"
#include "database/ResultSetRow.h"
#include "database/RowKey.h"

#include "database/ThreadDatabaseConnection.h"
#include "database/SqlQuery.h"
#include "database/V1Conversions.h"

#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "testerdata/Enumerations.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

using V1Conversions::columnText;

namespace {
void importResultsLogDebug(const QString& text, const char* file, int line)
{
    OrvalisMsg::instance()->debug(1, text, file, line);
}

// Whether debug lines are written: a line made of values is made only then, as the import
// runs once a row.
bool importResultsDebugOn()
{
    return OrvalisMsg::instance()->debugMessagesEnabled();
}

// Tries the value as a date, then as the date part of a date-time. A value that is neither gives
// an invalid QDate, which the building of the result set tests for.
QDate dateOf(const QVariant& value)
{
    const QDate date = value.toDate();
    return date.isValid() ? date : value.toDateTime().date();
}
} // namespace

// Resolves the asset, the instrument and the result set in that order, makes the set if there is
// none, and then stores the result. The lookups are remembered only at the very end. True is also
// returned for a row that was skipped or whose row operation failed; false means that the step
// itself failed.
bool ImportDatabase::importNextResult()
{
    importResultsLogDebug(QStringLiteral("ImportDatabase::importNextResult()"), __FILE__, __LINE__);
    if (!m_results.next()) {
        m_results.active = false;
        return true;
    }
    const QString aid = m_results.text("AID");
    const QString dateText = m_results.text("Date", false);
    const QString testType = m_results.text("TestType", false);
    const QString mains = m_results.text("Mains", false);
    const QString sfc = m_results.text("SFC", false);
    const QString ap = m_results.text("AP", false);
    const QString limit = m_results.text("Limit", false);
    const QString tresult = m_results.text("TResult", false);
    const QString unit = m_results.text("Unit", false);
    const QString statusText = m_results.text("Status", false);
    const QString testerName = m_results.text("Tinstrument");
    const QString testerSerialNo = m_results.text("SerialNo");

    const int assetId = v1AssetId(aid);
    importResultsLogDebug(QStringLiteral("Converting Assetdetails(AID) -> Assetdetails(Id) ..."), __FILE__, __LINE__);
    if (importResultsDebugOn())
        importResultsLogDebug(QStringLiteral("AID %1 -> Id %2").arg(aid).arg(assetId), __FILE__, __LINE__);
    // Without a target asset there is nothing to file the result under, so the row is counted and
    // passed over. The remembered lookups stay valid for the next row.
    if (assetId <= 0) {
        finishRow(m_results);
        return true;
    }
    Database& target = *m_targetDb;
    const QDateTime date = rowDate(dateText);
    const int testerType = Zv::instrumentTypeFromName(testerName);

    // The instrument.
    InstrumentDetails instrument = m_instrument;
    // The work is done on a copy, so a row that fails midway leaves m_instrument describing the
    // last stored row. The test for an id below 0 forces a lookup while no instrument is
    // remembered.
    if (testerType != m_instrumentType || testerSerialNo != m_instrumentSerialNo || instrument.id < 0) {
        // Found as every download finds it (Database::createNewInstrument), the oldest first, so
        // that the set takes the details of the instrument its rows are filed against.
        static const RowKey key(QStringLiteral("SELECT Id,CalibrationDate,FirmwareVersion,BaudRate,DataBits,Parity,"
                                               "StopBits FROM Instrument"),
                                {{"InstrumentType", RowKey::Value}, {"SerialNo", RowKey::Text}},
                                QStringLiteral("ORDER BY Id"));
        SqlQuery& find = key.prepared(target, {testerType, testerSerialNo});
        // Seven columns of the row are needed, while targetRun() hands back only the first, so
        // this goes through targetExec().
        if (!targetExec(find, true))
            return false;
        // Starts again from the struct's defaults. An instrument that is not found is therefore
        // created with 57600 baud, 8 data bits, parity 0 and stop bits 0, not with the settings of
        // the previous row's instrument.
        instrument = InstrumentDetails();
        if (find.next()) {
            instrument.id = find.value(0).toInt();
            instrument.calibrationDate = dateOf(find.value(1));
            instrument.firmwareVersion = find.value(2).toString();
            instrument.baudRate = find.value(3).toInt();
            instrument.dataBits = find.value(4).toInt();
            instrument.parity = find.value(5).toInt();
            instrument.stopBits = find.value(6).toInt();
            // Only the first row is read, so the SELECT is ended here; otherwise it would stay
            // active on the connection.
            find.finish();
        } else {
            instrument.firmwareVersion = QStringLiteral("");
            instrument.id = target.createNewInstrument(testerType, testerSerialNo, QDate(), instrument.firmwareVersion,
                                                       instrument.baudRate, instrument.dataBits, instrument.parity,
                                                       instrument.stopBits);
        }
    }

    // The result set of the asset at the date.
    int resultSetId = -1;
    // Rows of one set usually follow each other. When asset and date equal those of the last
    // stored row, its set id is used without a query.
    if (assetId == m_resultSetAssetId && date == m_resultSetDate && m_resultSetId >= 0) {
        resultSetId = m_resultSetId;
    } else {
        resultSetId = getResultSetId(assetId, date);
        if (importResultsDebugOn())
            importResultsLogDebug(QStringLiteral("ResultSet(Id)=%1 ...").arg(resultSetId), __FILE__, __LINE__);
    }
    // createNewInstrument() may have failed just above. In that case no set is made, and the
    // sqlStatus() test further down ends the row.
    if (resultSetId < 0 && target.sqlStatus()) {
        importResultsLogDebug(QStringLiteral("Creating new ResultSet Row ..."), __FILE__, __LINE__);
        // The set keeps its own copy of the asset's site, client, make and other texts. They come
        // from the source, so the lookup uses the version-1 identifier and not the target's asset
        // id.
        SqlQuery& details = m_sourceDb->reusableQuery(
            QStringLiteral("SELECT Site,UserName,Location,Manufacturer,Model,SerialNo,Client,Comments,"
                           "ServiceCode,Period FROM Assetdetails WHERE AssetID=:AssetID"));
        details.bindValue(QStringLiteral(":AssetID"), aid);
        if (!details.QSqlQuery::exec()) {
            Zv::showCritical(768, tr("SQL statement failure: %1", "Report of the version 1 import; %1 is the driver's message")
                                      .arg(details.lastError().text()), __FILE__, __LINE__);
            return false;
        }
        // A result can name an asset that the target already holds but the source's Assetdetails
        // lacks. That counts as a failed step, not as a row to skip.
        if (!details.next()) {
            Zv::showCritical(768, tr("Failed to find associated Asset(%1): %2",
                                     "Report of the version 1 import; %1 is the asset id, %2 the driver's message")
                                      .arg(assetId)
                                      .arg(details.lastError().text()), __FILE__, __LINE__);
            return false;
        }
        // A valid calibration date becomes midnight of that day; a missing one stays an invalid
        // QDateTime.
        const QDateTime calibration = instrument.calibrationDate.isValid()
            ? QDateTime(instrument.calibrationDate, QTime(0, 0))
            : QDateTime();
        // The columns by their place in the statement above.
        enum { Site, UserName, Location, Manufacturer, Model, SerialNo, Client, Comments, ServiceCode, Period };
        ResultSetRow set;
        // Starts at 1, the status that leaves the set untouched below. This row and later ones
        // change it only when their status differs from 1.
        set.overallResult = 1;
        set.date = date;
        set.retestPeriod = columnText(details, Period).toInt();
        set.testType = 2;
        set.testMode = 1;
        set.assetId = assetId;
        set.siteName = columnText(details, Site);
        set.userName = columnText(details, UserName);
        set.testCode = QStringLiteral("");
        set.serviceCode = columnText(details, ServiceCode);
        set.locationName = columnText(details, Location);
        set.assetMake = columnText(details, Manufacturer);
        set.assetModel = columnText(details, Model);
        set.assetSerialNo = columnText(details, SerialNo);
        set.clientName = columnText(details, Client);
        set.comments = columnText(details, Comments);
        set.testSequenceName = QStringLiteral("");
        set.testerName = testerName;
        set.testerSerialNo = testerSerialNo;
        set.calibrationDate = calibration;
        set.firmwareVersion = instrument.firmwareVersion;
        set.baudRate = instrument.baudRate;
        set.dataBits = instrument.dataBits;
        set.parity = instrument.parity;
        set.stopBits = instrument.stopBits;
        resultSetId = target.createNewResultSet(set);
        // Must come after the last columnText() call, as those read the statement's current row.
        details.finish();
        target.updateLatestResultSetForAsset(assetId, resultSetId, date);
    }
    // This path returns before the lookups are remembered, so no id made by the failed row can
    // reach the next one.
    if (!target.sqlStatus()) {
        // A row operation failed and has reported it; the step is rolled back, the import goes on.
        finishRow(m_results);
        return true;
    }

    // A failed test fails the set; nothing that comes after lowers a fail again.
    const int status = statusFromText(statusText);
    // Status 2 is written unconditionally, any other value only over something that is not 2. With
    // row statuses 1, 3, 2, 3 a new set goes 1, 3, 2 and stays at 2. NULL has a test of its own
    // because in SQL NULL<>2 is not true.
    if (status != 1) {
        SqlQuery& overall = target.reusableQuery(
            status == 2 ? QStringLiteral("UPDATE ResultSet SET OverallResult=:OverallResult WHERE Id=:ResultSetId")
                        : QStringLiteral("UPDATE ResultSet SET OverallResult=:OverallResult WHERE Id=:ResultSetId "
                                         "AND (OverallResult IS NULL OR OverallResult<>2)"));
        overall.bindValue(QStringLiteral(":OverallResult"), status);
        overall.bindValue(QStringLiteral(":ResultSetId"), resultSetId);
        if (!targetRun(overall, true))
            return false;
    }

    const int testId = V1Conversions::testIdFromType(testType);
    const int mainsPolarity = V1Conversions::mainsPolarity(mains);
    const int singleFault = V1Conversions::singleFaultCondition(sfc);
    // Negative answers become 0, the value under which the find's COALESCE matches a row holding
    // no patient connection.
    const int patientConnection = qMax(0, V1Conversions::patientConnection(ap));
    const int acdc = V1Conversions::resultAcdc(unit);
    const V1Conversions::ResultValue value = V1Conversions::resultValue(testId, tresult);

    // The optional columns present in this row.
    Columns values{{QStringLiteral("Status"), status}};
    auto number = [&](const QString& column, const QString& text) {
        bool ok = false;
        const double n = text.toDouble(&ok);
        if (!ok) {
            Zv::showWarning(768,
                            tr("The %1 \"%2\" of test \"%3\" of asset %4 is not a number; the import stops here.",
                               "Report of the version 1 import; %1 is a column name, %2 its text, %3 the test, %4 the "
                               "version 1 asset identifier")
                                .arg(column, text, testType, aid),
                            __FILE__, __LINE__);
            return false;
        }
        values.append({column, n});
        return true;
    };
    // An empty limit leaves the column out instead of storing 0, so an update keeps whatever limit
    // the row already has. The same holds for an empty result value.
    if (!limit.isEmpty() && !number(QStringLiteral("ResultLimit"), limit))
        return false;
    if (!value.text.isEmpty() && !number(QStringLiteral("Result"), value.text))
        return false;
    if (acdc == 1 || acdc == 2)
        values.append({QStringLiteral("ResultACDC"), acdc});
    if (value.relation >= 0)
        values.append({QStringLiteral("ResultGreaterThan"), value.relation});
    // A condition of 0 is not written. The find reads a missing value as 0, so importing the row
    // again still finds it. The mains polarity and patient connection work the same way.
    if (singleFault != 0)
        values.append({QStringLiteral("SingleFaultCondition"), singleFault});
    if (mainsPolarity != 0)
        values.append({QStringLiteral("MainsPolarity"), mainsPolarity});
    if (patientConnection > 0)
        values.append({QStringLiteral("PatientConnection"), patientConnection});

    if (!storeResultRow(resultSetId, testId, singleFault, mainsPolarity, patientConnection, values))
        return false;

    // Reached only once the result has been stored. Every earlier return bypasses these
    // assignments, which keeps the fields in step with one another.
    m_v1AssetIdentifier = aid;
    m_v1AssetId = assetId;
    m_resultSetAssetId = assetId;
    m_resultSetDate = date;
    m_resultSetId = resultSetId;
    m_instrumentType = testerType;
    m_instrumentSerialNo = testerSerialNo;
    m_instrument = instrument;

    finishRow(m_results);
    return true;
}

namespace {
// The keys of the result row's kept statements: the find, and an insert or update for each set
// of columns a row holds (a bit for each column of the row that may be absent).
enum ResultStatementKey { FindResultKey = 1, InsertResultKey = 0x100, UpdateResultKey = 0x200 };

// The statement text of the result row's find, as storeRow makes it.
const QString& findResultCondition()
{
    // The same test under other conditions is another result.
    static const QString condition = QStringLiteral("ResultSetId=:ResultSetId AND TestId=:TestId "
                                                    "AND COALESCE(SingleFaultCondition,0)=:SingleFaultCondition "
                                                    "AND COALESCE(MainsPolarity,0)=:MainsPolarity "
                                                    "AND COALESCE(PatientConnection,0)=:PatientConnection");
    return condition;
}

// The optional columns of a result row, in the order a row lists them, after Status.
const QStringList& optionalResultColumns()
{
    // A column's place in this list is its bit number in storeResultRow(): Result at place 1 gives
    // 2, SingleFaultCondition at place 4 gives 16. The seven columns reach 127 at most, below
    // InsertResultKey (0x100), so the bits cannot run into the flags that tell insert from update.
    static const QStringList columns = {QStringLiteral("ResultLimit"),          QStringLiteral("Result"),
                                        QStringLiteral("ResultACDC"),           QStringLiteral("ResultGreaterThan"),
                                        QStringLiteral("SingleFaultCondition"), QStringLiteral("MainsPolarity"),
                                        QStringLiteral("PatientConnection")};
    return columns;
}
} // namespace

// Finds the row, then updates or inserts it through a statement kept for that exact set of
// columns. `values` must begin with Status and list the others in the order of
// optionalResultColumns(). The key records which columns are present but not their order, and
// binding goes by position, so another order would put values into the wrong columns.
bool ImportDatabase::storeResultRow(int resultSetId, int testId, int singleFault, int mainsPolarity,
                                    int patientConnection, const Columns& values)
{
    // Which optional columns the row holds; the row's columns are Status and these, in order.
    int present = 0;
    // Begins at 1 to pass over Status. Status, ResultLimit, Result and ResultACDC give 1|2|4 = 7,
    // hence key 0x207 for the update and 0x107 for the insert. A column name missing from the list
    // would make indexOf() return -1, which is no valid shift.
    for (int i = 1; i < values.size(); ++i)
        present |= 1 << optionalResultColumns().indexOf(values.at(i).first);
    const QString table = QStringLiteral("Result");
    KeptStatement* find = keptStatement(FindResultKey, [&]() {
        return QStringLiteral("SELECT Id FROM %1 WHERE %2 ORDER BY Id").arg(table, findResultCondition());
    });
    // Kept statements need SQLite and all three prepared; otherwise the usual way.
    auto storeAnyWay = [&]() {
        // Only set and test are insert-only here. The three conditions are already in `values`
        // when they are not 0, and naming them twice would repeat a column in the INSERT.
        return storeRow(table, findResultCondition(),
                        {{QStringLiteral("ResultSetId"), resultSetId},
                         {QStringLiteral("TestId"), testId},
                         {QStringLiteral("SingleFaultCondition"), singleFault},
                         {QStringLiteral("MainsPolarity"), mainsPolarity},
                         {QStringLiteral("PatientConnection"), patientConnection}},
                        {{QStringLiteral("ResultSetId"), resultSetId}, {QStringLiteral("TestId"), testId}}, values,
                        false);
    };
    if (!find)
        return storeAnyWay();
    // The order must follow the placeholders in findResultCondition(), since these values are
    // bound by position.
    const QVariant key[] = {resultSetId, testId, singleFault, mainsPolarity, patientConnection};
    QVariant id;
    if (!runKept(*find, key, 5, true, &id))
        return false;

    QStringList columns;
    // Called only from the lambdas that make statement text, so a row whose statement is already
    // kept never builds the list of names.
    const auto rowColumns = [&]() {
        if (columns.isEmpty())
            for (const auto& value : values)
                columns << value.first;
        return columns;
    };
    KeptStatement* store = nullptr;
    if (id.isValid()) {
        // The placeholders stand in the order of `values` with Id last, and the binding below has
        // to follow that.
        store = keptStatement(UpdateResultKey | present, [&]() {
            QStringList assignments;
            for (const QString& column : rowColumns())
                assignments << QStringLiteral("%1=:%1").arg(column);
            return QStringLiteral("UPDATE %1 SET %2 WHERE Id=:Id").arg(table, assignments.join(QLatin1Char(',')));
        });
    } else {
        store = keptStatement(InsertResultKey | present, [&]() {
            return SqlQuery::insertStatement(table, QStringList{QStringLiteral("ResultSetId"), QStringLiteral("TestId")}
                                                        + rowColumns(),
                                             m_targetDb->type());
        });
    }
    // Nothing has been written yet at this point, so storeRow() can safely start over with a find
    // of its own.
    if (!store)
        return storeAnyWay();

    // Up to eight values of the row, then the Id of the row found or, for an insert, the set
    // and test first.
    QVariant bound[10];
    // Ten places are the most needed: a full insert takes 2 + 8 values, a full update 8 + 1.
    // Another optional column would need a larger array as well.
    int count = 0;
    if (!id.isValid()) {
        bound[count++] = resultSetId;
        bound[count++] = testId;
    }
    for (const auto& value : values)
        bound[count++] = value.second;
    if (id.isValid())
        bound[count++] = id;
    // A failed write is reported as a warning, just as on the storeRow() way above.
    return runKept(*store, bound, count, false);
}

// Attaches a user result to a result set that already exists and never makes one, so the set must
// have come from earlier result rows or been in the target before.
bool ImportDatabase::importNextUserResult()
{
    if (!m_userResults.next()) {
        m_userResults.active = false;
        return true;
    }
    const QString aid = m_userResults.text("AID");
    const QString instruction = m_userResults.text("Instruction");
    const QString dateText = m_userResults.text("Date", false);
    // Unlike in importNextResult(), text that is not a number is stored as 0 and does not stop the
    // import.
    const double result = m_userResults.text("Result", false).toDouble();
    const QString unit = m_userResults.text("Unit", false);
    const int status = statusFromText(m_userResults.text("Status", false));

    const int assetId = v1AssetId(aid);
    const QDateTime date = rowDate(dateText);
    int resultSetId = -1;
    if (assetId > 0) {
        // Uses the set of the last stored result row when asset and date agree, and otherwise asks
        // the target, which gives -1 when there is none.
        resultSetId = assetId == m_resultSetAssetId && date == m_resultSetDate ? m_resultSetId
                                                                                : getResultSetId(assetId, date);
    }
    // A user result belongs to the result set of its asset and date; without one it is skipped.
    if (resultSetId < 0) {
        importResultsLogDebug(QStringLiteral("User result \"%1\" of %2 has no result set; skipped").arg(instruction, aid), __FILE__,
                 __LINE__);
        finishRow(m_userResults);
        return true;
    }

    // Set and instruction text identify the row. A second row with the same instruction in the
    // same set therefore replaces the status, units and value of the first, while TestId is
    // written only on insert.
    if (!storeRow(QStringLiteral("Result"), QStringLiteral("ResultSetId=:ResultSetId AND CustomName=:CustomName"),
                  {{QStringLiteral("ResultSetId"), resultSetId}, {QStringLiteral("CustomName"), instruction}},
                  {{QStringLiteral("ResultSetId"), resultSetId},
                   {QStringLiteral("TestId"), 253},
                   {QStringLiteral("CustomName"), instruction}},
                  {{QStringLiteral("Status"), status},
                   {QStringLiteral("CustomUnits"), unit},
                   {QStringLiteral("Result"), result}},
                  true))
        return false;

    finishRow(m_userResults);
    return true;
}
