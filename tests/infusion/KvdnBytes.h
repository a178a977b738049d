#pragma once

#include <QByteArray>
#include <QString>

// Infusion data-file pieces written out by hand from the format tables (little-endian; reals as
// 8-byte doubles, texts as a 32-bit byte count and UTF-16LE, byte arrays as a 32-bit count and
// the bytes). Independent of the program's writers.
namespace KvdnBytes {

inline QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

inline QByteArray le32(quint32 value)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(char((value >> (8 * i)) & 0xFF));
    return b;
}

// A text field; a null text is the count 0xFFFFFFFF alone.
inline QByteArray text(const QString& value)
{
    if (value.isNull())
        return hex("FFFFFFFF");
    QByteArray b = le32(quint32(value.size() * 2));
    for (QChar c : value) {
        b.append(char(c.unicode() & 0xFF));
        b.append(char(c.unicode() >> 8));
    }
    return b;
}

inline QByteArray bytes(const QByteArray& value)
{
    return le32(quint32(value.size())) + value;
}

// Final measurement record of a flow test: average 12.5, mean bolus flow 0, instant 12.5, minimum
// 1, peak 25, volume 0.5, mean bolus volume 0.25; bolus flow, volume, number and duration 0;
// pressure 100, back-off 50, peak 200; spare 0, mean bolus duration 0, elapsed 60, spare 0; pump
// type 1, spare bytes 0. 103 bytes.
inline QByteArray finalRecord()
{
    return hex("0000000000002940 0000000000000000 0000000000002940 000000000000F03F 0000000000003940"
               "000000000000E03F 000000000000D03F"
               "0000000000000000 0000000000000000 0000 00000000"
               "6400 3200 C800"
               "00000000 00000000 3C000000 00000000"
               "01 00 00");
}

// Raw sample: average flow 12.5, instant flow 25, volume 0.5, pressure 100, elapsed 60. 30 bytes.
inline QByteArray rawSample()
{
    return hex("0000000000002940 0000000000003940 000000000000E03F 6400 3C000000");
}

// Settings of a flow test, kind byte first: error type 0, expected value 12.5, limits 10 and 5 %;
// flow rate 12.5, back pressure 300, sampling window 30 s, duration 3723 s (1 h 2 min 3 s),
// spare 0, pressure unit 2.
inline QByteArray flowSettings()
{
    return hex("01 00 0000000000002940 0A 05 0000000000000000 0000000000000000 0000000000000000 00 00"
               "0000000000002940 2C01 1E00 8B0E0000 00 02");
}

// Result header: kind, header byte 7, word 0x0102, texts "H" and null.
inline QByteArray resultHeader(quint8 kind)
{
    return QByteArray(1, char(kind)) + hex("07 0201") + text(QStringLiteral("H")) + text(QString());
}

// A user test "Volt" in "V" (or the name and units given) with the value 230.5.
inline QByteArray userResult(const QString& name = QStringLiteral("Volt"), const QString& units = QStringLiteral("V"))
{
    return resultHeader(0) + text(name) + text(units) + hex("0000000000D06C40");
}

// A flow test with the samples given.
inline QByteArray flowResult(int samples = 1)
{
    QByteArray b = resultHeader(1) + finalRecord() + le32(quint32(samples));
    for (int i = 0; i < samples; ++i)
        b += rawSample();
    return b + flowSettings();
}

// An occlusion test (extra byte 0x5A) of one sample; settings: occlusion limits 300 and 75.5
// mmHg, pump type 1 (auto reverse).
inline QByteArray occlusionResult()
{
    return resultHeader(3) + hex("5A") + finalRecord() + le32(1) + rawSample() +
           hex("03 00 0000000000000000 00 00 0000000000C07240 0000000000E05240 0000000000000000 00 00") + hex("01");
}

// A PCA test of one sample and two boluses (flow 100 and 50 ml/h, volume 1 and 2 ml, numbers 1
// and 2, 10 and 21 s); settings: bolus volume 0.5 (common part), limits 15 and 20 %; basal flow
// 1.5, bolus volume 0.5, spare 0, total volume 99.9, spare 0, duration 90 s.
inline QByteArray pcaResult()
{
    return resultHeader(2) + finalRecord() + le32(1) + rawSample() + le32(2) +
           hex("0000000000005940 000000000000F03F 0100 0A000000") +
           hex("0000000000004940 0000000000000040 0200 15000000") +
           hex("02 00 0000000000000000 00 00 0000000000000000 0000000000000000 000000000000E03F 0F 14") +
           hex("000000000000F83F 000000000000E03F 0000000000000000 9A99999999F95840 0000 5A000000");
}

// Test date 5 March 2014 09:07:03, local time.
inline QByteArray testDate()
{
    return hex("927C2500 D8D6F401 00");
}

// An asset record: overall result, test date, retest period 3, texts (asset "Pump A", client
// "City", site "North", location "Ward 3", user "jo", description "Infusion pump", tester serial
// "IRV-1", comments "ok", make "Merrow", model "P1", serial "S1", sequence "Ward run"), sequence
// data 01 FD 00 00, then the results. A null name or serial number is written as the null text.
inline QByteArray assetRecord(quint8 overall, const QByteArray& results, const QString& name = QStringLiteral("Pump A"),
                              const QString& serial = QStringLiteral("S1"))
{
    QByteArray b(1, char(overall));
    b += testDate() + hex("03");
    for (const QString& t : {name, QStringLiteral("City"), QStringLiteral("North"), QStringLiteral("Ward 3"),
                             QStringLiteral("jo"), QStringLiteral("Infusion pump"), QStringLiteral("IRV-1"),
                             QStringLiteral("ok"), QStringLiteral("Merrow"), QStringLiteral("P1"), serial,
                             QStringLiteral("Ward run")})
        b += text(t);
    return b + bytes(hex("01FD0000")) + bytes(results);
}

// File header of version 1 and the mode.
inline QByteArray header(int mode)
{
    return hex("0100") + QByteArray(1, char(mode)) + hex("00");
}

// Sequence-file items: a user test "Check" in "ml"; a flow test (error type 2, expected value
// 0.1, limits 10 and 5 %; flow rate 12.5, back pressure 300, window 30 s, 3723 s, unit 1); an
// occlusion test with limits 300 and 75.5 mmHg, pump type 1.
inline QByteArray userItem()
{
    return hex("00 00 0000000000000000 00 00 0000000000000000 0000000000000000 0000000000000000 00 00") +
           text(QStringLiteral("Check")) + text(QStringLiteral("ml"));
}

inline QByteArray flowItem()
{
    return hex("01 02 000000A09999B93F 0A 05 0000000000000000 0000000000000000 0000000000000000 00 00"
               "0000000000002940 2C01 1E00 8B0E0000 00 01");
}

inline QByteArray occlusionItem()
{
    return hex("03 00 0000000000000000 00 00 0000000000C07240 0000000000E05240 0000000000000000 00 00 01");
}

inline QByteArray sequenceRecord(const QString& name, const QByteArray& items)
{
    return text(name) + bytes(items);
}

} // namespace KvdnBytes
