/*
 * Checks how DX7 results are stored, rebuilt, turned into typed objects and decoded, using short
 * hand-written byte strings. Downloaded feeds a criteria and a raw segment through the analyser's
 * reply format; Decoded takes that through the factory and then the decoder, and keeps the failure
 * text instead of letting the exception out. The tests compare either the decoded fields or that
 * text, and the lower-level ones call the sample unpacker and the pulse profile directly. Segment
 * elements are a tag, a length and a value with the low byte first, while the stored blob and the
 * packed samples have the high byte first.
 */
#include "DX7Analyser.h"
#include "DX7Records.h"
#include "TestHarness.h"
#include "TesterFrames.h"

#include "defib/DX7AEDPulseTest.h"
#include "defib/DX7CmdResultData.h"
#include "defib/DX7CmdResultInfo.h"
#include "defib/DX7DefibChargeTest.h"
#include "defib/DX7DefibPulseTest.h"
#include "defib/DX7DefibSynchTest.h"
#include "defib/DX7Error.h"
#include "defib/DX7GeneralObservationTest.h"
#include "defib/DX7PacerImmunityTest.h"
#include "defib/DX7PacerPulseTest.h"
#include "defib/DX7PulseProfile.h"
#include "defib/DX7RefractoryPeriodTest.h"
#include "defib/DX7ResultDecoder.h"
#include "defib/DX7ResultFactory.h"
#include "defib/DX7SensitivityTest.h"
#include "defib/DX7WaveformSimulatorTest.h"

#include <QTest>

#include <functional>
#include <memory>
#include <stdexcept>

using TesterFrames::hex;

namespace {

// Tester serial A1, info 5, criteria CRC 0x21, criteria 06 01 11, raw CRC 0x43, no raw bytes.
const char* const storedExample = "00 00 00 04 00 41 00 31 00 00 00 05 00 00 00 21 00 00 00 03 06 01 11 "
                                  "00 00 00 43 00 00 00 00";

// Asset "A-1", maker "Acme", model "M7", serial "SN9", 2014-03-05 14:07:09, the test type, pass.
QByteArray criteriaOf(quint8 testType, quint8 status = 1)
{
    // Tag 05 holds eight bytes: DE 07 is 0x07DE = 2014, then 03 05 0E 07 09 is month 3, day 5,
    // 14:07:09. Type and status come last, so tests can append further elements after a complete
    // set of criteria.
    return hex("01 03 41 2D 31 02 04 41 63 6D 65 03 02 4D 37 04 03 53 4E 39 05 08 DE 07 03 05 0E 07 09 00 06 01")
        + char(testType) + hex("07 01") + char(status);
}

// Method 1, 10 samples from 0x0800: differences 1 1 1 -1 -1 -1 0 0 0.
const char* const packedPulse = "19 0B 01 00 0A 08 00 09 11 1F FF 00 00";
// Zero level 0x0800, scale 0.5, nominal load 50, load resistance 50.0, raw tag 18 = 7.
const char* const measuring = "12 01 07 13 02 00 08 14 04 00 00 00 3F 15 02 32 00 16 04 00 00 48 42";
// Waveform 16, aux 2, rate 1000 tenths, peak 500 (0.5).
const char* const waveform = "17 08 10 02 E8 03 F4 01 00 00";

// A downloaded result: the segments as the analyser sends them, CRCs and all.
struct Downloaded
{
    // Declared before data, which is built with a pointer to it: members are destroyed in reverse
    // order, so info outlives data.
    DX7::DX7CmdResultInfo info { 0 };
    std::unique_ptr<DX7::DX7CmdResultData> data;

    // The default info word has four different bytes, so a mix-up in the byte order would show
    // where it is compared.
    Downloaded(const QByteArray& criteria, const QByteArray& raw, const QString& serial = QStringLiteral("DX7-1"),
               quint32 infoWord = 0x11223344)
    {
        // The announced sizes are four bytes larger than the segments, which leaves room for a
        // 32-bit CRC with each. They pass through quint16, so a segment longer than 65,531 bytes
        // would wrap.
        info.setReply(DX7Analyser::header(0x2821, 1) + DX7Analyser::le32(infoWord) + hex("00 00")
                      + DX7Analyser::le16(quint16(criteria.size() + 4)) + DX7Analyser::le16(quint16(raw.size() + 4)));
        // The reply must be read before the result data is stored: the info word reaches the blob
        // from here and from nowhere else.
        info.readReply();
        data.reset(new DX7::DX7CmdResultData(&info, serial));
        DX7Analyser::StoredResult stored;
        stored.criteria = criteria;
        stored.raw = raw;
        data->readData(DX7Analyser::resultBytes(stored));
    }
};

// Turns a thrown failure into its text and a normal return into a null string, so one QCOMPARE
// serves both outcomes. Exceptions not derived from std::runtime_error are not caught here.
QString failureOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const std::runtime_error& error) {
        return DX7::errorText(error);
    }
    return QString();
}

// Makes and decodes the result of the segments; the result and its source stay alive together.
struct Decoded
{
    // The order of these members matters. The result refers to downloaded.data through source(),
    // and reverse destruction removes the result first.
    Downloaded downloaded;
    std::unique_ptr<DX7::DX7Result> result;
    QString failure;

    Decoded(const QByteArray& criteria, const QByteArray& raw)
        : downloaded(criteria, raw)
    {
        failure = failureOf([this] {
            // For a test type without a class, create returns null and does not throw. The check
            // below turns that into a failure text, so accept is not called on a null pointer.
            result = DX7::DX7ResultFactory::instance().create(*downloaded.data);
            if (!result)
                throw std::runtime_error("no result object");
            DX7::DX7ResultDecoder decoder;
            // A failing QVERIFY returns from the lambda only: it is reported as a test failure
            // while the failure text stays empty. When the decoder throws, result is still set,
            // since it was assigned before.
            QVERIFY(result->accept(decoder));
        });
    }

    template <class R>
    R* as() const
    {
        // Gives null when the factory chose another class, so callers check the pointer first.
        // Ownership stays with result.
        return dynamic_cast<R*>(result.get());
    }
};

QVector<quint16> unpacked(const char* digits)
{
    // A sample count out of range comes back as nullopt and becomes an empty vector here, which
    // then fails the size comparison in unpacking(). Data that ends early throws instead and is
    // not handled here.
    const std::optional<QVector<quint16>> samples = DX7::DX7ResultDecoder::unpackSamples(DX7Records::digits(digits));
    return samples ? *samples : QVector<quint16>();
}

} // namespace

