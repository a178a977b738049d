/*
 * Fills a result object from the two byte segments of its source, criteria and raw, both of which
 * are runs of tagged elements. Each visit decodes the criteria first and then walks the raw
 * segment with a handler that names the tags its class accepts. Handlers are put together from
 * shared helpers for settings, waveform, pulse and pacer fields. Pulse samples arrive packed and
 * are expanded by unpackSamples(). A tag that no one claims raises an exception, and fields set
 * before it keep their new values.
 */
#include "defib/DX7ResultDecoder.h"

#include "defib/DX7AEDPulseTest.h"
#include "defib/DX7CmdResultData.h"
#include "defib/DX7DefibChargeTest.h"
#include "defib/DX7DefibPulseTest.h"
#include "defib/DX7DefibSynchTest.h"
#include "defib/DX7Error.h"
#include "defib/DX7GeneralObservationTest.h"
#include "defib/DX7PacerImmunityTest.h"
#include "defib/DX7PacerPulseTest.h"
#include "defib/DX7RefractoryPeriodTest.h"
#include "defib/DX7SegmentReader.h"
#include "defib/DX7SensitivityTest.h"
#include "defib/DX7WaveformSimulatorTest.h"

namespace DX7 {

namespace {

// One element of a raw segment as a class's decoding sees it.
struct DX7DecoderElement
{
    quint32 tag;
    quint32 length;
    // Offset of the value itself, past the tag and length.
    qint64 position;
    // Refers to the reader local to dx7DecodeRaw(), so an element must not be kept after the
    // handler returns.
    const DX7SegmentReader& in;
};

// The source of a result, or the decoder's failure when there is none.
const DX7CmdResultData& dx7DecoderSource(const DX7Result& result)
{
    // Throwing here lets both segment walks use the source without a null check of their own.
    if (!result.source())
        throwError(DX7ResultDecoder::tr("No raw data associated with this result"));
    return *result.source();
}

// Walks the raw segment; `handle` sets the field of a tag and returns false for a tag the
// class does not accept.
template <class Handler>
void dx7DecodeRaw(const DX7Result& result, const char* classWord, Handler handle)
{
    const QByteArray& raw = dx7DecoderSource(result).raw();
    const QString tagFailure = DX7ResultDecoder::tr("Failed to read a data Tag in ") + QLatin1String(classWord);
    DX7SegmentReader in(raw, tagFailure);
    qint64 position = 0;
    while (!in.atEnd(position)) {
        quint32 tag = 0;
        quint32 length = 0;
        // Leaves the position at the start of the value; the walk then steps over it by its stated
        // length, whatever the handler read of it.
        in.nextElement(position, tag, length);
        if (!handle(DX7DecoderElement { tag, length, position, in }))
            throwError(DX7ResultDecoder::tr("Unexpected data. Tag not recognised in ") + QLatin1String(classWord));
        position += length;
    }
}

// Tags 17 (comment) and 18 to 22 (the measuring settings).
bool dx7DecodeMeasuring(DX7Result& result, const DX7DecoderElement& e)
{
    // Only the comment uses the element's length; the other values have a fixed size and are read
    // from the position alone.
    switch (e.tag) {
    case 17: result.setComment(e.in.string(e.position, e.length)); return true;
    case 18: result.setRawTag18(e.in.byte(e.position)); return true;
    case 19: result.setZeroLevel(e.in.word(e.position)); return true;
    case 20: result.setScale(e.in.real(e.position)); return true;
    case 21: result.setNominalLoad(e.in.word(e.position)); return true;
    case 22: result.setLoadResistance(e.in.real(e.position)); return true;
    default: return false;
    }
}

template <class R>
bool dx7DecodeWaveform(R& result, const DX7DecoderElement& e)
{
    if (e.tag != 23)
        return false;
    result.setEcgWaveform(e.in.waveform(e.position));
    return true;
}

// Tag 25: a new pulse from the settings read so far, replacing an earlier one.
template <class R>
bool dx7DecodePulse(R& result, const DX7DecoderElement& e)
{
    if (e.tag != 25)
        return false;
    // Zero level, scale and load are copied at this moment, so the elements 19, 20 and 22 have to
    // come before the pulse; later ones change the result but not this profile. No sample count is
    // given, so the profile takes it from the samples.
    auto profile = std::make_unique<DX7PulseProfile>(result.zeroLevel(), result.scale(), result.loadResistance());
    const std::optional<QVector<quint16>> samples
        = DX7ResultDecoder::unpackSamples(e.in.segment().mid(int(e.position), int(e.length)));
    // Samples that were refused become an empty list, which makes setSamples() throw. As
    // setProfile() comes afterwards, an earlier pulse stays in place in that case.
    profile->setSamples(samples ? *samples : QVector<quint16>());
    result.setProfile(std::move(profile));
    return true;
}

// Tags 28 (pacer model) and 31 (pulse rate).
template <class R>
bool dx7DecodePacer(R& result, const DX7DecoderElement& e)
{
    switch (e.tag) {
    case 28: result.setPacerModel(e.in.word(e.position)); return true;
    case 31: result.setPulseRate(e.in.real(e.position)); return true;
    default: return false;
    }
}

// Digits of a packed value, high nibble first; the position counts over the whole value.
class DX7DecoderDigits
{
public:
    explicit DX7DecoderDigits(const QByteArray& bytes)
        : m_bytes(bytes)
    {
    }

