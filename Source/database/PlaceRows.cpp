/*
 * Reads places, and removes them with their assets, over the connection of the database passed in.
 * The three list functions differ only in statement and key and share placeRowsOf(); the two asset
 * lookups share one SELECT text and placeOfRow(), which relies on that text's column order.
 * recycleAndRemove() works through the Database object's own methods instead, inside one
 * transaction.
 */
#include "database/PlaceRows.h"

#include "database/DatabaseTransaction.h"
#include "database/IdChunks.h"
#include "database/SqlQuery.h"

namespace {

// Id and Name of every row of the statement, run with the key bound to the placeholder when
// one is given.
QVector<PlaceRow> placeRowsOf(Database& database, const QString& statement, const QString& placeholder = QString(),
                              int key = 0)
{
    SqlQuery query(database.connection());
    query.setForwardOnly(true);
    query.prepare(statement);
    if (!placeholder.isEmpty())
        query.bindValue(placeholder, key);
    QVector<PlaceRow> rows;
    // The result is still empty here, so a caller cannot tell a failed statement from one that
    // found no rows.
    if (!query.execOrReport())
        return rows;
    while (query.next())
        rows.append(PlaceRow{query.value(0).toInt(), query.value(1).toString()});
    return rows;
}

} // namespace

namespace PlaceRows {

namespace {
// The places of assets: location, site and client, ids and names.
const char* const kAssetPlaces = "SELECT %1a.LocationId,l.Name,l.SiteId,s.Name,s.ClientId,c.Name FROM Asset a "
                                 "LEFT JOIN Location l ON l.Id=a.LocationId LEFT JOIN Site s ON s.Id=l.SiteId "
                                 "LEFT JOIN Client c ON c.Id=s.ClientId WHERE %2";

// Columns are read by position, so their order must match kAssetPlaces. Its joins are LEFT JOINs:
// an asset without a location still gives a row, and the missing ids arrive as NULL, which toInt()
// turns into 0 and toString() into an empty text.
AssetPlace placeOfRow(const SqlQuery& query, int assetId)
{
    AssetPlace place;
    place.assetId = assetId;
    place.locationId = query.value(0).toInt();
    place.locationName = query.value(1).toString();
    place.siteId = query.value(2).toInt();
    place.siteName = query.value(3).toString();
    place.clientId = query.value(4).toInt();
    place.clientName = query.value(5).toString();
    return place;
}
} // namespace

std::optional<AssetPlace> placeOfAsset(Database& database, int assetId)
{
    // An empty %1 makes the text begin "SELECT a.LocationId"; placesOfAssets() fills it with
    // "DISTINCT ", giving "SELECT DISTINCT a.LocationId".
    SqlQuery query(QString::fromLatin1(kAssetPlaces).arg(QString(), QStringLiteral("a.Id=:assetId")),
                   database.connection());
    query.setForwardOnly(true);
    query.bindValue(QStringLiteral(":assetId"), assetId);
    std::optional<AssetPlace> place;
    if (query.execOrReport() && query.next())
        place = placeOfRow(query, assetId);
    // A statement still reading would keep the file locked for other connections.
    query.finish();
    return place;
}

QVector<AssetPlace> placesOfAssets(Database& database, const QList<int>& assetIds)
{
    QVector<AssetPlace> places;
    IdChunks::run(database.connection(),
                  QString::fromLatin1(kAssetPlaces).arg(QStringLiteral("DISTINCT "), QStringLiteral("a.Id IN ({ids})")),
                  assetIds, [&places](SqlQuery& query) {
                      // A row here is a place that several assets may share, and the asset's own
                      // id is not among the columns, so assetId is given as 0.
                      while (query.next())
                          places << placeOfRow(query, 0);
                      return true;
                  });
    return places;
}

QVector<PlaceRow> clients(Database& database)
{
    return placeRowsOf(database, QStringLiteral("SELECT Id,Name FROM Client ORDER BY Name ASC"));
}

QVector<PlaceRow> sitesOfClient(Database& database, int clientId)
{
    return placeRowsOf(database, QStringLiteral("SELECT Id,Name FROM Site WHERE ClientId=:ClientId ORDER BY Name ASC"),
                       QStringLiteral(":ClientId"), clientId);
}

QVector<PlaceRow> locationsOfSite(Database& database, int siteId)
{
    return placeRowsOf(database, QStringLiteral("SELECT Id,Name FROM Location WHERE SiteId=:SiteId ORDER BY Name ASC"),
                       QStringLiteral(":SiteId"), siteId);
}

bool recycleAndRemove(Database& database, Database::Place kind, int id)
{
    return DatabaseTransaction::runAndEnd(&database, [&database, kind, id]() {
        // The ids are read inside the transaction and before the first move, so the loop walks a
        // fixed list. With an empty list it does nothing, and the place is deleted straight away.
        const QList<int> assetIds = kind == Database::Place::Client ? database.assetIdsOfClient(id)
            : kind == Database::Place::Site                         ? database.assetIdsOfSite(id)
                                                                    : database.assetIdsOfLocation(id);
        // One asset at a time: the first refusal ends the work, told once.
        for (int assetId : assetIds)
            if (!database.moveAssetsToRecycleBin({assetId}))
                return false;
        // Reached only when each asset was moved. The result of this delete is the result of the
        // whole work, so a refusal here fails the moves as well.
        return kind == Database::Place::Client ? database.deleteClient(id)
            : kind == Database::Place::Site    ? database.deleteSite(id)
                                               : database.deleteLocation(id);
    });
}

} // namespace PlaceRows
