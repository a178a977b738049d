// The name of a client and where an asset lies among the places, as the asset boxes and the
// asset tree ask.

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
