/*
 * Moves an energy record between its packed memory layout and its stored stream form, field by
 * field. Reader and writer must name the fields in the same order, since the stream carries no
 * field names. Texts, time bytes and samples travel as byte arrays with a length in front, the
 * other numbers as stream values. The samples are thus copied raw in the record's little-endian
 * layout, untouched by the stream's byte order and float precision.
 */
#include "testerdata/DextanRecordStream.h"

#include "support/BoundedStreamReads.h"

#include <cstddef>
#include <cstring>

namespace {
const int SampleAreaBytes = DextanEnergyRecord::MaxSamples * 4;

// Gives the samples as bytes to copy with memcpy. In the packed record they begin at byte 4170,
// which is no multiple of four, so a float pointer to them could be misaligned.
char* sampleArea(DextanEnergyRecord& record)
{
    return reinterpret_cast<char*>(&record) + offsetof(DextanEnergyRecord, samples);
}

const char* sampleArea(const DextanEnergyRecord& record)
{
    return reinterpret_cast<const char*>(&record) + offsetof(DextanEnergyRecord, samples);
}

// Reads into an ordinary local, because the stream fills its argument by reference and packed
// floats may be misaligned: energy begins at byte 110.
float readFloat(QDataStream& stream)
{
    float v = 0;
    stream >> v;
    return v;
}
} // namespace

void readDextanRecord(QDataStream& stream, DextanEnergyRecord& record)
{
    QByteArray bytes;
    Zv::readByteArray(stream, bytes);
    Zv::copyDextanText(bytes, record.assetName, 26);
    Zv::readByteArray(stream, bytes);
    Zv::copyDextanText(bytes, record.manufacturer, 26);
    Zv::readByteArray(stream, bytes);
    Zv::copyDextanText(bytes, record.model, 26);
    Zv::readByteArray(stream, bytes);
    Zv::copyDextanText(bytes, record.serialNumber, 26);
    Zv::readByteArray(stream, bytes);
    // Cleared first, so a shorter array leaves zeros and not bytes of an earlier read: with two
    // bytes stored, the last two become 0.
    std::memset(record.timeBytes, 0, sizeof(record.timeBytes));
    std::memcpy(record.timeBytes, bytes.constData(), static_cast<size_t>(qMin(bytes.size(), 4)));

    quint8 b = 0;
    stream >> b;
    record.reserved = b;
    stream >> b;
    record.passFlag = b;
    record.energy = readFloat(stream);
    record.peakVoltage = readFloat(stream);
    record.peakCurrent = readFloat(stream);
    record.minimumVoltage = readFloat(stream);
    record.maximumVoltage = readFloat(stream);
    record.pulseWidth = readFloat(stream);
    qint16 syncTime = 0;
    stream >> syncTime;
    record.syncTime = syncTime;
    record.chargeTime = readFloat(stream);
    stream >> b;
    record.stepIndex = b;
    Zv::readDextanTestSlots(stream, record.sequence);

    quint16 count = 0;
    stream >> count;
    // Samples and count are cleared before the checks below, so each early return leaves the
    // record without samples, even if it was filled before.
    std::memset(sampleArea(record), 0, SampleAreaBytes);
    record.sampleCount = 0;
    if (count == 0 || stream.status() != QDataStream::Ok)
        return;
    // Tested before the sample array is read, so an oversized count is reported through the stream
    // status and not quietly cut down.
    if (count > DextanEnergyRecord::MaxSamples) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return;
    }
    Zv::readByteArray(stream, bytes);
    // Whole samples only, no more than the array holds.
    const int samples = qMin(bytes.size() / 4, int(count));
    // The count kept is the number copied, not the number announced: with a count of 3 and 10
    // bytes, 10 / 4 gives 2 samples.
    std::memcpy(sampleArea(record), bytes.constData(), static_cast<size_t>(samples) * 4);
    record.sampleCount = static_cast<quint16>(samples);
}

void writeDextanRecord(QDataStream& stream, const DextanEnergyRecord& record)
{
    // The length is given, so the full 26 bytes are written, padding included, and each text takes
    // the same space whatever it holds.
    stream << QByteArray(record.assetName, 26) << QByteArray(record.manufacturer, 26) << QByteArray(record.model, 26)
           << QByteArray(record.serialNumber, 26)
           << QByteArray(reinterpret_cast<const char*>(record.timeBytes), sizeof(record.timeBytes));
    stream << quint8(record.reserved) << quint8(record.passFlag);
    stream << float(record.energy) << float(record.peakVoltage) << float(record.peakCurrent) << float(record.minimumVoltage)
           << float(record.maximumVoltage) << float(record.pulseWidth);
    stream << qint16(record.syncTime) << float(record.chargeTime) << quint8(record.stepIndex);
    Zv::writeDextanTestSlots(stream, record.sequence);

    // Keeps the copy below inside the array: a count of 5000 is written as 4998, which the reader
    // still accepts.
    const quint16 count = qMin<quint16>(record.sampleCount, DextanEnergyRecord::MaxSamples);
    stream << count;
    if (count == 0)
        stream << QByteArray(SampleAreaBytes, '\0');
    else
        stream << QByteArray(sampleArea(record), int(count) * 4);
}
