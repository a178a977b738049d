/*
 * Checks how infusion results are turned into a byte record and back, for flow-and-volume,
 * occlusion and PCA tests. Records spelled out in hex serve both ways: decoding them must give the
 * listed settings, samples and boluses, and writing such values must give the same bytes. Cut and
 * miscounted copies show that decode reports failure yet keeps what it read whole before the end.
 * The last test builds larger records and compares the decoder with samplesValueByValue, a plain
 * reader of single values, in result, stream status and stream position.
 */
#include "TestHarness.h"

#include "infusion/IrvenaResultData.h"

#include <QDataStream>
#include <QTemporaryFile>
#include <QTest>

#include <memory>

#include <cmath>
#include <cstring>

namespace {

// Where a writer's stream writes.
enum WrittenWhere { EmptyArray, AfterBytes, OverBytes, File };

// Bytes written by hand from the record tables; blanks are for reading only.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A live flow-and-volume record: marker 52704.0, one sample. 84 + 76 bytes.
const char* const liveFlowVolume =
    "00000000"         // test kind 0
    "40E9BC0000000000" // marker 52704.0
    "4029000000000000" // flow rate 12.5 ml/h
    "4059000000000000" // back pressure 100 mmHg
    "00000002"         // pressure unit kPa
    "0000001E"         // sampling window 30 s
    "00000001"         // time based
    "4024000000000000" // volume to infuse 10 ml
    "00000001 00000002 00000003" // 1 h 2 min 3 s
    "00000005 0000000A"          // upper 5 %, lower 10 %
    "00000002"                   // error type expected volume
    "4039000000000000"           // expected volume 25 ml
    "00000001"                   // one sample
    "0000003C"                   // elapsed 60 s
    "3FE0000000000000 0000000000000000" // volume 0.5, volume2 0
    "4029000000000000 4029000000000000" // instant and average flow 12.5
    "4039000000000000 3FF0000000000000" // peak flow 25, minimum flow 1
    "4059000000000000 4069000000000000 4049000000000000"; // pressures 100, 200, 50

// An occlusion record with one sample. 40 + 60 bytes.
const char* const occlusion =
    "00000001"         // test kind 1
    "00000001"         // auto reverse
    "4072C00000000000" // expected occlusion pressure 300 mmHg
    "00000003"         // pressure unit Bar
    "4069000000000000" // upper limit 200 mmHg
    "4059000000000000" // lower limit 100 mmHg
    "00000001"         // one sample
    "00000002"         // elapsed 2 s
    "3FF0000000000000 0000000000000000" // volume 1, volume2 0
    "4008000000000000 4000000000000000" // instant flow 3, average flow 2
    "4049000000000000 4059000000000000 4039000000000000"; // pressures 50, 100, 25

// A PCA record without samples and with one bolus. 84 + 22 bytes.
const char* const pca =
    "00000002"         // test kind 2
    "3FF8000000000000" // basal flow rate 1.5 ml/h
    "3FE0000000000000" // bolus volume 0.5 ml
    "00000064"         // total volume setting 100
    "00000000"         // volume based
    "4024000000000000" // volume to infuse 10 ml
    "00000000 0000001E 00000000" // 0 h 30 min 0 s
    "00000005 00000005"          // upper 5 %, lower 5 %
    "00000000"                   // no samples
    "00000001"                   // one bolus
    "0001 3FE0000000000000 405E000000000000 00000006" // bolus 1: 0.5 ml, 120 ml/h, 6
    "3FE8000000000000 4059000000000000 00000007";     // mean: 0.75 ml, 100 ml/h, 7

// The bit patterns of the reals of written samples: plain values and those a float takes
// apart (NaNs with payloads, infinities, signed zero, values beyond or below a float's range).
const quint64 realBits[] = {0x4029000000000000, 0x7FF8000000000001, 0xFFF0000000000001, 0x7FF0000000000000,
                            0xFFF0000000000000, 0x8000000000000000, 0x0000000000000001, 0x7FEFFFFFFFFFFFFF,
                            0x47EFFFFFE0000000, 0x3FF0000000000001, 0xC059000000000000, 0x36A0000000000000,
                            0x7FF4000000000000};

// The samples of a record read value by value through the stream: its sample count and then
// each sample field by field, a sample cut off at the end dropped.
bool samplesValueByValue(QDataStream& stream, bool withFlowExtremes, QVector<IrvenaSample>& samples)
{
    // Reads a real in the stream's precision, 8 or 4 bytes, and narrows it to the float that a
    // sample holds.
    auto real = [&stream]() {
        double value = 0;
        stream >> value;
        return float(value);
    };
    qint32 count = 0;
    stream >> count;
    // A count that cannot be read and a negative one both end here, with no samples added.
    if (stream.status() != QDataStream::Ok || count < 0)
        return false;
    for (qint32 i = 0; i < count; ++i) {
        IrvenaSample s;
        stream >> s.elapsed;
        s.volume = real();
        s.volume2 = real();
        s.instantFlow = real();
        s.averageFlow = real();
        if (withFlowExtremes) {
            s.peakFlow = real();
            s.minimumFlow = real();
        }
        s.pressure = real();
        s.pressure2 = real();
        s.pressure3 = real();
        // The stream keeps its first failure, so one check after the last field covers the whole
        // sample, and a sample cut short is not added. A count beyond the bytes present ends here
        // too and needs no check beforehand.
        if (stream.status() != QDataStream::Ok)
            return false;
        samples.append(s);
    }
    return true;
}

// A copy of the record with the four bytes from offset on replaced by count, high byte first:
// 0x7FFFFFFF gives 7F FF FF FF. The four bytes have to lie inside the record. The sample count
// stands at 80 in a flow-and-volume record with marker 52704, at 36 in an occlusion record and at
// 56 in a PCA record, where the bolus count follows at 60 if there are no samples.
QByteArray withCount(QByteArray record, int offset, quint32 count)
{
    record[offset] = char(count >> 24);
    record[offset + 1] = char(count >> 16);
    record[offset + 2] = char(count >> 8);
    record[offset + 3] = char(count);
    return record;
}

} // namespace

