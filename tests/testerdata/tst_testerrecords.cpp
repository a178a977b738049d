/*
 * Checks that tester data records are written and read correctly, byte by byte and through round
 * trips. Expected bytes come from literal hex or from helpers that build records without the write
 * functions, so a mistake made alike in writing and reading still shows. The write functions put
 * single records on a stream, and readAll runs a PnqRecordReader over the joined bytes, keeping
 * outcomes and records in step for comparison. Damaged input is driven by a table, and a fixture
 * file covers a whole sequence from info record to end record. The test functions share no data
 * but the constant end record, so they do not depend on their order.
 */
#include "TestHarness.h"
#include "TesterStreams.h"

#include "testerdata/PnqRecordReader.h"
#include "testerdata/PnqRecords.h"
#include "testerdata/PnqResultElements.h"
#include "testerdata/PnqResultRow.h"
#include "testerdata/PnqSequenceElements.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {
// Frames a body as a record, by the header table: start byte, length, checksum, type.
QByteArray frame(quint8 type, const QByteArray& body, int checksumDelta = 0)
{
    // The checksum is the plain sum of the type byte and the body bytes; the start byte, the
    // length and the checksum itself are not in it. For the end record that is 0xAA + 0xFF = 425,
    // stored as A9 01 00 00.
    quint32 sum = type;
    // The quint8 cast matters where char is signed: without it 0xFF would add -1 instead of 255.
    for (char c : body)
        sum += quint8(c);
    // A delta of -1 becomes the largest quint32, and the unsigned addition wraps round to the sum
    // less one.
    sum += quint32(checksumDelta);
    // The length counts the type byte as well as the body, hence + 1. It must fit 16 bits, so a
    // body of 65535 bytes or more would wrap here; the bodies framed in these tests are far
    // smaller.
    const quint16 length = quint16(body.size() + 1);
    QByteArray out;
    out += char(0x60);
    // Length and checksum go out low byte first, whatever the byte order of the host: a length of
    // 105 becomes 69 00.
    out += char(length & 0xFF);
    out += char(length >> 8);
    for (int i = 0; i < 4; ++i)
        out += char((sum >> (8 * i)) & 0xFF);
    out += char(type);
    return out + body;
}

const QByteArray kEndRecord = hex("60 02 00 A9 01 00 00 AA FF");

// Body of a test record with empty texts, no applied parts, an empty sequence and the given
// result bytes: overall 255, 09:30:15 on 14.03.2025, retest 12, type 0, mode 1, class I.
QByteArray testBody(const QByteArray& results = QByteArray(), const char* la = "47 00", const char* lb = "1F 00")
{
    // Block A is 2 length bytes, 11 value bytes and 58 zeros (12 empty texts, 10 applied parts of
    // 3 bytes, 16 reserved), which makes 71 = 0x47. Block B is 2 length bytes, a 26-byte name, the
    // class and the closing 02 FE, which makes 31 = 0x1F. Both lengths include their own two
    // bytes. With the closing 02 FF of the results the body has 104 bytes when results is empty.
    // Passing another la or lb changes the stated length only, not the bytes that follow, which is
    // how the damaged rows are made.
    return hex(la) + hex("FF 09 1E 0F 0E 03 E9 07 0C 00 01") + QByteArray(12 + 30 + 16, '\0') + hex(lb) + QByteArray(26, '\0')
        + hex("01 02 FE") + results + hex("02 FF");
}

// Runs one write function on a stream and returns its bytes, failing the test if the function
// reports false.
QByteArray writtenRecord(const std::function<bool(QDataStream&)>& write)
{
    // QVERIFY returns from the lambda only, so after a failed write the calling test is marked as
    // failed but carries on with whatever bytes were written.
    return streamed([&](QDataStream& s) { QVERIFY(write(s)); });
}

// The two lists run in parallel: each call of readNext adds one entry to both, also when it
// refused the data or found the end. The record at the index of such an outcome is therefore not
// one that was read successfully.
struct Outcomes
{
    QList<int> outcomes;
    QList<Zv::PnqRecord> records;
    QString reason;
};

// Reads until EndOfData or until most calls have been made. The limit is needed because a refusal
// does not end the loop, and a reader that has refused keeps refusing instead of reaching the end.
Outcomes readAll(const QByteArray& bytes, int most = 10)
{
    // QBuffer takes a pointer to a byte array that is not const, so it works on a local copy that
    // outlives both the buffer and the reader.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    Zv::PnqRecordReader reader(&buffer);
    Outcomes result;
    for (int i = 0; i < most; ++i) {
        // A fresh record for each call keeps values of an earlier record from showing up in a
        // later one.
        Zv::PnqRecord record;
        const auto outcome = reader.readNext(record);
        result.outcomes << outcome;
        result.records << record;
        if (outcome == Zv::PnqRecordReader::EndOfData)
            break;
    }
    result.reason = reader.refusalReason();
    return result;
}
} // namespace

