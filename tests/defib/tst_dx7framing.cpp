/*
 * Checks the byte format that carries messages on the analyser's serial line: start byte FA,
 * length, payload, CRC and end byte FB, with any FA, FB or FC in between sent as FC followed by
 * the value plus 3. Two worked frames are the fixed points for the encoder, the reader and the
 * simulated analyser's own encoder. The reader is then also fed longer frames built by that
 * simulated encoder. Its rows go through a helper that cuts the bytes into pieces, because a frame
 * must come out the same however reads split it.
 */
#include "DX7Analyser.h"
#include "TestHarness.h"
#include "TesterFrames.h"

#include "defib/DX7Crc32.h"
#include "defib/DX7Error.h"
#include "defib/DX7FrameEncoder.h"
#include "defib/DX7FrameReader.h"

#include <QTest>

#include <stdexcept>

using TesterFrames::hex;

namespace {

// The payload 01 00 20 28 gives the length 04 00, and its CRC 0xCD21F777 follows as 77 F7 21 CD.
// In the second frame the payload byte FA travels as FC FD, yet the length stays 08 00, because it
// counts the bytes before escaping.
const char* const firstWorkedFrame = "FA 04 00 01 00 20 28 77 F7 21 CD FB";
const char* const secondWorkedFrame = "FA 08 00 02 00 21 28 FC FD 00 00 00 95 94 1D 99 FB";

struct FeedOutcome
{
    bool complete = false;
    QByteArray payload;
    int taken = 0;
};

// Feeds the bytes in the pieces that start at the cut points, as reads would deliver them.
FeedOutcome feedPieces(const QByteArray& wire, const QVector<int>& cuts)
{
    DX7::DX7FrameReader reader;
    FeedOutcome outcome;
    int from = 0;
    // Cuts must rise and lie inside the wire. Appending its size makes the last piece reach the
    // end, so an empty list feeds everything in one call.
    QVector<int> ends = cuts;
    ends.append(wire.size());
    for (const int end : ends) {
        const int n = reader.feed(wire.constData() + from, end - from);
        outcome.taken += n;
        if (reader.hasFrame())
            break;
        from = end;
    }
    outcome.complete = reader.hasFrame();
    outcome.payload = reader.payload();
    return outcome;
}

// The step 37 is odd, so 256 bytes in a row hold each value once, FA, FB and FC included, and long
// payloads test escaping too.
QByteArray payloadOfSize(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 37 + 5) & 0xFF);
    return bytes;
}

} // namespace

class TestDX7Framing : public QObject
{
    Q_OBJECT

private slots:
    void crc32();
    void encoder_data();
    void encoder();
    void encoderRefusesOversizedRequest();
    void harnessEncoderMatchesWorkedFrames();
    void reader_data();
    void reader();
    void readerIgnoresEverythingAfterItsFrame();
    void errorTextKeepsNonAsciiLetters();
};

void TestDX7Framing::crc32()
{
    const DX7::DX7Crc32& crc = DX7::DX7Crc32::instance();
    // This is the common CRC-32 without its final inversion: the usual check value 0xCBF43926
    // inverted is 0x340BC6D9, and empty input leaves the start value 0xFFFFFFFF.
    QCOMPARE(crc.compute("123456789"), 0x340BC6D9u);
    QVERIFY(crc.check("123456789", 0x340BC6D9u));
    QVERIFY(!crc.check("123456780", 0x340BC6D9u));
    QCOMPARE(crc.compute(QByteArray()), 0xFFFFFFFFu);
    // Length, payload and the CRC as sent (low byte first) leave the register at 0.
    QCOMPARE(crc.compute(hex("04 00 01 00 20 28 77 F7 21 CD")), 0u);
    // FA stands here unescaped: the CRC covers the bytes as they were before escaping, so a reader
    // must undo the escapes first.
    QCOMPARE(crc.compute(hex("08 00 02 00 21 28 FA 00 00 00 95 94 1D 99")), 0u);
}