// A test with a _data twin runs once per row that the twin adds; the rows carry the input and, for
// most of these tests, the expected results.
class TestInfusionBlob : public QObject
{
    Q_OBJECT

private slots:
    void realAsEightBytes();
    void markerRule_data();
    void markerRule();
    void decodesLiveFlowVolume();
    void minorVersionOneHasNoExpectedVolume();
    void importedFlowVolumeWithTrailingArray();
    void occlusionRecord();
    void pcaRecord();
    void pcaWithoutBolusesGivesMeanEntry();
    void emptyRecords_data();
    void emptyRecords();
    void truncatedRecords_data();
    void truncatedRecords();
    void oversizedCounts_data();
    void oversizedCounts();
    void nothingForOtherTests();
    void writers_data();
    void writers();
    void samplesAsReadValueByValue_data();
    void samplesAsReadValueByValue();
};

void TestInfusionBlob::realAsEightBytes()
{
    IrvenaResultData data;
    data.flowRate = 12.5f;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    IrvenaResultData::prepareStream(out);
    data.writeFlowVolume(out);
    // The flow rate follows the 4-byte kind and the 8-byte marker, hence offset 12. The float 12.5
    // is written widened to a double.
    QCOMPARE(bytes.mid(12, 8), hex("40 29 00 00 00 00 00 00"));
}

// Offset 4 of a flow-and-volume record holds either a marker or a flow rate, and the value's range
// tells them apart: from 52704 up to but not including 52720 it is a marker. The minor version is
// the whole part above 52704, so 52719.9 gives 15, and a value that is no marker gives 0.
void TestInfusionBlob::markerRule_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("marker");
    QTest::addColumn<int>("minor");
    QTest::newRow("52704_minor_0") << 52704.0 << true << 0;
    QTest::newRow("52705_minor_1") << 52705.0 << true << 1;
    QTest::newRow("52719.9_minor_15") << 52719.9 << true << 15;
    QTest::newRow("52720_next_version") << 52720.0 << false << 0;
    QTest::newRow("flow_rate_1500") << 1500.0 << false << 0;
    QTest::newRow("flow_rate_0.1") << 0.1 << false << 0;
    // 1e300 and a NaN fit no integer type, so the range has to be tested on the real before any
    // conversion.
    QTest::newRow("huge") << 1e300 << false << 0;
    QTest::newRow("not_a_number") << std::nan("") << false << 0;
}

void TestInfusionBlob::markerRule()
{
    QFETCH(double, value);
    QTEST(IrvenaResultData::isMarker(value), "marker");
    QTEST(IrvenaResultData::minorVersion(value), "minor");
}

