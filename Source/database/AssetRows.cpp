/*
 * Reads Asset rows through the connection of the Database passed in, with a new forward-only query
 * for each call. The single-asset readers bind the id and take one row, while the service codes
 * are collected over the whole table. A failed statement and a missing row look the same to the
 * caller: no details, an empty list or a null name.
 */
#include "database/AssetRows.h"

#include "database/Database.h"
#include "database/SqlQuery.h"

namespace AssetRows {

std::optional<AssetDetails> details(Database& database, int assetId)
{
    SqlQuery query(database.connection());
    query.setForwardOnly(true);
    // The LEFT JOINs keep the asset's row when its equipment, place or latest result is missing.
    // Without a location, for example, the site and client find no match either, and all three ids
    // are read as 0. Without a latest result set the date is NULL and becomes an invalid
    // QDateTime.
    query.prepare(QStringLiteral(
        "SELECT a.Name,a.Description,c.Id AS ClientId,s.Id AS SiteId,l.Id AS LocationId,a.EquipmentId,a.ServiceCode,"
        "e.EquipmentClass,a.RetestPeriod,rs.Date AS LatestResultDate,a.DeletedLocation IS NOT NULL AS Recycled "
        "FROM Asset a LEFT JOIN Equipment e ON e.Id=a.EquipmentId LEFT JOIN Location l ON l.Id=a.LocationId "
        "LEFT JOIN Site s ON s.Id=l.SiteId LEFT JOIN Client c ON c.Id=s.ClientId "
        "LEFT JOIN ResultSet rs ON rs.Id=a.LatestResultSetId WHERE a.Id=:AssetId"));
    query.bindValue(QStringLiteral(":AssetId"), assetId);
    if (!query.execOrReport() || !query.next())
        return std::nullopt;
    AssetDetails row;
    // Values are read by column name from here on, so the aliases in the SELECT must match these
    // texts.
    row.name = query.value(QStringLiteral("Name")).toString();
    row.description = query.value(QStringLiteral("Description")).toString();
    row.clientId = query.value(QStringLiteral("ClientId")).toInt();
    row.siteId = query.value(QStringLiteral("SiteId")).toInt();
    row.locationId = query.value(QStringLiteral("LocationId")).toInt();
    row.equipmentId = query.value(QStringLiteral("EquipmentId")).toInt();
    row.serviceCode = query.value(QStringLiteral("ServiceCode")).toString();
    row.equipmentClass = query.value(QStringLiteral("EquipmentClass")).toInt();
    row.retestPeriod = query.value(QStringLiteral("RetestPeriod")).toInt();
    row.latestResultDate = query.value(QStringLiteral("LatestResultDate")).toDateTime();
    // IS NOT NULL yields 1 for an asset with a DeletedLocation and 0 otherwise.
    row.recycled = query.value(QStringLiteral("Recycled")).toInt() != 0;
    return row;
}

QStringList serviceCodes(Database& database)
{
    SqlQuery query(database.connection());
    query.setForwardOnly(true);
    QStringList codes;
    // GROUP BY gives each code once; NULL forms a group of its own and is read as an empty text.
    if (!query.execOrReport(QStringLiteral("SELECT ServiceCode FROM Asset WHERE DeletedLocation IS NULL "
                                           "GROUP BY ServiceCode ORDER BY ServiceCode ASC")))
        return codes;
    while (query.next())
        codes << query.value(0).toString();
    return codes;
}

QString name(Database& database, int assetId)
{
    SqlQuery query(database.connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT Name FROM Asset WHERE Id=:Id"));
    query.bindValue(QStringLiteral(":Id"), assetId);
    return query.execOrReport() && query.next() ? query.value(0).toString() : QString();
}

} // namespace AssetRows