// Qt Test runs the private slots in the order declared. It calls a slot named with _data first and
// then its partner once per row. A failed QVERIFY or QCOMPARE leaves the slot, so a pointer that
// passed QVERIFY can be used in the lines below it.
class TestDX7Results : public QObject
{
    Q_OBJECT

private slots:
    void storedExampleBothWays();
    void roundTripKeepsSerial();
    void emptySegments_data();
    void emptySegments();
    void damagedBlobs_data();
    void damagedBlobs();
    void equalityIgnoresSerialOnly();
    void factory_data();
    void factory();
    void decodesEveryClass();
    void refusedTags_data();
    void refusedTags();
    void pacerPulseChargeAndSyncTime_data();
    void pacerPulseChargeAndSyncTime();
    void pulseBeforeItsSettings();
    void repeatedTagsOverwrite();
    void criteriaFailures_data();
    void criteriaFailures();
    void unpacking_data();
    void unpacking();
    void sampleCountsOutsideRange();
    void packedValueEndingEarly();
    void packedValueBeyond32767Bytes();
    void pulseFigures();
    void pulseFiguresWithoutLoad();
    void pulseNeverLeavingTheBand();
    void texts_data();
    void texts();
};

void TestDX7Results::storedExampleBothWays()
{
    const QByteArray blob = hex(storedExample);
    // Serial length and two UTF-16 letters take 8 bytes, info 4, criteria CRC 4, criteria count
    // and bytes 7, raw CRC 4 and raw count 4, which makes 31.
    QCOMPARE(blob.size(), 31);
    const DX7::DX7CmdResultData data(blob);
    QCOMPARE(data.testerSerial(), QStringLiteral("A1"));
    QCOMPARE(data.info(), 5u);
    QCOMPARE(data.criteriaCrc(), 0x21u);
    QCOMPARE(data.criteria().toHex(' '), QByteArray("06 01 11"));
    QCOMPARE(data.rawCrc(), 0x43u);
    QVERIFY(data.raw().isEmpty());
    // The blob carries the info word but no info command, so the pointer is null. Code, status and
    // tries have no place in the 31 bytes either; a rebuilt object gets these fixed values.
    QCOMPARE(data.resultInfo(), nullptr);
    QCOMPARE(data.code(), quint16(0x2822));
    QCOMPARE(data.status(), quint16(1));
    QCOMPARE(data.tries(), quint8(3));
    QCOMPARE(data.toByteArray().toHex(' '), blob.toHex(' '));
    // Stored segments are not checked against their CRCs again: the example's are made up.
    std::unique_ptr<DX7::DX7Result> result = DX7::DX7ResultFactory::instance().create(data);
    // The criteria 06 01 11 hold type 0x11 = 17, the charge test. The raw segment is empty, so the
    // decoder has just the criteria to work through, and that is enough for accept to succeed.
    QVERIFY(dynamic_cast<DX7::DX7DefibChargeTest*>(result.get()));
    DX7::DX7ResultDecoder decoder;
    QVERIFY(result->accept(decoder));
    QCOMPARE(result->testType(), quint8(17));
    QCOMPARE(result->testerSerial(), QStringLiteral("A1"));
}

void TestDX7Results::roundTripKeepsSerial()
{
    // The letter outside ASCII shows that the serial is stored as text without loss.
    const Downloaded downloaded(criteriaOf(16), hex(measuring) + hex(packedPulse), QStringLiteral("Prüfer 7"));
    const QByteArray blob = downloaded.data->toByteArray();
    const DX7::DX7CmdResultData rebuilt(blob);
    // Equality leaves the serial out, so a lost serial would pass here. That is why it gets its
    // own comparison on the next line.
    QVERIFY(rebuilt == *downloaded.data);
    QCOMPARE(rebuilt.testerSerial(), QStringLiteral("Prüfer 7"));
    QCOMPARE(rebuilt.criteria(), downloaded.data->criteria());
    QCOMPARE(rebuilt.raw(), downloaded.data->raw());
    QCOMPARE(rebuilt.info(), 0x11223344u);
    QCOMPARE(rebuilt.resultInfo(), nullptr);
    QCOMPARE(rebuilt.toByteArray(), blob);
}

// Each row pairs a serial with its stored form: null is the length FF FF FF FF, empty is length 0,
// and A1 is length 4 because lengths count bytes and a letter takes two.
void TestDX7Results::emptySegments_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("null") << QString() << hex("FF FF FF FF");
    QTest::newRow("empty") << QStringLiteral("") << hex("00 00 00 00");
    QTest::newRow("two_letters") << QStringLiteral("A1") << hex("00 00 00 04 00 41 00 31");
}

void TestDX7Results::emptySegments()
{
    QFETCH(QString, serial);
    QFETCH(QByteArray, text);
    const Downloaded downloaded(QByteArray(), QByteArray(), serial, 7);
    // After the serial come the info word 7 and then, for both segments, a CRC of all ones and a
    // count of 0. The CRC over no bytes is therefore FF FF FF FF, and an empty segment is written
    // as length 0, not as null, although null byte arrays went in.
    const QByteArray expected = text + hex("00 00 00 07 FF FF FF FF 00 00 00 00 FF FF FF FF 00 00 00 00");
    QCOMPARE(downloaded.data->toByteArray().toHex(' '), expected.toHex(' '));
    // QString's == treats null and empty as equal, so isNull() is compared to prove that the two
    // stay apart.
    QCOMPARE(DX7::DX7CmdResultData(expected).testerSerial().isNull(), serial.isNull());
}

void TestDX7Results::damagedBlobs_data()
{
    QTest::addColumn<QByteArray>("blob");
    const QByteArray example = hex(storedExample);
    // Cuts after 0 to 30 bytes, which covers the empty blob, the borders between fields and the
    // places inside them.
    for (int cut = 0; cut < example.size(); ++cut)
        QTest::newRow(qPrintable(QStringLiteral("cut_at_%1").arg(cut))) << example.left(cut);
    // The criteria count says 1,000,000 while 20 bytes follow.
    QTest::newRow("count_1000000") << hex("00 00 00 00 00 00 00 05 00 00 00 21 00 0F 42 40") + QByteArray(20, '\x01');
    // The first 23 bytes of the example end with its criteria. The raw segment then claims 5 bytes
    // where 2 follow.
    QTest::newRow("raw_count_past_end") << hex(storedExample).left(23) + hex("00 00 00 43 00 00 00 05 01 02");
    // Text takes two bytes a letter, so a length of 3 cannot be valid. mid(8) continues after the
    // example's own serial, which is 4 bytes of length and 4 of text.
    QTest::newRow("odd_text_length") << hex("00 00 00 03 00 41 00") + example.mid(8);
    // All ones means null in front of the serial. Here it stands as the criteria count with three
    // bytes after it, and the blob is refused.
    QTest::newRow("count_all_ones") << hex("00 00 00 00 00 00 00 05 00 00 00 21 FF FF FF FF 06 01 11");
}