void TestInfusionBlob::decodesLiveFlowVolume()
{
    const QByteArray bytes = hex(liveFlowVolume);
    QCOMPARE(bytes.size(), 84 + 76);
    IrvenaResultData data;
    // The id 235 chooses the layout; the kind 0 stored in the record is handed back in data.kind.
    QVERIFY(IrvenaResultData::decode(bytes, 235, data));
    QCOMPARE(data.kind, 0);
    QCOMPARE(data.marker, 52704.0f);
    QCOMPARE(data.flowRate, 12.5f);
    QCOMPARE(data.backPressure, 100.0f);
    QCOMPARE(data.pressureUnit, 2);
    QCOMPARE(data.samplingWindow, 30);
    QCOMPARE(data.durationType, 1);
    QCOMPARE(data.volumeToInfuse, 10.0f);
    QCOMPARE(data.hours, 1);
    QCOMPARE(data.minutes, 2);
    QCOMPARE(data.seconds, 3);
    QCOMPARE(data.upperLimit, 5);
    QCOMPARE(data.lowerLimit, 10);
    QCOMPARE(data.errorType, 2);
    QCOMPARE(data.expectedVolume, 25.0f);
    QCOMPARE(data.samples.size(), 1);
    const IrvenaSample& s = data.samples.first();
    QCOMPARE(s.elapsed, 60u);
    QCOMPARE(s.volume, 0.5f);
    QCOMPARE(s.volume2, 0.0f);
    QCOMPARE(s.instantFlow, 12.5f);
    QCOMPARE(s.averageFlow, 12.5f);
    QCOMPARE(s.peakFlow, 25.0f);
    QCOMPARE(s.minimumFlow, 1.0f);
    QCOMPARE(s.pressure, 100.0f);
    QCOMPARE(s.pressure2, 200.0f);
    QCOMPARE(s.pressure3, 50.0f);
    QVERIFY(data.boluses.isEmpty());
}

void TestInfusionBlob::minorVersionOneHasNoExpectedVolume()
{
    // This record is 76 bytes, 8 fewer than an empty one of minor version 0, as the expected
    // volume is absent. A decoder that read it anyway would swallow the count and run past the
    // end.
    const QByteArray bytes = hex("00000000"
                                 "40E9BC2000000000" // marker 52705.0
                                 "4029000000000000 4059000000000000"
                                 "00000000 0000001E 00000000 4024000000000000"
                                 "00000000 00000000 00000000 00000005 00000005 00000000"
                                 "00000000"); // sample count right after the error type
    IrvenaResultData data;
    QVERIFY(IrvenaResultData::decode(bytes, 235, data));
    QCOMPARE(data.marker, 52705.0f);
    QCOMPARE(IrvenaResultData::minorVersion(data.marker), 1);
    QCOMPARE(data.flowRate, 12.5f);
    QCOMPARE(data.expectedVolume, 0.0f);
    QVERIFY(data.samples.isEmpty());
}

void TestInfusionBlob::importedFlowVolumeWithTrailingArray()
{
    // The value at offset 4 is 100, outside the marker range, so it is the flow rate. The header,
    // count included, shrinks to 68 bytes: no marker and no expected volume.
    const QByteArray bytes = hex("000000EB"         // test element id 235
                                 "4059000000000000" // flow rate 100 at offset 4, no marker
                                 "4049000000000000" // back pressure 50
                                 "00000000 0000003C 00000002 0000000000000000"
                                 "00000000 0000000A 00000000 00000005 00000005 00000001"
                                 "00000001"         // one sample
                                 "00000000 3FF0000000000000 0000000000000000 4059000000000000 4059000000000000"
                                 "4059000000000000 4059000000000000 4024000000000000 4024000000000000 4024000000000000"
                                 "0000000E 05 01 0007 00000002 0041 00000000"); // the record header as a byte array
    QCOMPARE(bytes.size(), 68 + 76 + 18);
    IrvenaResultData data;
    // The 18 bytes after the sample are a length of 14 and that many bytes; they do not make
    // decode fail.
    QVERIFY(IrvenaResultData::decode(bytes, 235, data));
    QCOMPARE(data.kind, 235);
    // A record without a marker still reports 52704, the marker of minor version 0, while kind is
    // the 0xEB at its start.
    QCOMPARE(data.marker, 52704.0f);
    QCOMPARE(data.flowRate, 100.0f);
    QCOMPARE(data.backPressure, 50.0f);
    QCOMPARE(data.samplingWindow, 60);
    QCOMPARE(data.durationType, 2);
    QCOMPARE(data.minutes, 10);
    QCOMPARE(data.errorType, 1);
    QCOMPARE(data.expectedVolume, 0.0f);
    QCOMPARE(data.samples.size(), 1);
    QCOMPARE(data.samples.first().volume, 1.0f);
    QCOMPARE(data.samples.first().pressure3, 10.0f);
}