// Qt Test runs the private slots as test functions, except that a slot ending in _data supplies
// the rows for the slot of the same name without that ending.
class TestTesterRecords : public QObject
{
    Q_OBJECT
private slots:
    void endRecord();
    void infoRecords();
    void sequenceRecord();
    void testRecordWithoutResults();
    void appliedPartEntries();
    void textsCutOnWriting();
    void recordTooLargeIsNotWritten();
    void roundTrip();
    void damagedInput_data();
    void damagedInput();
    void fixtureFile();
};

void TestTesterRecords::endRecord()
{
    Zv::PnqRecordHeader header;
    QByteArray bytes;
    {
        // The inner scope ends the stream before the bytes are compared.
        QDataStream s(&bytes, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_4_8);
        s.setByteOrder(QDataStream::BigEndian); // the writer sets little-endian itself
        Zv::writeEndRecord(s, header);
    }
    QCOMPARE(bytes.toHex(' '), kEndRecord.toHex(' '));
    // The write function fills in the header it is given: length 2 is the type byte plus the
    // single body byte FF.
    QCOMPARE(int(header.length), 2);
    QCOMPARE(header.checksum, 425u);
    QCOMPARE(int(header.type), 0xAA);

    // A new QDataStream is big-endian and no order is set here, so the checksum comes out as 425
    // only if the read function sets little-endian for itself.
    QDataStream in(kEndRecord);
    in.setVersion(QDataStream::Qt_4_8);
    Zv::PnqRecordHeader back;
    Zv::readEndRecord(in, back);
    QCOMPARE(in.status(), QDataStream::Ok);
    // Nothing may be left over: the read function has to consume the body byte as well as the
    // eight header bytes.
    QVERIFY(in.atEnd());
    QCOMPARE(back.checksum, 425u);
}

void TestTesterRecords::infoRecords()
{
    // A default record has no number of records (-1), and the writer then leaves out the number,
    // date and version texts. The body is 40 bytes for name and serial number plus the closing FF,
    // so the length is 42 = 0x2A.
    Zv::PnqInfoRecord none;
    const QByteArray noNumber = writtenRecord([&](QDataStream& s) { return Zv::writeInfoRecord(s, none); });
    QCOMPARE(noNumber.toHex(' '), (hex("60 2A 00 54 01 00 00 55") + QByteArray(40, '\0') + hex("FF")).toHex(' '));

    Zv::PnqInfoRecord three;
    three.numberOfRecords = 3;
    three.calibrationDate = QDate(1970, 1, 1);
    three.firmwareVersion = QStringLiteral("3.09");
    // With a number present, three NUL-terminated texts follow the 40 bytes: "3", "01.01.1970" and
    // "3.09". That gives 40 + 2 + 11 + 5 + 1 = 59 body bytes and a length of 60 = 0x3C.
    const QByteArray withNumber = writtenRecord([&](QDataStream& s) { return Zv::writeInfoRecord(s, three); });
    QCOMPARE(withNumber.toHex(' '), (hex("60 3C 00 40 04 00 00 55") + QByteArray(40, '\0')
                                     + hex("33 00 30 31 2E 30 31 2E 31 39 37 30 00 33 2E 30 39 00 FF"))
                                        .toHex(' '));

    const Outcomes read = readAll(noNumber + withNumber);
    // The extra parentheses keep the commas inside the braces from being taken as separators
    // between macro arguments.
    QCOMPARE(read.outcomes, (QList<int>{Zv::PnqRecordReader::RecordRead, Zv::PnqRecordReader::RecordRead,
                                        Zv::PnqRecordReader::EndOfData}));
    // An absent number part reads as -1, which keeps it apart from a part that is present but
    // unreadable, read as 0 further down.
    QCOMPARE(read.records.at(0).info.numberOfRecords, -1);
    QCOMPARE(read.records.at(0).info.instrumentName, QString());
    QCOMPARE(read.records.at(1).info.numberOfRecords, 3);
    QCOMPARE(read.records.at(1).info.calibrationDate, QDate(1970, 1, 1));
    QCOMPARE(read.records.at(1).info.firmwareVersion, QStringLiteral("3.09"));

    // A number part that is no number reads as 0, a date that does not match as invalid.
    const QByteArray odd = frame(0x55, QByteArray(40, '\0') + hex("78 00 31 2F 32 00 00 FF"));
    const Outcomes oddRead = readAll(odd);
    QCOMPARE(oddRead.records.at(0).info.numberOfRecords, 0);
    QVERIFY(!oddRead.records.at(0).info.calibrationDate.isValid());
}