void TestDX7Results::damagedBlobs()
{
    QFETCH(QByteArray, blob);
    // The text is the same for all these rows, so a caller cannot tell from it whether the blob
    // was cut or a count was wrong.
    QCOMPARE(failureOf([&] { DX7::DX7CmdResultData data(blob); }),
             QStringLiteral("Failed to construct a result object from the data stream."));
}

void TestDX7Results::equalityIgnoresSerialOnly()
{
    const Downloaded a(criteriaOf(16), hex(measuring), QStringLiteral("S-1"));
    const Downloaded b(criteriaOf(16), hex(measuring), QStringLiteral("S-2"));
    QVERIFY(*a.data == *b.data);
    const Downloaded otherInfo(criteriaOf(16), hex(measuring), QStringLiteral("S-1"), 1);
    QVERIFY(*a.data != *otherInfo.data);
    // Three bytes fewer than the 23 in a. The cut falls inside the last element, which does not
    // matter because nothing is decoded here.
    const Downloaded otherRaw(criteriaOf(16), hex(measuring).left(20), QStringLiteral("S-1"));
    QVERIFY(*a.data != *otherRaw.data);
    const Downloaded otherCriteria(criteriaOf(16, 0), hex(measuring), QStringLiteral("S-1"));
    QVERIFY(*a.data != *otherCriteria.data);
    // Same bytes but a different stored CRC.
    QByteArray blob = a.data->toByteArray();
    // Counted from the end there are 23 raw bytes, then the 4 bytes of their count, then the last
    // byte of the raw CRC, at size - 23 - 5. Flipping its lowest bit leaves both segments alike,
    // so a difference can come from the CRC alone.
    blob[blob.size() - hex(measuring).size() - 5] = char(blob[blob.size() - hex(measuring).size() - 5] ^ 1);
    QVERIFY(DX7::DX7CmdResultData(blob) != *a.data);
}

// Test type 0 means that no object is expected. With an empty failure the factory returned null
// quietly; with tagFailure it threw because it could not walk the criteria.
void TestDX7Results::factory_data()
{
    QTest::addColumn<QByteArray>("criteria");
    QTest::addColumn<int>("testType");
    QTest::addColumn<QString>("failure");
    const QString tagFailure = QStringLiteral("Failed to read a data Tag when searching for the test type");
    QTest::newRow("charge_test") << hex("06 01 11") << 17 << QString();
    QTest::newRow("type_3_none") << hex("06 01 03") << 0 << QString();
    QTest::newRow("no_tag_6") << hex("01 02 41 42 07 01 01") << 0 << QString();
    QTest::newRow("empty") << QByteArray() << 0 << QString();
    // Tags and lengths are numbers in groups of seven bits, lowest group first, where the high bit
    // says that another byte follows. So 91 01 is 0x11 + 128 = 145. The walk skips it with its one
    // value byte and then finds tag 6.
    QTest::newRow("tag_91_01_is_145") << hex("91 01 01 00 06 01 10") << 16 << QString();
    // The length 81 01 is 1 + 128 = 129, the number of filler bytes to skip before the type 0x20 =
    // 32.
    QTest::newRow("two_byte_length") << hex("01 81 01") + QByteArray(129, 'x') + hex("06 01 20") << 32 << QString();
    // Six bytes are the longest number accepted. In the next row the sixth byte also has its high
    // bit set, and the number is refused.
    QTest::newRow("six_byte_number") << hex("80 80 80 80 80 01 00 06 01 30") << 48 << QString();
    QTest::newRow("sixth_byte_continued") << hex("80 80 80 80 80 81 00 06 01 11") << 0 << tagFailure;
    // The length claims 9 bytes and 5 are left. The 06 01 11 lies inside that claimed value, so it
    // must not be taken for the type.
    QTest::newRow("length_past_end") << hex("01 09 41 42 06 01 11") << 0 << tagFailure;
    // FF FF FF FF 0F is 2^32 - 1. Added to a 32-bit position it would wrap round to a smaller one,
    // so the length has to be compared with the bytes that are left.
    QTest::newRow("length_near_2_32") << hex("01 FF FF FF FF 0F 41 06 01 11") << 0 << tagFailure;
    // 86 has the high bit set, but no byte follows to complete the tag.
    QTest::newRow("ends_inside_tag") << hex("01 00 86") << 0 << tagFailure;
    QTest::newRow("type_byte_past_end") << hex("01 00 06 00") << 0 << tagFailure;
    // The type is the byte after the length, even when the length is 0: here 0x31 = 49 is read. In
    // the row above there is no such byte, so the same element fails.
    QTest::newRow("empty_type_reads_next_byte") << hex("06 00 31 00") << 49 << QString();
}

void TestDX7Results::factory()
{
    QFETCH(QByteArray, criteria);
    QFETCH(int, testType);
    QFETCH(QString, failure);
    const Downloaded downloaded(criteria, QByteArray());
    std::unique_ptr<DX7::DX7Result> result;
    QCOMPARE(failureOf([&] { result = DX7::DX7ResultFactory::instance().create(*downloaded.data); }), failure);
    // If create throws, result keeps its null, so this line holds for the quiet rows and the
    // failing rows alike.
    QCOMPARE(bool(result), testType != 0);
    if (result) {
        QCOMPARE(result->source(), downloaded.data.get());
        QCOMPARE(result->testerSerial(), QStringLiteral("DX7-1"));
        // The class is the one of the test type; the decoder fills testType later.
        QCOMPARE(result->testType(), quint8(0));
        // The criteria that yield an object here contain no tag 7, and no decoder has run, so 1 is
        // the status a new result starts with.
        QCOMPARE(result->status(), quint8(1));
        QCOMPARE(DX7::DX7ResultFactory::testTypeOf(criteria), quint8(testType));
    }
    if (testType == 17)
        QVERIFY(dynamic_cast<DX7::DX7DefibChargeTest*>(result.get()));
}

