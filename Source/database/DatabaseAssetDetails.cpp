// An asset's details as the details tab stores them, and the places the asset manager removes
// with the assets under them.

#include "database/Database.h"

#include "database/AssetKey.h"
#include "database/DatabaseTransaction.h"
#include "database/SqlQuery.h"

namespace {

// The first column of the first row of the statement, run with the id bound; 0 without a row.
int databaseAssetDetailsFirstInt(const QSqlDatabase& connection, const QString& statement, int id)
{
    SqlQuery query(connection);
    query.setForwardOnly(true);
    query.prepare(statement);
    query.bindValue(QStringLiteral(":Id"), id);
    query.execOrReport();
    return query.next() ? query.value(0).toInt() : 0;
}

// The first column of every row of the statement, run with the id bound to the placeholder.
QList<int> databaseAssetDetailsIds(const QSqlDatabase& connection, const QString& statement,
                                   const QString& placeholder, int id)
{
    SqlQuery query(connection);
    query.prepare(statement);
    query.bindValue(placeholder, id);
    query.execOrReport();
    QList<int> ids;
    while (query.next())
        ids << query.value(0).toInt();
    return ids;
}

// Runs the delete statement with the id bound to the placeholder, in a transaction; a failure
// leaves the status bad, so that the transaction is rolled back.
bool databaseAssetDetailsDelete(Database& database, const QString& statement, const QString& placeholder, int id)
{
    DatabaseTransaction transaction(&database);
    SqlQuery remove(database.connection());
    remove.prepare(statement);
    remove.bindValue(placeholder, id);
    const bool deleted = remove.execOrReport();
    if (!deleted)
        database.setSqlStatus(false);
    return deleted;
}

} // namespace

int Database::siteOfLocation(int locationId)
{
    return databaseAssetDetailsFirstInt(connection(), QStringLiteral("SELECT SiteId FROM Location WHERE Id=:Id"),
                                        locationId);
}

int Database::clientOfSite(int siteId)
{
    return databaseAssetDetailsFirstInt(connection(), QStringLiteral("SELECT ClientId FROM Site WHERE Id=:Id"), siteId);
}

bool Database::updateAssetDetails(int assetId, const QString& name, const QString& description,
                                  const QString& serviceCode, const QString& serialNo, int locationId, int equipmentId,
                                  int retestPeriod)
{
    SqlQuery latest(connection());
    latest.prepare(QStringLiteral("SELECT rs.Date FROM Asset a LEFT JOIN ResultSet rs ON a.LatestResultSetId=rs.Id "
                                  "WHERE a.Id=:AssetId"));
    latest.bindValue(QStringLiteral(":AssetId"), assetId);
    latest.execOrReport();
    // Calendar months: a day the month lacks becomes its last day. Never tested: NULL.
    QDateTime retestDate;
    if (latest.next() && !latest.value(0).isNull())
        retestDate = latest.value(0).toDateTime().addMonths(retestPeriod);
    latest.finish();

    SqlQuery update(connection());
    update.prepare(QStringLiteral(
        "UPDATE Asset SET Name=:Name,Description=:Description,ServiceCode=:ServiceCode,SerialNo=:SerialNo, "
        "LocationId=:LocationId,EquipmentId=:EquipmentId,RetestPeriod=:RetestPeriod,RetestDate=:RetestDate "
        "WHERE Id=:AssetId"));
    // Stored as every download looks for them.
    update.bindValue(QStringLiteral(":Name"), AssetKey::storedText(name));
    update.bindValue(QStringLiteral(":Description"), description);
    update.bindValue(QStringLiteral(":ServiceCode"), serviceCode);
    update.bindValue(QStringLiteral(":SerialNo"), AssetKey::storedText(serialNo));
    update.bindValue(QStringLiteral(":LocationId"), locationId);
    update.bindValue(QStringLiteral(":EquipmentId"), equipmentId);
    update.bindValue(QStringLiteral(":RetestPeriod"), retestPeriod);
    update.bindDateTime(QStringLiteral(":RetestDate"), retestDate);
    update.bindValue(QStringLiteral(":AssetId"), assetId);
    setSqlStatus(update.execOrReport());
    return sqlStatus();
}

QList<int> Database::assetIdsOfClient(int clientId)
{
    return databaseAssetDetailsIds(connection(),
                                   QStringLiteral("SELECT a.Id FROM Asset a LEFT JOIN Location l ON l.Id=a.LocationId "
                                                  "LEFT JOIN Site s ON s.Id=l.SiteId LEFT JOIN Client c ON c.Id=s.ClientId "
                                                  "WHERE c.Id=:ClientId"),
                                   QStringLiteral(":ClientId"), clientId);
}

QList<int> Database::assetIdsOfSite(int siteId)
{
    return databaseAssetDetailsIds(connection(),
                                   QStringLiteral("SELECT a.Id FROM Asset a LEFT JOIN Location l ON l.Id=a.LocationId "
                                                  "LEFT JOIN Site s ON s.Id=l.SiteId WHERE s.Id=:SiteId"),
                                   QStringLiteral(":SiteId"), siteId);
}

QList<int> Database::assetIdsOfLocation(int locationId)
{
    return databaseAssetDetailsIds(connection(), QStringLiteral("SELECT Id FROM Asset WHERE LocationId=:LocationId"),
                                   QStringLiteral(":LocationId"), locationId);
}

bool Database::deleteClient(int clientId)
{
    return databaseAssetDetailsDelete(*this, QStringLiteral("DELETE FROM Client WHERE Id=:ClientId"), QStringLiteral(":ClientId"),
                               clientId);
}

bool Database::deleteSite(int siteId)
{
    return databaseAssetDetailsDelete(*this, QStringLiteral("DELETE FROM Site WHERE Id=:SiteId"), QStringLiteral(":SiteId"),
                               siteId);
}

bool Database::deleteLocation(int locationId)
{
    return databaseAssetDetailsDelete(*this, QStringLiteral("DELETE FROM Location WHERE Id=:LocationId"),
                               QStringLiteral(":LocationId"), locationId);
}
