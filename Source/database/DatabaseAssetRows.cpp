// Places (client, site, location), equipment, instruments and assets: the find-or-create chain
// that every download, import and asset edit runs through.

#include "database/Database.h"

#include "database/AssetKey.h"
#include "database/KeptStatement.h"
#include "database/InstrumentRows.h"
#include "database/RowKey.h"
#include "database/RowOperationLog.h"
#include "database/RowStatements.h"
#include "database/RowValues.h"
#include "database/SqlQuery.h"

namespace {

// The key columns of a place: its parent's id (none for a client) and its name.
QVector<RowKey::Column> placeColumns(const char* parentColumn)
{
    QVector<RowKey::Column> columns;
    if (parentColumn)
        columns.append({parentColumn, RowKey::Value});
    columns.append({"Name", RowKey::Text});
    return columns;
}

// The statements of a place table: clients (no parent), sites or locations.
struct PlaceStatements
{
    PlaceStatements(const char* table, const char* parentColumn)
        : hasParent(parentColumn != nullptr)
        , find(QStringLiteral("SELECT Id FROM %1").arg(QLatin1String(table)), placeColumns(parentColumn),
               QStringLiteral("ORDER BY Id"))
        , insert(QLatin1String(table), hasParent ? QStringList{QLatin1String(parentColumn), QStringLiteral("Name")}
                                                 : QStringList{QStringLiteral("Name")})
    {
    }

    bool hasParent;
    RowKey find;
    KeptInsert insert;
};

// The oldest place of the table with the name under its parent, by the rule of RowKey; -1 when
// there is none.
int findPlaceIn(Database& database, const PlaceStatements& table, int parentId, const QString& name)
{
    return table.hasParent ? table.find.firstId(database, {parentId, name}) : table.find.firstId(database, {name});
}

// Find-or-create of a place by its name under its parent, by the rule of RowKey, the oldest
// first. The name is stored in its key form, '' for none.
int findOrCreatePlace(Database& database, const PlaceStatements& table, int parentId, const QString& name)
{
    const int id = findPlaceIn(database, table, parentId, name);
    if (id >= 0 || !database.sqlStatus())
        return id;

    const QString key = RowKey::keyText(name);
    const QString stored = key.isNull() ? QStringLiteral("") : key;
    SqlQuery& insert = table.insert.query(database);
    return table.hasParent ? RowStatements::insertedId(database, insert, {parentId, stored})
                           : RowStatements::insertedId(database, insert, {stored});
}

// The statements of the kind of place, made once.
const PlaceStatements& placeStatements(Database::Place kind)
{
    static const PlaceStatements clients("Client", nullptr);
    static const PlaceStatements sites("Site", "ClientId");
    static const PlaceStatements locations("Location", "SiteId");
    switch (kind) {
    case Database::Place::Client:
        return clients;
    case Database::Place::Site:
        return sites;
    case Database::Place::Location:
        break;
    }
    return locations;
}

// The find of an asset again by its name and serial number (AssetKey's rule), the oldest first.
const RowKey& assetKey()
{
    static const RowKey find(QStringLiteral("SELECT Id FROM Asset"), {{"Name", RowKey::Text}, {"SerialNo", RowKey::Text}},
                             QStringLiteral("ORDER BY Id"));
    return find;
}

} // namespace

int Database::createNewClient(const QString& name)
{
    ROW_OPERATION_LOG("Database::createNewClient");
    return sqlStatus() ? findOrCreatePlace(*this, placeStatements(Place::Client), 0, name) : -1;
}

int Database::createNewSite(int clientId, const QString& name)
{
    ROW_OPERATION_LOG("Database::createNewSite");
    return sqlStatus() ? findOrCreatePlace(*this, placeStatements(Place::Site), clientId, name) : -1;
}

int Database::createNewLocation(int siteId, const QString& name)
{
    ROW_OPERATION_LOG("Database::createNewLocation");
    return sqlStatus() ? findOrCreatePlace(*this, placeStatements(Place::Location), siteId, name) : -1;
}

int Database::findPlace(Place kind, int parentId, const QString& name)
{
    ROW_OPERATION_LOG("Database::findPlace");
    if (!sqlStatus())
        return -1;
    return findPlaceIn(*this, placeStatements(kind), parentId, name);
}