// One block for each of the ten test types, with raw elements its class accepts. The failure text
// is compared before the pointer is used, so a refused element shows its message first.
void TestDX7Results::decodesEveryClass()
{
    {
        // Status byte 0 is a failed test: status() returns the byte as it is, while resultStatus()
        // turns it into 2. A byte of 1, as in the next block, gives 1.
        const Decoded d(criteriaOf(1, 0), hex("11 05 48 65 6C 6C 6F"));
        QCOMPARE(d.failure, QString());
        auto* r = d.as<DX7::DX7GeneralObservationTest>();
        QVERIFY(r);
        QCOMPARE(r->description(), QStringLiteral("Hello"));
        QVERIFY(r->comment().isEmpty());
        QCOMPARE(r->assetId(), QStringLiteral("A-1"));
        QCOMPARE(r->manufacturer(), QStringLiteral("Acme"));
        QCOMPARE(r->model(), QStringLiteral("M7"));
        QCOMPARE(r->serialNumber(), QStringLiteral("SN9"));
        QCOMPARE(r->dateTime(), QDateTime(QDate(2014, 3, 5), QTime(14, 7, 9)));
        QCOMPARE(r->testType(), quint8(1));
        QCOMPARE(r->status(), quint8(0));
        QCOMPARE(r->resultStatus(), 2);
    }
    {
        // In the waveform element E8 03 is 0x03E8 = 1000, and F4 01 00 00 is 500, which is divided
        // by 1000 to give the peak of 0.5.
        const Decoded d(criteriaOf(2), hex(waveform) + hex("11 02 4F 4B"));
        QCOMPARE(d.failure, QString());
        auto* r = d.as<DX7::DX7WaveformSimulatorTest>();
        QVERIFY(r);
        QCOMPARE(r->ecgWaveform().waveform, quint8(16));
        QCOMPARE(r->ecgWaveform().auxByte, quint8(2));
        QCOMPARE(r->ecgWaveform().rate, quint16(1000));
        QCOMPARE(r->ecgWaveform().peak, 0.5f);
        QCOMPARE(r->comment(), QStringLiteral("OK"));
        QCOMPARE(r->resultStatus(), 1);
    }
    {
        // The measuring values have to come before the pulse, because the profile takes the zero
        // level, scale and load that are known when the pulse is read.
        const Decoded d(criteriaOf(16), hex(measuring) + hex(packedPulse));
        QCOMPARE(d.failure, QString());
        auto* r = d.as<DX7::DX7DefibPulseTest>();
        QVERIFY(r);
        QCOMPARE(r->rawTag18(), quint8(7));
        QCOMPARE(r->zeroLevel(), quint16(0x800));
        QCOMPARE(r->scale(), 0.5f);
        QCOMPARE(r->nominalLoad(), quint16(50));
        QCOMPARE(r->loadResistance(), 50.0f);
        const DX7::DX7PulseProfile* p = r->profile();
        QVERIFY(p);
        // After method, count and first sample the packed digits are 0 9 111FFF000 and a filling
        // 0: head 0, a run of nine, then signed digits where F is -1.
        QCOMPARE(p->samples(), (QVector<quint16> { 0x800, 0x801, 0x802, 0x803, 0x802, 0x801, 0x800, 0x800, 0x800, 0x800 }));
        QCOMPARE(p->sampleCount(), quint16(10));
        QCOMPARE(p->zeroLevel(), quint16(0x800));
        // Sum of squares 0+1+4+9+4+1 = 19: 19 x 0.25 / (50 x 250000).
        QCOMPARE(p->energy(), 3.8e-7f);
        QCOMPARE(p->maximum(), 1.5f);
        QCOMPARE(p->minimum(), 0.0f);
        QCOMPARE(p->peak(), 1.5f);
        // The peak of 1.5 divided by the load resistance of 50.
        QCOMPARE(p->peakCurrent(), 0.03f);
        // Band 0x800 +- 0: samples 1 to 5 are outside.
        QCOMPARE(p->pulseWidth(), 5.0f / 250000);
        QCOMPARE(p->points().size(), 10);
        // Samples are 1/250000 s apart, so sample 3 lies at 3 x 0.004 = 0.012 on a scale of
        // milliseconds. It is 3 steps above the zero level, and 3 x 0.5 = 1.5.
        QCOMPARE(p->points()[3], QPointF(0.012, 1.5));
    }
    {
        const Decoded d(criteriaOf(17), hex(measuring) + hex("1A 04 00 00 20 40") + hex(packedPulse));
        QCOMPARE(d.failure, QString());
        auto* r = d.as<DX7::DX7DefibChargeTest>();
        QVERIFY(r && r->profile());
        QCOMPARE(r->chargeTime(), 2.5f);
    }
    {
        // The waveform and the sync time stand before the measuring values here. Their order is
        // free as long as the pulse comes after its own settings.
        const Decoded d(criteriaOf(18), hex(waveform) + hex("1B 04 00 00 80 3E") + hex(measuring) + hex(packedPulse));
        QCOMPARE(d.failure, QString());
        auto* r = d.as<DX7::DX7DefibSynchTest>();
        QVERIFY(r && r->profile());
        QCOMPARE(r->syncTime(), 0.25f);
        QCOMPARE(r->ecgWaveform().rate, quint16(1000));
    }
    {
        const Decoded d(criteriaOf(32), hex(measuring) + hex(waveform) + hex(packedPulse) + hex("11 01 43"));
        QCOMPARE(d.failure, QString());
        auto* r = d.as<DX7::DX7AEDPulseTest>();
        QVERIFY(r && r->profile());
        QCOMPARE(r->ecgWaveform().waveform, quint8(16));
        QCOMPARE(r->comment(), QStringLiteral("C"));
    }
    {
        // Charge time (1A) and sync time (1B) are accepted in a pacer pulse result when they are
        // 0, as here. pacerPulseChargeAndSyncTime() covers other values.
        const Decoded d(criteriaOf(48), hex(measuring) + hex(waveform) + hex(packedPulse)
                                            + hex("1C 02 40 00 1F 04 00 00 8C 42 1A 04 00 00 00 00 1B 04 00 00 00 00"));
        QCOMPARE(d.failure, QString());
        auto* r = d.as<DX7::DX7PacerPulseTest>();
        QVERIFY(r && r->profile());
        QCOMPARE(r->pacerModel(), quint16(64));
        QCOMPARE(r->pulseRate(), 70.0f);
    }
    {
        // This pulse width is read from its own element, tag 24 hex, and not measured on samples.
        // A packed pulse is refused for this test type, as refusedTags() shows.
        const Decoded d(criteriaOf(49), hex(measuring) + hex(waveform)
                                            + hex("1C 02 10 00 1F 04 00 00 8C 42 20 04 9A 99 99 3E 21 04 00 00 80 3E "
                                                  "24 04 0A D7 A3 3C"));
        QCOMPARE(d.failure, QString());
        auto* r = d.as<DX7::DX7RefractoryPeriodTest>();
        QVERIFY(r);
        QCOMPARE(r->pacerModel(), quint16(16));
        QCOMPARE(r->pulseRate(), 70.0f);
        QCOMPARE(r->pacedRefractoryPeriod(), 0.3f);
        QCOMPARE(r->sensedRefractoryPeriod(), 0.25f);
        QCOMPARE(r->pulseWidth(), 0.02f);
        QCOMPARE(r->ecgWaveform().waveform, quint8(16));
    }
    {
        const Decoded d(criteriaOf(50), hex(measuring) + hex(waveform)
                                            + hex("1D 01 01 22 04 00 00 00 3F 1C 02 20 00 1F 04 00 00 8C 42"));
        QCOMPARE(d.failure, QString());
        auto* r = d.as<DX7::DX7SensitivityTest>();
        QVERIFY(r);
        QVERIFY(r->inverted());
        QCOMPARE(r->sensitivity(), 0.5f);
        QCOMPARE(r->pacerModel(), quint16(32));
        QCOMPARE(r->pulseRate(), 70.0f);
    }
    {
        // Pacer model 0 is an ordinary value, which pacerModelText() shows as Default. The nominal
        // load is taken without the other measuring elements.
        const Decoded d(criteriaOf(51), hex(waveform) + hex("1C 02 00 00 1F 04 00 00 8C 42 15 02 32 00"));
        QCOMPARE(d.failure, QString());
        auto* r = d.as<DX7::DX7PacerImmunityTest>();
        QVERIFY(r);
        QCOMPARE(r->pacerModel(), quint16(0));
        QCOMPARE(r->pulseRate(), 70.0f);
        QCOMPARE(r->nominalLoad(), quint16(50));
        QCOMPARE(r->ecgWaveform().peak, 0.5f);
    }
}