void TestTesterRecords::sequenceRecord()
{
    Zv::PnqSequenceRecord empty;
    const QByteArray bytes = writtenRecord([&](QDataStream& s) { return Zv::writeSequenceRecord(s, empty); });
    // The length field inside the body is 31 = 0x1F: its own 2 bytes, the 26-byte name, the class
    // and the closing 02 FE. The final FF lies outside it. With the type byte the header length is
    // 1 + 31 + 1 = 33.
    QCOMPARE(bytes.toHex(' '), (hex("60 21 00 2E 02 00 00 10 1F 00") + QByteArray(26, '\0') + hex("00 02 FE FF")).toHex(' '));
    QCOMPARE(int(empty.length), 33);

    Zv::PnqSequenceRecord two;
    two.name = QStringLiteral("Class II");
    two.equipmentClass = 2;
    // The data is given without the closing 02 FE. The writer adds it and the reader takes it off
    // again, so the same five bytes are expected back.
    two.sequenceData = hex("02 01 03 91 01");
    const Outcomes read = readAll(writtenRecord([&](QDataStream& s) { return Zv::writeSequenceRecord(s, two); }));
    QCOMPARE(read.outcomes.first(), int(Zv::PnqRecordReader::RecordRead));
    QCOMPARE(read.records.first().sequence.name, two.name);
    QCOMPARE(read.records.first().sequence.equipmentClass, 2);
    QCOMPARE(read.records.first().sequence.sequenceData, two.sequenceData);
}

void TestTesterRecords::testRecordWithoutResults()
{
    Zv::PnqTestRecord record;
    record.overallResult = 255;
    record.dateTime = QDateTime(QDate(2025, 3, 14), QTime(9, 30, 15));
    record.retestPeriod = 12;
    record.testMode = 1;
    record.equipmentClass = 1;
    const QByteArray bytes = writtenRecord([&](QDataStream& s) { return Zv::writeTestRecord(s, record); });
    // The header length is the 104 body bytes plus the type byte, 105 = 0x69. The expected body
    // comes from testBody and not from the writer, which pins down the position of each value.
    QCOMPARE(bytes.toHex(' '), (hex("60 69 00 AD 04 00 00 02") + testBody()).toHex(' '));
    QVERIFY(bytes.endsWith(hex("01 02 FE 02 FF")));

    const Outcomes read = readAll(bytes);
    QCOMPARE(read.outcomes.first(), int(Zv::PnqRecordReader::RecordRead));
    const Zv::PnqTestRecord& back = read.records.first().test;
    QVERIFY(back.resultData.isEmpty());
    QCOMPARE(back.dateTime, record.dateTime);
    QCOMPARE(back.overallResult, 255);
    QCOMPARE(back.retestPeriod, 12);
    QCOMPARE(back.testMode, 1);
    QCOMPARE(back.equipmentClass, 1);
    // The record was written without applied parts, yet ten entries come back, because the format
    // has ten places and the reader returns the empty ones too.
    QCOMPARE(back.appliedParts.size(), 10);

    // Fields that make no date or time give an invalid date-time.
    QByteArray badDate = testBody();
    // Offset 2 skips the block length, and 5 more skip the overall result, hour, minute, second
    // and day. frame adds up the altered body, so the checksum still matches and only the date is
    // wrong.
    badDate[2 + 5] = char(13); // month 13
    QVERIFY(!readAll(frame(0x02, badDate)).records.first().test.dateTime.isValid());
}