void TestInfusionBlob::occlusionRecord()
{
    const QByteArray bytes = hex(occlusion);
    QCOMPARE(bytes.size(), 40 + 60);
    IrvenaResultData data;
    QVERIFY(IrvenaResultData::decode(bytes, 236, data));
    QCOMPARE(data.kind, 1);
    QCOMPARE(data.pumpType, 1);
    QCOMPARE(data.occlusionPressure, 300.0f);
    QCOMPARE(data.pressureUnit, 3);
    QCOMPARE(data.pressureUpperLimit, 200.0f);
    QCOMPARE(data.pressureLowerLimit, 100.0f);
    QCOMPARE(data.samples.size(), 1);
    const IrvenaSample& s = data.samples.first();
    QCOMPARE(s.elapsed, 2u);
    QCOMPARE(s.volume, 1.0f);
    QCOMPARE(s.instantFlow, 3.0f);
    QCOMPARE(s.averageFlow, 2.0f);
    // An occlusion sample has seven reals and no flow extremes, so these two stay at zero.
    QCOMPARE(s.peakFlow, 0.0f);
    QCOMPARE(s.minimumFlow, 0.0f);
    QCOMPARE(s.pressure, 50.0f);
    QCOMPARE(s.pressure2, 100.0f);
    QCOMPARE(s.pressure3, 25.0f);
}

void TestInfusionBlob::pcaRecord()
{
    const QByteArray bytes = hex(pca);
    QCOMPARE(bytes.size(), 84 + 22);
    IrvenaResultData data;
    QVERIFY(IrvenaResultData::decode(bytes, 237, data));
    QCOMPARE(data.kind, 2);
    QCOMPARE(data.basalFlowRate, 1.5f);
    QCOMPARE(data.bolusVolume, 0.5f);
    QCOMPARE(data.totalVolume, 100);
    QCOMPARE(data.durationType, 0);
    QCOMPARE(data.volumeToInfuse, 10.0f);
    QCOMPARE(data.minutes, 30);
    QCOMPARE(data.upperLimit, 5);
    QCOMPARE(data.lowerLimit, 5);
    QVERIFY(data.samples.isEmpty());
    // One bolus in the record gives two entries: the mean, stored last in the bytes, comes first
    // under number 0, followed by bolus 1. Code that walks the boluses has to allow for that first
    // entry.
    QCOMPARE(data.boluses.size(), 2);
    QCOMPARE(data.boluses.at(0).number, quint16(0));
    QCOMPARE(data.boluses.at(0).volume, 0.75f);
    QCOMPARE(data.boluses.at(0).flow, 100.0f);
    QCOMPARE(data.boluses.at(0).duration, 7);
    QCOMPARE(data.boluses.at(1).number, quint16(1));
    QCOMPARE(data.boluses.at(1).volume, 0.5f);
    QCOMPARE(data.boluses.at(1).flow, 120.0f);
    QCOMPARE(data.boluses.at(1).duration, 6);
}

void TestInfusionBlob::pcaWithoutBolusesGivesMeanEntry()
{
    const QByteArray bytes = hex("000000ED 3FF8000000000000 3FE0000000000000 00000064 00000000 4024000000000000"
                                 "00000000 0000001E 00000000 00000005 00000005"
                                 "00000000"  // no samples
                                 "00000000"  // no boluses
                                 "3FE8000000000000 4059000000000000 00000007");
    QCOMPARE(bytes.size(), 84);
    IrvenaResultData data;
    QVERIFY(IrvenaResultData::decode(bytes, 237, data));
    QCOMPARE(data.kind, 237);
    // The 20 bytes of the mean are present even with a bolus count of 0, and they become the
    // single entry.
    QCOMPARE(data.boluses.size(), 1);
    QCOMPARE(data.boluses.first().number, quint16(0));
    QCOMPARE(data.boluses.first().volume, 0.75f);
    QCOMPARE(data.boluses.first().duration, 7);
}

void TestInfusionBlob::emptyRecords_data()
{
    QTest::addColumn<int>("testId");
    QTest::addColumn<QByteArray>("bytes");
    // The count at offset 80 is set to 0, as a header claiming one sample with none behind it
    // would fail to decode.
    QTest::newRow("flow_volume_84") << 235 << withCount(hex(liveFlowVolume).left(84), 80, 0);
    QTest::newRow("occlusion_40") << 236 << withCount(hex(occlusion).left(40), 36, 0);
    // The first 60 bytes take in the sample count, already 0; a bolus count of 0 and the 20-byte
    // mean bring the record to 84.
    QTest::newRow("pca_84") << 237 << hex(pca).left(60) + hex("00000000 3FE8000000000000 4059000000000000 00000007");
}

