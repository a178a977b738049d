#include "transfer/ExportPnq.h"

#include "database/Database.h"
#include "database/SqlQuery.h"

#include "testerdata/PnqRecords.h"

#include <QDataStream>

#include <functional>

namespace {

const int UploadedStatus = 255;
const int MaxAppliedParts = 10;

// Writes onto the caller's stream, or onto a little-endian stream of its own over the array.
void writeRecord(QByteArray* out, QDataStream* stream, const std::function<void(QDataStream&)>& write)
{
    if (stream) {
        write(*stream);
        return;
    }
    if (!out)
        return;
    QDataStream own(out, QIODevice::WriteOnly);
    own.setVersion(QDataStream::Qt_4_8);
    own.setByteOrder(QDataStream::LittleEndian);
    write(own);
}

} // namespace

namespace ExportPnq {

void exportHeader(QByteArray* out, int recordCount, QDataStream* stream)
{
    Zv::PnqInfoRecord header;
    header.numberOfRecords = recordCount;
    header.calibrationDate = QDate(1970, 1, 1);
    header.firmwareVersion = QStringLiteral("3.09");
    writeRecord(out, stream, [&](QDataStream& s) { Zv::writeInfoRecord(s, header); });
}

void exportAsset(Database& db, QByteArray* out, int assetId, int instrumentType, QDataStream* stream)
{
    Zv::PnqTestRecord record;
    record.overallResult = UploadedStatus;
    record.testType = 0;
    record.testMode = 1;

    SqlQuery asset(db.connection());
    asset.setForwardOnly(true);
    asset.prepare(QStringLiteral(
        "SELECT a.Name, s.Name, a.ServiceCode, l.Name, e.Manufacturer, e.Model, a.Description, e.SerialNo, c.Name, "
        "e.EquipmentClass, rs.Date, rs.RetestPeriod FROM Asset a "
        "LEFT JOIN Location l ON l.Id=a.LocationId LEFT JOIN Site s ON s.Id=l.SiteId "
        "LEFT JOIN Client c ON c.Id=s.ClientId LEFT JOIN Equipment e ON e.Id=a.EquipmentId "
        "LEFT JOIN ResultSet rs ON rs.Id=a.LatestResultSetId WHERE a.Id=:AssetId"));
    asset.bindValue(QStringLiteral(":AssetId"), assetId);
    if (asset.execOrReport() && asset.next()) {
        record.assetName = asset.value(0).toString();
        record.site = asset.value(1).toString();
        record.serviceCode = asset.value(2).toString();
        record.location = asset.value(3).toString();
        record.manufacturer = asset.value(4).toString();
        record.model = asset.value(5).toString();
        record.description = asset.value(6).toString();
        record.serialNumber = asset.value(7).toString();
        record.client = asset.value(8).toString();
        record.equipmentClass = asset.value(9).toInt();
        record.dateTime = asset.value(10).toDateTime();
        record.retestPeriod = asset.value(11).toInt() & 0xFF;
    }
    asset.finish();

    SqlQuery parts(db.connection());
    parts.setForwardOnly(true);
    parts.prepare(QStringLiteral("SELECT Name, ConnectionClass, NumConnections FROM AppliedPart "
                                 "WHERE AssetId=:AssetId ORDER BY Connection ASC"));
    parts.bindValue(QStringLiteral(":AssetId"), assetId);
    if (parts.execOrReport()) {
        while (record.appliedParts.size() < MaxAppliedParts && parts.next()) {
            Zv::PnqAppliedPartEntry entry;
            entry.name = parts.value(0).toString();
            entry.connectionClass = parts.value(1).toInt();
            entry.numberOfConnections = parts.value(2).toInt();
            record.appliedParts << entry;
        }
    }
    parts.finish();
    // The writer fills the entries no row gave with empty ones.

    SqlQuery sequence(db.connection());
    sequence.setForwardOnly(true);
    sequence.prepare(QStringLiteral("SELECT Name, Data FROM TestSequence "
                                    "WHERE AssetId=:AssetId AND InstrumentType=:InstrumentType"));
    sequence.bindValue(QStringLiteral(":AssetId"), assetId);
    sequence.bindValue(QStringLiteral(":InstrumentType"), instrumentType);
    if (sequence.execOrReport() && sequence.next()) {
        record.sequenceName = sequence.value(0).toString();
        record.sequenceData = sequence.value(1).toByteArray();
    }
    sequence.finish();

    writeRecord(out, stream, [&](QDataStream& s) { Zv::writeTestRecord(s, record); });
}

void exportGlobalTestSequence(Database& db, QByteArray* out, int globalTestSequenceId, QDataStream* stream)
{
    Zv::PnqSequenceRecord record;
    SqlQuery query(db.connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT Name, EquipmentClass, Data FROM GlobalTestSequence WHERE Id=:Id"));
    query.bindValue(QStringLiteral(":Id"), globalTestSequenceId);
    if (query.execOrReport() && query.next()) {
        record.name = query.value(0).toString();
        record.equipmentClass = query.value(1).toInt();
        record.sequenceData = query.value(2).toByteArray();
    }
    query.finish();
    writeRecord(out, stream, [&](QDataStream& s) { Zv::writeSequenceRecord(s, record); });
}

void exportEnd(QByteArray* out, QDataStream* stream)
{
    Zv::PnqRecordHeader header;
    writeRecord(out, stream, [&](QDataStream& s) { Zv::writeEndRecord(s, header); });
}

} // namespace ExportPnq
