/*
 * Checks reading and writing of Irvena records, sequences and element lists against bytes written
 * out by hand, so that reader and writer are not merely tested against each other. Helpers build
 * the bytes, a prepared QDataStream carries them through the function under test, and the result
 * is compared field by field, as short text lines, or as bytes after writing. Damaged input is
 * checked by the stream status or the returned flag and by what was kept before the damage. Two
 * further tests turn a sequence test into a file item and look at its bytes and its duration in
 * seconds. Each test builds its own streams and records, so no order between them is needed.
 */
#include "KvdnBytes.h"
#include "TestHarness.h"

#include "infusion/IrvenaFileFormat.h"

#include <QDataStream>
#include <QTest>

using namespace KvdnBytes;

namespace {

// Data rows carry the status as int, while QCOMPARE needs the same type on both sides. A test that
// fetches a column called status hides this function and has to call it as ::status.
QDataStream::Status status(int value)
{
    return QDataStream::Status(value);
}

// A test of an element list in one line, fields in the order of their element.
QString describe(const IrvenaSequenceTest& t)
{
    switch (t.kind) {
    case IrvenaTestSettings::UserTest:
        // Title and name are cut to 8 characters to keep long-name rows readable. The full length
        // of the name follows at the end, which is what tells a name of 200 characters from one of
        // 201.
        return QStringLiteral("253 %1|%2|%3").arg(t.user.title.left(8), t.user.testName.left(8), t.user.testUnits) +
               QStringLiteral(" %1").arg(t.user.testName.size());
    case IrvenaTestSettings::FlowVolume: {
        const auto& f = t.flow;
        // Two strings are joined because each numbers its own placeholders from %1: the arg calls
        // bind before the plus. Doubles print in the default short form, so 12.5 gives "12.5" and
        // 300 gives "300".
        return QStringLiteral("235 %1 m%2 f%3 b%4 u%5 w%6 %7/%8 e%9")
                   .arg(f.name)
                   .arg(double(f.formatMarker))
                   .arg(double(f.flowRate))
                   .arg(double(f.backPressure))
                   .arg(f.pressureUnit)
                   .arg(f.samplingWindow)
                   .arg(f.upperLimit)
                   .arg(f.lowerLimit)
                   .arg(f.errorType) +
               QStringLiteral(" d%1 v%2 %3:%4:%5 x%6")
                   .arg(f.durationType)
                   .arg(double(f.durationVolume))
                   .arg(f.hours)
                   .arg(f.minutes)
                   .arg(f.seconds)
                   .arg(double(f.expectedVolume));
    }
    case IrvenaTestSettings::Pca: {
        const auto& p = t.pca;
        // The time is formatted first and put in as one argument, so it reads "0:1:30" in the last
        // placeholder.
        return QStringLiteral("237 %1 f%2 b%3 t%4 %5/%6 d%7 v%8 %9")
            .arg(p.name)
            .arg(double(p.basalFlowRate))
            .arg(double(p.bolusVolume))
            .arg(p.totalVolume)
            .arg(p.upperLimit)
            .arg(p.lowerLimit)
            .arg(p.durationType)
            .arg(double(p.durationVolume))
            .arg(QStringLiteral("%1:%2:%3").arg(p.hours).arg(p.minutes).arg(p.seconds));
    }
    // Any kind other than the three above is described from the occlusion fields, so a test read
    // with a wrong kind shows up as a 236 line.
    default: {
        const auto& o = t.occlusion;
        return QStringLiteral("236 %1 t%2 p%3 u%4 %5/%6")
            .arg(o.name)
            .arg(o.pumpType)
            .arg(double(o.pumpPressure))
            .arg(o.pressureUnit)
            .arg(o.upperLimit)
            .arg(o.lowerLimit);
    }
    }
}

// Element 235 named "Test 1": flow 12.5, back pressure 300, unit 1, window 30, limits 10 and 5,
// error type 2, time based, volume 0, 1 h 2 min 3 s; with the marker also expected volume 25.
QByteArray flowElement(bool marker)
{
    QByteArray b = hex("01 EB") + text(QStringLiteral("Test 1"));
    // The marker and the expected volume come and go together: a double before the flow rate, and
    // another after the seconds. Without them the place of the marker holds the flow rate itself,
    // so the reader meets 12.5 there instead of 52704.
    if (marker)
        b += hex("0000000000BCE940");
    b += hex("0000000000002940 0000000000C07240 01000000 1E000000 0A000000 05000000 02000000 01000000"
             "0000000000000000 01000000 02000000 03000000");
    if (marker)
        b += hex("0000000000003940");
    return b;
}

// Element 236 "Occ": auto reverse, pump pressure 300, unit 0, limits 300 and 75.
QByteArray occlusionElement()
{
    // Numbers are little-endian: 2C010000 is 0x12C, which is 300, and 4B000000 is 75. The pump
    // pressure is a 64-bit double, the other numbers are 32-bit integers.
    return hex("01 EC") + text(QStringLiteral("Occ")) + hex("01000000 0000000000C07240 00000000 2C010000 4B000000");
}

// Element 237 "P": basal 1.5, bolus 0.5, total 100, limits 15 and 20, time based, volume 0, 0:1:30.
QByteArray pcaElement()
{
    // The doubles are 1.5, 0.5 and, after the integers 100, 15, 20 and 1, a zero volume. Hours,
    // minutes and seconds close the element as 0, 1 and 30.
    return hex("01 ED") + text(QStringLiteral("P")) +
           hex("000000000000F83F 000000000000E03F 64000000 0F000000 14000000 01000000 0000000000000000"
               "00000000 01000000 1E000000");
}

QByteArray userElement(const QByteArray& name, const QByteArray& units)
{
    // Name and units have no length in front, only a NUL behind. The NUL is appended as a char,
    // because a string literal holding just a NUL would append nothing.
    return hex("01 FD") + name + '\0' + units + '\0';
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data fills the table of
// rows for the slot of the same name without that ending.
class TestKvdnFormat : public QObject
{
    Q_OBJECT
private slots:
    void assetRecord();
    void damagedAssetRecord_data();
    void damagedAssetRecord();
    void sequenceRecord();
    void sequenceRecordWriter();
    void readElements_data();
    void readElements();
    void writeElements();
    void fileItemOfTests();
    void fileItemDuration_data();
    void fileItemDuration();
};

// Every kind of result in one record, read from hand-written bytes and written back alike.
void TestKvdnFormat::assetRecord()
{
    // The namespace is spelled out although a using directive is in force, because inside this
    // class the name assetRecord finds the test slot first. The same holds for sequenceRecord
    // below.
    const QByteArray bytes = KvdnBytes::assetRecord(1, userResult() + flowResult() + occlusionResult() + pcaResult());
    QDataStream stream(bytes);
    // A QDataStream starts out big-endian and the bytes here are little-endian, so each stream
    // goes through prepareStream before its first read or write.
    IrvenaFileFormat::prepareStream(stream);
    IrvenaAssetRecord record;
    // The reader returns the number of bytes it took. Together with atEnd below this shows that
    // the record was read to its last byte and not beyond.
    QCOMPARE(readIrvenaAssetRecord(stream, record), qint64(bytes.size()));
    QCOMPARE(stream.status(), QDataStream::Ok);
    QVERIFY(stream.atEnd());

    QCOMPARE(record.overallResult, quint8(1));
    QCOMPARE(record.testDate, QDateTime(QDate(2014, 3, 5), QTime(9, 7, 3)));
    QCOMPARE(record.retestPeriod, quint8(3));
    QCOMPARE(record.assetName, QStringLiteral("Pump A"));
    QCOMPARE(record.locationName, QStringLiteral("Ward 3"));
    QCOMPARE(record.assetDescription, QStringLiteral("Infusion pump"));
    QCOMPARE(record.testSequenceName, QStringLiteral("Ward run"));
    // The sequence is kept as raw bytes and not parsed. These four would read as a user element
    // with empty name and empty units: 01 FD and two NULs.
    QCOMPARE(record.testSequenceData, hex("01FD0000"));
    QCOMPARE(record.results.size(), 4);

    const IrvenaFileResult& user = record.results.at(0);
    QCOMPARE(user.kind, quint8(0));
    QCOMPARE(user.headerByte, quint8(7));
    // The two bytes differ on purpose: read in the wrong byte order the value would be 0x0201.
    QCOMPARE(user.headerWord, quint16(0x0102));
    QCOMPARE(user.headerText1, QStringLiteral("H"));
    // Null is asked for, not just empty: isNull is false for an empty string that is not null.
    QVERIFY(user.headerText2.isNull());
    QCOMPARE(user.testName, QStringLiteral("Volt"));
    QCOMPARE(user.testUnits, QStringLiteral("V"));
    QCOMPARE(user.value, 230.5);

    const IrvenaFileResult& flow = record.results.at(1);
    QCOMPARE(flow.finalRecord.averageFlow, 12.5f);
    QCOMPARE(flow.finalRecord.meanBolusVolume, 0.25f);
    QCOMPARE(flow.finalRecord.pressure, qint16(100));
    QCOMPARE(flow.finalRecord.backOffPressure, qint16(50));
    QCOMPARE(flow.finalRecord.peakPressure, qint16(200));
    QCOMPARE(flow.finalRecord.elapsedSeconds, quint32(60));
    QCOMPARE(flow.finalRecord.pumpType, quint8(1));
    QCOMPARE(flow.samples.size(), 1);
    QCOMPARE(flow.samples.at(0).instantFlow, 25.0);
    QCOMPARE(flow.samples.at(0).pressure, qint16(100));
    QCOMPARE(flow.samples.at(0).elapsedTime, quint32(60));
    QCOMPARE(flow.settings.expectedValue, 12.5);
    QCOMPARE(flow.settings.upperLimit, quint8(10));
    QCOMPARE(flow.settings.backPressure, qint16(300));
    QCOMPARE(flow.settings.samplingWindow, quint16(30));
    // 1 h 2 min 3 s in seconds: 3600 + 120 + 3.
    QCOMPARE(flow.settings.duration, 3723);
    QCOMPARE(flow.settings.pressureUnit, quint8(2));

    const IrvenaFileResult& occlusion = record.results.at(2);
    QCOMPARE(occlusion.occlusionByte, quint8(0x5A));
    QCOMPARE(occlusion.samples.size(), 1);
    QCOMPARE(occlusion.settings.occlusionUpperLimit, 300.0);
    QCOMPARE(occlusion.settings.occlusionLowerLimit, 75.5);
    QCOMPARE(occlusion.settings.pumpType, quint8(1));

    const IrvenaFileResult& pca = record.results.at(3);
    QCOMPARE(pca.boluses.size(), 2);
    QCOMPARE(pca.boluses.at(1).flowRate, 50.0);
    QCOMPARE(pca.boluses.at(1).bolusNumber, quint16(2));
    QCOMPARE(pca.boluses.at(1).duration, quint32(21));
    QCOMPARE(pca.settings.pcaBolusVolume, 0.5);
    QCOMPARE(pca.settings.pcaUpperLimit, quint8(15));
    QCOMPARE(pca.settings.basalFlowRate, 1.5);
    QCOMPARE(pca.settings.totalVolume, 99.9);
    QCOMPARE(pca.settings.duration, 90);

    QByteArray written;
    {
        QDataStream out(&written, QIODevice::WriteOnly);
        IrvenaFileFormat::prepareStream(out);
        writeIrvenaAssetRecord(out, record);
    }
    // Comparing with the source bytes reaches further than the checks above: a field they do not
    // name, if lost in reading, can still show here as a difference.
    QCOMPARE(written.toHex(), bytes.toHex());
}

void TestKvdnFormat::damagedAssetRecord_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("results"); // kept

    // Cutting the file loses even the intact user result, since results are taken only from a
    // whole array: 0 are kept. The rows below damage a result inside a whole array, so the results
    // before it survive.
    const QByteArray whole = KvdnBytes::assetRecord(1, userResult() + flowResult());
    // The file ends inside the flow test's sample: the results array is not whole.
    QTest::newRow("file_cut_inside_sample") << whole.left(whole.size() - 60) << int(QDataStream::ReadPastEnd) << 0;
    // The results array is whole, its flow test ends inside its sample.
    const QByteArray cutFlow = flowResult().left(resultHeader(1).size() + finalRecord().size() + 4 + 10);
    // The cut leaves the 4-byte sample count and 10 bytes of the first sample. The user result in
    // front of it is the one kept.
    QTest::newRow("results_cut_inside_sample")
        << KvdnBytes::assetRecord(1, userResult() + cutFlow) << int(QDataStream::ReadPastEnd) << 1;
    QByteArray huge = flowResult();
    // The sample count follows the header and the final record. FFFFFF7F is 2147483647 in
    // little-endian order, a valid positive count, so the damage appears only when the bytes run
    // out: ReadPastEnd.
    huge.replace(resultHeader(1).size() + finalRecord().size(), 4, hex("FFFFFF7F"));
    QTest::newRow("sample_count_2^31-1")
        << KvdnBytes::assetRecord(1, userResult() + huge) << int(QDataStream::ReadPastEnd) << 1;
    QByteArray negative = flowResult();
    // FFFFFFFF is -1 as a signed count. No data could satisfy it, so it is corrupt data rather
    // than a read past the end.
    negative.replace(resultHeader(1).size() + finalRecord().size(), 4, hex("FFFFFFFF"));
    QTest::newRow("sample_count_negative")
        << KvdnBytes::assetRecord(1, negative) << int(QDataStream::ReadCorruptData) << 0;
    // The user result after the unknown kind is intact but is not kept, so reading stops at the
    // unknown one and the count is 1, not 2.
    QTest::newRow("unknown_kind") << KvdnBytes::assetRecord(1, userResult() + resultHeader(4) + userResult())
                                  << int(QDataStream::ReadCorruptData) << 1;
    QByteArray bolusCount = pcaResult();
    // The offset passes the header, the final record, the 4-byte sample count and the 30 bytes
    // between that and the bolus count. The PCA result is the only one, so nothing is kept.
    bolusCount.replace(resultHeader(2).size() + finalRecord().size() + 4 + 30, 4, hex("FFFFFF7F"));
    QTest::newRow("bolus_count_2^31-1") << KvdnBytes::assetRecord(1, bolusCount) << int(QDataStream::ReadPastEnd)
                                        << 0;
}

// Damage is reported in the stream's status, bounded, with the whole results before it kept.
void TestKvdnFormat::damagedAssetRecord()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(int, results);
    QDataStream stream(bytes);
    IrvenaFileFormat::prepareStream(stream);
    IrvenaAssetRecord record;
    // The return value is left aside: after damage, the status and the results kept are what
    // count.
    readIrvenaAssetRecord(stream, record);
    QCOMPARE(stream.status(), ::status(status));
    QCOMPARE(record.results.size(), results);
    // The asset name comes through in each row, even where the results are lost.
    QCOMPARE(record.assetName, QStringLiteral("Pump A"));
}