void TestInfusionBlob::emptyRecords()
{
    QFETCH(int, testId);
    QFETCH(QByteArray, bytes);
    QCOMPARE(bytes.size(), testId == 236 ? 40 : 84);
    IrvenaResultData data;
    QVERIFY(IrvenaResultData::decode(bytes, testId, data));
    QVERIFY(data.samples.isEmpty());
    QCOMPARE(data.boluses.size(), testId == 237 ? 1 : 0);
}

void TestInfusionBlob::truncatedRecords_data()
{
    QTest::addColumn<int>("testId");
    QTest::addColumn<QByteArray>("bytes");
    // The first setting after the kind and any marker. It shows that decode, though it returns
    // false, keeps the fields it reached: after 20 bytes the flow rate 12.5 is complete, while
    // after 9 not even the marker is and the flow rate stays 0.
    QTest::addColumn<float>("firstSetting");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("boluses");

    const QByteArray live = hex(liveFlowVolume);
    QTest::newRow("empty") << 235 << QByteArray() << 0.0f << 0 << 0;
    QTest::newRow("inside_test_kind") << 235 << live.left(3) << 0.0f << 0 << 0;
    QTest::newRow("inside_marker") << 235 << live.left(9) << 0.0f << 0 << 0;
    QTest::newRow("after_flow_rate") << 235 << live.left(20) << 12.5f << 0 << 0;
    QTest::newRow("before_sample_count") << 235 << live.left(80) << 12.5f << 0 << 0;
    QTest::newRow("sample_missing") << 235 << live.left(84) << 12.5f << 0 << 0;
    // A full record is 84 + 76 = 160 bytes, so 36 bytes of the sample are here, and the next row
    // lacks a single byte. In both the partial sample is dropped whole.
    QTest::newRow("inside_sample") << 235 << live.left(120) << 12.5f << 0 << 0;
    QTest::newRow("last_byte_missing") << 235 << live.left(159) << 12.5f << 0 << 0;
    const QByteArray occ = hex(occlusion);
    QTest::newRow("occlusion_inside_sample") << 236 << occ.left(99) << 1.0f << 0 << 0;
    QTest::newRow("occlusion_inside_header") << 236 << occ.left(30) << 1.0f << 0 << 0;
    const QByteArray p = hex(pca);
    // With 60 bytes the bolus count is missing, yet the mean entry is still made.
    QTest::newRow("pca_before_bolus_count") << 237 << p.left(60) << 1.5f << 0 << 1;
    // Of bolus 1 there are 6 of its 22 bytes, so it is dropped and the mean entry stands alone.
    QTest::newRow("pca_inside_bolus") << 237 << p.left(70) << 1.5f << 0 << 1;
    // Bolus 1 ends at byte 86, leaving 14 of the mean's 20 bytes. The mean volume 0.75 lies whole
    // in them, yet the entry has to read 0: a partial mean does not pass on its volume.
    QTest::newRow("pca_inside_mean") << 237 << p.left(100) << 1.5f << 0 << 2;
}

void TestInfusionBlob::truncatedRecords()
{
    QFETCH(int, testId);
    QFETCH(QByteArray, bytes);
    QFETCH(float, firstSetting);

    IrvenaResultData data;
    QVERIFY(!IrvenaResultData::decode(bytes, testId, data));
    // The first setting is another field for each id; pumpType is an integer and is converted so
    // that one comparison serves all three.
    const float first = testId == 235 ? data.flowRate : testId == 236 ? float(data.pumpType) : data.basalFlowRate;
    QCOMPARE(first, firstSetting);
    QTEST(int(data.samples.size()), "samples");
    QTEST(int(data.boluses.size()), "boluses");
    // The mean entry of a record that ends before its mean values reads as zeros.
    if (!data.boluses.isEmpty()) {
        QCOMPARE(data.boluses.first().number, quint16(0));
        QCOMPARE(data.boluses.first().volume, 0.0f);
    }
}