    // Each digit is four bits: the digits 1, 2, C give 0x12C = 300. Reading moves the shared
    // position, so the calls must follow the order of the packed layout.
    quint32 unsignedNumber(int digits)
    {
        quint32 value = 0;
        for (int i = 0; i < digits; ++i)
            value = (value << 4) | digit();
        return value;
    }

    // Reads two's complement of 4 * digits bits, with at least one digit. One digit F is 15 with
    // the sign bit 8 set, so 15 - 16 = -1; two digits 80 give 128 - 256 = -128.
    qint32 signedNumber(int digits)
    {
        const quint32 value = unsignedNumber(digits);
        const quint32 sign = 1u << (4 * digits - 1);
        return (value & sign) ? qint32(value) - qint32(sign << 1) : qint32(value);
    }

private:
    quint32 digit()
    {
        // Two digits share a byte, so position 5 is the low nibble of byte 2.
        const qint64 byteIndex = m_position / 2;
        if (byteIndex >= m_bytes.size())
            throwError(DX7ResultDecoder::tr("Packed samples end before the last sample"));
        const quint8 byte = quint8(m_bytes.at(int(byteIndex)));
        const quint32 value = (m_position % 2 == 0) ? quint32(byte >> 4) : quint32(byte & 0x0F);
        ++m_position;
        return value;
    }