void TestKvdnFormat::sequenceRecord()
{
    const QByteArray bytes = KvdnBytes::sequenceRecord(QStringLiteral("Ward"), userItem() + flowItem() + occlusionItem()) +
                             KvdnBytes::sequenceRecord(QStringLiteral("Bad"), userItem() + hex("07 00"));
    QDataStream stream(bytes);
    IrvenaFileFormat::prepareStream(stream);
    IrvenaFileSequence sequence;
    // Two records lie back to back, and the second begins with its name. The first read must
    // return exactly that offset, or the second read would start in the wrong place.
    QCOMPARE(readIrvenaFileSequence(stream, sequence), qint64(bytes.indexOf(text(QStringLiteral("Bad")))));
    QCOMPARE(stream.status(), QDataStream::Ok);
    QCOMPARE(sequence.name, QStringLiteral("Ward"));
    QCOMPARE(sequence.items.size(), 3);
    QCOMPARE(sequence.items.at(0).testName, QStringLiteral("Check"));
    QCOMPARE(sequence.items.at(0).testUnits, QStringLiteral("ml"));
    const IrvenaTestSettings& flow = sequence.items.at(1);
    QCOMPARE(flow.errorType, quint8(2));
    // A single field carries 0.1 as rounded to 32 bits.
    QCOMPARE(flow.expectedValue, double(0.1f));
    // 0.1 rounded to 32 bits and widened again is about 0.1000000015. This check rules out that
    // the field was read as a full 64-bit double.
    QVERIFY(flow.expectedValue != 0.1);
    QCOMPARE(flow.duration, 3723);
    QCOMPARE(flow.pressureUnit, quint8(1));
    QCOMPARE(sequence.items.at(2).occlusionLowerLimit, 75.5);
    QCOMPARE(sequence.items.at(2).pumpType, quint8(1));

    // An item of kind 7 ends the items: nothing says how long it is.
    IrvenaFileSequence bad;
    // The same stream goes on with the second record. Its status was still Ok above, so the
    // corrupt status below comes from this read.
    readIrvenaFileSequence(stream, bad);
    QCOMPARE(stream.status(), QDataStream::ReadCorruptData);
    QCOMPARE(bad.items.size(), 1);
}

