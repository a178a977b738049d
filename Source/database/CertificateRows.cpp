/*
 * Reads the values for certificates and their file names, one row per call, into a struct of the
 * caller's. The three queries follow the same path: bind the ids, run, take the first row, and
 * copy its columns by position. On a failed statement or an empty result they return false before
 * the first assignment, so the struct keeps what it held. They differ in how they treat missing
 * related rows: two need each joined row, the third only the asset.
 */
#include "database/CertificateRows.h"

#include "database/SqlQuery.h"

#include <QVariant>

namespace {

// A stored date-time column as a date.
QDate dateOf(const QVariant& value)
{
    // A value that does not convert to a valid date-time is tried as a plain date; NULL fails both
    // and gives an invalid QDate.
    const QDateTime dateTime = value.toDateTime();
    if (dateTime.isValid())
        return dateTime.date();
    return value.toDate();
}

} // namespace

namespace CertificateRows {

bool assetDetails(const QSqlDatabase& connection, int resultSetId, AssetDetails& details)
{
    // The columns are read below by their position in this list, so a column added or moved here
    // shifts the indexes after it.
    SqlQuery query(QStringLiteral(
        "SELECT ass.Name, ass.Description, ass.RetestPeriod, ass.RetestDate, rs.LocationName, rs.SiteName, "
        "rs.ClientName, eq.Manufacturer, eq.Model, eq.SerialNo, rs.Date, rs.OverallResult, rs.UserName, "
        "rs.Comments, rs.TestSequenceName, rs.APModulesData, rs.TesterType, rs.TesterSerialNo, rs.TestMode "
        "FROM Asset ass, ResultSet rs, Equipment eq "
        "WHERE rs.Id=:ResultSetId AND rs.AssetId=ass.Id AND ass.EquipmentId=eq.Id"), connection);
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
    details.testDateTime = query.value(10).toDateTime();
    details.testDate = dateOf(query.value(10));
    // toInt() turns NULL into 0, so NULL is tested first: NULL gives false and -1, a stored 0
    // gives true and 0.
    details.overallResultStored = !query.value(11).isNull();
    details.overallResult = details.overallResultStored ? query.value(11).toInt() : -1;
    details.userName = query.value(12).toString();
    details.comments = query.value(13).toString();
    details.testSequenceName = query.value(14).toString();
    details.appliedParts = query.value(15).toByteArray();
    details.testerType = query.value(16).toInt();
    details.testerSerialNo = query.value(17).toString();
    details.testMode = query.value(18).toInt();
    return true;
}

bool currentPlaces(const QSqlDatabase& connection, int resultSetId, Places& places)
{
    // The place is followed from the asset's present LocationId up to the client, not taken from
    // the names stored in the result set.
    SqlQuery query(QStringLiteral(
        "SELECT loc.Name, si.Name, cl.Name FROM ResultSet rs, Asset ass, Location loc, Site si, Client cl "
        "WHERE rs.Id=:ResultSetId AND rs.AssetId=ass.Id AND ass.LocationId=loc.Id AND loc.SiteId=si.Id "
        "AND si.ClientId=cl.Id"), connection);
    query.bindValue(QStringLiteral(":ResultSetId"), resultSetId);
    if (!query.execOrReport() || !query.next())
        return false;
    places.location = query.value(0).toString();
    places.site = query.value(1).toString();
    places.client = query.value(2).toString();
    return true;
}

bool fileNameValues(const QSqlDatabase& connection, int assetId, int resultSetId, FileNameValues& values)
{
    // The outer joins keep the asset's row when its place or result set is missing. The AssetId
    // test belongs in the ON clause: in WHERE it would drop the row. With asset 7 and a set of
    // asset 9, the names are still filled, while the date is invalid and the result 0.
    SqlQuery query(QStringLiteral(
        "SELECT ass.Name, ass.SerialNo, ass.Description, loc.Name, si.Name, cl.Name, rs.Date, rs.OverallResult, "
        "rs.UserName FROM Asset ass "
        "LEFT JOIN Location loc ON loc.Id=ass.LocationId "
        "LEFT JOIN Site si ON si.Id=loc.SiteId "
        "LEFT JOIN Client cl ON cl.Id=si.ClientId "
        "LEFT JOIN ResultSet rs ON rs.Id=:ResultSetId AND rs.AssetId=ass.Id "
        "WHERE ass.Id=:AssetId"), connection);
    query.bindValue(QStringLiteral(":ResultSetId"), resultSetId);
    query.bindValue(QStringLiteral(":AssetId"), assetId);
    if (!query.execOrReport() || !query.next())
        return false;
    values.assetName = query.value(0).toString();
    values.serialNo = query.value(1).toString();
    values.description = query.value(2).toString();
    values.location = query.value(3).toString();
    values.site = query.value(4).toString();
    values.client = query.value(5).toString();
    values.testDate = dateOf(query.value(6));
    values.overallResult = query.value(7).isNull() ? 0 : query.value(7).toInt();
    values.userName = query.value(8).toString();
    return true;
}

} // namespace CertificateRows
