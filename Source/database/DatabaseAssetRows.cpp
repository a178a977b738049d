// Places (client, site, location), equipment, instruments and assets: the find-or-create chain
// that every download, import and asset edit runs through.

#include "database/Database.h"

#include "database/RowOperationLog.h"
#include "database/RowStatements.h"
#include "database/RowValues.h"
#include "database/SqlQuery.h"

namespace {

// " OR <column> IS NULL " when the value is absent, so that NULL matches only NULL.
QString orNull(const QString& value, const char* column)
{
    return value.isNull() ? QStringLiteral(" OR %1 IS NULL ").arg(QLatin1String(column)) : QString();
}

// Find-or-create of a client (no parent), site or location by its name under its parent.
int findOrCreatePlace(Database& database, const QString& table, const QString& parentColumn, int parentId,
                      const QString& name)
{
    const QString key = RowValues::placeName(name);
    const QString parentKey = parentColumn.isEmpty() ? QString() : QStringLiteral("%1=:%1 AND ").arg(parentColumn);
    SqlQuery& find = database.reusableQuery(QStringLiteral("SELECT Id FROM %1 WHERE %2Name=:Name").arg(table, parentKey));
    if (!parentColumn.isEmpty())
        find.bindValue(QLatin1Char(':') + parentColumn, parentId);
    find.bindValue(QStringLiteral(":Name"), key);
    const int id = RowStatements::firstId(database, find);
    if (id >= 0 || !database.sqlStatus())
        return id;

    QStringList columns = {QStringLiteral("Name")};
    if (!parentColumn.isEmpty())
        columns.prepend(parentColumn);
    SqlQuery& insert = database.reusableInsert(table, columns);
    if (!parentColumn.isEmpty())
        insert.bindValue(QLatin1Char(':') + parentColumn, parentId);
    insert.bindValue(QStringLiteral(":Name"), key);
    return RowStatements::insertedId(database, insert);
}

} // namespace

int Database::createNewClient(const QString& name)
{
    ROW_OPERATION_LOG("Database::createNewClient");
    return sqlStatus() ? findOrCreatePlace(*this, QStringLiteral("Client"), QString(), 0, name) : -1;
}

int Database::createNewSite(int clientId, const QString& name)
{
    ROW_OPERATION_LOG("Database::createNewSite");
    return sqlStatus() ? findOrCreatePlace(*this, QStringLiteral("Site"), QStringLiteral("ClientId"), clientId, name)
                       : -1;
}

int Database::createNewLocation(int siteId, const QString& name)
{
    ROW_OPERATION_LOG("Database::createNewLocation");
    return sqlStatus() ? findOrCreatePlace(*this, QStringLiteral("Location"), QStringLiteral("SiteId"), siteId, name)
                       : -1;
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
    auto bindKey = [&](SqlQuery& query) {
        query.bindValue(QStringLiteral(":Manufacturer"), maker);
        query.bindValue(QStringLiteral(":Model"), modelName);
        query.bindValue(QStringLiteral(":SerialNo"), serial);
        query.bindValue(QStringLiteral(":EquipmentClass"), equipmentClass);
    };

    SqlQuery& find = reusableQuery(QStringLiteral("SELECT Id FROM Equipment WHERE (Manufacturer=:Manufacturer %1) AND (Model=:Model %2) "
                                "AND (SerialNo=:SerialNo %3) AND EquipmentClass=:EquipmentClass")
                     .arg(orNull(maker, "Manufacturer"), orNull(modelName, "Model"), orNull(serial, "SerialNo")));
    bindKey(find);
    const int id = RowStatements::firstId(*this, find);
    if (id >= 0 || !sqlStatus())
        return id;

    SqlQuery& insert = reusableInsert(QStringLiteral("Equipment"),
                         {QStringLiteral("Manufacturer"), QStringLiteral("Model"), QStringLiteral("SerialNo"),
                          QStringLiteral("EquipmentClass")});
    bindKey(insert);
    return RowStatements::insertedId(*this, insert);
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

    SqlQuery& insert = reusableInsert(QStringLiteral("Asset"),
                         {QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("ServiceCode"),
                          QStringLiteral("SerialNo"), QStringLiteral("LocationId"), QStringLiteral("EquipmentId"),
                          QStringLiteral("RetestPeriod")});
    insert.bindValue(QStringLiteral(":Name"), RowValues::trimmed(name));
    insert.bindValue(QStringLiteral(":Description"), RowValues::trimmed(description));
    insert.bindValue(QStringLiteral(":ServiceCode"), RowValues::trimmed(serviceCode));
    insert.bindValue(QStringLiteral(":SerialNo"), RowValues::trimmed(serialNo));
    insert.bindValue(QStringLiteral(":LocationId"), locationId);
    insert.bindValue(QStringLiteral(":EquipmentId"), equipmentId);
    insert.bindValue(QStringLiteral(":RetestPeriod"), retestPeriod);
    const int id = RowStatements::insertedId(*this, insert);
    if (id >= 0)
        notifyAssetAdded(id);
    return id;
}

int Database::assetExists(const QString& name, const QString& serialNo)
{
    ROW_OPERATION_LOG("Database::assetExists");
    if (!sqlStatus())
        return -1;

    SqlQuery& find = reusableQuery(QStringLiteral("SELECT Id FROM Asset WHERE Name=:Name AND %1")
                     .arg(serialNo.isNull() ? QStringLiteral("(SerialNo IS NULL OR SerialNo = '')")
                                            : QStringLiteral("SerialNo=:SerialNo")));
    find.bindValue(QStringLiteral(":Name"), name);
    if (!serialNo.isNull())
        find.bindValue(QStringLiteral(":SerialNo"), serialNo);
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

    SqlQuery& update = reusableQuery(QStringLiteral("UPDATE Asset SET Description=:Description, ServiceCode=:ServiceCode, "
                                  "LocationId=:LocationId, EquipmentId=:EquipmentId, RetestPeriod=:RetestPeriod, "
                                  "DeletedLocation=NULL WHERE Id=:AssetId"));
    update.bindValue(QStringLiteral(":AssetId"), assetId);
    update.bindValue(QStringLiteral(":Description"), description);
    update.bindValue(QStringLiteral(":ServiceCode"), serviceCode);
    update.bindValue(QStringLiteral(":LocationId"), locationId);
    update.bindValue(QStringLiteral(":EquipmentId"), equipmentId);
    update.bindValue(QStringLiteral(":RetestPeriod"), int(retestPeriod));
    return RowStatements::rowsChanged(*this, update);
}