// The single fields are rounded through 32 bits when written; the PCA bolus volume is not.
void TestKvdnFormat::sequenceRecordWriter()
{
    IrvenaFileSequence sequence;
    sequence.name = QStringLiteral("Ward");
    // The kind is not set here, yet the expected bytes begin with userItem(), so a new settings
    // object has to start as a user test.
    IrvenaTestSettings user;
    user.testName = QStringLiteral("Check");
    user.testUnits = QStringLiteral("ml");
    IrvenaTestSettings flow;
    flow.kind = IrvenaTestSettings::FlowVolume;
    flow.errorType = 2;
    flow.expectedValue = 0.1;
    flow.upperLimit = 10;
    flow.lowerLimit = 5;
    flow.flowRate = 12.5;
    flow.backPressure = 300;
    flow.samplingWindow = 30;
    flow.duration = 3723;
    flow.pressureUnit = 1;
    IrvenaTestSettings pca;
    pca.kind = IrvenaTestSettings::Pca;
    pca.pcaBolusVolume = 0.1;
    pca.pcaUpperLimit = 15;
    pca.pcaLowerLimit = 20;
    pca.basalFlowRate = 1.5;
    pca.bolusVolume = 0.5;
    pca.totalVolume = 100;
    pca.duration = 90;
    // The unknown item stands between two known ones. The expected bytes hold no trace of it and
    // go on with the PCA item, and the writer still returns true: it is skipped, not treated as a
    // failure.
    IrvenaTestSettings unknown;
    unknown.kind = 9;
    sequence.items = {user, flow, unknown, pca};

    QByteArray written;
    {
        QDataStream out(&written, QIODevice::WriteOnly);
        IrvenaFileFormat::prepareStream(out);
        QVERIFY(writeIrvenaFileSequence(out, sequence));
    }
    // 9A9999999999B93F is 0.1 in full 64-bit precision; rounded through 32 bits it would be
    // 000000A09999B93F. The basal rate 1.5 and bolus 0.5 are exact in either width and so say
    // nothing about rounding. 0F 14 are the limits 15 and 20, and 5A000000 is the duration of 90
    // seconds.
    const QByteArray pcaItem =
        hex("02 00 0000000000000000 00 00 0000000000000000 0000000000000000 9A9999999999B93F 0F 14"
            "000000000000F83F 000000000000E03F 0000000000000000 0000000000005940 0000 5A000000");
    QCOMPARE(written.toHex(), KvdnBytes::sequenceRecord(QStringLiteral("Ward"), userItem() + flowItem() + pcaItem).toHex());
}