void TestTesterRecords::appliedPartEntries()
{
    QVector<Zv::PnqAppliedPartEntry> parts(3);
    parts[0] = {1, 2, QStringLiteral("A")};
    parts[1] = {2, 3, QStringLiteral("B")};
    parts[2] = {3, 1, QStringLiteral("C")};
    const QByteArray bytes = streamed([&](QDataStream& s) { Zv::writeAppliedPartEntries(s, parts); });
    // An entry is the number of connections, the class and a NUL-terminated name. Three entries of
    // 4 bytes and seven empty ones of 3 bytes give 33 bytes.
    QCOMPARE(bytes.toHex(' '), (hex("01 02 41 00 02 03 42 00 03 01 43 00") + QByteArray(21, '\0')).toHex(' '));

    // The extra byte shows that reading stops right after the tenth entry; the position checked
    // below must be 33, not 34.
    QByteArray input = bytes + hex("7E");
    QDataStream in(input);
    setUpStream(in);
    QVector<Zv::PnqAppliedPartEntry> back;
    Zv::readAppliedPartEntries(in, back);
    QCOMPARE(back.size(), 10);
    QCOMPARE(back.at(1).numberOfConnections, 2);
    QCOMPARE(back.at(1).connectionClass, 3);
    QCOMPARE(back.at(2).name, QStringLiteral("C"));
    QCOMPARE(back.at(3).numberOfConnections, 0);
    QCOMPARE(int(in.device()->pos()), bytes.size());

    // More than ten parts: the first ten are written.
    QVector<Zv::PnqAppliedPartEntry> many(12, {1, 1, QStringLiteral("P")});
    // Ten entries of 4 bytes make 40; all twelve would have made 48.
    QCOMPARE(streamed([&](QDataStream& s) { Zv::writeAppliedPartEntries(s, many); }).size(), 40);
}

// Texts longer than their fields or their readers are cut when written, so every later field
// stays where the reader looks for it.
void TestTesterRecords::textsCutOnWriting()
{
    Zv::PnqTestRecord record;
    record.dateTime = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5));
    record.assetName = QString(40, QLatin1Char('a'));
    record.testCode = QStringLiteral("123456");
    record.comments = QString(300, QLatin1Char('c'));
    // The ü survives the conversion to the single-byte text of the record, while the Ω has no code
    // there and is replaced by a question mark.
    record.client = QString::fromUtf8("Zürich Ωmega");
    record.appliedParts = {{1, 2, QString(30, QLatin1Char('p'))}};
    record.reserved = QString(20, QLatin1Char('r'));
    record.sequenceName = QString(30, QLatin1Char('s'));
    record.sequenceData = hex("02 01");
    record.resultData = hex("03 01 01");

    Zv::PnqInfoRecord info;
    // The name fills its field to the last byte and leaves no room for a NUL, so the serial number
    // after it shows whether the reader keeps the two apart.
    info.instrumentName = QString(25, QLatin1Char('i'));
    info.serialNumber = QStringLiteral("SN");
    // Three records stand back to back: if a cut text disagreed with the lengths written, the
    // records behind it would no longer start where the reader expects them.
    const QByteArray bytes = writtenRecord([&](QDataStream& s) { return Zv::writeInfoRecord(s, info); })
        + writtenRecord([&](QDataStream& s) { return Zv::writeTestRecord(s, record); }) + kEndRecord;

    const Outcomes read = readAll(bytes);
    QCOMPARE(read.outcomes, (QList<int>{Zv::PnqRecordReader::RecordRead, Zv::PnqRecordReader::RecordRead,
                                        Zv::PnqRecordReader::RecordRead, Zv::PnqRecordReader::EndOfData}));
    QCOMPARE(read.records.at(0).info.instrumentName, QString(20, QLatin1Char('i')));
    QCOMPARE(read.records.at(0).info.serialNumber, QStringLiteral("SN"));
    const Zv::PnqTestRecord& back = read.records.at(1).test;
    QCOMPARE(back.assetName, QString(25, QLatin1Char('a')));
    QCOMPARE(back.testCode, QStringLiteral("1234"));
    QCOMPARE(back.comments, QString(127, QLatin1Char('c')));
    QCOMPARE(back.client, QString::fromUtf8("Zürich ?mega"));
    QCOMPARE(back.appliedParts.at(0).name, QString(25, QLatin1Char('p')));
    QCOMPARE(back.appliedParts.at(1).numberOfConnections, 0);
    QCOMPARE(back.reserved, QString(16, QLatin1Char('r')));
    QCOMPARE(back.sequenceName, QString(26, QLatin1Char('s')));
    QCOMPARE(back.sequenceData, hex("02 01"));
    QCOMPARE(back.resultData, hex("03 01 01"));
}