void TestDX7Results::refusedTags_data()
{
    QTest::addColumn<int>("testType");
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<QString>("failure");
    // The name in the message is not always the class name: the general observation, waveform
    // simulator and pacer immunity tests report DX7GeneralComment, DX7WaveformSimulator and
    // DX7PacerImmunity. The texts are compared literally, so a change to them must be made here
    // too.
    const QString refused = QStringLiteral("Unexpected data. Tag not recognised in %1");
    const QString unreadable = QStringLiteral("Failed to read a data Tag in %1");
    // Length 4 and the float 0.0, to be placed after a tag. The rows using it show that a tag
    // foreign to the class is refused even when its value is zero.
    const QByteArray zero = hex("04 00 00 00 00");
    // Row names give the tag in decimal, the data in hex: tag 27 is 1B.
    QTest::newRow("charge_27") << 17 << hex("1B") + zero << refused.arg("DX7DefibChargeTest");
    QTest::newRow("pulse_23") << 16 << hex(waveform) << refused.arg("DX7DefibPulseTest");
    QTest::newRow("pulse_26") << 16 << hex("1A") + zero << refused.arg("DX7DefibPulseTest");
    QTest::newRow("synch_26") << 18 << hex("1A") + zero << refused.arg("DX7DefibSynchTest");
    QTest::newRow("aed_28") << 32 << hex("1C 02 00 00") << refused.arg("DX7AEDPulseTest");
    QTest::newRow("pacer_29") << 48 << hex("1D 01 01") << refused.arg("DX7PacerPulseTest");
    QTest::newRow("refractory_25") << 49 << hex(packedPulse) << refused.arg("DX7RefractoryPeriodTest");
    QTest::newRow("sensitivity_32") << 50 << hex("20") + zero << refused.arg("DX7SensitivityTest");
    QTest::newRow("general_18") << 1 << hex("12 01 00") << refused.arg("DX7GeneralComment");
    QTest::newRow("simulator_19") << 2 << hex("13 02 00 08") << refused.arg("DX7WaveformSimulator");
    QTest::newRow("immunity_34") << 51 << hex("22") + zero << refused.arg("DX7PacerImmunity");
    QTest::newRow("unknown_tag_0") << 51 << hex("00 00") << refused.arg("DX7PacerImmunity");
    // The tag 11 is complete, but the length byte 85 announces another byte and the segment ends.
    QTest::newRow("tag_cut_short") << 16 << hex("11 85") << unreadable.arg("DX7DefibPulseTest");
    // Six bytes in a row have the high bit set, so the number does not end within the six allowed.
    QTest::newRow("seven_byte_tag") << 2 << hex("91 80 80 80 80 80 00 00") << unreadable.arg("DX7WaveformSimulator");
    // An element longer than what is left of its segment.
    QTest::newRow("element_past_end") << 1 << hex("11 05 41") << unreadable.arg("DX7GeneralComment");
    // The length is 2^32 - 2, which would wrap a 32-bit position just as in the factory's rows.
    QTest::newRow("length_near_2_32") << 16 << hex("13 FE FF FF FF 0F 00 08") << unreadable.arg("DX7DefibPulseTest");
    // A one-byte value where the segment ends.
    QTest::newRow("byte_past_end") << 50 << hex("1D 00") << unreadable.arg("DX7SensitivityTest");
    // A missing word, float or waveform is reported by the reader of that type, without the class
    // name. A missing single byte, as in the row above, gives the tag message instead.
    QTest::newRow("word_past_end") << 16 << hex("13 00") << QStringLiteral(
        "WordFromVector: Not enough bytes left to provide the value requested.");
    // The length of 2 agrees with the bytes present, so the element itself is readable. It is the
    // float that needs four bytes. In the next row a waveform needs eight and finds four.
    QTest::newRow("float_past_end") << 17 << hex("1A 02 00 00") << QStringLiteral(
        "FloatFromVector: Not enough bytes left to provide the value requested.");
    QTest::newRow("waveform_past_end") << 2 << hex("17 04 10 02 E8 03") << QStringLiteral(
        "SimWaveFormFromVector: Not enough bytes left to provide the value requested.");
}

void TestDX7Results::refusedTags()
{
    QFETCH(int, testType);
    QFETCH(QByteArray, raw);
    QFETCH(QString, failure);
    // The criteria are complete and valid, so the failure must come from the raw segment.
    const Decoded d(criteriaOf(quint8(testType)), raw);
    QCOMPARE(d.failure, failure);
}

void TestDX7Results::pacerPulseChargeAndSyncTime_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QString>("failure");
    // These two elements are known to the pacer pulse test but must be zero: 0.0 passes, and 1.5
    // is refused with a text of its own that names the value.
    QTest::newRow("charge_0") << hex("1A 04 00 00 00 00") << QString();
    QTest::newRow("sync_0") << hex("1B 04 00 00 00 00") << QString();
    QTest::newRow("charge_1.5") << hex("1A 04 00 00 C0 3F")
                                << QStringLiteral("Unexpected data. result contained Charge Time DX7PacerPulseTest");
    QTest::newRow("sync_1.5") << hex("1B 04 00 00 C0 3F")
                              << QStringLiteral("Unexpected data. result contained Sync Time DX7PacerPulseTest");
}

void TestDX7Results::pacerPulseChargeAndSyncTime()
{
    QFETCH(QByteArray, element);
    QFETCH(QString, failure);
    const Decoded d(criteriaOf(48), hex(measuring) + element + hex(packedPulse));
    QCOMPARE(d.failure, failure);
}