void TestKvdnFormat::readElements_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QStringList>("tests");

    const QString flow = QStringLiteral("235 Test 1 m52704 f12.5 b300 u1 w30 10/5 e2 d1 v0 1:2:3 x25");
    QTest::newRow("flow_with_marker") << flowElement(true) << true << QStringList{flow};
    // Without the marker both optional fields stay 0, and the fields between them must come out
    // the same as in the row above.
    QTest::newRow("flow_without_marker")
        << flowElement(false) << true
        << QStringList{QStringLiteral("235 Test 1 m0 f12.5 b300 u1 w30 10/5 e2 d1 v0 1:2:3 x0")};
    // Elements follow each other with no count or separator, so one read a byte too short or too
    // long would spoil those after it. The user line shows the name twice because the reader fills
    // the title from it as well.
    QTest::newRow("every_kind")
        << occlusionElement() + pcaElement() + userElement("Volt", "V") + flowElement(true) << true
        << QStringList{QStringLiteral("236 Occ t1 p300 u0 300/75"), QStringLiteral("237 P f1.5 b0.5 t100 15/20 d1 v0 0:1:30"),
                       QStringLiteral("253 Volt|Volt|V 4"), flow};
    // 200 characters is the longest name whose NUL is still taken with it, which the intact
    // occlusion element after it proves. The next row goes one character further.
    const QByteArray name200(200, 'a');
    QTest::newRow("user_name_200") << userElement(name200, "ml") + occlusionElement() << true
                                   << QStringList{QStringLiteral("253 aaaaaaaa|aaaaaaaa|ml 200"),
                                                  QStringLiteral("236 Occ t1 p300 u0 300/75")};
    // 201 characters are read without their NUL, which is then read as the units; "ml" follows
    // as the next element's length and id, which no element has.
    QTest::newRow("user_name_201") << userElement(QByteArray(201, 'a'), "ml") << false
                                   << QStringList{QStringLiteral("253 aaaaaaaa|aaaaaaaa| 201")};
    // 0x63 is 99, an id the reader does not know. The occlusion element behind it is intact but
    // not read, while the user test before it stays.
    QTest::newRow("unknown_id") << userElement("Volt", "V") + hex("01 63 00000000") + occlusionElement() << false
                                << QStringList{QStringLiteral("253 Volt|Volt|V 4")};
    // The flow element that ends early is not added half filled; only the whole element before it
    // is in the list.
    QTest::newRow("cut_inside_flow") << occlusionElement() + flowElement(true).left(30) << false
                                     << QStringList{QStringLiteral("236 Occ t1 p300 u0 300/75")};
    // No bytes at all is a complete list of no tests, not a failure.
    QTest::newRow("empty") << QByteArray() << true << QStringList();
}

