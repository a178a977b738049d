/*
 * Reads and writes the records of an infusion data file and the element list of a test sequence. A
 * record's reader takes its plain fields, then parses a nested byte array item by item through a
 * second stream and hands that stream's damage on to the outer one. The stream status is the
 * shared error state: many reads run on after a failure and are judged by one later check, so a
 * caller must look at the status and not only at the returned size. Readers and writers repeat the
 * same field order, and a change to one needs the same change in the other.
 */
#include "infusion/IrvenaFileFormat.h"

#include "infusion/IrvenaResultData.h"
#include "support/BoundedStreamReads.h"
#include "testerdata/AsciiString.h"
#include "testerdata/PnqTextFields.h"
#include "testerdata/ReadPnqString.h"

#include <QBuffer>
#include <QDateTime>
#include <QIODevice>
#include <QtEndian>

#include <cstring>

namespace {

bool irvenaFileOk(const QDataStream& stream)
{
    return stream.status() == QDataStream::Ok;
}

// Record readers subtract two of these positions to get the bytes a record took; without a device
// both are 0, and so is the size.
qint64 irvenaFilePos(const QDataStream& stream)
{
    const QIODevice* device = stream.device();
    return device ? device->pos() : 0;
}

double irvenaFileReal(QDataStream& stream)
{
    double value = 0;
    stream >> value;
    return value;
}

// A field the format rounds through 32-bit precision before writing.
void irvenaFileWriteSingle(QDataStream& stream, double value)
{
    // Still eight bytes on the stream, but with a float's precision: 0.1 goes out as about
    // 0.100000001.
    stream << double(float(value));
}

QString irvenaFileText(QDataStream& stream)
{
    QString text;
    Zv::readString(stream, text);
    return text;
}

// A date-time as the Qt 4.8 stream writes it: Julian day, milliseconds since midnight and the
// time specification (0 local standard time, 2 UTC).
void irvenaFileWriteDateTime(QDataStream& stream, const QDateTime& value)
{
    const QDate date = value.date();
    const QTime time = value.time();
    // Nine bytes in all: 4 + 4 + 1. One o'clock in the morning is written as 3600000; an invalid
    // date becomes day 0 and an invalid time 0xFFFFFFFF.
    stream << quint32(date.isValid() ? date.toJulianDay() : 0)
           << quint32(time.isValid() ? time.msecsSinceStartOfDay() : 0xFFFFFFFFu)
           << qint8(value.timeSpec() == Qt::UTC ? 2 : 0);
}

// A count of items of the given size that must fit in the bytes left; otherwise the stream is
// marked as ending early and 0 is returned.
qint32 irvenaFileCount(QDataStream& stream, int itemBytes)
{
    qint32 count = 0;
    stream >> count;
    if (!irvenaFileOk(stream))
        return 0;
    // Tested before the cast below, where -1 would turn into 4294967295 items.
    if (count < 0) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return 0;
    }
    // Ten boluses of 22 bytes, for example, need 220 bytes still to come. Checking here, before
    // the callers resize their vectors, keeps a damaged count from asking for a huge allocation.
    if (!Zv::countFits(stream, quint32(count), itemBytes)) {
        stream.setStatus(QDataStream::ReadPastEnd);
        return 0;
    }
    return count;
}

// Hands a nested stream's damage on to the stream it was read from.
void irvenaFilePassDamage(QDataStream& outer, const QDataStream& inner)
{
    if (!irvenaFileOk(inner))
        outer.setStatus(inner.status());
}

// Reads items from a nested array up to its end with the reader given, which returns false at
// damage; the nested stream's damage is handed on to the outer stream.
template <typename ReadOne>
void irvenaFileReadNested(QDataStream& stream, const QByteArray& bytes, ReadOne readOne)
{
    // When the outer stream has already failed, the array may be incomplete, so its items are not
    // parsed.
    if (!irvenaFileOk(stream))
        return;
    QDataStream inner(bytes);
    IrvenaFileFormat::prepareStream(inner);
    // The reader given must consume bytes or return false, or this loop would not end. An empty
    // array gives no items and counts as no damage.
    while (!inner.atEnd() && readOne(inner)) {
    }
    irvenaFilePassDamage(stream, inner);
}

} // namespace

