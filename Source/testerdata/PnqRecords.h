#pragma once

#include "testerdata/PnqAppliedPartEntry.h"
#include "testerdata/PnqInfoRecord.h"
#include "testerdata/PnqSequenceRecord.h"
#include "testerdata/PnqTestRecord.h"

#include <QDataStream>

// Tester data records in ".pnq" files and serial packets. Records are little-endian: callers
// set their streams to little-endian (the end-record functions do it themselves).

namespace Zv {

enum { PnqMaxRecordLength = 0xFFFF };

// Writers build the body, fill the record's header values and write header and body. A record
// whose body does not fit its 16-bit lengths is not written: the writer returns false and marks
// the stream as failed. Texts are cut to what their fields and readers hold.
bool writeInfoRecord(QDataStream& stream, PnqInfoRecord& record);
bool writeTestRecord(QDataStream& stream, PnqTestRecord& record);
bool writeSequenceRecord(QDataStream& stream, PnqSequenceRecord& record);
void writeEndRecord(QDataStream& stream, PnqRecordHeader& header);
void writeRecordHeader(QDataStream& stream, const PnqRecordHeader& header);

// Readers: the caller has read the header, copied it into the record and chosen the reader by
// its type. Each returns false when the record is damaged (a block length below its minimum
// marks the stream as corrupt) or the stream ended inside it; the fields not reached stay empty.
void readRecordHeader(QDataStream& stream, PnqRecordHeader& header);
bool readInfoRecord(QDataStream& stream, PnqInfoRecord& record);
// Leaves the two terminator bytes to the caller.
bool readTestRecord(QDataStream& stream, PnqTestRecord& record);
// Leaves the three closing bytes to the caller.
bool readSequenceRecord(QDataStream& stream, PnqSequenceRecord& record);
void readEndRecord(QDataStream& stream, PnqRecordHeader& header);

// Applied-part entries: connections byte, connection class byte, name (NUL-ended). The list is
// always ten entries on the wire, empty ones written as 00 00 00.
void writeAppliedPartEntry(QDataStream& stream, const PnqAppliedPartEntry& entry);
void writeAppliedPartEntries(QDataStream& stream, const QVector<PnqAppliedPartEntry>& entries);
void readAppliedPartEntries(QDataStream& stream, QVector<PnqAppliedPartEntry>& entries);

void writeRawBytes(QDataStream& stream, const QByteArray& bytes);
// The next n bytes, or fewer when the stream ends first (its status then says so).
QByteArray readRawBytes(QDataStream& stream, int n);

// Type byte plus the sum of the body bytes.
quint32 pnqChecksum(quint8 type, const QByteArray& body);

} // namespace Zv
