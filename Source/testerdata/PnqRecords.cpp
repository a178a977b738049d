/*
 * Turns info, test, sequence and end records into framed bytes and back. The header in front
 * carries the body's length and checksum, so a record's body is complete in memory before
 * writeFramed sends both or fails the stream. The info, test and sequence readers start after the
 * header, and the first two rely on record.length being filled from it already. Fields must be
 * read in the order they were written.
 */
#include "testerdata/PnqRecords.h"

#include "testerdata/PnqTextFields.h"
#include "testerdata/ReadPnqString.h"

namespace Zv {

namespace {
// MinBlockBLength is a block without sequence data: 2 length bytes, 26 of name, 1 of equipment
// class and 2 end bytes make 31. MinBlockALength covers just the length field.
enum { AppliedPartCount = 10, MinBlockALength = 2, MinBlockBLength = 31 };

// A stream over a buffer with the target stream's encoding.
void matchStream(QDataStream& inner, const QDataStream& outer)
{
    // A new QDataStream is big-endian, so without this the lengths inside a body could differ in
    // byte order from the header.
    inner.setVersion(outer.version());
    inner.setByteOrder(outer.byteOrder());
    inner.setFloatingPointPrecision(outer.floatingPointPrecision());
}

// Writes the header and body when the body fits the 16-bit length.
bool writeFramed(QDataStream& stream, PnqRecordHeader& header, quint8 type, const QByteArray& body)
{
    // The added 1 is the type byte, which the length counts. Checking first leaves the header and
    // output untouched when a record is refused.
    if (body.size() + 1 > PnqMaxRecordLength) {
        stream.setStatus(QDataStream::WriteFailed);
        return false;
    }
    header.startByte = PnqRecordHeader::StartByte;
    header.length = static_cast<quint16>(body.size() + 1);
    header.checksum = pnqChecksum(type, body);
    header.type = type;
    writeRecordHeader(stream, header);
    writeRawBytes(stream, body);
    return true;
}

// A null date or time (an asset never tested) is written as zeros.
quint8 dateField(int value)
{
    // QTime gives -1 for the parts of a null time, which the cast alone would turn into 255.
    return static_cast<quint8>(value < 0 ? 0 : value);
}
} // namespace

quint32 pnqChecksum(quint8 type, const QByteArray& body)
{
    quint32 sum = type;
    // The cast keeps high bytes positive where char is signed: 0xFF adds 255, not -1.
    for (char c : body)
        sum += static_cast<quint8>(c);
    return sum;
}

void writeRecordHeader(QDataStream& stream, const PnqRecordHeader& header)
{
    stream << header.startByte << header.length << header.checksum << header.type;
}

void readRecordHeader(QDataStream& stream, PnqRecordHeader& header)
{
    stream >> header.startByte >> header.length >> header.checksum >> header.type;
}

void writeRawBytes(QDataStream& stream, const QByteArray& bytes)
{
    stream.writeRawData(bytes.constData(), bytes.size());
}

QByteArray readRawBytes(QDataStream& stream, int n)
{
    // Callers pass differences of lengths, so a count of zero or below yields an empty array.
    if (n <= 0)
        return QByteArray();
    QByteArray bytes(n, '\0');
    const int got = stream.readRawData(bytes.data(), n);
    // A failed read returns -1 and counts as 0 bytes; a short one keeps what came, so callers can
    // compare sizes.
    bytes.truncate(qMax(got, 0));
    return bytes;
}

void writeAppliedPartEntry(QDataStream& stream, const PnqAppliedPartEntry& entry)
{
    stream << static_cast<quint8>(entry.numberOfConnections) << static_cast<quint8>(entry.connectionClass);
    writePnqString(stream, entry.name);
}

void writeAppliedPartEntries(QDataStream& stream, const QVector<PnqAppliedPartEntry>& entries)
{
    // Ten entries are written whatever the vector's size: missing ones as default entries, while
    // those past the tenth are left out.
    for (int i = 0; i < AppliedPartCount; ++i)
        writeAppliedPartEntry(stream, i < entries.size() ? entries.at(i) : PnqAppliedPartEntry());
}

void readAppliedPartEntries(QDataStream& stream, QVector<PnqAppliedPartEntry>& entries)
{
    entries.resize(AppliedPartCount);
    for (PnqAppliedPartEntry& entry : entries) {
        quint8 connections = 0;
        quint8 connectionClass = 0;
        stream >> connections >> connectionClass;
        entry.numberOfConnections = connections;
        entry.connectionClass = connectionClass;
        readPnqString(stream, entry.name);
    }
}

bool writeInfoRecord(QDataStream& stream, PnqInfoRecord& record)
{
    QByteArray body;
    QDataStream s(&body, QIODevice::WriteOnly);
    matchStream(s, stream);
    writePaddedString20(s, record.instrumentName);
    writePaddedString20(s, record.serialNumber);
    // A negative count selects the short form, two 20-byte fields and the end byte; date and
    // firmware version are then left out too.
    if (record.numberOfRecords >= 0) {
        writePnqString(s, QString::number(record.numberOfRecords), NoTextLimit);
        writePnqString(s, record.calibrationDate.toString(QStringLiteral("dd.MM.yyyy")), NoTextLimit);
        writePnqString(s, record.firmwareVersion, NoTextLimit);
    }
    s << quint8(0xFF);
    return writeFramed(stream, record, PnqRecordHeader::TypeInfo, body);
}

bool readInfoRecord(QDataStream& stream, PnqInfoRecord& record)
{
    readPaddedString20(stream, record.instrumentName);
    readPaddedString20(stream, record.serialNumber);
    // The short form has length 42 (40 bytes of text, the end byte and the type byte), so 43 or
    // more means the three further texts are present.
    if (record.length >= 43) {
        QString number;
        QString date;
        readNulString(stream, number);
        readNulString(stream, date);
        readNulString(stream, record.firmwareVersion);
        record.numberOfRecords = number.toInt();
        record.calibrationDate = QDate::fromString(date, QStringLiteral("dd.MM.yyyy"));
    } else {
        record.numberOfRecords = -1;
    }
    quint8 end = 0;
    // Reading the end byte makes a body cut short show in the stream status.
    stream >> end;
    return stream.status() == QDataStream::Ok;
}

// Block A holds the asset and test details, block B the sequence; result data and two end bytes
// follow. The record is not const because writeFramed fills in its header part.
bool writeTestRecord(QDataStream& stream, PnqTestRecord& record)
{
    QByteArray blockA;
    {
        QDataStream a(&blockA, QIODevice::WriteOnly);
        matchStream(a, stream);
        const QDate date = record.dateTime.date();
        const QTime time = record.dateTime.time();
        a << static_cast<quint8>(record.overallResult) << dateField(time.hour()) << dateField(time.minute())
          << dateField(time.second()) << dateField(date.day()) << dateField(date.month())
          << static_cast<quint16>(date.year()) << static_cast<quint8>(record.retestPeriod)
          << static_cast<quint8>(record.testType) << static_cast<quint8>(record.testMode);
        writePnqString(a, record.assetName);
        writePnqString(a, record.site);
        writePnqString(a, record.userName);
        writePnqString(a, record.testCode, PnqString5ReadLimit);
        writePnqString(a, record.serviceCode);
        writePnqString(a, record.location);
        writePnqString(a, record.manufacturer);
        writePnqString(a, record.model);
        writePnqString(a, record.description);
        writePnqString(a, record.serialNumber);
        writePnqString(a, record.client);
        writePnqString(a, record.comments, PnqString128ReadLimit);
        writeAppliedPartEntries(a, record.appliedParts);
        writePaddedString16(a, record.reserved);
    }
    QByteArray blockB;
    {
        QDataStream b(&blockB, QIODevice::WriteOnly);
        matchStream(b, stream);
        writePaddedString26(b, record.sequenceName);
        b << static_cast<quint8>(record.equipmentClass);
        writeRawBytes(b, record.sequenceData);
        b << quint8(0x02) << quint8(0xFE);
    }
    QByteArray body;
    QDataStream s(&body, QIODevice::WriteOnly);
    matchStream(s, stream);
    // Each block length counts its own two bytes: 100 bytes of block A are announced as 102.
    s << static_cast<quint16>(blockA.size() + 2);
    writeRawBytes(s, blockA);
    s << static_cast<quint16>(blockB.size() + 2);
    writeRawBytes(s, blockB);
    writeRawBytes(s, record.resultData);
    s << quint8(0x02) << quint8(0xFF);
    return writeFramed(stream, record, PnqRecordHeader::TypeTest, body);
}

bool readTestRecord(QDataStream& stream, PnqTestRecord& record)
{
    quint16 la = 0;
    stream >> la;
    if (stream.status() != QDataStream::Ok)
        return false;
    // Below 2, la - 2 would go negative. ReadCorruptData lets the caller tell a bad length from
    // data that ran out.
    if (la < MinBlockALength) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    const QByteArray blockA = readRawBytes(stream, la - 2);
    {
        // A stream of its own keeps block A's strings from running on into block B.
        QDataStream a(blockA);
        matchStream(a, stream);
        quint8 overall = 0, hour = 0, minute = 0, second = 0, day = 0, month = 0, retest = 0, type = 0, mode = 0;
        quint16 year = 0;
        a >> overall >> hour >> minute >> second >> day >> month >> year >> retest >> type >> mode;
        record.overallResult = overall;
        record.retestPeriod = retest;
        record.testType = type;
        record.testMode = mode;
        const QDate date(year, month, day);
        const QTime time(hour, minute, second);
        // The zeros written for a null date fail isValid here and come back as a null QDateTime.
        record.dateTime = date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
        readPnqString(a, record.assetName);
        readPnqString(a, record.site);
        readPnqString(a, record.userName);
        readPnqString5(a, record.testCode);
        readPnqString(a, record.serviceCode);
        readPnqString(a, record.location);
        readPnqString(a, record.manufacturer);
        readPnqString(a, record.model);
        readPnqString(a, record.description);
        readPnqString(a, record.serialNumber);
        readPnqString(a, record.client);
        readPnqString128(a, record.comments);
        readAppliedPartEntries(a, record.appliedParts);
        readPaddedString16(a, record.reserved);
    }
    quint16 lb = 0;
    stream >> lb;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (lb < MinBlockBLength) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    const QByteArray blockB = readRawBytes(stream, lb - 2);
    {
        QDataStream b(blockB);
        matchStream(b, stream);
        quint8 equipmentClass = 0;
        readPaddedString26(b, record.sequenceName);
        b >> equipmentClass;
        record.equipmentClass = equipmentClass;
        // Whatever exceeds the fixed 31 bytes is sequence data: lb = 131 gives 100.
        record.sequenceData = readRawBytes(b, lb - MinBlockBLength);
    }
    // The 3 stands for the type byte and two end bytes. With la = 102, lb = 131 and 50 result
    // bytes, the length is 286 and r is 50.
    const int r = int(record.length) - la - lb - 3;
    record.resultData = readRawBytes(stream, r);
    return stream.status() == QDataStream::Ok;
}

bool writeSequenceRecord(QDataStream& stream, PnqSequenceRecord& record)
{
    // Length field, name, class and three end bytes add 32 to the data, and the type byte makes
    // 33. This is writeFramed's limit, applied before the 16-bit cast below.
    if (record.sequenceData.size() + 33 > PnqMaxRecordLength) {
        stream.setStatus(QDataStream::WriteFailed);
        return false;
    }
    QByteArray body;
    QDataStream s(&body, QIODevice::WriteOnly);
    matchStream(s, stream);
    // The length takes in the end bytes 0x02 and 0xFE but not the closing 0xFF.
    s << static_cast<quint16>(record.sequenceData.size() + MinBlockBLength);
    writePaddedString26(s, record.name);
    s << static_cast<quint8>(record.equipmentClass);
    writeRawBytes(s, record.sequenceData);
    s << quint8(0x02) << quint8(0xFE) << quint8(0xFF);
    return writeFramed(stream, record, PnqRecordHeader::TypeSequence, body);
}

bool readSequenceRecord(QDataStream& stream, PnqSequenceRecord& record)
{
    quint16 first = 0;
    stream >> first;
    if (stream.status() != QDataStream::Ok)
        return false;
    if (first < MinBlockBLength) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    quint8 equipmentClass = 0;
    readPaddedString26(stream, record.name);
    stream >> equipmentClass;
    record.equipmentClass = equipmentClass;
    record.sequenceData = readRawBytes(stream, first - MinBlockBLength);
    return stream.status() == QDataStream::Ok;
}

void writeEndRecord(QDataStream& stream, PnqRecordHeader& header)
{
    // Unlike the other record writers, this sets the caller's stream to little-endian and leaves
    // it so.
    stream.setByteOrder(QDataStream::LittleEndian);
    // One body byte gives length 2 and checksum 0xAA + 0xFF = 425.
    const QByteArray body(1, '\xFF');
    writeFramed(stream, header, PnqRecordHeader::TypeEnd, body);
}

void readEndRecord(QDataStream& stream, PnqRecordHeader& header)
{
    stream.setByteOrder(QDataStream::LittleEndian);
    // Call this at the start byte, not after the header; comparing the values read is left to the
    // caller.
    readRecordHeader(stream, header);
    quint8 body = 0;
    stream >> body;
}

} // namespace Zv