void TestTesterRecords::recordTooLargeIsNotWritten()
{
    Zv::PnqSequenceRecord sequence;
    // 65536 is one more than the 16-bit length field can hold.
    sequence.sequenceData = QByteArray(65503, '\x01'); // n + 33 = 65536
    QByteArray out;
    {
        QDataStream s(&out, QIODevice::WriteOnly);
        setUpStream(s);
        QVERIFY(!Zv::writeSequenceRecord(s, sequence));
        QCOMPARE(s.status(), QDataStream::WriteFailed);
    }
    // The size has to be checked before the header goes out, since half a record would spoil
    // everything written after it.
    QVERIFY(out.isEmpty());

    sequence.sequenceData.chop(1); // the largest that fits
    QByteArray fits = writtenRecord([&](QDataStream& s) { return Zv::writeSequenceRecord(s, sequence); });
    // With 65502 data bytes the length field is exactly 65535. It counts the type byte, so the
    // whole record is the 8 header bytes plus 65534.
    QCOMPARE(fits.size(), 8 + 65534);
    QCOMPARE(readAll(fits).outcomes.first(), int(Zv::PnqRecordReader::RecordRead));

    Zv::PnqTestRecord test;
    // Test records have the same 16-bit limit, and here the result data alone exceeds it.
    test.resultData = QByteArray(70000, '\x01');
    QByteArray testOut;
    {
        QDataStream s(&testOut, QIODevice::WriteOnly);
        setUpStream(s);
        QVERIFY(!Zv::writeTestRecord(s, test));
    }
    QVERIFY(testOut.isEmpty());
}

void TestTesterRecords::roundTrip()
{
    Zv::PnqTestRecord record;
    record.overallResult = 2;
    record.dateTime = QDateTime(QDate(2024, 12, 31), QTime(23, 59, 58));
    record.retestPeriod = 6;
    record.testType = 3;
    record.testMode = 2;
    record.assetName = QStringLiteral("Monitor 4");
    record.site = QStringLiteral("Site");
    record.userName = QStringLiteral("User");
    record.testCode = QStringLiteral("T1");
    record.serviceCode = QStringLiteral("S1");
    record.location = QStringLiteral("Room 5");
    record.manufacturer = QStringLiteral("Maker");
    record.model = QStringLiteral("M-1");
    record.description = QStringLiteral("Patient monitor");
    record.serialNumber = QStringLiteral("123");
    record.client = QStringLiteral("Clinic");
    record.comments = QStringLiteral("Fine");
    record.appliedParts = {{1, 1, QStringLiteral("SpO2")}, {5, 3, QStringLiteral("ECG")}};
    record.sequenceName = QStringLiteral("Default");
    record.equipmentClass = 2;
    record.sequenceData = hex("02 01 06 11 02 C8 C0 01");
    record.resultData = hex("03 01 01 07 11 7B C0 C8 C0 01");
    const QByteArray bytes = writtenRecord([&](QDataStream& s) { return Zv::writeTestRecord(s, record); });
    QCOMPARE(int(record.type), 2);
    // The length leaves out the start byte, the two length bytes and the four checksum bytes, 7 in
    // all.
    QCOMPARE(int(record.length), bytes.size() - 7);

    const Outcomes read = readAll(bytes);
    QCOMPARE(read.outcomes.first(), int(Zv::PnqRecordReader::RecordRead));
    const Zv::PnqTestRecord& back = read.records.first().test;
    // Writing stores the checksum in the record passed in, so it can be compared with the one read
    // back.
    QCOMPARE(back.checksum, record.checksum);
    QCOMPARE(back.dateTime, record.dateTime);
    QCOMPARE(back.testType, 3);
    QCOMPARE(back.assetName, record.assetName);
    QCOMPARE(back.site, record.site);
    QCOMPARE(back.userName, record.userName);
    QCOMPARE(back.testCode, record.testCode);
    QCOMPARE(back.serviceCode, record.serviceCode);
    QCOMPARE(back.location, record.location);
    QCOMPARE(back.manufacturer, record.manufacturer);
    QCOMPARE(back.model, record.model);
    QCOMPARE(back.description, record.description);
    QCOMPARE(back.serialNumber, record.serialNumber);
    QCOMPARE(back.client, record.client);
    QCOMPARE(back.comments, record.comments);
    QCOMPARE(back.appliedParts.at(1).name, QStringLiteral("ECG"));
    QCOMPARE(back.appliedParts.at(1).numberOfConnections, 5);
    QCOMPARE(back.sequenceName, record.sequenceName);
    QCOMPARE(back.equipmentClass, 2);
    QCOMPARE(back.sequenceData, record.sequenceData);
    QCOMPARE(back.resultData, record.resultData);
}