void TestInfusionBlob::oversizedCounts_data()
{
    QTest::addColumn<int>("testId");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("boluses");

    // The one sample present is kept and decode returns false for the rest. The count must not
    // decide how much memory is set aside: 0x7FFFFFFF samples of 76 bytes would be some 163 GB.
    QTest::newRow("sample_count_max") << 235 << withCount(hex(liveFlowVolume), 80, 0x7FFFFFFF) << 1 << 0;
    QTest::newRow("sample_count_two") << 235 << withCount(hex(liveFlowVolume), 80, 2) << 1 << 0;
    // 0xFFFFFFFF is read as -1 and fails before any sample, though a whole one follows.
    QTest::newRow("sample_count_negative") << 235 << withCount(hex(liveFlowVolume), 80, 0xFFFFFFFF) << 0 << 0;
    QTest::newRow("occlusion_count_max") << 236 << withCount(hex(occlusion), 36, 0x7FFFFFFF) << 1 << 0;
    // The bolus count claims more rows than follow: the mean's 20 bytes make no 22-byte row.
    QTest::newRow("bolus_count_max") << 237 << withCount(hex(pca), 60, 0x7FFFFFFF) << 0 << 2;
    // The 46 bytes behind this count are not enough for a sample, so none is kept. The boluses,
    // which come after the samples, are not reached either, and just the mean entry is left.
    QTest::newRow("pca_sample_count_max") << 237 << withCount(hex(pca), 56, 0x7FFFFFFF) << 0 << 1;
}

void TestInfusionBlob::oversizedCounts()
{
    QFETCH(int, testId);
    QFETCH(QByteArray, bytes);
    IrvenaResultData data;
    QVERIFY(!IrvenaResultData::decode(bytes, testId, data));
    QTEST(int(data.samples.size()), "samples");
    QTEST(int(data.boluses.size()), "boluses");
}

void TestInfusionBlob::nothingForOtherTests()
{
    IrvenaResultData data;
    QVERIFY(!IrvenaResultData::decode(QByteArray(), 253, data));
    // Neither the id 253 nor the bare kind 0 reads anything, even from a well-formed record, and
    // the flow rate keeps its default.
    QVERIFY(!IrvenaResultData::decode(hex(liveFlowVolume), 253, data));
    QVERIFY(!IrvenaResultData::decode(hex(liveFlowVolume), 0, data));
    QCOMPARE(data.flowRate, 0.0f);
    // kindOf takes a test element id such as 236 as well as a stored kind such as 2, and gives -1
    // for an id that is no infusion test.
    QCOMPARE(IrvenaResultData::kindOf(236), int(IrvenaResultData::Occlusion));
    QCOMPARE(IrvenaResultData::kindOf(2), int(IrvenaResultData::Pca));
    QCOMPARE(IrvenaResultData::kindOf(253), -1);
}

void TestInfusionBlob::writers_data()
{
    // Where the stream writes: the samples are laid out in place at the end of a byte array,
    // through a block of their own anywhere else.
    QTest::addColumn<int>("where");
    QTest::newRow("empty_byte_array") << int(EmptyArray);
    QTest::newRow("after_bytes_held") << int(AfterBytes);
    QTest::newRow("over_bytes_held") << int(OverBytes);
    QTest::newRow("file") << int(File);
}

