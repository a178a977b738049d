// An asset's details as the details tab stores them, and the places the asset manager removes
// with the assets under them.

#include "database/Database.h"

#include "database/AssetEdit.h"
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

Database::EditOutcome Database::assetStanding(int assetId)
{
    SqlQuery row(connection());
    row.setForwardOnly(true);
    row.prepare(QStringLiteral("SELECT DeletedLocation FROM Asset WHERE Id=:AssetId"));
    row.bindValue(QStringLiteral(":AssetId"), assetId);
    if (!row.execOrReport()) {
        setSqlStatus(false);
        return EditOutcome::Failed;
    }
    if (!row.next())
        return EditOutcome::Gone;
    return row.isNull(0) ? EditOutcome::Stored : EditOutcome::Recycled;
}

Database::EditOutcome Database::updateAssetColumns(int assetId, const AssetEdit& edit)
{
    // A statement failed (reported by the query): the transaction is to roll back.
    const auto failed = [this]() {
        setSqlStatus(false);
        return EditOutcome::Failed;
    };
    // The retest date follows from the period, the edited one or the one stored, and the date of
    // the latest result set, in calendar months: a day the month lacks becomes its last day.
    // Never tested: NULL.
    SqlQuery latest(connection());
    latest.setForwardOnly(true);
    latest.prepare(QStringLiteral("SELECT rs.Date,a.RetestPeriod FROM Asset a "
                                  "LEFT JOIN ResultSet rs ON a.LatestResultSetId=rs.Id WHERE a.Id=:AssetId"));
    latest.bindValue(QStringLiteral(":AssetId"), assetId);
    if (!latest.execOrReport())
        return failed();
    QDateTime retestDate;
    if (latest.next() && !latest.value(0).isNull())
        retestDate = latest.value(0).toDateTime().addMonths(edit.retestPeriod ? *edit.retestPeriod : latest.value(1).toInt());
    latest.finish();

    // Only the columns the edit sets, each with a placeholder of its own.
    QStringList columns;
    QVariantList values;
    const auto set = [&](const char* column, const QVariant& value) {
        columns << QStringLiteral("%1=:%1").arg(QLatin1String(column));
        values << value;
    };
    // The name and serial number stored as every download looks for them.
    if (edit.name)
        set("Name", AssetKey::storedText(*edit.name));
    if (edit.description)
        set("Description", *edit.description);
    if (edit.serviceCode)
        set("ServiceCode", *edit.serviceCode);
    if (edit.serialNo)
        set("SerialNo", AssetKey::storedText(*edit.serialNo));
    if (edit.locationId)
        set("LocationId", *edit.locationId);
    if (edit.equipmentId)
        set("EquipmentId", *edit.equipmentId);
    if (edit.retestPeriod)
        set("RetestPeriod", *edit.retestPeriod);
    // As bindDateTime binds it: the text the search compares, NULL for none.
    set("RetestDate", retestDate.isValid() ? QVariant(SqlQuery::dateTimeText(retestDate)) : QVariant(QVariant::String));
    SqlQuery update(connection());
    update.prepare(QStringLiteral("UPDATE Asset SET %1 WHERE Id=:AssetId%2")
                       .arg(columns.join(QLatin1Char(',')),
                            edit.onlyOutsideRecycleBin ? QStringLiteral(" AND DeletedLocation IS NULL") : QString()));
    for (int i = 0; i < columns.size(); ++i)
        update.bindValue(columns.at(i).section(QLatin1Char('='), 1), values.at(i));
    update.bindValue(QStringLiteral(":AssetId"), assetId);
    if (!update.execOrReport())
        return failed();
    // No row changed: the asset is gone or in the recycle bin, and is left as it is.
    if (update.numRowsAffected() == 0)
        return assetStanding(assetId);
    return EditOutcome::Stored;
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
