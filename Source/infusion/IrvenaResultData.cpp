#include "infusion/IrvenaResultData.h"

#include <QBuffer>
#include <QDataStream>
#include <QtEndian>
#include <QIODevice>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

bool ok(const QDataStream& stream)
{
    return stream.status() == QDataStream::Ok;
}

float readReal(QDataStream& stream)
{
    double value = 0;
    stream >> value;
    return float(value);
}

int readInt(QDataStream& stream)
{
    qint32 value = 0;
    stream >> value;
    return value;
}

void writeReal(QDataStream& stream, float value)
{
    stream << double(value);
}

// One sample value by value, as the stream reads it.
IrvenaSample readSample(QDataStream& stream, bool withFlowExtremes)
{
    IrvenaSample s;
    stream >> s.elapsed;
    s.volume = readReal(stream);
    s.volume2 = readReal(stream);
    s.instantFlow = readReal(stream);
    s.averageFlow = readReal(stream);
    if (withFlowExtremes) {
        s.peakFlow = readReal(stream);
        s.minimumFlow = readReal(stream);
    }
    s.pressure = readReal(stream);
    s.pressure2 = readReal(stream);
    s.pressure3 = readReal(stream);
    return s;
}

// One sample from its bytes as the stream would read them: the elapsed time as 4 bytes and every
// value as the 8 bytes of a double, in the byte order given.
template <bool BigEndian>
IrvenaSample decodeSample(const uchar* in, bool withFlowExtremes)
{
    auto get32 = [&]() {
        const quint32 value = BigEndian ? qFromBigEndian<quint32>(in) : qFromLittleEndian<quint32>(in);
        in += 4;
        return value;
    };
    auto getReal = [&]() {
        const quint64 bits = BigEndian ? qFromBigEndian<quint64>(in) : qFromLittleEndian<quint64>(in);
        in += 8;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return float(value);
    };
    IrvenaSample s;
    s.elapsed = get32();
    s.volume = getReal();
    s.volume2 = getReal();
    s.instantFlow = getReal();
    s.averageFlow = getReal();
    if (withFlowExtremes) {
        s.peakFlow = getReal();
        s.minimumFlow = getReal();
    }
    s.pressure = getReal();
    s.pressure2 = getReal();
    s.pressure3 = getReal();
    return s;
}

// Reads the sample count n and n samples, stopping at the end of the data; a sample cut off there is dropped. A
// negative count is no record the writers make.
bool readSamples(QDataStream& stream, bool withFlowExtremes, QVector<IrvenaSample>& samples)
{
    qint32 count = 0;
    stream >> count;
    if (!ok(stream) || count < 0)
        return false;
    // Room for the samples the bytes left can hold, never more.
    const int sampleBytes = withFlowExtremes ? 76 : 60;
    if (QIODevice* device = stream.device())
        samples.reserve(int(qMin<qint64>(count, device->bytesAvailable() / sampleBytes)));
    // A stream whose reals are doubles reads a block of samples at a time and decodes them from
    // its bytes: a day-long result has tens of thousands of samples. Any other stream reads them
    // value by value.
    if (stream.floatingPointPrecision() != QDataStream::DoublePrecision) {
        for (qint32 i = 0; i < count; ++i) {
            const IrvenaSample s = readSample(stream, withFlowExtremes);
            if (!ok(stream))
                return false;
            samples.append(s);
        }
        return ok(stream);
    }
    const bool bigEndian = stream.byteOrder() == QDataStream::BigEndian;
    // Bytes the stream reads from memory are decoded where they lie, the stream then placed
    // after them as reading them would place it.
    if (auto* buffer = qobject_cast<QBuffer*>(stream.device()); buffer && buffer->isReadable()) {
        const QByteArray& held = buffer->data();
        const qint64 at = buffer->pos();
        const int whole = int(qMin<qint64>(count, qMax<qint64>(held.size() - at, 0) / sampleBytes));
        const int first = samples.size();
        samples.resize(first + whole);
        IrvenaSample* out = samples.data() + first;
        const auto* in = reinterpret_cast<const uchar*>(held.constData()) + at;
        for (int i = 0; i < whole; ++i, in += sampleBytes)
            out[i] = bigEndian ? decodeSample<true>(in, withFlowExtremes) : decodeSample<false>(in, withFlowExtremes);
        if (whole < count) {
            buffer->seek(held.size());
            stream.setStatus(QDataStream::ReadPastEnd);
            return false;
        }
        buffer->seek(at + qint64(whole) * sampleBytes);
        return ok(stream);
    }
    const int blockSamples = 1024;
    QByteArray block(int(qMin<qint64>(count, blockSamples)) * sampleBytes, Qt::Uninitialized);
    char* raw = block.data();
    const auto* bytes = reinterpret_cast<const uchar*>(raw);
    for (qint32 left = count; left > 0;) {
        const int wanted = int(qMin<qint64>(left, blockSamples));
        const int read = stream.readRawData(raw, wanted * sampleBytes);
        const int whole = qMax(read, 0) / sampleBytes;
        // The block's samples written in place once the vector is made longer.
        const int at = samples.size();
        samples.resize(at + whole);
        IrvenaSample* out = samples.data() + at;
        for (int i = 0; i < whole; ++i) {
            const uchar* in = bytes + i * sampleBytes;
            out[i] = bigEndian ? decodeSample<true>(in, withFlowExtremes) : decodeSample<false>(in, withFlowExtremes);
        }
        if (read != wanted * sampleBytes) {
            stream.setStatus(QDataStream::ReadPastEnd);
            return false;
        }
        left -= wanted;
    }
    return ok(stream);
}

