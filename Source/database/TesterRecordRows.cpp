/*
 * Reads from the database what a tester's record of an asset needs, in two independent lookups
 * that share no state. Each runs its own forward-only query on the connection passed in, so both
 * must be called on that connection's thread. Output arguments are written only after a row has
 * been found, and so keep their values otherwise.
 */
#include "database/TesterRecordRows.h"

#include "database/SqlQuery.h"
#include "testerdata/Enumerations.h"

#include <QVariant>

namespace TesterRecordRows {

Database::EditOutcome assetRecord(const QSqlDatabase& connection, int assetId, AssetRecord& record)
{
    SqlQuery asset(connection);
    asset.setForwardOnly(true);
    // The LEFT JOINs keep the asset's row when its location, equipment or latest result set is
    // absent: the NULL columns then read as an empty string, 0 or an invalid date. The value()
    // numbers below follow this column order, so a column added in the middle shifts them.
    asset.prepare(QStringLiteral(
        "SELECT a.Name, s.Name, a.ServiceCode, l.Name, e.Manufacturer, e.Model, a.Description, e.SerialNo, c.Name, "
        "e.EquipmentClass, rs.Date, rs.RetestPeriod FROM Asset a "
        "LEFT JOIN Location l ON l.Id=a.LocationId LEFT JOIN Site s ON s.Id=l.SiteId "
        "LEFT JOIN Client c ON c.Id=s.ClientId LEFT JOIN Equipment e ON e.Id=a.EquipmentId "
        "LEFT JOIN ResultSet rs ON rs.Id=a.LatestResultSetId WHERE a.Id=:AssetId"));
    asset.bindValue(QStringLiteral(":AssetId"), assetId);
    if (!asset.execOrReport())
        return Database::EditOutcome::Failed;
    if (!asset.next())
        return Database::EditOutcome::Gone;
    record.assetName = asset.value(0).toString();
    record.site = asset.value(1).toString();
    record.serviceCode = asset.value(2).toString();
    record.location = asset.value(3).toString();
    record.manufacturer = asset.value(4).toString();
    record.model = asset.value(5).toString();
    record.description = asset.value(6).toString();
    record.serialNo = asset.value(7).toString();
    record.client = asset.value(8).toString();
    record.equipmentClass = asset.value(9).toInt();
    record.latestTestDate = asset.value(10).toDateTime();
    record.retestPeriod = asset.value(11).toInt();
    return Database::EditOutcome::Stored;
}

bool assetSequence(const QSqlDatabase& connection, int assetId, int instrumentType, QString& name,
                   QByteArray& data)
{
    // The family's other model files its sequences under a value of its own (a TX8's under 2):
    // the tester of the family takes them too, its own type's first.
    const int family = Zv::sequenceSharingTypes(instrumentType);
    // Takes the own type's bit out of the family mask: a mask of 3 for type 1 leaves 2. With no
    // partner, the own type is bound twice and the OR matches just it.
    const int shared = family != instrumentType ? family & ~instrumentType : instrumentType;
    SqlQuery sequence(connection);
    sequence.setForwardOnly(true);
    // Only the first row is read: the own type before the shared one, then the lowest Id.
    sequence.prepare(QStringLiteral("SELECT Name, Data FROM TestSequence WHERE AssetId=:AssetId AND "
                                    "(InstrumentType=:InstrumentType OR InstrumentType=:SharedType) "
                                    "ORDER BY CASE WHEN InstrumentType=:OwnType THEN 0 ELSE 1 END, Id"));
    sequence.bindValue(QStringLiteral(":AssetId"), assetId);
    sequence.bindValue(QStringLiteral(":InstrumentType"), instrumentType);
    sequence.bindValue(QStringLiteral(":SharedType"), shared);
    sequence.bindValue(QStringLiteral(":OwnType"), instrumentType);
    if (!sequence.execOrReport() || !sequence.next())
        return false;
    name = sequence.value(0).toString();
    data = sequence.value(1).toByteArray();
    return true;
}

} // namespace TesterRecordRows
