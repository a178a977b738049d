/*
 * Builds result segments and sample curves as plain values, with no shared state. criteria() joins
 * tagged elements whose tags and lengths go through number(). packDifferences() collects its
 * output as hex text, because its fields are not whole bytes, and digits() turns that text into
 * bytes. The pulse functions supply samples to pack, and storedResult() wraps a criteria and a raw
 * segment.
 */
#include "DX7Records.h"

#include <cmath>
#include <cstring>

namespace DX7Records {

// 300 becomes AC 02: the low seven bits 2C with the continuation bit, then 2. The loop runs at
// least once, so zero gives a single 00 byte.
QByteArray number(quint64 value)
{
    QByteArray bytes;
    do {
        quint8 group = quint8(value & 0x7F);
        value >>= 7;
        if (value)
            group |= 0x80;
        bytes.append(char(group));
    } while (value);
    return bytes;
}

QByteArray element(quint32 tag, const QByteArray& value)
{
    return number(tag) + number(quint64(value.size())) + value;
}

QByteArray le16(quint16 value)
{
    QByteArray bytes;
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8));
    return bytes;
}

QByteArray le32(quint32 value)
{
    return le16(quint16(value & 0xFFFF)) + le16(quint16(value >> 16));
}

QByteArray real(float value)
{
    quint32 bits;
    // Copies the bit pattern instead of converting the number: 1.0 becomes 00 00 80 3F.
    std::memcpy(&bits, &value, 4);
    return le32(bits);
}

QByteArray dateTime(const QDateTime& when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    return le16(quint16(d.year())) + char(d.month()) + char(d.day()) + char(t.hour()) + char(t.minute())
        + char(t.second()) + char(0);
}

QByteArray criteria(quint8 testType, quint8 status, const QByteArray& assetId, const QByteArray& manufacturer,
                    const QByteArray& model, const QByteArray& serialNumber, const QDateTime& when)
{
    return element(1, assetId) + element(2, manufacturer) + element(3, model) + element(4, serialNumber)
        + element(5, dateTime(when)) + element(6, QByteArray(1, char(testType)))
        + element(7, QByteArray(1, char(status)));
}

QByteArray digits(const char* text)
{
    QByteArray hexDigits(text);
    hexDigits.replace(' ', "");
    // fromHex() would put the missing digit of an odd count in front, shifting every nibble; with
    // the 0 at the end, "ABC" gives AB C0. Spaces have to go first so that only digits are
    // counted.
    if (hexDigits.size() % 2)
        hexDigits.append('0');
    return QByteArray::fromHex(hexDigits);
}

namespace {

// Appends digits to a nibble string kept as one hex character per digit.
struct DX7RecordsNibbles
{
    QByteArray hexDigits;

    // Writes the lowest count digits of the value, most significant first; higher bits are
    // dropped.
    void put(quint32 value, int count)
    {
        for (int i = count - 1; i >= 0; --i)
            hexDigits.append("0123456789ABCDEF"[(value >> (4 * i)) & 0xF]);
    }
};

// Gives the fewest hex digits that hold the value in two's complement: one for -8 to 7, two for
// -128 to 127, three for -2048 to 2047, otherwise four.
int dx7RecordsSignedWidth(int value)
{
    for (int n = 1; n < 4; ++n) {
        const int half = 8 << (4 * (n - 1));
        if (value >= -half && value < half)
            return n;
    }
    return 4;
}

} // namespace

// The samples 100, 101, 99 have the differences 1 and -2, one run of two at width 1, and pack to
// 01 0003 0064 0 2 1 E. The count field has four digits, so at most 65535 samples fit.
QByteArray packDifferences(const QVector<quint16>& samples)
{
    DX7RecordsNibbles out;
    out.put(1, 2);
    out.put(quint32(samples.size()), 4);
    if (samples.isEmpty())
        return digits(out.hexDigits.constData());
    out.put(samples.first(), 4);
    QVector<int> differences;
    QVector<int> widths;
    for (int i = 1; i < samples.size(); ++i) {
        // Wraps to 16 bits, so four digits are enough for any step: from 65530 to 10 is +16.
        const int d = qint16(quint16(samples[i] - samples[i - 1]));
        differences.append(d);
        widths.append(dx7RecordsSignedWidth(d));
    }
    int at = 0;
    while (at < differences.size()) {
        const int width = widths[at];
        int run = 1;
        while (at + run < differences.size() && run < 4096 && widths[at + run] == width)
            ++run;
        int runDigits = 1;
        // A run of exactly 16, 256 or 4096 still fits one, two or three digits, because the mask
        // below stores it as all zeros.
        while (run > (1 << (4 * runDigits)))
            ++runDigits;
        const quint32 runValue = quint32(run) & ((1u << (4 * runDigits)) - 1);
        // The run's first digit holds width - 1 in its upper two bits and the number of run digits
        // - 1 in its lower two. Width 2 with a run of 20 gives 5, then 14.
        out.put(quint32(((width - 1) << 2) | (runDigits - 1)), 1);
        out.put(runValue, runDigits);
        for (int i = 0; i < run; ++i)
            out.put(quint32(differences[at + i]) & ((1u << (4 * width)) - 1), width);
        at += run;
    }
    return digits(out.hexDigits.constData());
}

QVector<quint16> pulse(int count, quint16 zeroLevel, int amplitude, int width)
{
    QVector<quint16> samples(count, zeroLevel);
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < count && i < width; ++i) {
        const double phase = 2.0 * pi * i / width;
        // The second phase has 0.4 of the height. With the defaults the curve peaks at 3548 and
        // dips to 1448.
        const double value = amplitude * std::sin(phase) * (i < width / 2 ? 1.0 : 0.4);
        samples[i] = quint16(int(zeroLevel) + int(std::lround(value)));
    }
    return samples;
}

QVector<quint16> monophasicPulse(int count, quint16 zeroLevel, int amplitude, int width)
{
    QVector<quint16> samples(count, zeroLevel);
    const double pi = 3.14159265358979323846;
    // Only half a sine period spans the width, so the curve keeps to one side of the zero level.
    for (int i = 0; i < count && i < width; ++i)
        samples[i] = quint16(int(zeroLevel) + int(std::lround(amplitude * std::sin(pi * i / width))));
    return samples;
}

QByteArray storedResult(const QByteArray& criteria, const QByteArray& raw)
{
    // Pads to eight hex digits so that the count takes four bytes, high byte first: 60 becomes 00
    // 00 00 3C.
    const auto be32 = [](int value) {
        return QByteArray::fromHex(QByteArray::number(value, 16).rightJustified(8, '0'));
    };
    return QByteArray::fromHex("00000004 00440058 00000001 00000000") + be32(criteria.size()) + criteria
        + QByteArray::fromHex("00000000") + be32(raw.size()) + raw;
}

} // namespace DX7Records