void TestKvdnFormat::readElements()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, complete);
    QFETCH(QStringList, tests);
    QDataStream stream(bytes);
    IrvenaFileFormat::prepareStream(stream);
    IrvenaSequence sequence;
    // The returned flag alone says whether the list was read to its end. The tests are compared
    // below in either case, since those read before a stop are kept.
    QCOMPARE(readIrvenaSequenceElements(stream, sequence), complete);
    QStringList read;
    for (const IrvenaSequenceTest& test : sequence.tests)
        read << describe(test);
    QCOMPARE(read, tests);
}

// Each element as written by hand; user-test units cut to 25 characters.
void TestKvdnFormat::writeElements()
{
    // The stream keeps its own shared copy of the joined bytes, so the temporary may go at the end
    // of this line.
    QDataStream in(occlusionElement() + pcaElement() + flowElement(true));
    IrvenaFileFormat::prepareStream(in);
    IrvenaSequence sequence;
    QVERIFY(readIrvenaSequenceElements(in, sequence));
    // This test is built by hand because one read from bytes has the same text as title and name.
    // With different texts, the expected "Volt" shows that the name is written and the title is
    // not.
    IrvenaSequenceTest user;
    user.kind = IrvenaTestSettings::UserTest;
    user.user.title = QStringLiteral("Shown only");
    user.user.testName = QStringLiteral("Volt");
    user.user.testUnits = QString(30, QLatin1Char('u'));
    sequence.tests.append(user);

    QByteArray written;
    {
        QDataStream out(&written, QIODevice::WriteOnly);
        IrvenaFileFormat::prepareStream(out);
        QVERIFY(writeIrvenaSequenceElements(out, sequence));
    }
    QCOMPARE(written.toHex(),
             (occlusionElement() + pcaElement() + flowElement(true) + userElement("Volt", QByteArray(25, 'u'))).toHex());
}

