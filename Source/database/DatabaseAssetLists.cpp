// The lists the asset boxes and the asset tree read: places, equipment texts and service codes,
// and where an asset lies among the places.

#include "database/Database.h"

#include "database/SqlQuery.h"

namespace {

// Runs the statement on the query with one value bound to the placeholder.
bool DatabaseAssetLists_runKeyed(SqlQuery& query, const QString& statement, const QString& placeholder,
                                 const QVariant& value)
{
    query.prepare(statement);
    query.bindValue(placeholder, value);
    return query.execOrReport();
}

// Whether the count statement finds the asset under the place.
bool DatabaseAssetLists_assetIsUnder(const QSqlDatabase& connection, const QString& statement, int assetId,
                                     const QString& placePlaceholder, int placeId)
{
    SqlQuery count(connection);
    count.prepare(statement);
    count.bindValue(QStringLiteral(":assetId"), assetId);
    count.bindValue(placePlaceholder, placeId);
    count.execOrReport();
    return count.next() && count.value(0).toInt() != 0;
}

} // namespace

bool Database::selectClients(SqlQuery& query)
{
    return query.execOrReport(QStringLiteral("SELECT Id,Name FROM Client ORDER BY Name ASC"));
}

bool Database::clientName(int clientId, QString& name)
{
    SqlQuery query(connection());
    DatabaseAssetLists_runKeyed(query, QStringLiteral("SELECT Name FROM Client WHERE Id=:ClientId"),
                                QStringLiteral(":ClientId"), clientId);
    if (!query.next())
        return false;
    name = query.value(0).toString();
    return true;
}

bool Database::selectSitesOfClient(int clientId, SqlQuery& query)
{
    return DatabaseAssetLists_runKeyed(query, QStringLiteral("SELECT Id,Name FROM Site WHERE ClientId=:ClientId ORDER BY Name ASC"),
                                       QStringLiteral(":ClientId"), clientId);
}

bool Database::selectLocationsOfSite(int siteId, SqlQuery& query)
{
    return DatabaseAssetLists_runKeyed(query, QStringLiteral("SELECT Id,Name FROM Location WHERE SiteId=:SiteId ORDER BY Name ASC"),
                                       QStringLiteral(":SiteId"), siteId);
}

bool Database::selectManufacturers(SqlQuery& query)
{
    return query.execOrReport(QStringLiteral("SELECT DISTINCT Manufacturer FROM Equipment"));
}

bool Database::selectModelsOfManufacturer(const QString& manufacturer, SqlQuery& query)
{
    return DatabaseAssetLists_runKeyed(query, QStringLiteral("SELECT DISTINCT Model FROM Equipment WHERE Manufacturer=:Manufacturer"),
                                       QStringLiteral(":Manufacturer"), manufacturer);
}

bool Database::selectSerialNosOfModel(const QString& model, SqlQuery& query)
{
    return DatabaseAssetLists_runKeyed(query, QStringLiteral("SELECT DISTINCT SerialNo FROM Equipment WHERE Model=:Model"),
                                       QStringLiteral(":Model"), model);
}

bool Database::selectServiceCodes(SqlQuery& query)
{
    return query.execOrReport(QStringLiteral("SELECT ServiceCode FROM Asset WHERE DeletedLocation IS NULL "
                                     "GROUP BY ServiceCode ORDER BY ServiceCode ASC"));
}

bool Database::assetIsUnderClient(int assetId, int clientId)
{
    return DatabaseAssetLists_assetIsUnder(connection(),
                                           QStringLiteral("SELECT COUNT(*) FROM Asset a LEFT JOIN Location l ON l.Id=a.LocationId "
                                                          "LEFT JOIN Site s ON s.Id=l.SiteId LEFT JOIN Client c ON c.Id=s.ClientId "
                                                          "WHERE a.Id=:assetId AND c.Id=:clientId"),
                                           assetId, QStringLiteral(":clientId"), clientId);
}

bool Database::assetIsUnderSite(int assetId, int siteId)
{
    return DatabaseAssetLists_assetIsUnder(connection(),
                                           QStringLiteral("SELECT COUNT(*) FROM Asset a LEFT JOIN Location l ON l.Id=a.LocationId "
                                                          "LEFT JOIN Site s ON s.Id=l.SiteId WHERE a.Id=:assetId AND s.Id=:siteId"),
                                           assetId, QStringLiteral(":siteId"), siteId);
}