    // A reference only; the bytes must outlive the reader.
    const QByteArray& m_bytes;
    qint64 m_position = 0;
};

} // namespace

DX7ResultDecoder::DX7ResultDecoder() = default;

DX7ResultDecoder::~DX7ResultDecoder() = default;

// Elements may come in any order, and a repeated tag overwrites the earlier value. Unlike the raw
// walk, this one accepts the same tags for every class.
bool DX7ResultDecoder::decodeCriteria(DX7Result& result)
{
    const QByteArray& criteria = dx7DecoderSource(result).criteria();
    const QString tagFailure = tr("Failed to read a data Tag in result criteria segment");
    DX7SegmentReader in(criteria, tagFailure);
    qint64 position = 0;
    while (!in.atEnd(position)) {
        quint32 tag = 0;
        quint32 length = 0;
        in.nextElement(position, tag, length);
        switch (tag) {
        case 1: result.setAssetId(in.string(position, length)); break;
        case 2: result.setManufacturer(in.string(position, length)); break;
        case 3: result.setModel(in.string(position, length)); break;
        case 4: result.setSerialNumber(in.string(position, length)); break;
        case 5: result.setDateTime(in.dateTime(position)); break;
        case 6: result.setTestType(in.byte(position)); break;
        case 7: result.setStatus(in.byte(position)); break;
        default: throwError(tr("Unexpected data. Tag not recognised in result criteria segment"));
        }
        position += length;
    }
    return true;
}

// The packed form opens with two digits for the method and four for the sample count, then four
// for the first sample. Methods 1 and 2 store differences in runs, method 3 stores straight
// segments. A count outside the permitted range gives nullopt before anything is allocated.
std::optional<QVector<quint16>> DX7ResultDecoder::unpackSamples(const QByteArray& packed)
{
    DX7DecoderDigits digits(packed);
    const quint32 method = digits.unsignedNumber(2);
    const quint32 count = digits.unsignedNumber(4);
    if (count < MinimumSamples || count > MaximumSamples)
        return std::nullopt;
    QVector<quint16> samples(int(count), 0);
    quint16* out = samples.data();
    if (method == 1 || method == 2) {
        quint16 last = quint16(digits.unsignedNumber(4));
        int at = 0;
        out[at++] = last;
        quint32 remaining = count - 1;
        qint16 step = 0;
        while (remaining > 0) {
            // One digit describes the run: its low two bits plus 1 are the digits of the run
            // length, its high two bits plus 1 the digits of each difference. Head 4 (binary 0100)
            // means a one-digit length and two-digit differences.
            const quint32 head = digits.unsignedNumber(1);
            const int runDigits = int(head & 3) + 1;
            quint32 run = digits.unsignedNumber(runDigits);
            // A run of zero would be pointless, so 0 stands for the value just beyond the field:
            // 16 for one digit, 256 for two.
            if (run == 0)
                run = 1u << (4 * runDigits);
            // Keeps a run from writing past the end of the samples.
            run = qMin(run, remaining);
            remaining -= run;
            const int differenceDigits = int(head >> 2) + 1;
            for (quint32 i = 0; i < run; ++i) {
                // In method 1 a difference is the step itself; in method 2 it changes the previous
                // step, which carries over between runs. From 100 with the differences 5, 2, -1,
                // method 1 gives 105, 107, 106 and method 2, with steps 5, 7, 6, gives 105, 112,
                // 118.
                if (method == 1)
                    step = 0;
                step = qint16(step + digits.signedNumber(differenceDigits));
                last = quint16(last + step);
                out[at++] = last;
            }
        }
    } else if (method == 3) {
        quint16 last = quint16(digits.unsignedNumber(4));
        int at = 0;
        out[at++] = last;
        quint32 remaining = count - 1;
        qint16 slope = 0;
        while (remaining > 0) {
            // Number of samples the segment covers; a digit of 0 stands for 16.
            quint32 steps = digits.unsignedNumber(1);
            if (steps == 0)
                steps = 16;
            steps = qMin(steps, remaining);
            remaining -= steps;
            const quint32 head = digits.unsignedNumber(1);
            const qint32 increment = digits.signedNumber(int(head >> 2) + 1);
            // The slope is the rise over the whole segment, not per sample, and each segment
            // adjusts the one before. The head's low two bits are the lowest bits of the
            // adjustment: head 6 (binary 0110) takes two digits, and with 05 that is 5 * 4 + 2 =
            // 22.
            slope = qint16(slope + ((increment * 4) | qint32(head & 3)));
            // Fills in the samples between the ends, each computed from the segment's start so
            // that rounding does not build up. From 100 with slope 22 over 4 steps they are 105,
            // 111 and 116; the end, 122, is set exactly below.
            for (quint32 k = 1; k < steps; ++k)
                out[at++] = quint16(last + (qint32(slope) * qint32(k)) / qint32(steps));
            last = quint16(last + slope);
            out[at++] = last;
        }
    }
    return samples;
}

bool DX7ResultDecoder::visit(DX7DefibChargeTest& result)
{
    decodeCriteria(result);
    dx7DecodeRaw(result, "DX7DefibChargeTest", [&result](const DX7DecoderElement& e) {
        if (e.tag == 26) {
            result.setChargeTime(e.in.real(e.position));
            return true;
        }
        // Each helper claims tags of its own and returns false for the rest, so their order in the
        // chain does not matter.
        return dx7DecodeMeasuring(result, e) || dx7DecodePulse(result, e);
    });
    return true;
}

bool DX7ResultDecoder::visit(DX7DefibPulseTest& result)
{
    decodeCriteria(result);
    dx7DecodeRaw(result, "DX7DefibPulseTest", [&result](const DX7DecoderElement& e) {
        // No waveform helper here, so tag 23 is refused for this class.
        return dx7DecodeMeasuring(result, e) || dx7DecodePulse(result, e);
    });
    return true;
}

bool DX7ResultDecoder::visit(DX7DefibSynchTest& result)
{
    decodeCriteria(result);
    dx7DecodeRaw(result, "DX7DefibSynchTest", [&result](const DX7DecoderElement& e) {
        if (e.tag == 27) {
            result.setSyncTime(e.in.real(e.position));
            return true;
        }
        return dx7DecodeMeasuring(result, e) || dx7DecodeWaveform(result, e) || dx7DecodePulse(result, e);
    });
    return true;
}

bool DX7ResultDecoder::visit(DX7AEDPulseTest& result)
{
    decodeCriteria(result);
    dx7DecodeRaw(result, "DX7AEDPulseTest", [&result](const DX7DecoderElement& e) {
        return dx7DecodeMeasuring(result, e) || dx7DecodeWaveform(result, e) || dx7DecodePulse(result, e);
    });
    return true;
}

bool DX7ResultDecoder::visit(DX7PacerPulseTest& result)
{
    decodeCriteria(result);
    dx7DecodeRaw(result, "DX7PacerPulseTest", [&result](const DX7DecoderElement& e) {
        // A pacer pulse carries no charge or sync time; a 0 is passed over.
        if (e.tag == 26 && e.in.real(e.position) != 0)
            throwError(tr("Unexpected data. result contained Charge Time DX7PacerPulseTest"));
        // Runs before the return below, which accepts tag 27 without storing anything; only a
        // value of 0 gets that far.
        if (e.tag == 27 && e.in.real(e.position) != 0)
            throwError(tr("Unexpected data. result contained Sync Time DX7PacerPulseTest"));
        return e.tag == 26 || e.tag == 27 || dx7DecodeMeasuring(result, e) || dx7DecodeWaveform(result, e)
            || dx7DecodePulse(result, e) || dx7DecodePacer(result, e);
    });
    return true;
}

bool DX7ResultDecoder::visit(DX7RefractoryPeriodTest& result)
{
    decodeCriteria(result);
    dx7DecodeRaw(result, "DX7RefractoryPeriodTest", [&result](const DX7DecoderElement& e) {
        switch (e.tag) {
        case 32: result.setPacedRefractoryPeriod(e.in.real(e.position)); return true;
        case 33: result.setSensedRefractoryPeriod(e.in.real(e.position)); return true;
        case 36: result.setPulseWidth(e.in.real(e.position)); return true;
        // The pulse helper is left out, so packed samples (tag 25) are refused; the pulse width
        // comes ready-made in tag 36.
        default: return dx7DecodeMeasuring(result, e) || dx7DecodeWaveform(result, e) || dx7DecodePacer(result, e);
        }
    });
    return true;
}

bool DX7ResultDecoder::visit(DX7SensitivityTest& result)
{
    decodeCriteria(result);
    dx7DecodeRaw(result, "DX7SensitivityTest", [&result](const DX7DecoderElement& e) {
        switch (e.tag) {
        // Any nonzero byte counts as inverted.
        case 29: result.setInverted(e.in.byte(e.position) != 0); return true;
        case 34: result.setSensitivity(e.in.real(e.position)); return true;
        default: return dx7DecodeMeasuring(result, e) || dx7DecodeWaveform(result, e) || dx7DecodePacer(result, e);
        }
    });
    return true;
}

bool DX7ResultDecoder::visit(DX7GeneralObservationTest& result)
{
    decodeCriteria(result);
    dx7DecodeRaw(result, "DX7GeneralComment", [&result](const DX7DecoderElement& e) {
        // Tag 17 is the only one accepted and goes to the description, not to the common comment
        // field that other classes fill from it.
        if (e.tag != 17)
            return false;
        result.setDescription(e.in.string(e.position, e.length));
        return true;
    });
    return true;
}

bool DX7ResultDecoder::visit(DX7WaveformSimulatorTest& result)
{
    decodeCriteria(result);
    dx7DecodeRaw(result, "DX7WaveformSimulator", [&result](const DX7DecoderElement& e) {
        // Handled here because dx7DecodeMeasuring() would also let in the settings 18 to 22, which
        // this class refuses.
        if (e.tag == 17) {
            result.setComment(e.in.string(e.position, e.length));
            return true;
        }
        return dx7DecodeWaveform(result, e);
    });
    return true;
}

bool DX7ResultDecoder::visit(DX7PacerImmunityTest& result)
{
    decodeCriteria(result);
    // The class word appears only in failure messages and plays no part in choosing the tags.
    dx7DecodeRaw(result, "DX7PacerImmunity", [&result](const DX7DecoderElement& e) {
        return dx7DecodeMeasuring(result, e) || dx7DecodeWaveform(result, e) || dx7DecodePacer(result, e);
    });
    return true;
}

} // namespace DX7