// A sequence test as the file item an upload writes: the expected value by the error type, the
// back pressure truncated, the duration in seconds.
void TestKvdnFormat::fileItemOfTests()
{
    IrvenaSequenceTest test;
    test.kind = IrvenaTestSettings::FlowVolume;
    test.flow.flowRate = 12.5f;
    // Truncated, not rounded: flowItem() holds 300, where rounding would give 301.
    test.flow.backPressure = 300.7f;
    test.flow.pressureUnit = 1;
    test.flow.samplingWindow = 30;
    test.flow.upperLimit = 10;
    test.flow.lowerLimit = 5;
    // With error type 2 the expected value is the expected volume, 0.1, and not the flow rate of
    // 12.5. flowItem() carries it as 0.1 rounded to 32 bits.
    test.flow.errorType = 2;
    // Elsewhere 1 marks a time based test. With 0 here the file item still carries 3723 seconds,
    // so the time is converted for this type too.
    test.flow.durationType = 0;
    test.flow.hours = 1;
    test.flow.minutes = 2;
    test.flow.seconds = 3;
    test.flow.expectedVolume = 0.1f;
    QByteArray written;
    {
        QDataStream out(&written, QIODevice::WriteOnly);
        IrvenaFileFormat::prepareStream(out);
        const IrvenaTestSettings item = test.toFileItem();
        // The common part goes first and the part for the kind second; only both together in this
        // order make the bytes of one item.
        writeIrvenaSettingsCommon(out, item);
        writeIrvenaSettingsPart(out, item, item.kind);
    }
    QCOMPARE(written.toHex(), flowItem().toHex());
}