namespace IrvenaFileFormat {

void prepareStream(QDataStream& stream)
{
    // Outer and nested streams must be set up alike, because these settings decide the byte layout
    // and are not recorded in the data. With double precision even a float put on the stream takes
    // eight bytes.
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::LittleEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

QString fileNameFor(const QString& path)
{
    const QString suffix = QStringLiteral(".kvdn");
    // The match is case-sensitive: "pump" becomes "pump.kvdn", and "pump.KVDN" becomes
    // "pump.KVDN.kvdn".
    return path.contains(suffix, Qt::CaseSensitive) ? path : path + suffix;
}

} // namespace IrvenaFileFormat

void readIrvenaFinalRecord(QDataStream& stream, IrvenaDataRecord& r)
{
    // The order here is the file's own and differs from the analyser's frame, which
    // IrvenaDataRecord::read handles. Nine reals (72 bytes), bolus number and duration (6), three
    // pressures (6), four 32-bit values (16) and three single bytes make 103 bytes.
    r.averageFlow = float(irvenaFileReal(stream));
    r.meanBolusFlow = float(irvenaFileReal(stream));
    r.instantFlow = float(irvenaFileReal(stream));
    r.minimumFlow = float(irvenaFileReal(stream));
    r.peakFlow = float(irvenaFileReal(stream));
    r.volume = float(irvenaFileReal(stream));
    r.meanBolusVolume = float(irvenaFileReal(stream));
    r.bolusFlow = float(irvenaFileReal(stream));
    r.bolusVolume = float(irvenaFileReal(stream));
    // The file holds the duration unsigned while the record keeps it signed: 0xFFFFFFFF comes back
    // as -1, and the writer's cast restores the same bits.
    quint32 bolusDuration = 0;
    stream >> r.bolusNumber >> bolusDuration;
    r.bolusDuration = qint32(bolusDuration);
    stream >> r.pressure >> r.backOffPressure >> r.peakPressure;
    stream >> r.spareValue1 >> r.meanBolusDuration >> r.elapsedSeconds >> r.spareValue2;
    stream >> r.pumpType >> r.spareByte2 >> r.spareByte1;
}

void writeIrvenaFinalRecord(QDataStream& stream, const IrvenaDataRecord& r)
{
    // Widening a float to double is exact, so the reader's narrowing gives the same float back.
    for (float value : {r.averageFlow, r.meanBolusFlow, r.instantFlow, r.minimumFlow, r.peakFlow, r.volume,
                        r.meanBolusVolume, r.bolusFlow, r.bolusVolume})
        stream << double(value);
    stream << r.bolusNumber << quint32(r.bolusDuration);
    stream << r.pressure << r.backOffPressure << r.peakPressure;
    stream << r.spareValue1 << r.meanBolusDuration << r.elapsedSeconds << r.spareValue2;
    stream << r.pumpType << r.spareByte2 << r.spareByte1;
}

void readIrvenaRawSample(QDataStream& stream, IrvenaRawSample& s)
{
    // Thirty bytes: three reals, a 2-byte pressure and a 4-byte time. readIrvenaRawSamples takes
    // the same layout apart by hand, so a change of fields or order must be made there too.
    stream >> s.averageFlow >> s.instantFlow >> s.volume >> s.pressure >> s.elapsedTime;
}

namespace {

// A value of the block as the stream would read it on its own; zero once the block has ended.
template <typename T>
T irvenaBlockValue(const uchar*& in, const uchar* end, bool bigEndian)
{
    // Moving to the end makes every later value zero as well. With 5 bytes left, a real fails and
    // the 2-byte pressure after it must not be filled from those leftover bytes.
    if (end - in < qint64(sizeof(T))) {
        in = end;
        return T();
    }
    const T value = bigEndian ? qFromBigEndian<T>(in) : qFromLittleEndian<T>(in);
    in += sizeof(T);
    return value;
}

double irvenaBlockReal(const uchar*& in, const uchar* end, bool bigEndian)
{
    // The bytes are put in order as an integer first and only then copied bit for bit into a
    // double, so no half-swapped value is handled as a real.
    const quint64 bits = irvenaBlockValue<quint64>(in, end, bigEndian);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void readIrvenaRawSamples(QDataStream& stream, QVector<IrvenaRawSample>& samples)
{
    // The block path relies on eight-byte reals, so a stream set to single precision, or one that
    // has already failed, is read value by value instead.
    if (stream.floatingPointPrecision() != QDataStream::DoublePrecision || stream.status() != QDataStream::Ok) {
        for (IrvenaRawSample& s : samples)
            readIrvenaRawSample(stream, s);
        return;
    }
    // The samples' bytes read at once and taken apart as reading each value on its own would: a
    // day-long result has tens of thousands of samples. A block cut short leaves the stream past
    // its end and the values it lacks zero, as reading them one by one does.
    // A stream over a byte array (a record's nested results) is read in place, without a block
    // of its own to copy into.
    const int blockSize = samples.size() * IrvenaRawSample::FileSize;
    QByteArray block;
    const uchar* in = nullptr;
    int read = 0;
    auto* buffer = qobject_cast<QBuffer*>(stream.device());
    // QDataStream wraps a byte array it reads from in a read-only QBuffer, so nested results take
    // this branch; a stream straight over a file takes the other.
    if (buffer && buffer->isReadable() && !buffer->isWritable() && !buffer->isTransactionStarted()) {
        const qint64 at = buffer->pos();
        // A short block is read as far as it goes. If 100 samples need 3000 bytes and 2990 are
        // left, 99 samples are whole (2970 bytes); the last gets its two flows from 16 of the
        // remaining 20 bytes, and its volume, pressure and time are zero.
        read = int(qMin<qint64>(blockSize, buffer->size() - at));
        in = reinterpret_cast<const uchar*>(buffer->data().constData()) + at;
        // The bytes were not taken through the stream, so the position is moved by hand; otherwise
        // the bolus count or settings after the samples would be read from sample bytes.
        buffer->seek(at + read);
        if (read < blockSize)
            stream.setStatus(QDataStream::ReadPastEnd);
    } else {
        block.resize(blockSize);
        // A failed raw read returns -1; raising it to 0 keeps the end pointer from standing before
        // the start.
        read = qMax(0, stream.readRawData(block.data(), block.size()));
        in = reinterpret_cast<const uchar*>(block.constData());
    }
    const bool bigEndian = stream.byteOrder() == QDataStream::BigEndian;
    const uchar* end = in + read;
    for (IrvenaRawSample& s : samples) {
        s.averageFlow = irvenaBlockReal(in, end, bigEndian);
        s.instantFlow = irvenaBlockReal(in, end, bigEndian);
        s.volume = irvenaBlockReal(in, end, bigEndian);
        s.pressure = irvenaBlockValue<qint16>(in, end, bigEndian);
        s.elapsedTime = irvenaBlockValue<quint32>(in, end, bigEndian);
    }
}

} // namespace

void writeIrvenaRawSample(QDataStream& stream, const IrvenaRawSample& s)
{
    stream << s.averageFlow << s.instantFlow << s.volume << s.pressure << s.elapsedTime;
}

void readIrvenaFileBolus(QDataStream& stream, IrvenaFileBolus& b)
{
    // 8 + 8 + 2 + 4 bytes, the 22 of FileSize, which the count check before the bolus loop relies
    // on.
    stream >> b.flowRate >> b.volume >> b.bolusNumber >> b.duration;
}

void writeIrvenaFileBolus(QDataStream& stream, const IrvenaFileBolus& b)
{
    stream << b.flowRate << b.volume << b.bolusNumber << b.duration;
}

void readIrvenaSettingsCommon(QDataStream& stream, IrvenaTestSettings& s, bool withKind)
{
    // The sequence reader has to know the kind before anything else and has already taken that
    // byte, so it passes false; reading it again would shift every field by one byte.
    if (withKind)
        stream >> s.kind;
    stream >> s.errorType >> s.expectedValue >> s.upperLimit >> s.lowerLimit >> s.occlusionUpperLimit
        >> s.occlusionLowerLimit >> s.pcaBolusVolume >> s.pcaUpperLimit >> s.pcaLowerLimit;
}

void writeIrvenaSettingsCommon(QDataStream& stream, const IrvenaTestSettings& s)
{
    // The kind is written here in both uses, including for sequence items, whose reader takes it
    // separately.
    stream << s.kind << s.errorType;
    irvenaFileWriteSingle(stream, s.expectedValue);
    stream << s.upperLimit << s.lowerLimit;
    irvenaFileWriteSingle(stream, s.occlusionUpperLimit);
    irvenaFileWriteSingle(stream, s.occlusionLowerLimit);
    stream << s.pcaBolusVolume << s.pcaUpperLimit << s.pcaLowerLimit;
}

void readIrvenaSettingsPart(QDataStream& stream, IrvenaTestSettings& s, int kind)
{
    // The layout follows the kind passed in, not s.kind, since a result's own kind decides for its
    // settings.
    switch (kind) {
    case IrvenaTestSettings::UserTest:
        s.testName = irvenaFileText(stream);
        s.testUnits = irvenaFileText(stream);
        break;
    case IrvenaTestSettings::FlowVolume:
        stream >> s.flowRate >> s.backPressure >> s.samplingWindow >> s.duration >> s.spareByte >> s.pressureUnit;
        break;
    case IrvenaTestSettings::Occlusion:
        stream >> s.pumpType;
        break;
    case IrvenaTestSettings::Pca:
        stream >> s.basalFlowRate >> s.bolusVolume >> s.spareReal >> s.totalVolume >> s.spareWord >> s.duration;
        break;
    default:
        // Without a known kind the length of the part is unknown, so the stream is marked damaged
        // rather than read on from a wrong place.
        stream.setStatus(QDataStream::ReadCorruptData);
        break;
    }
}

void writeIrvenaSettingsPart(QDataStream& stream, const IrvenaTestSettings& s, int kind)
{
    switch (kind) {
    case IrvenaTestSettings::UserTest:
        stream << s.testName << s.testUnits;
        break;
    case IrvenaTestSettings::FlowVolume:
        stream << s.flowRate << s.backPressure << s.samplingWindow << s.duration << s.spareByte << s.pressureUnit;
        break;
    case IrvenaTestSettings::Occlusion:
        stream << s.pumpType;
        break;
    case IrvenaTestSettings::Pca:
        stream << s.basalFlowRate << s.bolusVolume << s.spareReal << s.totalVolume << s.spareWord << s.duration;
        break;
    default:
        break;
    }
}

bool readIrvenaFileResult(QDataStream& stream, IrvenaFileResult& r)
{
    stream >> r.kind >> r.headerByte >> r.headerWord;
    r.headerText1 = irvenaFileText(stream);
    r.headerText2 = irvenaFileText(stream);
    // A header cut short ends here, before its kind is used to choose a layout.
    if (!irvenaFileOk(stream))
        return false;
    if (!IrvenaTestSettings::isKnownKind(r.kind)) {
        // Nothing tells how long a result of another kind is: what follows cannot be read.
        stream.setStatus(QDataStream::ReadCorruptData);
        return false;
    }
    // A user test ends with its value: it has no final record, samples or settings.
    if (r.kind == IrvenaTestSettings::UserTest) {
        r.testName = irvenaFileText(stream);
        r.testUnits = irvenaFileText(stream);
        stream >> r.value;
        return irvenaFileOk(stream);
    }
    if (r.kind == IrvenaTestSettings::Occlusion)
        stream >> r.occlusionByte;
    readIrvenaFinalRecord(stream, r.finalRecord);
    // A bad count comes back as 0 with the status set, so the samples stay empty and the reads
    // below run on harmlessly to the check at the end.
    const qint32 sampleCount = irvenaFileCount(stream, IrvenaRawSample::FileSize);
    r.samples.resize(sampleCount);
    readIrvenaRawSamples(stream, r.samples);
    if (r.kind == IrvenaTestSettings::Pca) {
        // Only a PCA result has this count; reading it for another kind would eat the first four
        // bytes of the settings.
        const qint32 bolusCount = irvenaFileCount(stream, IrvenaFileBolus::FileSize);
        r.boluses.resize(bolusCount);
        for (IrvenaFileBolus& b : r.boluses)
            readIrvenaFileBolus(stream, b);
    }
    // The settings' own kind byte is read and passed over: the result's kind decides their part.
    readIrvenaSettingsCommon(stream, r.settings);
    readIrvenaSettingsPart(stream, r.settings, r.kind);
    // One check covers all the reads above, because a stream keeps its first error until it is
    // reset.
    return irvenaFileOk(stream);
}

void writeIrvenaFileResult(QDataStream& stream, const IrvenaFileResult& r)
{
    stream << r.kind << r.headerByte << r.headerWord << r.headerText1 << r.headerText2;
    if (!IrvenaTestSettings::isKnownKind(r.kind))
        return;
    if (r.kind == IrvenaTestSettings::UserTest) {
        stream << r.testName << r.testUnits << r.value;
        return;
    }
    // This byte stands before the final record and only for an occlusion result, as the reader
    // expects.
    if (r.kind == IrvenaTestSettings::Occlusion)
        stream << r.occlusionByte;
    writeIrvenaFinalRecord(stream, r.finalRecord);
    stream << qint32(r.samples.size());
    for (const IrvenaRawSample& s : r.samples)
        writeIrvenaRawSample(stream, s);
    if (r.kind == IrvenaTestSettings::Pca) {
        stream << qint32(r.boluses.size());
        for (const IrvenaFileBolus& b : r.boluses)
            writeIrvenaFileBolus(stream, b);
    }
    writeIrvenaSettingsCommon(stream, r.settings);
    writeIrvenaSettingsPart(stream, r.settings, r.kind);
}

qint64 readIrvenaAssetRecord(QDataStream& stream, IrvenaAssetRecord& record)
{
    const qint64 start = irvenaFilePos(stream);
    stream >> record.overallResult >> record.testDate >> record.retestPeriod;
    // The twelve texts have no tags, so their order alone says which is which; the writer's list
    // must stay the same.
    for (QString* text : {&record.assetName, &record.clientName, &record.siteName, &record.locationName,
                          &record.userName, &record.assetDescription, &record.testerSerialNo, &record.comments,
                          &record.make, &record.model, &record.assetSerialNo, &record.testSequenceName})
        Zv::readString(stream, *text);
    Zv::readByteArray(stream, record.testSequenceData);
    QByteArray results;
    // The whole array is taken from the outer stream before any result is parsed, so the size
    // returned covers it even when a result inside is damaged.
    Zv::readByteArray(stream, results);
    irvenaFileReadNested(stream, results, [&record](QDataStream& inner) {
        IrvenaFileResult result;
        // A damaged result is dropped, but those before it stay in the record; the stream's status
        // is what tells that the list is incomplete.
        if (!readIrvenaFileResult(inner, result))
            return false;
        record.results.append(result);
        return true;
    });
    return irvenaFilePos(stream) - start;
}

void writeIrvenaAssetRecord(QDataStream& stream, const IrvenaAssetRecord& record)
{
    QByteArray results;
    {
        // The results are collected in an array first because its length has to stand before its
        // bytes. This stream is prepared like the one that will read the array.
        QDataStream inner(&results, QIODevice::WriteOnly);
        IrvenaFileFormat::prepareStream(inner);
        for (const IrvenaFileResult& result : record.results)
            writeIrvenaFileResult(inner, result);
    }
    stream << record.overallResult;
    irvenaFileWriteDateTime(stream, record.testDate);
    stream << record.retestPeriod;
    for (const QString* text : {&record.assetName, &record.clientName, &record.siteName, &record.locationName,
                                &record.userName, &record.assetDescription, &record.testerSerialNo, &record.comments,
                                &record.make, &record.model, &record.assetSerialNo, &record.testSequenceName})
        stream << *text;
    stream << record.testSequenceData << results;
}

qint64 readIrvenaFileSequence(QDataStream& stream, IrvenaFileSequence& sequence)
{
    const qint64 start = irvenaFilePos(stream);
    Zv::readString(stream, sequence.name);
    QByteArray items;
    Zv::readByteArray(stream, items);
    irvenaFileReadNested(stream, items, [&sequence](QDataStream& inner) {
        IrvenaTestSettings item;
        // Read ahead of the common fields because it chooses the part that follows them.
        inner >> item.kind;
        // The two reads below still run after an unknown kind, but the status set here remains and
        // the check after them drops the item.
        if (irvenaFileOk(inner) && !IrvenaTestSettings::isKnownKind(item.kind))
            inner.setStatus(QDataStream::ReadCorruptData);
        readIrvenaSettingsCommon(inner, item, false);
        readIrvenaSettingsPart(inner, item, item.kind);
        if (!irvenaFileOk(inner))
            return false;
        sequence.items.append(item);
        return true;
    });
    return irvenaFilePos(stream) - start;
}

bool writeIrvenaFileSequence(QDataStream& stream, const IrvenaFileSequence& sequence)
{
    QByteArray items;
    {
        QDataStream inner(&items, QIODevice::WriteOnly);
        IrvenaFileFormat::prepareStream(inner);
        for (const IrvenaTestSettings& item : sequence.items) {
            // The reader gives up at the first unknown kind, so such an item is left out whole. Of
            // a known, an unknown and a known item, two are written and both can be read back.
            if (!IrvenaTestSettings::isKnownKind(item.kind))
                continue;
            writeIrvenaSettingsCommon(inner, item);
            writeIrvenaSettingsPart(inner, item, item.kind);
        }
    }
    stream << sequence.name << items;
    // Failed writes show only in the stream's status, not in this result.
    return true;
}

bool readIrvenaSequenceElements(QDataStream& stream, IrvenaSequence& sequence)
{
    // Each element is a length byte, an id byte and fields whose layout the id decides. The length
    // is read only to get past it. An empty stream is a valid sequence without tests.
    while (!stream.atEnd()) {
        quint8 length = 0;
        quint8 id = 0;
        stream >> length >> id;
        IrvenaSequenceTest test;
        switch (id) {
        case 235: {
            IrvenaSequenceTest::FlowVolume& f = test.flow;
            test.kind = IrvenaTestSettings::FlowVolume;
            f.name = irvenaFileText(stream);
            const double first = irvenaFileReal(stream);
            // Elements come in two layouts: with a format marker before the flow rate, or with the
            // flow rate first. The first real tells which; when it is no marker it is itself the
            // flow rate, and the marker is set to 0.
            if (IrvenaResultData::isMarker(first)) {
                f.formatMarker = float(first);
                f.flowRate = float(irvenaFileReal(stream));
            } else {
                f.flowRate = float(first);
                f.formatMarker = 0;
            }
            f.backPressure = float(irvenaFileReal(stream));
            // Read as 32-bit values and assigned afterwards, so each takes four bytes on the
            // stream whatever the type of the field it ends in.
            qint32 values[6] = {};
            for (qint32& v : values)
                stream >> v;
            f.pressureUnit = values[0];
            f.samplingWindow = values[1];
            f.upperLimit = values[2];
            f.lowerLimit = values[3];
            f.errorType = values[4];
            f.durationType = values[5];
            f.durationVolume = float(irvenaFileReal(stream));
            qint32 h = 0, m = 0, s = 0;
            stream >> h >> m >> s;
            f.hours = h;
            f.minutes = m;
            f.seconds = s;
            // Only this form carries the extra real. Reading it for another would take the first
            // eight bytes of the next element, and every element after that would be out of step.
            if (IrvenaResultData::isMarker(f.formatMarker) && IrvenaResultData::minorVersion(f.formatMarker) == 0)
                f.expectedVolume = float(irvenaFileReal(stream));
            break;
        }
        case 236: {
            IrvenaSequenceTest::Occlusion& o = test.occlusion;
            test.kind = IrvenaTestSettings::Occlusion;
            o.name = irvenaFileText(stream);
            qint32 pumpType = 0, unit = 0, upper = 0, lower = 0;
            stream >> pumpType;
            o.pumpPressure = float(irvenaFileReal(stream));
            stream >> unit >> upper >> lower;
            o.pumpType = pumpType;
            o.pressureUnit = unit;
            o.upperLimit = upper;
            o.lowerLimit = lower;
            break;
        }
        case 237: {
            IrvenaSequenceTest::Pca& p = test.pca;
            test.kind = IrvenaTestSettings::Pca;
            p.name = irvenaFileText(stream);
            p.basalFlowRate = float(irvenaFileReal(stream));
            p.bolusVolume = float(irvenaFileReal(stream));
            qint32 total = 0, upper = 0, lower = 0, durationType = 0, h = 0, m = 0, s = 0;
            stream >> total >> upper >> lower >> durationType;
            // This real stands between two groups of 32-bit values, which is why the integers are
            // read in two steps.
            p.durationVolume = float(irvenaFileReal(stream));
            stream >> h >> m >> s;
            p.totalVolume = total;
            p.upperLimit = upper;
            p.lowerLimit = lower;
            p.durationType = durationType;
            p.hours = h;
            p.minutes = m;
            p.seconds = s;
            break;
        }
        case 253:
            test.kind = IrvenaTestSettings::UserTest;
            // The name and units use two string forms of their own, unlike the names of the other
            // kinds. The element holds no title, so the name serves as one.
            readAsciiString(stream, test.user.testName);
            readPnqString(stream, test.user.testUnits);
            test.user.title = test.user.testName;
            break;
        default:
            // Elements carry no length that would let one of another id be passed over.
            if (irvenaFileOk(stream))
                stream.setStatus(QDataStream::ReadCorruptData);
            return false;
        }
        // A test is added only once it has been read whole; after a false return the sequence
        // still holds the tests before the damage.
        if (!irvenaFileOk(stream))
            return false;
        sequence.tests.append(test);
    }
    return true;
}

bool writeIrvenaSequenceElements(QDataStream& stream, const IrvenaSequence& sequence)
{
    for (const IrvenaSequenceTest& test : sequence.tests) {
        switch (test.kind) {
        case IrvenaTestSettings::UserTest:
            // The length byte is written as 1 for every kind, whatever the element's real size;
            // the reader here goes by the id.
            stream << quint8(1) << quint8(253);
            writeAsciiString(stream, test.user.testName);
            Zv::writePnqString(stream, test.user.testUnits);
            break;
        case IrvenaTestSettings::FlowVolume: {
            const IrvenaSequenceTest::FlowVolume& f = test.flow;
            // Always the current marker: its expected volume follows, so the reader stays in step
            // whatever marker the test came with.
            stream << quint8(1) << quint8(235) << f.name << double(IrvenaSequenceTest::FormatMarker) << double(f.flowRate)
                   << double(f.backPressure) << qint32(f.pressureUnit) << qint32(f.samplingWindow)
                   << qint32(f.upperLimit) << qint32(f.lowerLimit) << qint32(f.errorType) << qint32(f.durationType)
                   << double(f.durationVolume) << qint32(f.hours) << qint32(f.minutes) << qint32(f.seconds)
                   << double(f.expectedVolume);
            break;
        }
        case IrvenaTestSettings::Pca: {
            const IrvenaSequenceTest::Pca& p = test.pca;
            // Same order as the reader's case 237, with each integer widened or narrowed to 32
            // bits to match its reads.
            stream << quint8(1) << quint8(237) << p.name << double(p.basalFlowRate) << double(p.bolusVolume)
                   << qint32(p.totalVolume) << qint32(p.upperLimit) << qint32(p.lowerLimit) << qint32(p.durationType)
                   << double(p.durationVolume) << qint32(p.hours) << qint32(p.minutes) << qint32(p.seconds);
            break;
        }
        case IrvenaTestSettings::Occlusion: {
            const IrvenaSequenceTest::Occlusion& o = test.occlusion;
            stream << quint8(1) << quint8(236) << o.name << qint32(o.pumpType) << double(o.pumpPressure)
                   << qint32(o.pressureUnit) << qint32(o.upperLimit) << qint32(o.lowerLimit);
            break;
        }
        default:
            // An unknown kind writes not even its length and id, so the elements after it still
            // start where the reader looks for them.
            break;
        }
    }
    return true;
}
