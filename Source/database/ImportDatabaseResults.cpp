// The test-result and user-result steps of the version-1 import.

#include "database/ImportDatabase.h"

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

QDate dateOf(const QVariant& value)
{
    const QDate date = value.toDate();
    return date.isValid() ? date : value.toDateTime().date();
}
} // namespace

bool ImportDatabase::importNextResult()
{
    importResultsLogDebug(QStringLiteral("ImportDatabase::importNextResult()"), __FILE__, __LINE__);
    QSqlQuery& row = *m_results.query;
    if (!row.next()) {
        m_results.active = false;
        return true;
    }
    const QString aid = columnText(row, m_results.column("AID"));
    const QString dateText = columnText(row, m_results.column("Date"), false);
    const QString testType = columnText(row, m_results.column("TestType"), false);
    const QString mains = columnText(row, m_results.column("Mains"), false);
    const QString sfc = columnText(row, m_results.column("SFC"), false);
    const QString ap = columnText(row, m_results.column("AP"), false);
    const QString limit = columnText(row, m_results.column("Limit"), false);
    const QString tresult = columnText(row, m_results.column("TResult"), false);
    const QString unit = columnText(row, m_results.column("Unit"), false);
    const QString statusText = columnText(row, m_results.column("Status"), false);
    const QString testerName = columnText(row, m_results.column("Tinstrument"));
    const QString testerSerialNo = columnText(row, m_results.column("SerialNo"));

    const int assetId = aid == m_v1AssetIdentifier ? m_v1AssetId : getAssetIdFromName(aid);
    importResultsLogDebug(QStringLiteral("Converting Assetdetails(AID) -> Assetdetails(Id) ..."), __FILE__, __LINE__);
    if (importResultsDebugOn())
        importResultsLogDebug(QStringLiteral("AID %1 -> Id %2").arg(aid).arg(assetId), __FILE__, __LINE__);
    if (assetId <= 0) {
        finishRow(m_results);
        return true;
    }
    Database& target = *m_targetDb;
    const QDateTime date = rowDate(dateText);
    const int testerType = Zv::instrumentTypeFromName(testerName);

    // The instrument.
    InstrumentDetails instrument = m_instrument;
    if (testerType != m_instrumentType || testerSerialNo != m_instrumentSerialNo || instrument.id < 0) {
        SqlQuery& find = target.reusableQuery(
            QStringLiteral("SELECT Id,CalibrationDate,FirmwareVersion,BaudRate,DataBits,Parity,StopBits "
                           "FROM Instrument WHERE InstrumentType=:InstrumentType AND SerialNo=:SerialNo"));
        find.bindValue(QStringLiteral(":InstrumentType"), testerType);
        find.bindValue(QStringLiteral(":SerialNo"), testerSerialNo);
        if (!targetExec(find, true))
            return false;
        instrument = InstrumentDetails();
        if (find.next()) {
            instrument.id = find.value(0).toInt();
            instrument.calibrationDate = dateOf(find.value(1));
            instrument.firmwareVersion = find.value(2).toString();
            instrument.baudRate = find.value(3).toInt();
            instrument.dataBits = find.value(4).toInt();
            instrument.parity = find.value(5).toInt();
            instrument.stopBits = find.value(6).toInt();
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
    if (assetId == m_resultSetAssetId && date == m_resultSetDate && m_resultSetId >= 0) {
        resultSetId = m_resultSetId;
    } else {
        resultSetId = getResultSetId(assetId, date);
        importResultsLogDebug(QStringLiteral("ResultSet(Id)=%1 ...").arg(resultSetId), __FILE__, __LINE__);
    }
    if (resultSetId < 0 && target.sqlStatus()) {
        importResultsLogDebug(QStringLiteral("Creating new ResultSet Row ..."), __FILE__, __LINE__);
        SqlQuery& details = m_sourceDb->reusableQuery(
            QStringLiteral("SELECT Site,UserName,Location,Manufacturer,Model,SerialNo,Client,Comments,"
                           "ServiceCode,Period FROM Assetdetails WHERE AssetID=:AssetID"));
        details.bindValue(QStringLiteral(":AssetID"), aid);
        if (!details.QSqlQuery::exec()) {
            Zv::showCritical(768, tr("SQL statement failure: %1", "Report of the version 1 import; %1 is the driver's message")
                                      .arg(details.lastError().text()), __FILE__, __LINE__);
            return false;
        }
        if (!details.next()) {
            Zv::showCritical(768, tr("Failed to find associated Asset(%1): %2",
                                     "Report of the version 1 import; %1 is the asset id, %2 the driver's message")
                                      .arg(assetId)
                                      .arg(details.lastError().text()), __FILE__, __LINE__);
            return false;
        }
        const QDateTime calibration = instrument.calibrationDate.isValid()
            ? QDateTime(instrument.calibrationDate, QTime(0, 0))
            : QDateTime();
        resultSetId = target.createNewResultSet(
            1, date, columnText(details, QStringLiteral("Period")).toInt(), 2, 1, assetId,
            columnText(details, QStringLiteral("Site")), columnText(details, QStringLiteral("UserName")),
            QStringLiteral(""), columnText(details, QStringLiteral("ServiceCode")),
            columnText(details, QStringLiteral("Location")), columnText(details, QStringLiteral("Manufacturer")),
            columnText(details, QStringLiteral("Model")), columnText(details, QStringLiteral("SerialNo")),
            columnText(details, QStringLiteral("Client")), columnText(details, QStringLiteral("Comments")),
            QByteArray(), QStringLiteral(""), QByteArray(), testerName, testerSerialNo, calibration,
            instrument.firmwareVersion, instrument.baudRate, instrument.dataBits, instrument.parity,
            instrument.stopBits);
        details.finish();
        target.updateLatestResultSetForAsset(assetId, resultSetId, date);
    }
    if (!target.sqlStatus()) {
        // A row operation failed and has reported it; the step is rolled back, the import goes on.
        finishRow(m_results);
        return true;
    }

    // A failed test fails the set; nothing that comes after lowers a fail again.
    const int status = statusFromText(statusText);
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
    if (!limit.isEmpty() && !number(QStringLiteral("ResultLimit"), limit))
        return false;
    if (!value.text.isEmpty() && !number(QStringLiteral("Result"), value.text))
        return false;
    if (acdc == 1 || acdc == 2)
        values.append({QStringLiteral("ResultACDC"), acdc});
    if (value.relation >= 0)
        values.append({QStringLiteral("ResultGreaterThan"), value.relation});
    if (singleFault != 0)
        values.append({QStringLiteral("SingleFaultCondition"), singleFault});
    if (mainsPolarity != 0)
        values.append({QStringLiteral("MainsPolarity"), mainsPolarity});
    if (patientConnection > 0)
        values.append({QStringLiteral("PatientConnection"), patientConnection});

    // The same test under other conditions is another result.
    if (!storeRow(QStringLiteral("Result"),
                  QStringLiteral("ResultSetId=:ResultSetId AND TestId=:TestId "
                                 "AND COALESCE(SingleFaultCondition,0)=:SingleFaultCondition "
                                 "AND COALESCE(MainsPolarity,0)=:MainsPolarity "
                                 "AND COALESCE(PatientConnection,0)=:PatientConnection"),
                  {{QStringLiteral("ResultSetId"), resultSetId},
                   {QStringLiteral("TestId"), testId},
                   {QStringLiteral("SingleFaultCondition"), singleFault},
                   {QStringLiteral("MainsPolarity"), mainsPolarity},
                   {QStringLiteral("PatientConnection"), patientConnection}},
                  {{QStringLiteral("ResultSetId"), resultSetId}, {QStringLiteral("TestId"), testId}}, values, false))
        return false;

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

bool ImportDatabase::importNextUserResult()
{
    QSqlQuery& row = *m_userResults.query;
    if (!row.next()) {
        m_userResults.active = false;
        return true;
    }
    const QString aid = columnText(row, m_userResults.column("AID"));
    const QString instruction = columnText(row, m_userResults.column("Instruction"));
    const QString dateText = columnText(row, m_userResults.column("Date"), false);
    const double result = columnText(row, m_userResults.column("Result"), false).toDouble();
    const QString unit = columnText(row, m_userResults.column("Unit"), false);
    const int status = statusFromText(columnText(row, m_userResults.column("Status"), false));

    const int assetId = aid == m_v1AssetIdentifier ? m_v1AssetId : getAssetIdFromName(aid);
    const QDateTime date = rowDate(dateText);
    int resultSetId = -1;
    if (assetId > 0) {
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