void TestDX7Results::pulseBeforeItsSettings()
{
    // The profile keeps the settings from the moment the pulse was read. They were still 0 then,
    // and the measuring elements that follow reach the result but not the profile.
    const Decoded d(criteriaOf(16), hex(packedPulse) + hex(measuring));
    QCOMPARE(d.failure, QString());
    auto* r = d.as<DX7::DX7DefibPulseTest>();
    QVERIFY(r && r->profile());
    const DX7::DX7PulseProfile* p = r->profile();
    QCOMPARE(p->zeroLevel(), quint16(0));
    QCOMPARE(p->scale(), 0.0f);
    QCOMPARE(p->loadResistance(), 0.0f);
    QVERIFY(p->points().isEmpty());
    // With a load of 0 there is no energy or peak to work out, and they stay at 0 with no division
    // by the load.
    QCOMPARE(p->energy(), 0.0f);
    QCOMPARE(p->peak(), 0.0f);
    // Band 0 +- 0: every sample is outside it.
    QCOMPARE(p->pulseWidth(), 10.0f / 250000);
    QCOMPARE(r->zeroLevel(), quint16(0x800));

    // A value is read to its own width from the segment, into the element that follows.
    const Decoded over(criteriaOf(16), hex("13 00 15 02 32 00"));
    QCOMPARE(over.failure, QString());
    // The element 13 00 has length 0, yet a word is read, from the bytes 15 02: 0x0215. The
    // position then moves on by the length, 0, so the same 15 02 is read again as the tag and
    // length of the nominal load.
    QCOMPARE(over.result->zeroLevel(), quint16(0x0215));
    QCOMPARE(over.result->nominalLoad(), quint16(50));
}

void TestDX7Results::repeatedTagsOverwrite()
{
    // A second zero level, and a second pulse of method 2 that replaces the first.
    const Decoded d(criteriaOf(16), hex(measuring) + hex(packedPulse) + hex("13 02 00 04")
                                        + hex("19 0B 02 00 0A 04 00 09 11 1F FF 00 00"));
    QCOMPARE(d.failure, QString());
    auto* r = d.as<DX7::DX7DefibPulseTest>();
    QVERIFY(r && r->profile());
    QCOMPARE(r->zeroLevel(), quint16(0x400));
    QCOMPARE(r->profile()->zeroLevel(), quint16(0x400));
    // Method 2 adds each digit to a running slope. The digits 1 1 1 -1 -1 -1 0 0 0 give the slopes
    // 1 2 3 2 1 0 0 0 0, which lead from 0x400 up to 0x409.
    QCOMPARE(r->profile()->samples(),
             (QVector<quint16> { 0x400, 0x401, 0x403, 0x406, 0x408, 0x409, 0x409, 0x409, 0x409, 0x409 }));
}

// Tag 6 is present in each row, so the factory finds its class and the failure comes from the
// decoder reading the criteria in full.
void TestDX7Results::criteriaFailures_data()
{
    QTest::addColumn<QByteArray>("criteria");
    QTest::addColumn<QString>("failure");
    QTest::newRow("tag_8") << criteriaOf(16) + hex("08 01 00")
                           << QStringLiteral("Unexpected data. Tag not recognised in result criteria segment");
    // The stray byte follows tag 6. The factory has its type by then and looks no further,
    // otherwise the message would be the one about searching for the test type.
    QTest::newRow("unreadable_tag") << criteriaOf(16) + hex("81")
                                    << QStringLiteral("Failed to read a data Tag in result criteria segment");
    // Three bytes hold just the year and the month; criteriaOf() has eight for a date.
    QTest::newRow("date_too_short") << hex("06 01 10 05 03 DE 07 03")
                                    << QStringLiteral("DateTimeFromVector: Not enough bytes left to provide the value requested.");
    QTest::newRow("status_past_end") << hex("06 01 10 07 00")
                                     << QStringLiteral("Failed to read a data Tag in result criteria segment");
}

void TestDX7Results::criteriaFailures()
{
    QFETCH(QByteArray, criteria);
    QFETCH(QString, failure);
    const Decoded d(criteria, hex(measuring));
    QCOMPARE(d.failure, failure);
}

void TestDX7Results::unpacking_data()
{
    QTest::addColumn<QByteArray>("digits");
    QTest::addColumn<QVector<quint16>>("start");
    // In methods 1 and 2 a group is a head digit, the run length and the differences. Head 1
    // widens the run to two digits, head 4 the differences, and head 5 both: 5 02 80 01 is a run
    // of two, -128 and 1. Method 3 has the run first, then the head and one signed digit. Four
    // times that digit is added to the slope, which is spread over the steps of the run.
    QTest::addColumn<int>("count");
    // 10 samples from 0x0800; head 0 (one run digit, one-digit differences), run 3: 1, -1, 2.
    QTest::newRow("first_differences") << QByteArray("01 000A 0800 0 3 1F2 0 6 000000")
                                       << QVector<quint16> { 0x800, 0x801, 0x800, 0x802, 0x802 } << 10;
    // The same digits as above, now added to the slope: 1, then 0, then 2. The zeros that follow
    // keep the slope at 2, so the samples go on rising.
    QTest::newRow("second_differences") << QByteArray("02 000A 0800 0 3 1F2 0 6 000000")
                                        << QVector<quint16> { 0x800, 0x801, 0x801, 0x803, 0x805, 0x807 } << 10;
    // Run digit 0 with one run digit: 16 samples.
    QTest::newRow("run_of_16") << QByteArray("01 0011 0100 0 0 1111111111111111")
                               << QVector<quint16> { 0x100, 0x101, 0x102, 0x103, 0x104, 0x105, 0x106, 0x107, 0x108, 0x109,
                                                     0x10A, 0x10B, 0x10C, 0x10D, 0x10E, 0x10F, 0x110 }
                               << 17;
    // First sample 100; a group of 4 steps, head 0, signed digit 2: slope 8.
    // Then 5 steps at the same slope: 108 + 8k/5 truncated.
    QTest::newRow("interpolated_groups") << QByteArray("03 000A 0064 4 0 2 5 0 0")
                                         << QVector<quint16> { 100, 102, 104, 106, 108, 109, 111, 112, 114, 116 } << 10;
    // Head 1: the low bits of the head join the slope (2 x 4 + 1).
    QTest::newRow("slope_low_bits") << QByteArray("03 000A 0064 9 1 2")
                                    << QVector<quint16> { 100, 101, 102, 103, 104, 105, 106, 107, 108, 109 } << 10;
    // Head 1: two run digits; head 4: two-digit differences; head 3 after 8: cut to what is left.
    QTest::newRow("wide_runs") << QByteArray("01 000A 1000 5 02 8001 4 7 FFFFFFFFFFFFFF")
                               << QVector<quint16> { 0x1000, 0x0F80, 0x0F81, 0x0F80, 0x0F7F, 0x0F7E, 0x0F7D, 0x0F7C,
                                                     0x0F7B, 0x0F7A }
                               << 10;
    // Samples wrap at 16 bits, FFFF + 1 = 0, and this is accepted as data.
    QTest::newRow("wrapping_16_bits") << QByteArray("01 000A FFFF 0 9 111111111")
                                      << QVector<quint16> { 0xFFFF, 0, 1, 2, 3, 4, 5, 6, 7, 8 } << 10;
    // Slope -8 over 9 steps: -8k/9 truncated toward zero.
    QTest::newRow("negative_slope") << QByteArray("03 000A 0064 9 0 E")
                                    << QVector<quint16> { 100, 100, 99, 98, 97, 96, 95, 94, 93, 92 } << 10;
    // A run of 16 where 9 samples are left.
    QTest::newRow("run_cut_to_remaining") << QByteArray("01 000A 0800 0 0 111111111")
                                          << QVector<quint16> { 0x800, 0x801, 0x802, 0x803, 0x804, 0x805, 0x806, 0x807,
                                                                0x808, 0x809 }
                                          << 10;
    // Method 0 needs no first sample or groups; the count alone decides how many zeros come out.
    QTest::newRow("no_method_zeros") << QByteArray("00 000A") << QVector<quint16>(10, 0) << 10;
    // An unknown method is not an error. It gives zeros for the count 0x0C = 12, and the digits
    // after the count have no effect.
    QTest::newRow("unknown_method_zeros") << QByteArray("07 000C 1234") << QVector<quint16>(12, 0) << 12;
}

