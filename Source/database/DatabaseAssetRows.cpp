// Places (client, site, location), equipment, instruments and assets: the find-or-create chain
// that every download, import and asset edit runs through.

#include "database/Database.h"

#include "database/AssetKey.h"
#include "database/KeptStatement.h"
#include "database/RowOperationLog.h"
#include "database/RowStatements.h"
#include "database/RowValues.h"
#include "database/SqlQuery.h"

#include <vector>

namespace {

// " OR <column> IS NULL " when the value is absent, so that NULL matches only NULL.
QString orNull(const QString& value, const char* column)
{
    return value.isNull() ? QStringLiteral(" OR %1 IS NULL ").arg(QLatin1String(column)) : QString();
}

// The statements of a place table: clients (no parent), sites or locations.
struct PlaceStatements
{
    PlaceStatements(const QString& table, const QString& parentColumn)
        : hasParent(!parentColumn.isEmpty())
        , find(QStringLiteral("SELECT Id FROM %1 WHERE %2Name=:Name")
                   .arg(table, hasParent ? QStringLiteral("%1=:%1 AND ").arg(parentColumn) : QString()))
        , insert(table, hasParent ? QStringList{parentColumn, QStringLiteral("Name")} : QStringList{QStringLiteral("Name")})
    {
    }

    bool hasParent;
    KeptStatement find;
    KeptInsert insert;
};

// Find-or-create of a place by its name under its parent.
int findOrCreatePlace(Database& database, const PlaceStatements& table, int parentId, const QString& name)
{
    const QVariant key = RowValues::placeName(name);
    SqlQuery& find = database.reusableQuery(table.find);
    const int id = table.hasParent ? RowStatements::firstId(database, find, {parentId, key})
                                   : RowStatements::firstId(database, find, {key});
    if (id >= 0 || !database.sqlStatus())
        return id;

    SqlQuery& insert = table.insert.query(database);
    return table.hasParent ? RowStatements::insertedId(database, insert, {parentId, key})
                           : RowStatements::insertedId(database, insert, {key});
}

} // namespace

int Database::createNewClient(const QString& name)
{
    ROW_OPERATION_LOG("Database::createNewClient");
    static const PlaceStatements clients(QStringLiteral("Client"), QString());
    return sqlStatus() ? findOrCreatePlace(*this, clients, 0, name) : -1;
}

int Database::createNewSite(int clientId, const QString& name)
{
    ROW_OPERATION_LOG("Database::createNewSite");
    static const PlaceStatements sites(QStringLiteral("Site"), QStringLiteral("ClientId"));
    return sqlStatus() ? findOrCreatePlace(*this, sites, clientId, name) : -1;
}

int Database::createNewLocation(int siteId, const QString& name)
{
    ROW_OPERATION_LOG("Database::createNewLocation");
    static const PlaceStatements locations(QStringLiteral("Location"), QStringLiteral("SiteId"));
    return sqlStatus() ? findOrCreatePlace(*this, locations, siteId, name) : -1;
}

int Database::createNewEquipment(const QString& manufacturer, const QString& model, const QString& serialNo,
                                 int equipmentClass)
{
    ROW_OPERATION_LOG("Database::createNewEquipment");
    if (!sqlStatus())
        return -1;
    const QString maker = RowValues::trimmed(manufacturer);
    const QString modelName = RowValues::trimmed(model);
    const QString serial = RowValues::trimmed(serialNo);
    const RowStatements::Values key = {maker, modelName, serial, equipmentClass};

    // One find for each combination of absent values: NULL matches only NULL.
    static const auto finds = [] {
        std::vector<KeptStatement> statements;
        for (int absent = 0; absent < 8; ++absent) {
            const auto orNullIf = [absent](int bit, const char* column) {
                return absent & bit ? orNull(QString(), column) : QString();
            };
            statements.emplace_back(QStringLiteral("SELECT Id FROM Equipment WHERE (Manufacturer=:Manufacturer %1) AND "
                                                   "(Model=:Model %2) AND (SerialNo=:SerialNo %3) AND "
                                                   "EquipmentClass=:EquipmentClass")
                                        .arg(orNullIf(1, "Manufacturer"), orNullIf(2, "Model"), orNullIf(4, "SerialNo")));
        }
        return statements;
    }();
    const int absent = (maker.isNull() ? 1 : 0) | (modelName.isNull() ? 2 : 0) | (serial.isNull() ? 4 : 0);
    const int id = RowStatements::firstId(*this, reusableQuery(finds[size_t(absent)]), key);
    if (id >= 0 || !sqlStatus())
        return id;

    static const KeptInsert insert(QStringLiteral("Equipment"),
                                   {QStringLiteral("Manufacturer"), QStringLiteral("Model"), QStringLiteral("SerialNo"),
                                    QStringLiteral("EquipmentClass")});
    return RowStatements::insertedId(*this, insert.query(*this), key);
}

