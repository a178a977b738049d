#include "database/PlaceRows.h"

#include "database/DatabaseTransaction.h"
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
    if (!query.execOrReport())
        return rows;
    while (query.next())
        rows.append(PlaceRow{query.value(0).toInt(), query.value(1).toString()});
    return rows;
}

} // namespace

namespace PlaceRows {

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
    return DatabaseTransaction::run(&database, [&database, kind, id]() {
        const QList<int> assetIds = kind == Database::Place::Client ? database.assetIdsOfClient(id)
            : kind == Database::Place::Site                         ? database.assetIdsOfSite(id)
                                                                    : database.assetIdsOfLocation(id);
        // One asset at a time: the first refusal ends the work, told once.
        for (int assetId : assetIds)
            if (!database.moveAssetsToRecycleBin({assetId}))
                return false;
        return kind == Database::Place::Client ? database.deleteClient(id)
            : kind == Database::Place::Site    ? database.deleteSite(id)
                                               : database.deleteLocation(id);
    });
}

} // namespace PlaceRows
