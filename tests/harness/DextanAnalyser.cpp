/*
 * Builds the analyser's fixed-size result record and plays its side of the transfer. record()
 * starts from a zeroed block and the put helpers write each field in place at its byte offset, low
 * byte first. Framing is left to TesterFrames, and deliver() runs the whole exchange on the
 * instrument. The put helpers do not check offsets, so the block must have its full size before
 * they are called.
 */
#include "DextanAnalyser.h"

#include "PtyInstrument.h"
#include "TesterFrames.h"

#include <cstring>

namespace DextanAnalyser {

namespace {

// Copies at most 26 bytes. A shorter text is followed by the zeros already in the record, while
// one of 26 or more fills the field with no zero at its end.
void putText(QByteArray& bytes, int offset, const QByteArray& text)
{
    const int n = qMin(26, text.size());
    std::memcpy(bytes.data() + offset, text.constData(), size_t(n));
}

void putU8(QByteArray& bytes, int offset, quint8 value)
{
    bytes[offset] = char(value);
}

void putU16(QByteArray& bytes, int offset, quint16 value)
{
    bytes[offset] = char(value & 0xFF);
    bytes[offset + 1] = char(value >> 8);
}

void putU32(QByteArray& bytes, int offset, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

void putFloat(QByteArray& bytes, int offset, float value)
{
    // The float travels as its raw bit pattern, so it is copied into an integer and not converted.
    quint32 bits;
    std::memcpy(&bits, &value, 4);
    putU32(bytes, offset, bits);
}

} // namespace

Result passedResult(const QByteArray& assetName, const QByteArray& serialNumber)
{
    Result result;
    result.assetName = assetName;
    result.manufacturer = "Maker";
    result.model = "Model 9";
    result.serialNumber = serialNumber;
    result.time = 1700000000;
    result.pass = true;
    result.sequenceName = "Daily";
    Slot step;
    step.name = "200J";
    step.defib = true;
    result.steps[0] = step;
    return result;
}

QByteArray record(const Result& r)
{
    QByteArray bytes(RecordSize, '\0');
    putText(bytes, 0, r.assetName);
    putText(bytes, 26, r.manufacturer);
    putText(bytes, 52, r.model);
    putText(bytes, 78, r.serialNumber);
    putU32(bytes, 104, r.time);
    putU8(bytes, 108, r.reserved);
    putU8(bytes, 109, r.pass ? 1 : 0);
    putFloat(bytes, 110, r.energy);
    putFloat(bytes, 114, r.peakVoltage);
    putFloat(bytes, 118, r.peakCurrent);
    putFloat(bytes, 122, r.minimumVoltage);
    putFloat(bytes, 126, r.maximumVoltage);
    putFloat(bytes, 130, r.pulseWidth);
    // The cast keeps the bits of a negative time: -5 is written as FB FF.
    putU16(bytes, 134, quint16(r.syncTime));
    putFloat(bytes, 136, r.chargeTime);
    putU8(bytes, 140, r.stepIndex);
    putText(bytes, 141, r.sequenceName);
    putU8(bytes, 167, r.storedSequenceIndex);
    for (auto it = r.steps.cbegin(); it != r.steps.cend(); ++it) {
        // A slot number outside 0 to 99 is skipped, as its 40 bytes would land on other fields or
        // outside the record.
        if (it.key() < 0 || it.key() >= 100)
            continue;
        // The last slot, 99, starts at 4128 and ends just before the sample count at 4168.
        const int at = 168 + 40 * it.key();
        const Slot& s = it.value();
        putText(bytes, at, s.name);
        putU8(bytes, at + 26, s.nominalLoad);
        putU16(bytes, at + 27, s.nominalEnergy);
        putU16(bytes, at + 29, s.lowerLimit);
        putU16(bytes, at + 31, s.upperLimit);
        putU8(bytes, at + 33, s.ecgWaveform);
        putU16(bytes, at + 34, s.heartRate);
        putU8(bytes, at + 36, s.defib ? 1 : 0);
        putU8(bytes, at + 37, s.aed ? 1 : 0);
        putU8(bytes, at + 38, s.sync ? 1 : 0);
        putU8(bytes, at + 39, s.charge ? 1 : 0);
    }
    // The count is independent of the samples held, so a record can announce more or fewer than it
    // carries.
    putU16(bytes, 4168, r.sampleCount);
    // 4998 floats of 4 bytes from offset 4170 end exactly at the record size, 24162.
    for (int i = 0; i < qMin(r.samples.size(), 4998); ++i)
        putFloat(bytes, 4170 + 4 * i, r.samples.at(i));
    return bytes;
}

QByteArray dataFrame(quint8 id, const QByteArray& payload)
{
    return TesterFrames::packet(id, payload);
}

QByteArray replyFrame(quint8 id, quint8 code)
{
    return TesterFrames::packet(id, QByteArray(1, char(code)));
}

QByteArray ack(quint8 id)
{
    return TesterFrames::ack(id);
}

QByteArray nak(quint8 id)
{
    return TesterFrames::nck(id);
}

// Each step runs only if the one before it succeeded, so a wrong reply is never acknowledged. The
// same id must come back in the reply and in the final acknowledgement. The timeout is given to
// each of the two waits separately.
bool deliver(PtyInstrument& instrument, quint8 id, const QByteArray& payload, quint8 expectedCode, int timeoutMs)
{
    if (!instrument.send(dataFrame(id, payload)))
        return false;
    if (!instrument.expect(replyFrame(id, expectedCode), timeoutMs))
        return false;
    if (!instrument.send(ack(id)))
        return false;
    return instrument.expect(ack(id), timeoutMs);
}

} // namespace DextanAnalyser