void TestDX7Results::unpacking()
{
    QFETCH(QByteArray, digits);
    QFETCH(QVector<quint16>, start);
    QFETCH(int, count);
    const QVector<quint16> samples = unpacked(digits.constData());
    QCOMPARE(samples.size(), count);
    // Rows may list just the first few expected samples, so only that many are compared; the count
    // was checked in full above.
    QCOMPARE(samples.mid(0, start.size()), start);
}

void TestDX7Results::sampleCountsOutsideRange()
{
    // The count must lie between 10 and 31,250 (0x7A12), both included. Outside that range the
    // unpacker returns nullopt and does not throw.
    QVERIFY(!DX7::DX7ResultDecoder::unpackSamples(DX7Records::digits("01 0009 0800 0 8 11111111")));
    // Nothing follows the first sample here, yet the answer is nullopt and not the failure for
    // data that ends early: the count is checked before the groups are read.
    QVERIFY(!DX7::DX7ResultDecoder::unpackSamples(DX7Records::digits("01 7A13 0800")));
    // Method 0 allows the largest count to be tried without any packed samples.
    QVERIFY(DX7::DX7ResultDecoder::unpackSamples(DX7Records::digits("00 7A12")));
    // The decoding then has no samples for its pulse.
    const Decoded d(criteriaOf(16), hex(measuring) + hex("19 07 01 00 09 08 00 08 11"));
    QCOMPARE(d.failure, QStringLiteral("Sample Count zero when setting profile data"));
    const Decoded large(criteriaOf(16), hex(measuring) + hex("19 03 01 7A 13"));
    QCOMPARE(large.failure, QStringLiteral("Sample Count zero when setting profile data"));
}

void TestDX7Results::packedValueEndingEarly()
{
    // The values stop after four of nine differences, inside the first sample, inside the count,
    // before the method, and before the slope digit of a method 3 group.
    for (const char* digits : { "01 000A 0800 0 9 1111", "01 000A 08", "01 00", "", "03 000A 0064 4 0" }) {
        QString failure;
        try {
            DX7::DX7ResultDecoder::unpackSamples(DX7Records::digits(digits));
        } catch (const std::runtime_error& error) {
            failure = DX7::errorText(error);
        }
        QCOMPARE(failure, QStringLiteral("Packed samples end before the last sample"));
    }
    // Through the decoder, as a result view would meet it.
    const Decoded d(criteriaOf(16), hex(measuring) + hex("19 05 01 00 0A 08 00"));
    // The element's length of 5 matches its bytes, so the tag is readable and the failure is the
    // unpacker's own, passed on unchanged by the decoder.
    QCOMPARE(d.failure, QStringLiteral("Packed samples end before the last sample"));
}

void TestDX7Results::packedValueBeyond32767Bytes()
{
    // Four-digit differences: two bytes a sample, far beyond 32,767 bytes in all.
    QVector<quint16> samples;
    // 31,250 samples is the largest count allowed. Neighbours differ by about 0x7000, too much for
    // three signed hex digits, and the largest value, 0x7000 + 31249 = 59921, still fits 16 bits.
    for (int i = 0; i < 31250; ++i)
        samples.append(quint16((i % 2) ? 0x7000 + i : i));
    const QByteArray packed = DX7Records::packDifferences(samples);
    // 31,249 differences of two bytes come to 62,498 before the group heads, which proves that the
    // data really passes the limit of a signed 16-bit length.
    QVERIFY(packed.size() > 60000);
    const std::optional<QVector<quint16>> unpacked = DX7::DX7ResultDecoder::unpackSamples(packed);
    QVERIFY(unpacked);
    QCOMPARE(*unpacked, samples);
}

void TestDX7Results::pulseFigures()
{
    // Zero 100, 0.5 V a step, 50 ohm: d = 0 10 20 -10 0 ..., sum of squares 600.
    DX7::DX7PulseProfile p(100, 0.5f, 50.0f);
    p.setSamples({ 100, 110, 120, 90, 100, 100, 100, 100, 100, 100 });
    QCOMPARE(p.sampleCount(), quint16(10));
    // 600 x 0.5 x 0.5 / (50 x 250000) = 1.2e-5. The sum is in raw steps, so the scale enters
    // squared.
    QCOMPARE(p.energy(), 1.2e-5f);
    QCOMPARE(p.maximum(), 10.0f);
    QCOMPARE(p.minimum(), -5.0f);
    QCOMPARE(p.peak(), 10.0f);
    QCOMPARE(p.peakCurrent(), 0.2f);
    // Band 100 +- 2: samples 1 to 3.
    QCOMPARE(p.pulseWidth(), 3.0f / 250000);
    QCOMPARE(p.points()[2], QPointF(0.008, 10.0));
    QCOMPARE(p.points()[3], QPointF(0.012, -5.0));

    // The negative side the larger: the peak is its magnitude, the band from the low sample.
    DX7::DX7PulseProfile n(100, 0.5f, 50.0f);
    n.setSamples({ 100, 95, 70, 105, 100, 100, 99, 100, 100, 100 });
    QCOMPARE(n.maximum(), 2.5f);
    QCOMPARE(n.minimum(), -15.0f);
    QCOMPARE(n.peak(), 15.0f);
    QCOMPARE(n.peakCurrent(), 0.3f);
    // Band 100 +- 3: samples 1 to 3 (99 at 6 is inside).
    QCOMPARE(n.pulseWidth(), 3.0f / 250000);

    // A single sample outside the band is no width.
    DX7::DX7PulseProfile one(100, 1.0f, 50.0f);
    one.setSamples({ 100, 100, 150, 100, 100, 100, 100, 100, 100, 100 });
    // The band is 100 +- 5 and only sample 2 leaves it. The first and the last sample outside are
    // then the same one, which counts as width 0 and not 1.
    QCOMPARE(one.pulseWidth(), 0.0f);

    DX7::DX7PulseProfile empty(100, 1.0f, 50.0f);
    // An empty list throws, so a profile cannot be given zero samples by mistake. The decoder
    // relies on this when the unpacker has refused a count.
    QCOMPARE(failureOf([&] { empty.setSamples({}); }), QStringLiteral("Sample Count zero when setting profile data"));
}

