/*
 * Turns assets and global test sequences from the database into binary upload records. Each export
 * function fills a record and hands writeRecord a lambda that serialises it; writeRecord decides
 * which stream receives the bytes. The asset and sequence exports read first and return the
 * outcome of a read that is not Stored, leaving the output untouched. The header carries the
 * record count, so the caller must know it before writing the header.
 */
#include "transfer/ExportPnq.h"

#include "database/Database.h"
#include "database/AppliedPartRows.h"
#include "database/TesterRecordRows.h"

#include "testerdata/PnqRecords.h"

#include <QDataStream>

#include <functional>

namespace {

const int UploadedStatus = 255;
const int MaxAppliedParts = 10;

// Writes onto the caller's stream, or onto a little-endian stream of its own over the array.
void writeRecord(QByteArray* out, QDataStream* stream, const std::function<void(QDataStream&)>& write)
{
    // A given stream takes precedence over the array, and its version and byte order stay as the
    // caller set them.
    if (stream) {
        write(*stream);
        return;
    }
    if (!out)
        return;
    // Writing starts at the beginning of the array, so bytes already there are overwritten rather
    // than appended to. Records that belong together need a shared stream or an array each.
    QDataStream own(out, QIODevice::WriteOnly);
    // The pinned version keeps Qt's encoding the same whichever Qt the program runs with; the byte
    // order must be set because QDataStream defaults to big-endian.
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
    // Capturing by reference is sound because writeRecord runs the lambda before it returns.
    writeRecord(out, stream, [&](QDataStream& s) { Zv::writeInfoRecord(s, header); });
}

Database::EditOutcome exportAsset(Database& db, QByteArray* out, int assetId, int instrumentType, QDataStream* stream)
{
    Zv::PnqTestRecord record;
    record.overallResult = UploadedStatus;
    record.testType = 0;
    record.testMode = 1;

    TesterRecordRows::AssetRecord asset;
    const Database::EditOutcome read = TesterRecordRows::assetRecord(db.connection(), assetId, asset);
    if (read != Database::EditOutcome::Stored)
        return read;
    record.assetName = asset.assetName;
    record.site = asset.site;
    record.serviceCode = asset.serviceCode;
    record.location = asset.location;
    record.manufacturer = asset.manufacturer;
    record.model = asset.model;
    record.description = asset.description;
    record.serialNumber = asset.serialNo;
    record.client = asset.client;
    record.equipmentClass = asset.equipmentClass;
    record.dateTime = asset.latestTestDate;
    // Keeps the low eight bits: 12 stays 12, while 300 would become 44.
    record.retestPeriod = asset.retestPeriod & 0xFF;

    for (const AppliedPartRows::Row& part : AppliedPartRows::ofAsset(db.connection(), assetId)) {
        // With eleven rows, the first ten are taken in the order they were returned and the last
        // is left out.
        if (record.appliedParts.size() == MaxAppliedParts)
            break;
        Zv::PnqAppliedPartEntry entry;
        entry.name = part.name;
        entry.connectionClass = part.connectionClass;
        entry.numberOfConnections = part.numConnections;
        record.appliedParts << entry;
    }
    // The writer fills the entries no row gave with empty ones.

    TesterRecordRows::assetSequence(db.connection(), assetId, instrumentType, record.sequenceName,
                                    record.sequenceData);

    writeRecord(out, stream, [&](QDataStream& s) { Zv::writeTestRecord(s, record); });
    return Database::EditOutcome::Stored;
}

Database::EditOutcome exportGlobalTestSequence(Database& db, QByteArray* out, int globalTestSequenceId,
                                               QDataStream* stream)
{
    Zv::PnqSequenceRecord record;
    int instrumentType = 0;
    // Starts as Failed, so an outcome the lookup never sets counts as a failed read.
    Database::EditOutcome read = Database::EditOutcome::Failed;
    record.sequenceData = db.globalTestSequence(globalTestSequenceId, record.name, instrumentType,
                                                record.equipmentClass, &read);
    if (read != Database::EditOutcome::Stored)
        return read;
    writeRecord(out, stream, [&](QDataStream& s) { Zv::writeSequenceRecord(s, record); });
    return Database::EditOutcome::Stored;
}

void exportEnd(QByteArray* out, QDataStream* stream)
{
    Zv::PnqRecordHeader header;
    writeRecord(out, stream, [&](QDataStream& s) { Zv::writeEndRecord(s, header); });
}

} // namespace ExportPnq