void TestDX7Framing::encoder_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("result_count") << hex("01 00 20 28") << hex(firstWorkedFrame);
    QTest::newRow("escaped_payload_byte") << hex("02 00 21 28 FA 00 00 00") << hex(secondWorkedFrame);
    QTest::newRow("escaped_crc_byte") << hex("0B 00 33") << hex("FA 03 00 0B 00 33 C5 FC FF F8 CD FB");
    QTest::newRow("empty") << QByteArray() << hex("FA 00 00 00 ED 26 BE FB");
}

void TestDX7Framing::encoder()
{
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, frame);
    // The leading x shows that encode() appends to the buffer and keeps what is there.
    QByteArray out = "x";
    QVERIFY(DX7::DX7FrameEncoder::encode(payload, out));
    QCOMPARE(out.toHex(' '), ("x" + frame).toHex(' '));
}

void TestDX7Framing::encoderRefusesOversizedRequest()
{
    QByteArray out;
    // Start and end, and every length, payload and CRC byte escaped, within 8248 bytes.
    QVERIFY(DX7::DX7FrameEncoder::encode(QByteArray(4117, '\x01'), out));
    QCOMPARE(out.size(), 1 + 2 + 4117 + 4 + 1);
    out.clear();
    QVERIFY(!DX7::DX7FrameEncoder::encode(QByteArray(4118, '\x01'), out));
    QVERIFY(out.isEmpty());
}

void TestDX7Framing::harnessEncoderMatchesWorkedFrames()
{
    // The simulated analyser frames with its own encoder; it must agree with the format.
    QCOMPARE(DX7Analyser::frame(hex("01 00 20 28")).toHex(' '), hex(firstWorkedFrame).toHex(' '));
    QCOMPARE(DX7Analyser::frame(hex("02 00 21 28 FA 00 00 00")).toHex(' '), hex(secondWorkedFrame).toHex(' '));
    QCOMPARE(DX7Analyser::crc32("123456789"), 0x340BC6D9u);
}

void TestDX7Framing::reader_data()
{
    QTest::addColumn<QByteArray>("wire");
    QTest::addColumn<bool>("complete");
    QTest::addColumn<QByteArray>("payload");

    const QByteArray first = hex(firstWorkedFrame);
    QTest::newRow("sound_frame") << first << true << hex("01 00 20 28");
    QTest::newRow("escape_in_payload") << hex(secondWorkedFrame) << true << hex("02 00 21 28 FA 00 00 00");
    QTest::newRow("escape_in_crc") << hex("FA 03 00 0B 00 33 C5 FC FF F8 CD FB") << true << hex("0B 00 33");
    for (const int size : { 0xFA, 0xFB, 0xFC }) {
        const QByteArray payload = payloadOfSize(size);
        const QByteArray wire = DX7Analyser::frame(payload);
        QCOMPARE(wire.mid(1, 3).toHex(' '), QByteArray("fc ") + QByteArray::number(size + 3, 16) + " 00");
        QTest::newRow(qPrintable(QStringLiteral("escape_in_length_%1").arg(size, 0, 16))) << wire << true << payload;
    }
    const QByteArray allEscapes = hex("FA FB FC FA FB FC");
    QTest::newRow("escapes_throughout_payload") << DX7Analyser::frame(allEscapes) << true << allEscapes;
    QTest::newRow("largest_payload") << DX7Analyser::frame(payloadOfSize(4104)) << true << payloadOfSize(4104);
    QTest::newRow("length_4105") << DX7Analyser::frame(payloadOfSize(4105)) << false << QByteArray();
    // A length of 0 stands for 65536: never accepted, even with a matching CRC.
    QTest::newRow("length_0") << DX7Analyser::frame(QByteArray()) << false << QByteArray();
    // FC 41 stands where the sound frame has 20. It is no valid escape, so the reader must drop
    // the frame and not pass some value on.
    QTest::newRow("escape_then_41") << hex("FA 04 00 01 00 FC 41 28 77 F7 21 CD FB") << false << QByteArray();
    QTest::newRow("two_escapes") << hex("FA 04 00 01 00 FC FC FD 28 77 F7 21 CD FB") << false << QByteArray();
    QTest::newRow("escape_before_end") << hex("FA 04 00 01 00 20 28 77 F7 21 CD FC FB") << false << QByteArray();
    QTest::newRow("bad_crc") << hex("FA 04 00 01 00 20 28 77 F7 21 CE FB") << false << QByteArray();
    QTest::newRow("data_where_end_belongs") << hex("FA 04 00 01 00 20 28 77 F7 21 CD 00 FB") << false << QByteArray();
    // A bare FA can only be a start, since it is escaped inside a frame, so the reader gives up
    // the unfinished frame and follows the new one.
    QTest::newRow("start_inside_frame_begins_again") << hex("FA 08 00 02 00 21") + first << true << hex("01 00 20 28");
    QTest::newRow("start_inside_crc_begins_again") << hex("FA 04 00 01 00 20 28 77 F7") + first << true
                                                   << hex("01 00 20 28");
    QTest::newRow("bad_frame_then_sound_frame") << hex("FA 04 00 01 00 20 28 77 F7 21 CE FB") + first << true
                                                << hex("01 00 20 28");
    QTest::newRow("noise_before_start") << hex("00 FB FC FD 41") + first << true << hex("01 00 20 28");
    QTest::newRow("end_byte_only") << hex("FB FB") << false << QByteArray();
    QTest::newRow("cut_short") << first.left(first.size() - 1) << false << hex("01 00 20 28");
}

