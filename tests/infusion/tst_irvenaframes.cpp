/*
 * Checks the Irvena frame format in both directions, byte by byte. Outgoing frames are built by
 * OrvalisPacket::DataPacket and compared with hand-written bytes. Incoming frames come from the
 * IrvenaAnalyser test encoder, and IrvenaPacket::DataPacket decodes them after setFrame,
 * crcMatches and a typed accessor. Multi-byte numbers go low byte first, behind a 14-byte head.
 * The outgoing sequence number is shared by the packets and restarts when one is constructed, so
 * the place where a test creates its packet matters.
 */
#include "IrvenaAnalyser.h"
#include "TestHarness.h"

#include "infusion/IrvenaByteReader.h"
#include "infusion/IrvenaDataPacket.h"
#include "infusion/OrvalisDataPacket.h"

#include <QTest>

#include <functional>

namespace {

// Spaces only group the bytes for reading and are removed before decoding, so "38 FF" gives two
// bytes.
QByteArray hexBytes(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// A received frame around a payload whose bytes are set by hand; the frame head comes from the
// analyser's own encoder.
QByteArray receivedFrame(quint32 type, const QByteArray& payload)
{
    // The encoder supplies a matching CRC, so a test using this can check crcMatches() before it
    // looks at the fields.
    return IrvenaAnalyser::frame(type, payload, 7);
}

// The payload is taken by value, so one zero-filled base can serve many rows. The patch has to fit
// inside it: at offset 94 of 96 bytes two bytes still fit, while a longer patch would make
// replace() lengthen the payload and change the frame length.
QByteArray withBytes(QByteArray payload, int offset, const char* hex)
{
    const QByteArray bytes = hexBytes(hex);
    payload.replace(offset, bytes.size(), bytes);
    return payload;
}

using IrvenaFrameBuilder = std::function<void(OrvalisPacket::DataPacket&)>;

} // namespace

// Lets QTest keep the builder in a QVariant table column. The macro has to stand at global scope
// and before the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(IrvenaFrameBuilder)

class TestIrvenaFrames : public QObject
{
    Q_OBJECT
private slots:
    // QTest matches a slot with its _data partner by name and runs it once per row, so the two
    // must be renamed together.
    void builders_data();
    void builders();
    void sequenceNumbers();
    void backPressureCode_data();
    void backPressureCode();
    void crcCheckValue();
    void crcRefusesOneBitChange();
    void dataRecordFields_data();
    void dataRecordFields();
    void requestTexts();
    void wrongAccessorThrows();
    void shortFrameThrows();
};

void TestIrvenaFrames::builders_data()
{
    // Frames in full, or (rows whose CRC the layout tables do not give) the bytes after the CRC,
    // which then gets the analyser encoder's CRC.
    QTest::addColumn<IrvenaFrameBuilder>("build");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<bool>("crcIncluded");
    using P = OrvalisPacket::DataPacket;
    // The head is CRC (2 bytes), sequence, length and type (4 bytes each), then the payload. Here
    // C0 D5 is CRC 0xD5C0, the sequence is 1, and length 0x0D = 13 counts the three words (12)
    // plus one channel byte, but not the CRC.
    QTest::newRow("stop_channel_2") << IrvenaFrameBuilder([](P& p) { p.makeStop(2); })
                                    << hexBytes("C0 D5 01 00 00 00 0D 00 00 00 03 00 00 00 02") << true;
    // Stop carries 4 for the fourth channel, while the poll row below carries 3. The builders
    // write the channel as passed, so the caller must use the numbering that belongs to the
    // command.
    QTest::newRow("stop_fourth_channel_carries_04") << IrvenaFrameBuilder([](P& p) { p.makeStop(4); })
                                                    << hexBytes("01 00 00 00 0D 00 00 00 03 00 00 00 04") << false;
    QTest::newRow("poll_channel_0_all_ones")
        << IrvenaFrameBuilder([](P& p) { p.makePoll(0, 0xFFFFFFFF); })
        << hexBytes("D9 31 01 00 00 00 11 00 00 00 01 00 00 00 00 FF FF FF FF") << true;
    QTest::newRow("poll_fourth_channel_carries_03")
        << IrvenaFrameBuilder([](P& p) { p.makePoll(3, 0x0102); })
        << hexBytes("01 00 00 00 11 00 00 00 01 00 00 00 03 02 01 00 00") << false;
    QTest::newRow("occlusion_start_five_zero_bytes")
        << IrvenaFrameBuilder([](P& p) { p.makeStartOcclusion(3, 1); })
        << hexBytes("9E 3E 01 00 00 00 19 00 00 00 02 00 00 00 03 01 00 00 00 01 00 01 00 00 00 00 00") << true;
    QTest::newRow("flow_rate_start")
        << IrvenaFrameBuilder([](P& p) { p.makeStartFlowRate(1, 86400, 100.0f, 0, 30); })
        << hexBytes("A6 53 01 00 00 00 1F 00 00 00 02 00 00 00 01 00 00 00 00 0C 00 00 00 C8 42 00 00 1E 00 80 51 01 00")
        << true;
    QTest::newRow("pca_start")
        << IrvenaFrameBuilder([](P& p) { p.makeStartPCA(1, 86400, 1.0f, 60.0f, 0); })
        << hexBytes("92 34 01 00 00 00 21 00 00 00 02 00 00 00 01 02 00 00 00 0E 00 80 51 01 00 00 00 80 3F 00 00 70 "
                    "42 00 00")
        << true;
    // The duration is the last field: 1 h 2 min 3 s = 3600 + 120 + 3 = 3723 = 0x0E8B, sent as 8B
    // 0E 00 00. The pressure of -50 is a signed 16-bit value, 0xFFCE, sent as CE FF.
    QTest::newRow("time_based_flow_start_1h_2m_3s")
        << IrvenaFrameBuilder([](P& p) { p.makeStartFlowRate(2, 3723, 100.0f, -50, 30); })
        << hexBytes("01 00 00 00 1F 00 00 00 02 00 00 00 02 00 00 00 00 0C 00 00 00 C8 42 CE FF 1E 00 8B 0E 00 00")
        << false;
    QTest::newRow("request_info_channel_3") << IrvenaFrameBuilder([](P& p) { p.makeRequestInfo(3); })
                                            << hexBytes("01 00 00 00 0D 00 00 00 05 00 00 00 03") << false;
}

void TestIrvenaFrames::builders()
{
    QFETCH(IrvenaFrameBuilder, build);
    QFETCH(QByteArray, expected);
    QFETCH(bool, crcIncluded);
    if (!crcIncluded) {
        // The CRC has to be computed before anything is prepended, as it does not cover itself.
        const quint16 crc = IrvenaAnalyser::crc(expected);
        // Prepending the high byte first leaves the low byte at the front, which is the order on
        // the wire.
        expected.prepend(char(crc >> 8)).prepend(char(crc & 0xFF));
    }
    // A new packet for each row restarts the numbering, which is why the expected frames can all
    // carry sequence 1.
    OrvalisPacket::DataPacket packet;
    build(packet);
    QCOMPARE(packet.frame().toHex(' '), expected.toHex(' '));
    // The length field leaves out the two CRC bytes, so a 15-byte Stop frame states 13.
    QCOMPARE(int(packet.header().length) + 2, expected.size());
}

void TestIrvenaFrames::sequenceNumbers()
{
    OrvalisPacket::DataPacket kept;
    kept.makePoll(1, 10);
    QCOMPARE(kept.header().sequence, 1u);
    kept.makePoll(1, 11);
    QCOMPARE(kept.header().sequence, 2u);
    QCOMPARE(kept.frame().mid(2, 4), hexBytes("02 00 00 00"));

    // Another packet starts the numbering again, for the kept one too.
    OrvalisPacket::DataPacket other;
    // Constructing "other" has reset the shared counter, so this poll gets 1 instead of 3, and the
    // Stop built by "other" then continues with 2.
    kept.makePoll(1, 12);
    QCOMPARE(kept.header().sequence, 1u);
    other.makeStop(1);
    QCOMPARE(other.header().sequence, 2u);
}

void TestIrvenaFrames::backPressureCode_data()
{
    QTest::addColumn<double>("mmHg");
    QTest::addColumn<QByteArray>("expected");
    // Dropping the fraction gives -50 (0xFFCE), where rounding would give -51 (0xFFCD).
    QTest::newRow("minus_50_7_truncated_toward_zero") << -50.7 << hexBytes("CE FF");
    QTest::newRow("plus_50_7") << 50.7 << hexBytes("32 00");
    QTest::newRow("lowest_setting") << -200.0 << hexBytes("38 FF");
    QTest::newRow("highest_setting") << 600.0 << hexBytes("58 02");
}

void TestIrvenaFrames::backPressureCode()
{
    QFETCH(double, mmHg);
    QFETCH(QByteArray, expected);
    OrvalisPacket::DataPacket packet;
    packet.makeStartFlowRate(1, 86400, 100.0f, OrvalisPacket::DataPacket::backPressureCode(mmHg), 30);
    // The pressure follows the 14-byte head and 11 payload bytes: channel 1, a word 4, two single
    // bytes 2, and the float rate 4. That puts it at offset 25.
    QCOMPARE(packet.frame().mid(25, 2).toHex(' '), expected.toHex(' '));
}

void TestIrvenaFrames::crcCheckValue()
{
    // 0x31C3 is the well-known check value of CRC-16/XMODEM for these nine digits. Both classes
    // are tested because one writes the CRC and the other verifies it, so they must agree.
    QCOMPARE(OrvalisPacket::DataPacket::computeCrc("123456789", 9), quint16(0x31C3));
    QCOMPARE(IrvenaPacket::DataPacket::computeCrc("123456789", 9), quint16(0x31C3));
}

void TestIrvenaFrames::crcRefusesOneBitChange()
{
    const QByteArray good = IrvenaAnalyser::stop(2);
    IrvenaPacket::DataPacket frame;
    QVERIFY(frame.setFrame(good));
    QVERIFY(frame.crcMatches());
    // Flips each of the 16 CRC bits in turn; bit 9, for example, is bit 1 of byte 1. setFrame()
    // still accepts such a frame, so a caller has to ask crcMatches() itself.
    for (int bit = 0; bit < 16; ++bit) {
        QByteArray bad = good;
        bad[bit / 8] = char(bad.at(bit / 8) ^ (1 << (bit % 8)));
        QVERIFY(frame.setFrame(bad));
        QVERIFY2(!frame.crcMatches(), qPrintable(QString::number(bit)));
    }
    // A change in the covered bytes as well.
    QByteArray bad = good;
    // Byte 14 is the first one after the head, here the channel.
    bad[14] = char(bad.at(14) ^ 0x01);
    QVERIFY(frame.setFrame(bad));
    QVERIFY(!frame.crcMatches());
}

void TestIrvenaFrames::dataRecordFields_data()
{
    // Payload offsets: channel 0, spare words 1 and 5, the record from 9.
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("field");
    QTest::addColumn<qint64>("expected");
    // 96 bytes are 9 before the record plus 87 of record; the back-off pressure at record offset
    // 85 takes the last two.
    const QByteArray zero(96, '\0');
    // The low half is 0x0E10 = 3600. If the upper 1 were read too, the result would be 4294970896.
    QTest::newRow("elapsed_high_four_bytes_ignored")
        << withBytes(zero, 9 + 4, "10 0E 00 00 01 00 00 00") << "elapsedSeconds" << qint64(3600);
    QTest::newRow("bolus_duration_all_ones")
        << withBytes(zero, 9 + 50, "FF FF FF FF FF FF FF FF") << "bolusDuration" << qint64(-1);
    // Only the low four bytes count and they are signed, so this row gives -1 like the one above.
    // A 64-bit read would give 4294967295.
    QTest::newRow("bolus_duration_low_ones_only")
        << withBytes(zero, 9 + 50, "FF FF FF FF 00 00 00 00") << "bolusDuration" << qint64(-1);
    QTest::newRow("pressure_minus_200") << withBytes(zero, 9 + 2, "38 FF") << "pressure" << qint64(-200);
    QTest::newRow("peak_pressure") << withBytes(zero, 9 + 74, "E8 03") << "peakPressure" << qint64(1000);
    QTest::newRow("back_off_pressure_last_bytes")
        << withBytes(zero, 9 + 85, "9C FF") << "backOffPressure" << qint64(-100);
    QTest::newRow("pump_type") << withBytes(zero, 9 + 84, "01") << "pumpType" << qint64(1);
    QTest::newRow("bolus_number") << withBytes(zero, 9 + 40, "34 12") << "bolusNumber" << qint64(0x1234);
    QTest::newRow("mean_bolus_duration")
        << withBytes(zero, 9 + 66, "2A 00 00 00 FF FF FF FF") << "meanBolusDuration" << qint64(42);
    // 00 00 C0 3F is the float 1.5. Float fields are compared as tenths, so they fit the integer
    // column: 1.5 becomes 15.
    QTest::newRow("volume_float_1_5") << withBytes(zero, 9 + 12, "00 00 C0 3F") << "volume*10" << qint64(15);
    QTest::newRow("minimum_flow_float") << withBytes(zero, 9 + 36, "00 00 20 41") << "minimumFlow*10" << qint64(100);
    QTest::newRow("channel_index") << withBytes(zero, 0, "03") << "channel" << qint64(3);
    QTest::newRow("spare_word_2") << withBytes(zero, 5, "78 56 34 12") << "spareWord2" << qint64(0x12345678);
}

void TestIrvenaFrames::dataRecordFields()
{
    QFETCH(QByteArray, payload);
    QFETCH(QString, field);
    QFETCH(qint64, expected);
    IrvenaPacket::DataPacket frame;
    QVERIFY(frame.setFrame(receivedFrame(1, payload)));
    QVERIFY(frame.crcMatches());
    const IrvenaPacket::OpCodeData data = frame.getData();
    const IrvenaDataRecord& r = data.record;
    // Collects the decoded values under the names used in the rows, so a new row for another field
    // needs an entry here as well.
    const QMap<QString, qint64> fields{
        {QStringLiteral("elapsedSeconds"), r.elapsedSeconds},
        {QStringLiteral("bolusDuration"), r.bolusDuration},
        {QStringLiteral("pressure"), r.pressure},
        {QStringLiteral("peakPressure"), r.peakPressure},
        {QStringLiteral("backOffPressure"), r.backOffPressure},
        {QStringLiteral("pumpType"), r.pumpType},
        {QStringLiteral("bolusNumber"), r.bolusNumber},
        {QStringLiteral("meanBolusDuration"), r.meanBolusDuration},
        {QStringLiteral("volume*10"), qRound64(r.volume * 10)},
        {QStringLiteral("minimumFlow*10"), qRound64(r.minimumFlow * 10)},
        {QStringLiteral("channel"), data.channel},
        {QStringLiteral("spareWord2"), data.spareWord2},
    };
    // value() returns 0 for an unknown key, so a mistyped name would otherwise look like a decoded
    // zero.
    QVERIFY(fields.contains(field));
    QCOMPARE(fields.value(field), expected);
}

void TestIrvenaFrames::requestTexts()
{
    // Frame offsets 21, 51, 81, 111 and 141 are payload offsets 7, 37, 67, 97 and 127.
    QByteArray payload(186, '\0');
    payload[5] = 3;
    payload.replace(7, 3, "ABC");
    // Leaves byte 10 as zero and fills the rest of the 30-byte field with x. The expected "ABC"
    // shows that the text ends at the first zero, whatever follows.
    payload.replace(7 + 4, 26, QByteArray(26, 'x'));
    // A full field has no terminating zero, so the reader must stop after 30 bytes and not run on
    // into the next text.
    payload.replace(37, 30, QByteArray(30, 'S'));
    // A single 0xE9 must come out as U+00E9, which is Latin-1 decoding; alone it is not valid
    // UTF-8.
    payload[67] = char(0xE9);
    payload.replace(97, 3, "one");
    payload.replace(127, 3, "two");
    // The last 29 bytes are not read.
    payload.replace(157, 29, QByteArray(29, 'Z'));

    IrvenaPacket::DataPacket frame;
    QVERIFY(frame.setFrame(receivedFrame(5, payload)));
    const IrvenaPacket::OpCodeRequest answer = frame.getRequest();
    QCOMPARE(int(answer.channelNumber), 3);
    QCOMPARE(answer.deviceSerial, QStringLiteral("ABC"));
    QCOMPARE(answer.deviceInfo, QString(30, QLatin1Char('S')));
    QCOMPARE(answer.channelInfo, QString(QChar(0xE9)));
    QCOMPARE(answer.channelExtra1, QStringLiteral("one"));
    QCOMPARE(answer.channelExtra2, QStringLiteral("two"));

    // Thirty zero bytes: an empty text.
    const QByteArray zeroBytes(30, '\0');
    IrvenaByteReader zeros(zeroBytes.constData(), zeroBytes.size());
    QCOMPARE(zeros.readText30(), QString());
    // The position moves by the whole field even when the text is empty, which keeps the fields
    // after it aligned.
    QCOMPARE(zeros.position(), 30);
}

void TestIrvenaFrames::wrongAccessorThrows()
{
    IrvenaPacket::DataPacket frame;
    QVERIFY(frame.setFrame(IrvenaAnalyser::stop(1)));
    const QByteArray before = frame.bytes();
    try {
        frame.getData();
        QFAIL("no exception");
    } catch (const std::exception& e) {
        // Caught as std::exception to show that handlers for the base class receive it, with this
        // exact text.
        QCOMPARE(QString::fromLatin1(e.what()), QStringLiteral("Irvena Packet Exception"));
    }
    QVERIFY_EXCEPTION_THROWN(frame.getConfirm(), IrvenaPacket::IrvenaPacketException);
    // A refused accessor must leave the frame as it was, so the matching getStop() still works
    // afterwards.
    QCOMPARE(frame.bytes(), before);
    // A received Stop has type 4, whereas makeStop() sends type 3; the two directions do not share
    // this number.
    QCOMPARE(frame.type(), 4u);
    QCOMPARE(int(frame.getStop().channel), 1);
}

void TestIrvenaFrames::shortFrameThrows()
{
    // A Data head with only part of its payload.
    IrvenaPacket::DataPacket frame;
    // 60 bytes are the 14-byte head and 46 of the payload bytes. setFrame() takes them, so it is
    // the accessor that has to notice the missing rest and throw.
    QVERIFY(frame.setFrame(IrvenaAnalyser::data(0, 5).left(60)));
    QVERIFY(!frame.crcMatches());
    QVERIFY_EXCEPTION_THROWN(frame.getData(), IrvenaPacket::IrvenaPacketException);
    // 13 bytes are one short of a head, and this is where setFrame() itself refuses.
    QVERIFY(!frame.setFrame(QByteArray(13, '\0')));
}

ORVALIS_TEST_MAIN(TestIrvenaFrames)
#include "tst_irvenaframes.moc"