void TestInfusionBlob::writers()
{
    QFETCH(int, where);
    // The bytes the writer wrote, wherever it wrote them.
    auto written = [where](auto write) {
        // Over bytes held, the stream stands before their end when the samples come.
        const QByteArray held(where == OverBytes ? 4096 : 4, '\xee');
        QByteArray bytes = where == AfterBytes || where == OverBytes ? held : QByteArray();
        QTemporaryFile file;
        std::unique_ptr<QDataStream> out;
        if (where == File) {
            // Failures come back as text in place of the bytes, so that the comparison fails and
            // shows the reason. The returns all have to be of type QByteArray, as the lambda's
            // return type is deduced from them.
            if (!file.open())
                return QByteArray("no file");
            out = std::make_unique<QDataStream>(&file);
        } else {
            // WriteOnly on a byte array starts at 0 and does not empty it, so what is held of the
            // 4096 bytes stays behind the record; Append starts at the end.
            out = std::make_unique<QDataStream>(&bytes, where == AfterBytes ? QIODevice::Append : QIODevice::WriteOnly);
        }
        IrvenaResultData::prepareStream(*out);
        write(*out);
        // The position marks where the record ends. It has to be taken before the reset, as the
        // stream owns the device it made over a byte array.
        const qint64 end = out->device()->pos();
        out.reset();
        if (where == File) {
            file.seek(0);
            return file.readAll();
        }
        if (where == AfterBytes)
            return bytes.startsWith(held) ? bytes.mid(held.size()) : QByteArray("bytes held were lost");
        // Past the record, the bytes have to be those held before, unchanged and equally many.
        if (where == OverBytes)
            return bytes.mid(int(end)) == held.mid(int(end)) ? bytes.left(int(end))
                                                            : QByteArray("bytes held after the record changed");
        return bytes;
    };

    IrvenaResultData live;
    QVERIFY(IrvenaResultData::decode(hex(liveFlowVolume), 235, live));
    QCOMPARE(written([&](QDataStream& s) { live.writeFlowVolume(s); }), hex(liveFlowVolume));

    IrvenaResultData occ;
    QVERIFY(IrvenaResultData::decode(hex(occlusion), 236, occ));
    QCOMPARE(written([&](QDataStream& s) { occ.writeOcclusion(s); }), hex(occlusion));

    // Built field by field: boluses holds bolus 1 alone, and the mean goes in as an argument of
    // its own. hours, seconds and durationType are not set, so their defaults have to be 0 to
    // match the bytes.
    IrvenaResultData running;
    running.kind = IrvenaResultData::Pca;
    running.basalFlowRate = 1.5f;
    running.bolusVolume = 0.5f;
    running.totalVolume = 100;
    running.volumeToInfuse = 10;
    running.minutes = 30;
    running.upperLimit = 5;
    running.lowerLimit = 5;
    running.boluses << IrvenaBolus{1, 0.5f, 120.0f, 6};
    QCOMPARE(written([&](QDataStream& s) { running.writePca(s, IrvenaBolus{0, 0.75f, 100.0f, 7}); }), hex(pca));

    // Without marker, as the data-file import writes it: flow rate at offset 4, no expected volume.
    IrvenaResultData imported;
    imported.kind = 235;
    imported.flowRate = 100;
    imported.expectedVolume = 25; // not written
    // Passing false leaves out the marker and the expected volume: 84 - 8 - 8 = 68 bytes.
    const QByteArray bytes = written([&](QDataStream& s) { imported.writeFlowVolume(s, false); });
    QCOMPARE(bytes.size(), 68);
    QCOMPARE(bytes.mid(4, 8), hex("4059000000000000"));
}

void TestInfusionBlob::samplesAsReadValueByValue_data()
{
    QTest::addColumn<int>("testId");
    QTest::addColumn<bool>("bigEndian");
    QTest::addColumn<bool>("doubles");
    QTest::addColumn<int>("written");  // samples whose bytes are written
    QTest::addColumn<int>("count");    // the count the record gives
    QTest::addColumn<int>("cut");      // bytes taken off the end
    QTest::addColumn<int>("trailing"); // bytes after the samples

    QTest::newRow("none") << 235 << true << true << 0 << 0 << 0 << 0;
    QTest::newRow("one") << 235 << true << true << 1 << 1 << 0 << 0;
    QTest::newRow("many_blocks") << 235 << true << true << 2500 << 2500 << 0 << 0;
    QTest::newRow("little_endian") << 235 << false << true << 1100 << 1100 << 0 << 0;
    QTest::newRow("occlusion") << 236 << true << true << 1030 << 1030 << 0 << 0;
    // Taking 13 bytes off the last 60-byte sample leaves 1024 whole ones and a rest of 47 bytes.
    QTest::newRow("occlusion_little_endian_cut") << 236 << false << true << 1025 << 1025 << 13 << 0;
    QTest::newRow("single_precision") << 235 << true << false << 3 << 3 << 0 << 0;
    // In single precision an occlusion sample takes 4 + 7 * 4 = 32 bytes, so two whole ones
    // remain.
    QTest::newRow("single_precision_cut") << 236 << false << false << 3 << 3 << 7 << 0;
    QTest::newRow("last_byte_cut") << 235 << true << true << 2049 << 2049 << 1 << 0;
    QTest::newRow("odd_bytes_cut") << 235 << true << true << 5 << 5 << 37 << 0;
    // 76 bytes are one whole flow-and-volume sample, so the bytes end exactly on a sample's edge
    // while the count still asks for one more.
    QTest::newRow("sample_missing_at_block_end") << 235 << true << true << 1025 << 1025 << 76 << 0;
    // After three whole samples the 5 stray bytes would fill the elapsed time of a fourth and one
    // byte of its volume; that sample is dropped.
    QTest::newRow("count_beyond_bytes") << 235 << true << true << 3 << 5000 << 0 << 5;
    // Two samples are read, and the other 152 bytes have to stay unread in the stream.
    QTest::newRow("count_below_bytes") << 235 << true << true << 4 << 2 << 0 << 0;
    QTest::newRow("trailing_bytes") << 235 << true << true << 1500 << 1500 << 0 << 7;
    QTest::newRow("negative_count") << 235 << true << true << 2 << -1 << 0 << 0;
}