// The duration and tolerance settings that flow-and-volume and PCA records share.
void readDurationAndLimits(QDataStream& stream, IrvenaResultData& data)
{
    data.durationType = readInt(stream);
    data.volumeToInfuse = readReal(stream);
    data.hours = readInt(stream);
    data.minutes = readInt(stream);
    data.seconds = readInt(stream);
    data.upperLimit = readInt(stream);
    data.lowerLimit = readInt(stream);
}

void writeDurationAndLimits(QDataStream& stream, const IrvenaResultData& data)
{
    stream << qint32(data.durationType);
    writeReal(stream, data.volumeToInfuse);
    stream << qint32(data.hours) << qint32(data.minutes) << qint32(data.seconds) << qint32(data.upperLimit)
           << qint32(data.lowerLimit);
}

void writeSamples(QDataStream& stream, const QVector<IrvenaSample>& samples, bool withFlowExtremes)
{
    stream << qint32(samples.size());
    if (stream.floatingPointPrecision() != QDataStream::DoublePrecision || stream.status() != QDataStream::Ok) {
        for (const IrvenaSample& s : samples) {
            stream << s.elapsed;
            for (float value : {s.volume, s.volume2, s.instantFlow, s.averageFlow})
                writeReal(stream, value);
            if (withFlowExtremes) {
                writeReal(stream, s.peakFlow);
                writeReal(stream, s.minimumFlow);
            }
            for (float value : {s.pressure, s.pressure2, s.pressure3})
                writeReal(stream, value);
        }
        return;
    }
    // The same bytes as writing each value on its own, laid out in one block and written at once:
    // a day-long result has tens of thousands of samples. A stream that writes at the end of a
    // byte array has the block laid out in place, without a block of its own to copy from.
    const bool bigEndian = stream.byteOrder() == QDataStream::BigEndian;
    const int blockSize = samples.size() * (withFlowExtremes ? 76 : 60);
    auto* buffer = qobject_cast<QBuffer*>(stream.device());
    const bool inPlace =
        buffer && buffer->isWritable() && !buffer->isTransactionStarted() && buffer->pos() == buffer->size();
    QByteArray block;
    uchar* out = nullptr;
    if (inPlace) {
        QByteArray& bytes = buffer->buffer();
        bytes.resize(int(buffer->pos()) + blockSize);
        out = reinterpret_cast<uchar*>(bytes.data()) + buffer->pos();
    } else {
        block.resize(blockSize);
        out = reinterpret_cast<uchar*>(block.data());
    }
    auto put32 = [&](quint32 value) {
        if (bigEndian)
            qToBigEndian(value, out);
        else
            qToLittleEndian(value, out);
        out += 4;
    };
    auto putReal = [&](float value) {
        const double wide = value;
        quint64 bits;
        std::memcpy(&bits, &wide, sizeof bits);
        if (bigEndian)
            qToBigEndian(bits, out);
        else
            qToLittleEndian(bits, out);
        out += 8;
    };
    for (const IrvenaSample& s : samples) {
        put32(s.elapsed);
        for (float value : {s.volume, s.volume2, s.instantFlow, s.averageFlow})
            putReal(value);
        if (withFlowExtremes) {
            putReal(s.peakFlow);
            putReal(s.minimumFlow);
        }
        for (float value : {s.pressure, s.pressure2, s.pressure3})
            putReal(value);
    }
    if (inPlace)
        buffer->seek(buffer->size());
    else
        stream.writeRawData(block.constData(), block.size());
}

} // namespace

int IrvenaResultData::kindOf(int storedKind)
{
    switch (storedKind) {
    case 0:
    case 235:
        return FlowVolume;
    case 1:
    case 236:
        return Occlusion;
    case 2:
    case 237:
        return Pca;
    default:
        return -1;
    }
}

bool IrvenaResultData::isMarker(double value)
{
    // Outside the range of an int a value cannot be truncated to one, and is no marker.
    if (!(value > double(std::numeric_limits<qint32>::min()) - 1.0
          && value < double(std::numeric_limits<qint32>::max()) + 1.0))
        return false;
    const qint32 m = qint32(std::trunc(value));
    return ((m >> 4) & 0xFFF) == 0xCDE;
}