int Database::otherPlaceNamed(Place kind, int id, int parentId, const QString& name)
{
    const PlaceStatements& table = placeStatements(kind);
    return table.hasParent ? table.find.otherId(*this, id, {parentId, name}) : table.find.otherId(*this, id, {name});
}

int Database::createNewEquipment(const QString& manufacturer, const QString& model, const QString& serialNo,
                                 int equipmentClass)
{
    ROW_OPERATION_LOG("Database::createNewEquipment");
    if (!sqlStatus())
        return -1;
    // Found by the rule of RowKey, the oldest first, and stored in the texts' key form; an absent
    // text stays NULL.
    const QString maker = RowKey::keyText(manufacturer);
    const QString modelName = RowKey::keyText(model);
    const QString serial = RowKey::keyText(serialNo);
    static const RowKey find(QStringLiteral("SELECT Id FROM Equipment"),
                             {{"Manufacturer", RowKey::Text},
                              {"Model", RowKey::Text},
                              {"SerialNo", RowKey::Text},
                              {"EquipmentClass", RowKey::Value}},
                             QStringLiteral("ORDER BY Id"));
    const int id = find.firstId(*this, {maker, modelName, serial, equipmentClass});
    if (id >= 0 || !sqlStatus())
        return id;

    static const KeptInsert insert(QStringLiteral("Equipment"),
                                   {QStringLiteral("Manufacturer"), QStringLiteral("Model"), QStringLiteral("SerialNo"),
                                    QStringLiteral("EquipmentClass")});
    return RowStatements::insertedId(*this, insert.query(*this), {maker, modelName, serial, equipmentClass});
}

int Database::createNewInstrument(int instrumentType, const QString& serialNo, const QDate& calibrationDate,
                                  const QString& firmwareVersion, int baudRate, int dataBits, int parity, int stopBits)
{
    ROW_OPERATION_LOG("Database::createNewInstrument");
    // Like every other row operation, nothing runs once a statement has failed: a find that
    // succeeded here must not make the failure good and let the rest of the chain commit.
    if (!sqlStatus())
        return -1;
    // Found by the rule of RowKey, the oldest first (an instrument that sends no serial number
    // finds the row it made without one), and stored in the serial number's key form; an absent
    // one stays NULL.
    const int id = InstrumentRows::findKey().firstId(*this, {instrumentType, serialNo});
    if (id >= 0 || !sqlStatus())
        return id;
    return insertInstrument(instrumentType, serialNo, calibrationDate, firmwareVersion, baudRate, dataBits, parity,
                            stopBits);
}

int Database::insertInstrument(int instrumentType, const QString& serialNo, const QDate& calibrationDate,
                               const QString& firmwareVersion, int baudRate, int dataBits, int parity, int stopBits)
{
    SqlQuery& insert = reusableInsert(QStringLiteral("Instrument"),
                         {QStringLiteral("InstrumentType"), QStringLiteral("SerialNo"), QStringLiteral("CalibrationDate"),
                          QStringLiteral("FirmwareVersion"), QStringLiteral("BaudRate"), QStringLiteral("DataBits"),
                          QStringLiteral("Parity"), QStringLiteral("StopBits")});
    insert.bindValue(QStringLiteral(":InstrumentType"), instrumentType);
    insert.bindValue(QStringLiteral(":SerialNo"), RowKey::keyText(serialNo));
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

    return assetKey().firstId(*this, {name, serialNo});
}

bool Database::assetKeepsKey(int assetId, const QString& name, const QString& serialNo)
{
    if (assetId < 1)
        return false;
    SqlQuery stored(connection());
    stored.setForwardOnly(true);
    stored.prepare(QStringLiteral("SELECT Name, SerialNo FROM Asset WHERE Id=:Id"));
    stored.bindValue(QStringLiteral(":Id"), assetId);
    const bool keeps = stored.execOrReport() && stored.next()
        && RowKey::sameKey(stored.value(0).toString(), name) && RowKey::sameKey(stored.value(1).toString(), serialNo);
    stored.finish();
    return keeps;
}

int Database::assetNameAndSerialClash(int assetId, const QString& name, const QString& serialNo)
{
    if (assetKeepsKey(assetId, name, serialNo))
        return 0;
    return assetKey().otherId(*this, assetId, {name, serialNo});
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