// Samples are read a block at a time and decoded from their bytes: the same samples, to the bit,
// the same outcome and the stream left where value-by-value reading leaves it.
void TestInfusionBlob::samplesAsReadValueByValue()
{
    QFETCH(int, testId);
    QFETCH(bool, bigEndian);
    QFETCH(bool, doubles);
    QFETCH(int, written);
    QFETCH(int, count);
    QFETCH(int, cut);
    QFETCH(int, trailing);
    const bool flowVolume = testId == 235;

    // Writer, decoder and reference reader all get the same settings. Byte order and precision are
    // set after prepareStream, so that the row's choice has the last word.
    auto prepare = [&](QDataStream& stream) {
        IrvenaResultData::prepareStream(stream);
        stream.setByteOrder(bigEndian ? QDataStream::BigEndian : QDataStream::LittleEndian);
        stream.setFloatingPointPrecision(doubles ? QDataStream::DoublePrecision : QDataStream::SinglePrecision);
    };
    QByteArray record;
    {
        QDataStream out(&record, QIODevice::WriteOnly);
        prepare(out);
        IrvenaResultData settings;
        settings.kind = testId;
        settings.flowRate = 12.5f;
        if (flowVolume)
            settings.writeFlowVolume(out);
        else
            settings.writeOcclusion(out);
    }
    // A record without samples ends in its 4-byte count of 0. Cutting that off leaves the
    // settings, 80 or 36 bytes with doubles, ready for a count and samples of the test's own.
    const int headerSize = record.size() - 4;
    record.chop(4);
    {
        QDataStream out(&record, QIODevice::Append);
        prepare(out);
        out << qint32(count);
        const int reals = flowVolume ? 9 : 7;
        for (int i = 0; i < written; ++i) {
            // The first sample gets 0xFFFFFFFF and the second 0xFEFEFEFE, both beyond a signed
            // 32-bit number. From i = 256 on the product wraps, which is well defined for unsigned
            // numbers.
            out << quint32(0xFFFFFFFFu - quint32(i) * 0x01010101u);
            for (int j = 0; j < reals; ++j) {
                // Sample 0 takes the patterns 0 to 8 and sample 1 starts at 11. As 11 and the 13
                // patterns share no factor, a field meets all of them within 13 samples in a row.
                const quint64 bits = realBits[(i * 11 + j) % int(sizeof realBits / sizeof realBits[0])];
                if (doubles) {
                    // Written as an integer, the pattern has the byte layout of a double in the
                    // stream's byte order, and no floating-point conversion can change a NaN's
                    // payload.
                    out << bits;
                } else {
                    double wide;
                    // Copying the bytes turns the pattern into a double without breaking the
                    // aliasing rules.
                    std::memcpy(&wide, &bits, sizeof wide);
                    out << float(wide);
                }
            }
        }
    }
    // The cut comes before the trailing bytes are added, as it would otherwise take those off
    // first and not the samples.
    record.chop(cut);
    record.append(QByteArray(trailing, '\x5a'));

    QDataStream in(record);
    prepare(in);
    // The two decoders called below start behind the kind, so it has to be read first.
    qint32 kind = 0;
    in >> kind;
    IrvenaResultData data;
    const bool whole = flowVolume ? IrvenaResultData::decodeFlowVolume(in, data)
                                  : IrvenaResultData::decodeOcclusion(in, data);
    // An occlusion record stores no flow rate, so the default remains.
    QCOMPARE(data.flowRate, flowVolume ? 12.5f : 0.0f);

    QDataStream reference(record);
    prepare(reference);
    // The reference reader passes over the settings and starts at the sample count.
    QCOMPARE(reference.skipRawData(headerSize), headerSize);
    QVector<IrvenaSample> expected;
    const bool expectedWhole = samplesValueByValue(reference, flowVolume, expected);

    QCOMPARE(whole, expectedWhole);
    QCOMPARE(in.status(), reference.status());
    // Bytes read ahead in a block have to be given back: for count_below_bytes both streams stop
    // 152 bytes before the end.
    QCOMPARE(in.device()->pos(), reference.device()->pos());
    QCOMPARE(data.samples.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        // Compared as bytes, since a NaN is unequal to itself and -0.0 equals 0.0. This needs an
        // IrvenaSample without padding between its fields, whose bytes would be arbitrary.
        if (std::memcmp(&data.samples.at(i), &expected.at(i), sizeof(IrvenaSample)) != 0)
            QFAIL(qPrintable(QStringLiteral("sample %1 differs").arg(i)));
    }
}

ORVALIS_TEST_MAIN(TestInfusionBlob)

#include "tst_infusionblob.moc"