// Damaged bytes, the reader's outcomes in order, and a word of the refusal reason.
void TestTesterRecords::damagedInput_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("outcomes");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<int>("warnings");

    using R = Zv::PnqRecordReader;
    // The body of an empty sequence record; mid(2) drops its length field so that a row can put
    // another one in front.
    const QByteArray seqEmpty = hex("1F 00") + QByteArray(26, '\0') + hex("00 02 FE FF");
    QTest::newRow("valid_end_record") << kEndRecord << QList<int>{R::RecordRead, R::EndOfData} << "" << 0;
    // A good end record follows, yet the second call refuses too: after a refusal the reader does
    // not search for the next start byte.
    QTest::newRow("wrong_start_byte") << hex("61 02 00 A9 01 00 00 AA FF") + kEndRecord << QList<int>{R::Refused, R::Refused}
                                      << "0x61" << 0;
    QTest::newRow("header_cut_short") << hex("60 02 00 A9") << QList<int>{R::Refused} << "4 of its 8" << 0;
    QTest::newRow("length_zero") << hex("60 00 00 00 00 00 00 AA") + kEndRecord << QList<int>{R::Refused, R::Refused}
                                 << "length of 0" << 0;
    // The whole record has 8 + 104 = 112 bytes. Cut to 60, it keeps the header and 52 bytes of the
    // body.
    QTest::newRow("short_length_truncated_body") << frame(0x02, testBody()).left(60) << QList<int>{R::Refused}
                                                 << "announces 104 bytes after its header, but only 52" << 0;
    // A length of 0x40 = 64 announces 63 bytes after the type byte, but only the FF is there.
    QTest::newRow("length_beyond_data") << hex("60 40 00 A9 01 00 00 AA FF") << QList<int>{R::Refused} << "only 1 are" << 0;
    QTest::newRow("block_a_length_1") << frame(0x02, testBody({}, "01 00")) + kEndRecord << QList<int>{R::Refused, R::Refused}
                                      << "out of range" << 0;
    QTest::newRow("block_a_length_0") << frame(0x02, testBody({}, "00 00")) << QList<int>{R::Refused} << "out of range" << 0;
    QTest::newRow("block_a_beyond_record") << frame(0x02, testBody({}, "FF 00")) << QList<int>{R::Refused} << "do not fit" << 0;
    // 30 is one below the smallest possible block, which is 31 bytes with an empty sequence.
    QTest::newRow("block_b_length_30") << frame(0x02, testBody({}, "47 00", "1E 00")) << QList<int>{R::Refused}
                                       << "out of range" << 0;
    // Block A takes 71 of the 104 body bytes, which leaves 33, and 0x40 = 64 is more than that.
    QTest::newRow("block_b_beyond_record") << frame(0x02, testBody({}, "47 00", "40 00")) << QList<int>{R::Refused}
                                           << "do not fit" << 0;
    QTest::newRow("sequence_length_field_30") << frame(0x10, hex("1E 00") + seqEmpty.mid(2)) << QList<int>{R::Refused}
                                              << "below 31" << 0;
    QTest::newRow("sequence_elements_beyond_record") << frame(0x10, hex("30 00") + seqEmpty.mid(2)) << QList<int>{R::Refused}
                                                     << "do not fit" << 0;
    QTest::newRow("info_body_too_short") << frame(0x55, QByteArray(30, '\0')) << QList<int>{R::Refused} << "info record" << 0;
    // The number text runs into the end of the body without its NUL, and the reader must not look
    // for it beyond the record.
    QTest::newRow("info_number_without_nul") << frame(0x55, QByteArray(40, '\0') + hex("33 33 33"))
                                             << QList<int>{R::Refused} << "info record" << 0;
    // A length of 1 covers the type byte alone, and the checksum 0xAA is right for it, so the
    // refusal comes from the absent body.
    QTest::newRow("end_record_without_body") << hex("60 01 00 AA 00 00 00 AA") << QList<int>{R::Refused} << "no body" << 0;
    // The frame is intact, so its length tells the reader where the next record begins, and it can
    // go on after a warning.
    QTest::newRow("unknown_type_passed_over") << frame(0x33, hex("01 02 03")) + kEndRecord
                                              << QList<int>{R::UnknownTypeSkipped, R::RecordRead, R::EndOfData} << "" << 1;
    // A wrong checksum is reported but is no refusal: the lengths still hold, and the next record
    // is read as usual.
    QTest::newRow("checksum_off_by_one") << frame(0xAA, hex("FF"), 1) + kEndRecord
                                         << QList<int>{R::ChecksumMismatch, R::RecordRead, R::EndOfData} << "" << 1;
    QTest::newRow("checksum_off_test_record_still_read") << frame(0x02, testBody(hex("03 01 01")), -1)
                                                         << QList<int>{R::ChecksumMismatch, R::EndOfData} << "" << 1;
    QTest::newRow("empty_data") << QByteArray() << QList<int>{R::EndOfData} << "" << 0;
}