// A stored step's hours, minutes and seconds as the file's duration: exact up to the largest the
// field carries, held there beyond it (a stored step may hold any number of hours).
void TestKvdnFormat::fileItemDuration_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<qint32>("duration");
    const int flow = IrvenaTestSettings::FlowVolume;
    const int pca = IrvenaTestSettings::Pca;
    // Hours do not wrap at a day: 24 * 3600 + 1 = 86401.
    QTest::newRow("flow_day") << flow << 24 << 0 << 1 << qint32(86401);
    // 596523 * 3600 + 14 * 60 + 7 is exactly 2147483647, the largest signed 32-bit number.
    QTest::newRow("flow_largest") << flow << 596523 << 14 << 7 << qint32(2147483647);
    // 596524 * 3600 = 2147486400 is 2753 too many and is held at the largest value.
    QTest::newRow("flow_hours_beyond") << flow << 596524 << 0 << 0 << qint32(2147483647);
    // The sum is in the trillions, so it has to be formed in more than 32 bits before it is
    // limited.
    QTest::newRow("flow_all_largest") << flow << 2147483647 << 2147483647 << 2147483647 << qint32(2147483647);
    // The product is -60397977600. Wrapped to 32 bits it would be -268435456, which looks
    // plausible, so this row tells limiting from wrapping. The smallest value is written as a
    // subtraction because 2147483648 does not fit an int.
    QTest::newRow("pca_hours_negative") << pca << -16777216 << 0 << 0 << qint32(-2147483647 - 1);
    // 35791395 * 60 = 2147483700, so minutes alone can pass the limit, by 53 here.
    QTest::newRow("pca_minutes_beyond") << pca << 0 << 35791395 << 0 << qint32(2147483647);
}

void TestKvdnFormat::fileItemDuration()
{
    QFETCH(int, kind);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    IrvenaSequenceTest test;
    test.kind = kind;
    // PCA and flow tests each keep their own time fields, and the conversion has to read those of
    // the test's kind. Filling only the matching ones makes a mix-up visible.
    if (kind == IrvenaTestSettings::Pca) {
        test.pca.hours = hours;
        test.pca.minutes = minutes;
        test.pca.seconds = seconds;
    } else {
        test.flow.hours = hours;
        test.flow.minutes = minutes;
        test.flow.seconds = seconds;
    }
    QTEST(test.toFileItem().duration, "duration");
}

// Qt Test finds the slots through the meta-object. As the class is declared in this source file,
// the moc output has to be included here, after the declaration.
ORVALIS_TEST_MAIN(TestKvdnFormat)
#include "tst_kvdnformat.moc"