int IrvenaResultData::minorVersion(double marker)
{
    return isMarker(marker) ? int(qint32(std::trunc(marker)) & 0xF) : 0;
}

void IrvenaResultData::prepareStream(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::BigEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

bool IrvenaResultData::decodeFlowVolume(QDataStream& stream, IrvenaResultData& data)
{
    double first = 0;
    stream >> first;
    const bool marked = ok(stream) && isMarker(first);
    data.markerRead = marked;
    if (marked) {
        data.marker = float(first);
        data.flowRate = readReal(stream);
    } else {
        data.marker = float(CurrentMarker);
        data.flowRate = float(first);
    }
    data.backPressure = readReal(stream);
    data.pressureUnit = readInt(stream);
    data.samplingWindow = readInt(stream);
    readDurationAndLimits(stream, data);
    data.errorType = readInt(stream);
    if (marked && minorVersion(first) == 0)
        data.expectedVolume = readReal(stream);
    return readSamples(stream, true, data.samples);
}

bool IrvenaResultData::decodeOcclusion(QDataStream& stream, IrvenaResultData& data)
{
    data.pumpType = readInt(stream);
    data.occlusionPressure = readReal(stream);
    data.pressureUnit = readInt(stream);
    data.pressureUpperLimit = readReal(stream);
    data.pressureLowerLimit = readReal(stream);
    return readSamples(stream, false, data.samples);
}

bool IrvenaResultData::decodePca(QDataStream& stream, IrvenaResultData& data)
{
    data.basalFlowRate = readReal(stream);
    data.bolusVolume = readReal(stream);
    data.totalVolume = readInt(stream);
    readDurationAndLimits(stream, data);

    // Readers take the mean entry from the front of the list, so it is there even when the
    // record ends before its mean values.
    IrvenaBolus mean;
    bool complete = readSamples(stream, true, data.samples);
    if (complete) {
        const qint32 bolusCount = readInt(stream);
        for (qint32 i = 0; i < bolusCount && ok(stream); ++i) {
            IrvenaBolus b;
            stream >> b.number;
            b.volume = readReal(stream);
            b.flow = readReal(stream);
            stream >> b.duration;
            if (ok(stream))
                data.boluses.append(b);
        }
        mean.volume = readReal(stream);
        mean.flow = readReal(stream);
        stream >> mean.duration;
        complete = ok(stream);
        if (!complete)
            mean = IrvenaBolus();
    }
    data.boluses.prepend(mean);
    return complete;
}

bool IrvenaResultData::decode(const QByteArray& bytes, int testId, IrvenaResultData& data)
{
    const int kind = kindOf(testId);
    if (testId < 235 || testId > 237 || bytes.isEmpty())
        return false;
    QDataStream stream(bytes);
    prepareStream(stream);
    qint32 stored = 0;
    stream >> stored;
    if (!ok(stream))
        return false;
    data.kind = stored;
    switch (kind) {
    case FlowVolume:
        return decodeFlowVolume(stream, data);
    case Occlusion:
        return decodeOcclusion(stream, data);
    default:
        return decodePca(stream, data);
    }
}

void IrvenaResultData::writeFlowVolume(QDataStream& stream, bool withMarker) const
{
    stream << qint32(kind);
    if (withMarker)
        stream << CurrentMarker;
    writeReal(stream, flowRate);
    writeReal(stream, backPressure);
    stream << qint32(pressureUnit) << qint32(samplingWindow);
    writeDurationAndLimits(stream, *this);
    stream << qint32(errorType);
    if (withMarker)
        writeReal(stream, expectedVolume);
    writeSamples(stream, samples, true);
}

void IrvenaResultData::writeOcclusion(QDataStream& stream) const
{
    stream << qint32(kind) << qint32(pumpType);
    writeReal(stream, occlusionPressure);
    stream << qint32(pressureUnit);
    writeReal(stream, pressureUpperLimit);
    writeReal(stream, pressureLowerLimit);
    writeSamples(stream, samples, false);
}

void IrvenaResultData::writePca(QDataStream& stream, const IrvenaBolus& mean) const
{
    stream << qint32(kind);
    writeReal(stream, basalFlowRate);
    writeReal(stream, bolusVolume);
    stream << qint32(totalVolume);
    writeDurationAndLimits(stream, *this);
    writeSamples(stream, samples, true);
    stream << qint32(boluses.size());
    for (const IrvenaBolus& b : boluses) {
        stream << b.number;
        writeReal(stream, b.volume);
        writeReal(stream, b.flow);
        stream << b.duration;
    }
    writeReal(stream, mean.volume);
    writeReal(stream, mean.flow);
    stream << mean.duration;
}