void TestTesterRecords::damagedInput()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, outcomes);
    QFETCH(QString, reason);
    QFETCH(int, warnings);
    // The expected messages must be announced before reading starts. Each call stands for one
    // message, and Qt Test fails the test if an announced message does not come.
    for (int i = 0; i < warnings; ++i)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Tester data record")));
    // Reading stops after as many calls as outcomes are expected; rows that end in Refused would
    // otherwise go on repeating it.
    const Outcomes read = readAll(bytes, outcomes.size());
    QCOMPARE(read.outcomes, outcomes);
    QVERIFY2(read.reason.contains(reason), qPrintable(read.reason));
    // Every text contains the empty string, so the check above proves nothing for rows without a
    // reason. This one demands that the reason be empty exactly when the row expects none.
    QCOMPARE(read.reason.isEmpty(), reason.isEmpty());
    // The tag is a plain char pointer; comparing it with a QByteArray compares the text and not
    // the address.
    if (QTest::currentDataTag() == QByteArray("checksum_off_test_record_still_read")) {
        QCOMPARE(read.records.first().test.resultData, hex("03 01 01"));
        QVERIFY(!read.records.first().checksumMatches());
    }
}

// A file written by hand from the record tables, read back field by field.
void TestTesterRecords::fixtureFile()
{
    QFile file(QStringLiteral(ORVALIS_TEST_DIR "/fixtures/sample.pnq"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // The binary is the annotated hex source, byte for byte.
    QFile source(QStringLiteral(ORVALIS_TEST_DIR "/fixtures/sample.pnq.hex"));
    QVERIFY(source.open(QIODevice::ReadOnly | QIODevice::Text));
    QByteArray fromSource;
    // Everything from # on is cut off first, because fromHex skips characters that are not hex
    // digits but would take letters such as a to f in a remark as data.
    for (const QByteArray& line : source.readAll().split('\n'))
        fromSource += QByteArray::fromHex(line.left(line.indexOf('#') < 0 ? line.size() : line.indexOf('#')));
    QCOMPARE(bytes, fromSource);

    const Outcomes read = readAll(bytes);
    using R = Zv::PnqRecordReader;
    QCOMPARE(read.outcomes, (QList<int>{R::RecordRead, R::RecordRead, R::RecordRead, R::RecordRead, R::RecordRead, R::EndOfData}));
    QCOMPARE(int(read.records.at(4).header.type), 0xAA);

    const Zv::PnqInfoRecord& info = read.records.at(0).info;
    QCOMPARE(info.instrumentName, QStringLiteral("Halvern TX6/TX8"));
    QCOMPARE(info.serialNumber, QStringLiteral("TX-000123"));
    // The number agrees with the two test records and the one sequence record that stand between
    // the info record and the end record.
    QCOMPARE(info.numberOfRecords, 3);
    QCOMPARE(info.calibrationDate, QDate(2025, 3, 14));
    QCOMPARE(info.firmwareVersion, QStringLiteral("3.09"));

    const Zv::PnqTestRecord& first = read.records.at(1).test;
    QCOMPARE(first.overallResult, 1);
    QCOMPARE(first.dateTime, QDateTime(QDate(2025, 3, 14), QTime(9, 30, 15)));
    QCOMPARE(first.retestPeriod, 12);
    QCOMPARE(first.testType, 0);
    QCOMPARE(first.testMode, 2);
    const QStringList texts = {first.assetName, first.site, first.userName, first.testCode, first.serviceCode, first.location,
                               first.manufacturer, first.model, first.description, first.serialNumber, first.client,
                               first.comments};
    QCOMPARE(texts, (QStringList{"Infusion Pump 7", "North Campus", "J. Moreau", "A1", "SVC-9", "Ward 3", "Acme Medical",
                                 "IP-200", "Volumetric pump", "SN4471", "City Hospital", "Annual check"}));
    QCOMPARE(first.appliedParts.size(), 10);
    QCOMPARE(first.appliedParts.at(0).numberOfConnections, 1);
    QCOMPARE(first.appliedParts.at(0).connectionClass, 2);
    QCOMPARE(first.appliedParts.at(0).name, QStringLiteral("ECG leads"));
    QCOMPARE(first.appliedParts.at(1).numberOfConnections, 3);
    QCOMPARE(first.appliedParts.at(1).connectionClass, 3);
    QCOMPARE(first.appliedParts.at(1).name, QStringLiteral("Probe"));
    QCOMPARE(first.appliedParts.at(2).numberOfConnections, 0);
    QCOMPARE(first.reserved, QString());
    QCOMPARE(first.sequenceName, QStringLiteral("Class I default"));
    QCOMPARE(first.equipmentClass, 1);
    // Each element starts with its length, counting that byte, followed by its id. The bytes
    // divide into 02 01, then 06 11 02 C8 C0 01, then 08 30 02 88 13 10 27 03, which gives three
    // steps, the last with id 0x30 = 48.
    QCOMPARE(first.sequenceData, hex("02 01 06 11 02 C8 C0 01 08 30 02 88 13 10 27 03"));

    Zv::PnqSequenceElementList steps;
    {
        QDataStream s(first.sequenceData);
        setUpStream(s);
        Zv::readSequenceElements(s, steps);
    }
    QCOMPARE(steps.size(), 3);
    QCOMPARE(int(steps.at(2)->id), 48);
    // The list holds plain pointers, so the caller has to delete the elements.
    qDeleteAll(steps);

    Zv::PnqResultElementList results;
    {
        QDataStream s(first.resultData);
        setUpStream(s);
        Zv::readResultElements(s, results);
    }
    QCOMPARE(results.size(), 4);
    // QCOMPARE allows for rounding between floats but needs the same type on both sides, hence the
    // f suffix.
    QCOMPARE(results.at(1)->result(), 0.123f);
    QCOMPARE(results.at(1)->limit(), 0.2f);
    QCOMPARE(results.at(2)->result(), 150.0f);
    QCOMPARE(results.at(2)->limit(), 5000.0f);
    QCOMPARE(results.at(3)->testName(), QStringLiteral("Leak"));
    QCOMPARE(results.at(3)->testUnits(), QStringLiteral("mA"));
    QCOMPARE(results.at(3)->result(), 2.5f);
    // None of these four elements are merged, so each gets its own row, unlike the graph points of
    // the second test record.
    QCOMPARE(Zv::PnqResultRow::fromElements(results).size(), 4);
    qDeleteAll(results);
    // qDeleteAll frees the elements but leaves their pointers in the list, which is used again for
    // the second record.
    results.clear();

    const Zv::PnqTestRecord& second = read.records.at(2).test;
    QCOMPARE(second.overallResult, 2);
    QCOMPARE(second.dateTime, QDateTime(QDate(2025, 3, 15), QTime(14, 5, 0)));
    QCOMPARE(second.retestPeriod, 6);
    QCOMPARE(second.testMode, 1);
    QCOMPARE(second.assetName, QStringLiteral("ESU Unit 2"));
    QCOMPARE(second.location, QStringLiteral("Theatre 1"));
    QCOMPARE(second.userName, QString());
    QCOMPARE(second.client, QStringLiteral("City Hospital"));
    QCOMPARE(second.appliedParts.at(0).numberOfConnections, 0);
    QCOMPARE(second.sequenceName, QString());
    QCOMPARE(second.equipmentClass, 0);
    // A single element of 7 bytes with id 0xE0 = 224, the same id as the first result row below.
    QCOMPARE(second.sequenceData, hex("07 E0 AB 90 01 64 00"));
    {
        QDataStream s(second.resultData);
        setUpStream(s);
        Zv::readResultElements(s, results);
    }
    QCOMPARE(results.size(), 4);
    const QList<Zv::PnqResultRow> rows = Zv::PnqResultRow::fromElements(results);
    QCOMPARE(rows.size(), 3); // REM, one row for the two graph points, insulation
    QCOMPARE(rows.at(0).testId, 224);
    QCOMPARE(rows.at(1).testId, 227);
    QCOMPARE(rows.at(1).status.toInt(), 2);
    QCOMPARE(rows.at(1).data.size(), 44);
    // The value is narrowed to float before comparing, as -3.2 below has no exact binary form and
    // its float and double values differ.
    QCOMPARE(float(rows.at(1).result.toDouble()), 130.0f);
    QCOMPARE(rows.at(2).testId, 32);
    QCOMPARE(float(rows.at(2).result.toDouble()), -3.2f);
    qDeleteAll(results);

    // This record carries the same sequence data as the second test record, so both record types
    // are checked on the same element bytes.
    const Zv::PnqSequenceRecord& sequence = read.records.at(3).sequence;
    QCOMPARE(sequence.name, QStringLiteral("ESA check"));
    QCOMPARE(sequence.equipmentClass, 0);
    QCOMPARE(sequence.sequenceData, hex("07 E0 AB 90 01 64 00"));
}

// The class with Q_OBJECT is declared in a .cpp file, so its moc file has to be included here,
// after the declaration.
ORVALIS_TEST_MAIN(TestTesterRecords)
#include "tst_testerrecords.moc"