void TestDX7Results::pulseFiguresWithoutLoad()
{
    // Load 0: no curve, energy or peak; the band is 100 +- 10.
    DX7::DX7PulseProfile p(100, 0.5f, 0.0f);
    p.setSamples({ 100, 111, 100, 89, 100, 110, 90, 100, 100, 100 });
    QVERIFY(p.points().isEmpty());
    // QCOMPARE is tolerant with floats, but against 0 it accepts nothing except zero itself, so
    // these figures must be exactly 0.
    QCOMPARE(p.energy(), 0.0f);
    QCOMPARE(p.peak(), 0.0f);
    QCOMPARE(p.peakCurrent(), 0.0f);
    // Without a load the band is a tenth of the zero level. 110 and 90 lie on its edge and count
    // as inside. The width runs from the first to the last sample outside, 1 to 3, so the return
    // to 100 at sample 2 does not end the pulse.
    QCOMPARE(p.pulseWidth(), 3.0f / 250000);
}

void TestDX7Results::pulseNeverLeavingTheBand()
{
    DX7::DX7PulseProfile flat(100, 0.5f, 50.0f);
    flat.setSamples(QVector<quint16>(10, 100));
    QCOMPARE(flat.pulseWidth(), 0.0f);
    QCOMPARE(flat.energy(), 0.0f);
    QCOMPARE(flat.peak(), 0.0f);
    DX7::DX7PulseProfile quiet(1000, 0.5f, 0.0f);
    quiet.setSamples({ 1000, 1100, 900, 1050, 1000, 950, 1000, 1000, 1000, 1000 });
    // 1100 and 900 lie exactly on the edge of 1000 +- 100, so no sample is outside and the width
    // is 0.
    QCOMPARE(quiet.pulseWidth(), 0.0f);
}

void TestDX7Results::texts_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    const QVector<QPair<int, QString>> testTypes { { 1, "General Comments" }, { 2, "Waveform Simulation" },
        { 16, "Defib Pulse" }, { 17, "Defib Charge" }, { 18, "Defib Cardiac Sync Time" }, { 32, "AED Pulse" },
        { 48, "Pacer Pulse" }, { 49, "Pacer Refractory Period" }, { 50, "Pacer Sensitivity" },
        { 51, "Pacer Immunity" }, { 0, "???" }, { 3, "???" }, { 255, "???" } };
    for (const auto& row : testTypes)
        QTest::newRow(qPrintable(QStringLiteral("test_type_%1").arg(row.first))) << "testType" << row.first << row.second;
    const QVector<QPair<int, QString>> pacers { { 0, "Default" }, { 8, "???" }, { 16, "Zoll" }, { 48, "Philips / HP / Laerdal" },
        { 64, "GE" }, { 128, "CU Medical" }, { 144, "???" } };
    for (const auto& row : pacers)
        QTest::newRow(qPrintable(QStringLiteral("pacer_%1").arg(row.first))) << "pacerModel" << row.first << row.second;
    const QVector<QPair<int, QString>> units { { 0, "" }, { 1, "Hz" }, { 6, "Hz" }, { 7, "" }, { 16, "bpm" }, { 21, "" },
        { 37, "bpm" }, { 38, "" }, { 54, "bpm" }, { 73, "bpm" }, { 84, "bpm" }, { 96, "bpm" }, { 97, "" }, { 98, "" } };
    for (const auto& row : units)
        QTest::newRow(qPrintable(QStringLiteral("rate_unit_%1").arg(row.first))) << "rateUnit" << row.first << row.second;
    // These texts are compared letter by letter, including the two spaces and the spelling in the
    // text for code 83.
    const QVector<QPair<int, QString>> waveforms { { 0, "Asystole" }, { 6, "Pulse (1/16 duty cycle)" },
        { 83, "Ventricular pacing,  Ventricular sensing, Inhibited by intrisinc R wave" },
        { 98, "DC output (for calibration or verification)" }, { 7, "???" }, { 99, "???" } };
    for (const auto& row : waveforms)
        QTest::newRow(qPrintable(QStringLiteral("waveform_%1").arg(row.first))) << "waveform" << row.first << row.second;
    // These are the codes of resultStatus(), not the status byte in the criteria, where 0 stands
    // for a failed test.
    QTest::newRow("status_1") << "status" << 1 << "Pass";
    QTest::newRow("status_2") << "status" << 2 << "Fail";
    QTest::newRow("status_-1") << "status" << -1 << "???";
}

void TestDX7Results::texts()
{
    QFETCH(QString, table);
    QFETCH(int, code);
    QFETCH(QString, text);
    QString actual;
    // The table column picks the function, and what matches no name goes to statusText(). That one
    // takes the code as an int, so -1 arrives unchanged, while the others get it cut to their own
    // width.
    if (table == QLatin1String("testType"))
        actual = DX7::DX7Result::testTypeText(quint8(code));
    else if (table == QLatin1String("pacerModel"))
        actual = DX7::DX7Result::pacerModelText(quint16(code));
    else if (table == QLatin1String("rateUnit"))
        actual = DX7::DX7Result::rateUnitText(quint8(code));
    else if (table == QLatin1String("waveform"))
        actual = DX7::DX7Result::simWaveformText(quint8(code));
    else
        actual = DX7::DX7Result::statusText(code);
    QCOMPARE(actual, text);
}

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included at the
// end of it. Without that the meta-object code of the class would be missing at link time.
ORVALIS_TEST_MAIN(TestDX7Results)
#include "tst_dx7results.moc"
