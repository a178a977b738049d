/*
 * Writes and reads the R-curve block field by field, so its layout does not depend on how
 * RCurveRecord lies in memory. The name is NUL-ended and varies in size, which shifts what follows
 * it; the two functions must therefore keep the same order and widths. Neither returns a result,
 * so a failure shows in the stream's status.
 */
#include "testerdata/RCurveRecord.h"

namespace Zv {

int rCurveWireNameLength(const RCurveRecord& record)
{
    int n = 0;
    // The reader takes at most 32 bytes including the NUL.
    while (n < 31 && record.name[n] != '\0')
        ++n;
    return n;
}

void writeRCurveBlock(QDataStream& stream, const RCurveRecord& record)
{
    // The casts fix the number of bytes sent, whatever type the member has.
    stream << quint16(record.reserved);
    stream.writeRawData(record.name, rCurveWireNameLength(record));
    stream << quint8(0);
    stream.writeRawData(reinterpret_cast<const char*>(record.adaptors), sizeof(record.adaptors));
    stream << quint16(record.thresholdRed) << quint16(record.thresholdInfraRed);
    stream << quint8(record.digipotRed) << quint8(record.digipotInfraRed) << quint8(record.sensorControl);
    for (const RCurveRecord::Pair& p : record.pairs)
        stream << quint16(p.ratio) << quint8(p.saturation);
}

void readRCurveBlock(QDataStream& stream, RCurveRecord& record)
{
    // Starting afresh keeps the tail of a longer earlier name from showing behind a shorter one,
    // since the loop below stores no NUL.
    record = RCurveRecord();
    quint16 word = 0;
    quint8 byte = 0;
    stream >> word;
    record.reserved = word;
    for (int i = 0; i < int(sizeof(record.name)); ++i) {
        stream >> byte;
        if (stream.status() != QDataStream::Ok || byte == 0)
            break;
        record.name[i] = static_cast<char>(byte);
    }
    stream.readRawData(reinterpret_cast<char*>(record.adaptors), sizeof(record.adaptors));
    // Values pass through word and byte so that the widths taken match the writer's casts.
    stream >> word;
    record.thresholdRed = word;
    stream >> word;
    record.thresholdInfraRed = word;
    stream >> byte;
    record.digipotRed = byte;
    stream >> byte;
    record.digipotInfraRed = byte;
    stream >> byte;
    record.sensorControl = byte;
    for (RCurveRecord::Pair& p : record.pairs) {
        // Three bytes per pair, the ratio first.
        stream >> word >> byte;
        p.ratio = word;
        p.saturation = byte;
    }
}

} // namespace Zv