void TestDX7Framing::reader()
{
    QFETCH(QByteArray, wire);
    QFETCH(bool, complete);
    QFETCH(QByteArray, payload);

    FeedOutcome whole = feedPieces(wire, {});
    QCOMPARE(whole.complete, complete);
    if (complete) {
        QCOMPARE(whole.payload.toHex(' '), payload.toHex(' '));
        // Each complete row ends with the end byte of its good frame, so all bytes count as taken,
        // also noise or a broken frame before it.
        QCOMPARE(whole.taken, wire.size());
    }
    // The same bytes split at every place, and byte by byte.
    for (int cut = 1; cut < wire.size(); ++cut) {
        const FeedOutcome split = feedPieces(wire, { cut });
        QVERIFY2(split.complete == complete, qPrintable(QStringLiteral("cut at %1").arg(cut)));
        if (complete)
            QVERIFY2(split.payload == payload, qPrintable(QStringLiteral("cut at %1").arg(cut)));
    }
    QVector<int> everyByte;
    for (int i = 1; i < wire.size(); ++i)
        everyByte.append(i);
    const FeedOutcome single = feedPieces(wire, everyByte);
    QCOMPARE(single.complete, complete);
    if (complete)
        QCOMPARE(single.payload, payload);
}

void TestDX7Framing::readerIgnoresEverythingAfterItsFrame()
{
    const QByteArray wire = hex(firstWorkedFrame) + hex(secondWorkedFrame);
    DX7::DX7FrameReader reader;
    // The two frames have 12 and 17 bytes. feed() stops behind the first end byte, so its result
    // tells the caller where the next frame starts.
    QCOMPARE(reader.feed(wire.constData(), wire.size()), 12);
    QVERIFY(reader.hasFrame());
    // Until reset() a reader that holds a frame takes nothing, so later bytes cannot overwrite a
    // payload not yet fetched.
    QCOMPARE(reader.feed(wire.constData() + 12, wire.size() - 12), 0);
    QCOMPARE(reader.takePayload().toHex(' '), hex("01 00 20 28").toHex(' '));
    reader.reset();
    QVERIFY(!reader.hasFrame());
    QVERIFY(reader.payload().isEmpty());
    QCOMPARE(reader.feed(wire.constData() + 12, wire.size() - 12), wire.size() - 12);
    QCOMPARE(reader.payload().toHex(' '), hex("02 00 21 28 FA 00 00 00").toHex(' '));
}

void TestDX7Framing::errorTextKeepsNonAsciiLetters()
{
    const QString text = QStringLiteral("Prüfgerät antwortet nicht: ÄÖÜ ß é");
    try {
        DX7::throwError(text);
        QFAIL("nothing thrown");
    } catch (const std::runtime_error& error) {
        QCOMPARE(DX7::errorText(error), text);
        // what() carries the text in the local 8-bit encoding, so this holds where that encoding
        // has these letters, as UTF-8 does.
        QCOMPARE(QString::fromLocal8Bit(error.what()), text);
    }
}

ORVALIS_TEST_MAIN(TestDX7Framing)
#include "tst_dx7framing.moc"