int Database::createNewInstrument(int instrumentType, const QString& serialNo, const QDate& calibrationDate,
                                  const QString& firmwareVersion, int baudRate, int dataBits, int parity, int stopBits)
{
    ROW_OPERATION_LOG("Database::createNewInstrument");
    // Like every other row operation, nothing runs once a statement has failed: a find that
    // succeeded here must not make the failure good and let the rest of the chain commit.
    if (!sqlStatus())
        return -1;
    const QString serial = RowValues::trimmed(serialNo);

    SqlQuery& find = reusableQuery(QStringLiteral("SELECT Id FROM Instrument WHERE InstrumentType=:InstrumentType AND SerialNo=:SerialNo"));
    find.bindValue(QStringLiteral(":InstrumentType"), instrumentType);
    find.bindValue(QStringLiteral(":SerialNo"), serial);
    const int id = RowStatements::firstId(*this, find);
    if (id >= 0 || !sqlStatus())
        return id;

    SqlQuery& insert = reusableInsert(QStringLiteral("Instrument"),
                         {QStringLiteral("InstrumentType"), QStringLiteral("SerialNo"), QStringLiteral("CalibrationDate"),
                          QStringLiteral("FirmwareVersion"), QStringLiteral("BaudRate"), QStringLiteral("DataBits"),
                          QStringLiteral("Parity"), QStringLiteral("StopBits")});
    insert.bindValue(QStringLiteral(":InstrumentType"), instrumentType);
    insert.bindValue(QStringLiteral(":SerialNo"), serial);
    insert.bindDateTime(QStringLiteral(":CalibrationDate"),
                        calibrationDate.isValid() ? QDateTime(calibrationDate, QTime(0, 0)) : QDateTime());
    insert.bindValue(QStringLiteral(":FirmwareVersion"), RowValues::trimmed(firmwareVersion));
    insert.bindValue(QStringLiteral(":BaudRate"), baudRate);
    insert.bindValue(QStringLiteral(":DataBits"), dataBits);
    insert.bindValue(QStringLiteral(":Parity"), parity);
    insert.bindValue(QStringLiteral(":StopBits"), stopBits);
    return RowStatements::insertedId(*this, insert);
}

int Database::createNewAsset(const QString& name, const QString& description, const QString& serviceCode,
                             const QString& serialNo, int locationId, int equipmentId, int retestPeriod)
{
    ROW_OPERATION_LOG("Database::createNewAsset");
    if (!sqlStatus())
        return -1;

    static const KeptInsert insert(QStringLiteral("Asset"),
                                   {QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("ServiceCode"),
                                    QStringLiteral("SerialNo"), QStringLiteral("LocationId"), QStringLiteral("EquipmentId"),
                                    QStringLiteral("RetestPeriod")});
    const int id = RowStatements::insertedId(*this, insert.query(*this),
                                             {AssetKey::storedText(name), RowValues::trimmed(description),
                                              RowValues::trimmed(serviceCode), AssetKey::storedText(serialNo),
                                              locationId, equipmentId, retestPeriod});
    if (id >= 0)
        notifyAssetAdded(id);
    return id;
}

int Database::assetExists(const QString& name, const QString& serialNo)
{
    ROW_OPERATION_LOG("Database::assetExists");
    if (!sqlStatus())
        return -1;

    // One find for each of the two texts being empty or not, the oldest asset first.
    static const auto finds = [] {
        std::vector<KeptStatement> statements;
        for (int empty = 0; empty < 4; ++empty)
            statements.emplace_back(QStringLiteral("SELECT Id FROM Asset WHERE %1 AND %2 ORDER BY Id")
                                        .arg(AssetKey::condition("Name", empty & 1),
                                             AssetKey::condition("SerialNo", empty & 2)));
        return statements;
    }();
    const QString storedName = AssetKey::storedText(name);
    const QString storedSerial = AssetKey::storedText(serialNo);
    SqlQuery& find =
        reusableQuery(finds[size_t((storedName.isEmpty() ? 1 : 0) | (storedSerial.isEmpty() ? 2 : 0))]);
    if (!storedName.isEmpty())
        find.bindValue(QStringLiteral(":Name"), storedName);
    if (!storedSerial.isEmpty())
        find.bindValue(QStringLiteral(":SerialNo"), storedSerial);
    return RowStatements::firstId(*this, find);
}

bool Database::otherAssetHasNameAndSerial(const QString& name, const QString& serialNo, int exceptAssetId)
{
    SqlQuery count(connection());
    count.setForwardOnly(true);
    count.prepare(QStringLiteral("SELECT COUNT(Id) FROM Asset WHERE Name LIKE :Name%1 "
                                 "AND SerialNo LIKE :SerialNo%1 AND Id<>:CurrentAssetId")
                      .arg(likeEscapeClause()));
    count.bindValue(QStringLiteral(":Name"), likeLiteral(name));
    count.bindValue(QStringLiteral(":SerialNo"), likeLiteral(serialNo));
    count.bindValue(QStringLiteral(":CurrentAssetId"), exceptAssetId);
    count.execOrReport();
    return count.next() && count.value(0).toInt() > 0;
}

int Database::updateAsset(int assetId, const QString& description, const QString& serviceCode, int locationId,
                          int equipmentId, quint8 retestPeriod)
{
    ROW_OPERATION_LOG("Database::updateAsset");
    if (!sqlStatus())
        return -1;

    static const KeptStatement update(QStringLiteral("UPDATE Asset SET Description=:Description, ServiceCode=:ServiceCode, "
                                                     "LocationId=:LocationId, EquipmentId=:EquipmentId, "
                                                     "RetestPeriod=:RetestPeriod, DeletedLocation=NULL WHERE Id=:AssetId"));
    return RowStatements::rowsChanged(*this, reusableQuery(update),
                                      {description, serviceCode, locationId, equipmentId, int(retestPeriod), assetId});
}
