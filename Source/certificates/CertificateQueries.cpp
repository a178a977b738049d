/*
 * Reads from the current database what a certificate prints, one statement to a lookup. The result
 * set Id ties the lookups together: latestResultSetId gets it from an asset, and the others take
 * it, selectResults along with a tester type such as testerType returns. Four methods fetch a
 * single row and copy it out, while selectResults leaves the caller's query standing on the rows
 * to step through. Columns are read by position, so a SELECT list and the code that reads it must
 * change together.
 */
#include "certificates/CertificateQueries.h"

#include "database/Database.h"
#include "database/DatabaseType.h"
#include "database/SqlQuery.h"

#include <QDateTime>
#include <QVariant>

QDate CertificateQueries::dateOf(const QVariant& value)
{
    const QDateTime dateTime = value.toDateTime();
    // A null column converts to neither type, so it comes back as an invalid QDate and not as some
    // default day.
    if (dateTime.isValid())
        return dateTime.date();
    return value.toDate();
}

int CertificateQueries::latestResultSetId(int assetId)
{
    SqlQuery query(QStringLiteral("SELECT LatestResultSetId FROM Asset WHERE Id=:AssetId"),
                   currentDatabase()->connection());
    query.bindValue(QStringLiteral(":AssetId"), assetId);
    // A failed statement, an unknown asset and a NULL column, which toInt turns into 0, all give
    // the same 0.
    if (!query.execOrReport() || !query.next())
        return 0;
    return query.value(0).toInt();
}

int CertificateQueries::testerType(int resultSetId)
{
    SqlQuery query(QStringLiteral("SELECT ResultSet.TesterType as TesterType FROM ResultSet WHERE ResultSet.ID=:ResultID"),
                   currentDatabase()->connection());
    query.bindValue(QStringLiteral(":ResultID"), resultSetId);
    if (!query.execOrReport() || !query.next())
        return 0;
    return query.value(0).toInt();
}

bool CertificateQueries::assetDetails(int resultSetId, AssetDetails& details)
{
    // These are inner joins, so a missing asset or equipment record yields no row, and details
    // then keeps what the caller had in it.
    SqlQuery query(QStringLiteral(
        "SELECT ass.Name, ass.Description, ass.RetestPeriod, ass.RetestDate, rs.LocationName, rs.SiteName, "
        "rs.ClientName, eq.Manufacturer, eq.Model, eq.SerialNo, rs.Date, rs.OverallResult, rs.UserName, "
        "rs.Comments, rs.TestSequenceName, rs.APModulesData, rs.TesterType, rs.TesterSerialNo, rs.TestMode "
        "FROM Asset ass, ResultSet rs, Equipment eq "
        "WHERE rs.Id=:ResultSetId AND rs.AssetId=ass.Id AND ass.EquipmentId=eq.Id"), currentDatabase()->connection());
    query.bindValue(QStringLiteral(":ResultSetId"), resultSetId);
    if (!query.execOrReport() || !query.next())
        return false;
    details.name = query.value(0).toString();
    details.description = query.value(1).toString();
    details.retestPeriod = query.value(2).toInt();
    details.retestDate = dateOf(query.value(3));
    details.locationName = query.value(4).toString();
    details.siteName = query.value(5).toString();
    details.clientName = query.value(6).toString();
    details.manufacturer = query.value(7).toString();
    details.model = query.value(8).toString();
    details.serialNo = query.value(9).toString();
    details.testDate = dateOf(query.value(10));
    // toInt would turn NULL into 0, which a stored result could also be, so -1 keeps a set without
    // an overall result apart.
    details.overallResult = query.value(11).isNull() ? -1 : query.value(11).toInt();
    details.userName = query.value(12).toString();
    details.comments = query.value(13).toString();
    details.testSequenceName = query.value(14).toString();
    details.appliedParts = query.value(15).toByteArray();
    details.testerType = query.value(16).toInt();
    details.testerSerialNo = query.value(17).toString();
    details.testMode = query.value(18).toInt();
    return true;
}

bool CertificateQueries::currentPlaces(int resultSetId, QString& location, QString& site, QString& client)
{
    // Follows the asset's own links upwards, so one broken link gives no row and leaves all three
    // strings unchanged.
    SqlQuery query(QStringLiteral(
        "SELECT loc.Name, si.Name, cl.Name FROM ResultSet rs, Asset ass, Location loc, Site si, Client cl "
        "WHERE rs.Id=:ResultSetId AND rs.AssetId=ass.Id AND ass.LocationId=loc.Id AND loc.SiteId=si.Id "
        "AND si.ClientId=cl.Id"), currentDatabase()->connection());
    query.bindValue(QStringLiteral(":ResultSetId"), resultSetId);
    if (!query.execOrReport() || !query.next())
        return false;
    location = query.value(0).toString();
    site = query.value(1).toString();
    client = query.value(2).toString();
    return true;
}

bool CertificateQueries::selectResults(SqlQuery& query, int resultSetId, int testerType)
{
    Database* database = currentDatabase();
    if (!database)
        return false;
    QString table;
    // SQL Server marks a session's temporary table with a leading #, SQLite does not. The type is
    // checked before the query is prepared, even for testers that never use the table.
    switch (database->type()) {
    case SqliteDatabaseType:
        table = QStringLiteral("tmpSequenceTests");
        break;
    case MsSqlDatabaseType:
        table = QStringLiteral("#tmpSequenceTests");
        break;
    default:
        return false;
    }
    const QString columns = QStringLiteral(
        "SELECT r.Id, r.TestId, r.Status, r.ResultLimit, r.Result, r.ResultACDC, r.ResultGreaterThan, "
        "r.SingleFaultCondition, r.MainsPolarity, r.PatientConnection, r.PatientAuxConnection, r.CustomName, "
        "r.CustomUnits, r.Data FROM Result r ");
    // Say set 7 is chosen and the table lists sets 5 and 7 with the same asset, Date and type 256:
    // the subquery gives both, and their rows come mixed in Id order. A chosen set absent from the
    // table gives no rows, so the table must be filled and visible on the query's connection
    // first.
    if (testerType == 256) {
        // One certificate of the older defibrillator analyser lists the sets of its asset from
        // the chosen set's day, as the asset view lists them together.
        query.prepare(columns + QStringLiteral(
            "WHERE r.ResultSetId IN (SELECT t.Id FROM %1 t, %1 chosen WHERE chosen.Id=:ResultSetId "
            "AND t.AssetId=chosen.AssetId AND t.Date=chosen.Date AND t.TesterType=256) ORDER BY r.Id").arg(table));
    } else {
        query.prepare(columns + QStringLiteral("WHERE r.ResultSetId=:ResultSetId ORDER BY r.Id"));
    }
    query.bindValue(QStringLiteral(":ResultSetId"), resultSetId);
    return query.execOrReport();
}
