// The asset and applied-part steps of the version-1 import.

#include "database/ImportDatabase.h"

#include "database/RowKey.h"
#include "database/ThreadDatabaseConnection.h"
#include "database/SqlQuery.h"
#include "database/V1Conversions.h"

#include <QSqlQuery>
#include <QVariant>

using V1Conversions::columnText;

// Resolves client, site, location and equipment in that order, because each id feeds a later
// lookup, and adds an asset only when no row has the same name, location and equipment. The end of
// the walk also returns true, with the step's active flag cleared. False is returned only when one
// of the two find statements failed.
bool ImportDatabase::importNextAsset()
{
    if (!m_assets.next()) {
        m_assets.active = false;
        return true;
    }
    const QString name = m_assets.text("AssetID");
    const QString description = m_assets.text("Description");
    const QString client = m_assets.text("Client");
    const QString site = m_assets.text("Site");
    const QString location = m_assets.text("Location");
    const QString manufacturer = m_assets.text("Manufacturer");
    const QString model = m_assets.text("Model");
    const QString serialNo = m_assets.text("SerialNo");
    const QString serviceCode = m_assets.text("ServiceCode");
    // Text that is empty or not a whole number becomes 0 here without a report.
    const int period = m_assets.text("Period").toInt();

    Database& target = *m_targetDb;
    // Neighbouring rows of one client share the remembered id, so the target is asked again only
    // when the name changes.
    if (client != m_clientName) {
        m_clientId = target.createNewClient(client);
        m_clientName = client;
        // Another client's site and location of the same names are other places.
        forgetPlacesBelowClient();
    }
    // Qt treats a null and an empty QString as equal, so after forgetPlacesBelowClient() a row
    // without a site name would pass the name test. The id below 0 still forces the lookup.
    if (site != m_siteName || m_siteId < 0) {
        m_siteId = target.createNewSite(m_clientId, site);
        m_siteName = site;
        m_locationName = QString();
        m_locationId = -1;
    }
    // Because the branch above resets both fields, a location of the same name under a new site,
    // say "Ward 1" at site A and then at site B, is looked up again.
    if (location != m_locationName || m_locationId < 0) {
        m_locationId = target.createNewLocation(m_siteId, location);
        m_locationName = location;
    }

    // Each row found again by the rule of RowKey, the oldest first.
    static const RowKey equipmentKey(
        QStringLiteral("SELECT Id FROM Equipment"),
        {{"Manufacturer", RowKey::Text}, {"Model", RowKey::Text}, {"SerialNo", RowKey::Text}},
        QStringLiteral("ORDER BY Id"));
    SqlQuery& findEquipment = equipmentKey.prepared(target, {manufacturer, model, serialNo});
    QVariant equipment;
    if (!targetRun(findEquipment, true, &equipment))
        return false;
    // ORDER BY Id makes this the lowest matching Id. An invalid variant means that no row matched.
    const int foundEquipment = equipment.isValid() ? equipment.toInt() : -1;
    const int equipmentId = foundEquipment >= 0 ? foundEquipment
                                                : target.createNewEquipment(manufacturer, model, serialNo, 0);

    // The name as every download finds it.
    static const RowKey assetKey(
        QStringLiteral("SELECT Id FROM Asset"),
        {{"Name", RowKey::Text}, {"LocationId", RowKey::Value}, {"EquipmentId", RowKey::Value}},
        QStringLiteral("ORDER BY Id"));
    SqlQuery& findAsset = assetKey.prepared(target, {name, m_locationId, equipmentId});
    QVariant asset;
    if (!targetRun(findAsset, true, &asset))
        return false;
    const bool assetFound = asset.isValid();
    // The create calls above show a failure through sqlStatus(). After one, the ids may be
    // unusable, so no asset is made and the row is simply finished. An asset that was found keeps
    // its description, service code and period as they are.
    if (!assetFound && target.sqlStatus()) {
        const int assetId = target.createNewAsset(name, description, serviceCode, serialNo, m_locationId, equipmentId,
                                                  period);
        if (assetId >= 0)
            m_newAssets.append(assetId);
    }

    finishRow(m_assets);
    return true;
}

void ImportDatabase::forgetPlacesBelowClient()
{
    m_siteName = QString();
    m_siteId = -1;
    m_locationName = QString();
    m_locationId = -1;
}

// The find decides between an UPDATE by Id and an INSERT. The `match` columns serve the find only,
// so a caller that wants them in a new row must repeat them in `insertOnly`.
bool ImportDatabase::storeRow(const QString& table, const QString& condition, const Columns& match,
                              const Columns& insertOnly, const Columns& values, bool critical)
{
    Database& target = *m_targetDb;
    SqlQuery& find = target.reusableQuery(QStringLiteral("SELECT Id FROM %1 WHERE %2 ORDER BY Id").arg(table, condition));
    // Binding goes by name, so each column in `match` needs a placeholder of the same name in the
    // condition.
    for (const auto& value : match)
        find.bindValue(QLatin1Char(':') + value.first, value.second);
    QVariant id;
    if (!targetRun(find, true, &id))
        return false;

    QStringList columns;
    for (const auto& value : values)
        columns << value.first;
    SqlQuery* store = nullptr;
    if (id.isValid()) {
        QStringList assignments;
        for (const QString& column : qAsConst(columns))
            assignments << QStringLiteral("%1=:%1").arg(column);
        // For an applied part this gives "UPDATE AppliedPart SET
        // Name=:Name,ConnectionClass=:ConnectionClass,NumConnections=:NumConnections WHERE
        // Id=:Id".
        store = &target.reusableQuery(
            QStringLiteral("UPDATE %1 SET %2 WHERE Id=:Id").arg(table, assignments.join(QLatin1Char(','))));
        store->bindValue(QStringLiteral(":Id"), id);
    } else {
        QStringList inserted;
        for (const auto& value : insertOnly)
            inserted << value.first;
        store = &target.reusableInsert(table, inserted + columns);
        for (const auto& value : insertOnly)
            store->bindValue(QLatin1Char(':') + value.first, value.second);
    }
    for (const auto& value : values)
        store->bindValue(QLatin1Char(':') + value.first, value.second);
    // `critical` governs only this write; a failed find is reported as critical in either case.
    return targetRun(*store, critical);
}

// Asset and connection number together identify a part, so a second row with the same pair updates
// the name, class and count of the first.
bool ImportDatabase::importNextAppliedPart()
{
    if (!m_appliedParts.next()) {
        m_appliedParts.active = false;
        return true;
    }
    const QString identifier = m_appliedParts.text("ID");
    const QString partName = m_appliedParts.text("PartName");
    const int connectionClass = V1Conversions::connectionClass(m_appliedParts.text("Type", false));
    const int numConnections = m_appliedParts.text("Noconnect").toInt();
    const int connection = V1Conversions::connectionNumber(m_appliedParts.text("Connections", false));

    const int assetId = v1AssetId(identifier);
    // A part whose asset is not in the target is passed over, yet it still counts as a handled
    // row.
    if (assetId > 0
        && !storeRow(QStringLiteral("AppliedPart"), QStringLiteral("AssetId=:AssetId AND Connection=:Connection"),
                     {{QStringLiteral("AssetId"), assetId}, {QStringLiteral("Connection"), connection}},
                     {{QStringLiteral("AssetId"), assetId}, {QStringLiteral("Connection"), connection}},
                     {{QStringLiteral("Name"), partName},
                      {QStringLiteral("ConnectionClass"), connectionClass},
                      {QStringLiteral("NumConnections"), numConnections}},
                     true))
        return false;

    finishRow(m_appliedParts);
    return true;
}
