/*
 * The tests check the analyser's link protocol at two levels. The frame tests build and decode
 * packets in memory. The link tests run the program's end over a pseudo-terminal while a script on
 * another thread plays the analyser. Session joins the two ends: open(), then begin(), then one
 * step() after another until a condition holds. The link moves when it is stepped, so the test
 * thread has to keep stepping while a script waits for an answer. Timeouts are reached by
 * advancing the millisecond clock, not by waiting.
 */
#include "DextanAnalyser.h"
#include "PtyInstrument.h"
#include "TestHarness.h"
#include "TesterFrames.h"

#include "support/SerialLine.h"
#include "transfer/MillisecondClock.h"
#include "transfer/mcomm.h"
#include "transfer/pcint_link.h"

#include <QElapsedTimer>
#include <QTest>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

using TesterFrames::hex;

namespace {

// Gives the bytes as they stand on the line, with markers and escapes; payloadOf() gives the
// content after decoding.
QByteArray rawOf(const pcint_frame& frame)
{
    return QByteArray(reinterpret_cast<const char*>(frame.raw), frame.rawLength);
}

QByteArray payloadOf(const pcint_frame& frame)
{
    return QByteArray(reinterpret_cast<const char*>(frame.payload), frame.length);
}

// Puts line bytes into the frame as if they had been received. The length is a 16-bit field; the
// longest input here, 30008 bytes, fits it.
void setRaw(pcint_frame& frame, const QByteArray& raw)
{
    frame.rawLength = quint16(raw.size());
    memcpy(frame.raw, raw.constData(), size_t(raw.size()));
}

// The bytes run 01, 08, 0F and so on, so a shifted or lost byte shows up. The special values turn
// up along the way: 7F at index 18, 03 at index 110 and 02 at index 183. A pattern of 10 bytes
// thus needs no escapes, while one of 300 has all three.
QByteArray pattern(int size)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + 1) & 0xFF);
    return bytes;
}

// The program's end of the line: the link on the pseudo-terminal, driven as the download drives
// it (one receive step at a time), replying 0 to every record unless told otherwise.
struct Session
{
    // Declared before the link and so destroyed after it: the link lets go of its port while the
    // instrument's end still exists.
    PtyInstrument instrument;
    std::unique_ptr<pcint_link> link { new pcint_link };
    // begin() hands the link a raw pointer into this array and later steps write through it. The
    // array must keep its size and its storage until the receive is over.
    QByteArray destination = QByteArray(pcint_link::RecordSize, '\0');
    // Passed to each receive step. It decides what happens to a payload of the wrong size: version
    // 1 replies with code 2 by itself, version 2 returns -1 and leaves the frame waiting.
    int linkVersion = 1;
    bool replyToRecords = true;
    int records = 0;
    int failedSteps = 0;
    int wrongSize = 0;
    int idleReports = 0;

    // With no script started there is nothing to wait for, so finishScript() must not run into its
    // time limit.
    Session() { scriptDone = true; }

    // The port name is passed in the manner of program arguments, at index 1 with index 0 left
    // null. The name buffer is local, so the pointer holds for the length of this call.
    void open()
    {
        QByteArray name = instrument.portName().toLocal8Bit();
        char* arguments[2] = { nullptr, name.data() };
        link->openSettleMs = 0;
        pcint_Open(*link, 2, arguments);
    }

    bool begin() { return pcint_RecordReceiveBegin(*link, destination.data(), pcint_link::PortTraffic); }

    // Does one receive step and sorts its outcome into the counters: 0 is a failed step, -1 a
    // payload of the wrong size and 1 an ordinary step.
    int step()
    {
        // Both flags start as true, so the link has to clear them itself. A step that left one
        // untouched would show up as a false idle report or a false record.
        bool idle = true;
        bool ready = true;
        const int result = pcint_RecordReceiveUpdate(*link, &idle, &ready, linkVersion);
        if (result == 0)
            ++failedSteps;
        if (result == -1)
            ++wrongSize;
        if (idle)
            ++idleReports;
        if (ready) {
            ++records;
            // A received record stays in the link until it is replied to. With replyToRecords off,
            // the link therefore remains in FrameReceived.
            if (replyToRecords)
                pcint_RecordReply(*link, 0);
        }
        return result;
    }

    // Runs receive steps until the condition holds; the limit only stops a hung test.
    bool runUntil(const std::function<bool()>& done, int limitMs = 20000)
    {
        QElapsedTimer clock;
        clock.start();
        // The condition is tested before each step, so one that already holds costs no step and
        // leaves the link's state alone.
        while (!done()) {
            if (clock.elapsed() > limitMs)
                return false;
            step();
        }
        return true;
    }

    // Sends the bytes and steps until the link has taken them all from the line.
    bool sendAndTake(const QByteArray& bytes)
    {
        // Waits until the bytes have arrived at the port before stepping. Otherwise the port could
        // look empty because nothing had arrived yet, and the call would end too early.
        return instrument.send(bytes) && instrument.waitUntilPortHolds(bytes.size())
            && runUntil([this] { return instrument.pendingAtPort() == 0; });
    }

    // Keeps the link going until the script is done, because the script waits for answers that the
    // link sends from this thread. A plain wait would leave both ends standing still.
    bool finishScript()
    {
        return runUntil([this] { return scriptDone.load(); }) && instrument.waitScript();
    }

    void start(std::function<void(PtyInstrument&)> script)
    {
        // Must come before the thread starts. Cleared afterwards, it could overwrite the true of a
        // script that had already finished.
        scriptDone = false;
        instrument.startScript([this, script](PtyInstrument& i) {
            script(i);
            scriptDone = true;
        });
    }

    // Written on the instrument's thread and read on the test's, hence atomic.
    std::atomic<bool> scriptDone;
};

// A macro, not a function, because QVERIFY2 returns from the function it stands in: here that ends
// the test itself.
#define VERIFY_NO_INSTRUMENT_FAILURES(session) \
    QVERIFY2((session).instrument.failures().isEmpty(), qPrintable((session).instrument.failures().join('\n')))

} // namespace

class TestDextanLink : public QObject
{
    Q_OBJECT
private slots:
    // Frames without a port
    void buildFrame_data();
    void buildFrame();
    void decodeFrame_data();
    void decodeFrame();
    void fixedFrames();

    // Port
    void openAppliesRawLine();
    void openFailureNamesThePort_data();
    void openFailureNamesThePort();

    // Link over the line
    void goodRecordToFinalAcknowledgement();
    void escapedPayloadBytes();
    void refusedFrames_data();
    void refusedFrames();
    void bytesBeforeStartIgnored();
    void refusedReplyIsSentAgain();
    void answerNamingAnotherId();
    void shortPayload_data();
    void shortPayload();
    void unfinishedFrameDroppedAfterByteGap();
    void exchangeTimeOut_data();
    void exchangeTimeOut();
    void overlongFrame();
    void callsInTheWrongState();
    void cancelAndResetMakeIdle();
};

// ---------------------------------------------------------------- frames

void TestDextanLink::buildFrame_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<int>("result");
    QTest::addColumn<QByteArray>("raw");

    // The checksum is 1 plus the id, both length bytes and the payload bytes, sent low byte first:
    // 1 + 5 + 1 + 0 + 0 = 7, so 07 00.
    QTest::newRow("accept_id_5") << 5 << hex("00") << 0 << hex("02 05 01 00 00 07 00 03");
    // The payload byte 02 would look like a start, so it goes out as 7F F2. Length and checksum
    // are taken before escaping: the length stays 1 and the sum is 1 + 4 + 1 + 0 + 2 = 8.
    QTest::newRow("wrong_length_id_4") << 4 << hex("02") << 0 << hex("02 04 01 00 7F F2 08 00 03");
    // The sum is 1 + 126 + 2 + 0 + 127 + 3 = 259, or 0x0103. Its low byte 03 equals the end marker
    // and must be escaped as well, giving 7F F3 01.
    QTest::newRow("escaped_payload_and_sum")
        << 126 << hex("7F 03") << 0 << hex("02 7E 7F F2 00 7F 7F 7F F3 7F F3 01 03");
    // The ids 3 and 127 have the values of the end marker and the escape byte, and they are
    // refused with code 3.
    QTest::newRow("id_3") << 3 << hex("00") << 3 << QByteArray();
    QTest::newRow("id_127") << 127 << hex("00") << 3 << QByteArray();
    QTest::newRow("payload_30001") << 4 << QByteArray(30001, '\0') << 1 << QByteArray();
}

void TestDextanLink::buildFrame()
{
    QFETCH(int, id);
    QFETCH(QByteArray, payload);
    QFETCH(int, result);
    QFETCH(QByteArray, raw);
    std::unique_ptr<pcint_frame> frame(new pcint_frame);
    frame->packetId = quint8(id);
    frame->length = quint16(payload.size());
    // The copy stops at the 30000 bytes the payload buffer holds, while the length field says
    // 30001. The refusal must therefore come from the length alone.
    memcpy(frame->payload, payload.constData(), size_t(qMin(payload.size(), 30000)));
    QCOMPARE(pcint_BuildFrame(*frame), result);
    if (result == 0)
        QCOMPARE(rawOf(*frame), raw);
}

void TestDextanLink::decodeFrame_data()
{
    QTest::addColumn<QByteArray>("raw");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("id");        // packet id afterwards (the previous one was 9)
    QTest::addColumn<QByteArray>("payload");

    QTest::newRow("good") << hex("02 05 01 00 00 07 00 03") << 0 << 5 << hex("00");
    // 7F F2, 7F F3 and 7F 7F stand for 02, 03 and 7F. The length field counts these as three
    // bytes, and the sum 1 + 4 + 3 + 0 + 132 = 140 is 8C.
    QTest::newRow("escaped_payload") << hex("02 04 03 00 7F F2 7F F3 7F 7F 8C 00 03") << 0 << 4 << hex("02 03 7F");
    QTest::newRow("escaped_7f") << hex("02 7E 01 00 7F 7F FF 00 03") << 0 << 126 << hex("7F");
    // The smallest good frame: five bytes between the markers, namely the id, two for the length
    // and two for the checksum.
    QTest::newRow("empty_payload") << hex("02 04 00 00 05 00 03") << 0 << 4 << QByteArray();
    // The right sum would be 7. The id is taken from the frame after the checksum has matched, so
    // the earlier 9 stays.
    QTest::newRow("bad_checksum_keeps_last_id") << hex("02 05 01 00 00 08 00 03") << 4 << 9 << QByteArray();
    // The checksum is good (1 + 3 + 1 + 0 + 0 = 5), so the id is stored before it is refused. A
    // refusal can then name it.
    QTest::newRow("id_3_refused_id_taken") << hex("02 03 01 00 00 05 00 03") << 3 << 3 << QByteArray();
    QTest::newRow("id_127_refused_id_taken") << hex("02 7F 7F 01 00 00 81 00 03") << 3 << 127 << QByteArray();
    // The sum fits the wrong length (1 + 5 + 2 + 0 + 0 = 8). The result is therefore 1 for the
    // length and not 4 for the checksum.
    QTest::newRow("length_field_too_big") << hex("02 05 02 00 00 08 00 03") << 1 << 5 << QByteArray();
    QTest::newRow("length_field_too_small") << hex("02 05 00 00 00 06 00 03") << 1 << 5 << QByteArray();
    QTest::newRow("no_start_byte") << hex("05 01 00 00 07 00 03") << 2 << 9 << QByteArray();
    QTest::newRow("no_end_byte") << hex("02 05 01 00 00 07 00") << 2 << 9 << QByteArray();
    // Four bytes between the markers cannot hold id, length and checksum. This gives the same code
    // as a bad checksum and leaves the id alone.
    QTest::newRow("four_bytes_only") << hex("02 05 00 00 06 03") << 4 << 9 << QByteArray();
    // An escape byte directly before the end marker has nothing to escape and adds no byte, so the
    // frame is still good.
    QTest::newRow("escape_before_end") << hex("02 05 01 00 00 07 00 7F 03") << 0 << 5 << hex("00");
    QTest::newRow("start_and_end_only") << hex("02 03") << 4 << 9 << QByteArray();

    // A payload the frame buffer cannot hold: the length field agrees, the checksum is good.
    QByteArray big(30001, '\x01');
    // 30001 is 0x7531, so its length bytes add 49 and 117, and the payload of ones adds 30001. The
    // sum 1 + 4 + 49 + 117 + 30001 = 30172 still fits 16 bits.
    const quint16 sum = quint16(1 + 4 + (30001 & 0xFF) + (30001 >> 8) + 30001);
    QTest::newRow("payload_30001_refused") << TesterFrames::packetWithChecksum(4, big, sum) << 1 << 4 << QByteArray();
}

void TestDextanLink::decodeFrame()
{
    QFETCH(QByteArray, raw);
    QFETCH(int, result);
    QFETCH(int, id);
    QFETCH(QByteArray, payload);
    std::unique_ptr<pcint_frame> frame(new pcint_frame);
    // A value no row carries as its id, so a 9 afterwards means decoding left the field untouched.
    frame->packetId = 9;
    setRaw(*frame, raw);
    QCOMPARE(pcint_DecodeFrame(*frame), result);
    QCOMPARE(int(frame->packetId), id);
    if (result == 0)
        QCOMPARE(payloadOf(*frame), payload);
}

// Acknowledgement and refusal are exactly four bytes: start, 06 or 15, the id, end. The kind, the
// length and the id must all match.
void TestDextanLink::fixedFrames()
{
    const QByteArray ack = hex("02 06 05 03");
    const QByteArray nak = hex("02 15 05 03");
    auto bytes = [](const QByteArray& b) { return reinterpret_cast<const quint8*>(b.constData()); };
    QVERIFY(pcint_IsAck(bytes(ack), 4, 5));
    QVERIFY(!pcint_IsAck(bytes(ack), 4, 6));
    QVERIFY(!pcint_IsAck(bytes(nak), 4, 5));
    QVERIFY(pcint_IsNak(bytes(nak), 4, 5));
    const QByteArray longer = hex("02 06 05 00 03");
    QVERIFY(!pcint_IsAck(bytes(longer), 5, 5));
    // The id asked for and the id in the frame agree here, yet 3 is not a valid id and the answer
    // is still refused.
    const QByteArray id3 = hex("02 06 03 03");
    QVERIFY(!pcint_IsAck(bytes(id3), 4, 3));
}

// ---------------------------------------------------------------- port

void TestDextanLink::openAppliesRawLine()
{
    Session s;
    QVERIFY2(s.instrument.isValid(), qPrintable(s.instrument.errorString()));
    s.open();
    QVERIFY(s.link->port && s.link->port->isOpen());
    termios tio;
    QVERIFY(s.instrument.portSettings(&tio));
    QCOMPARE(int(cfgetispeed(&tio)), int(B921600));
    QCOMPARE(int(tio.c_cflag & CSIZE), int(CS8));
    QCOMPARE(int(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS)), 0);
    // The protocol is binary. With terminal handling left on, 03 could raise an interrupt and 7F
    // or 15 could erase input, and all three occur in frames. Flow control and the translation of
    // carriage returns would likewise swallow or change bytes.
    QCOMPARE(int(tio.c_lflag & (ICANON | ECHO | ISIG)), 0);
    QCOMPARE(int(tio.c_iflag & (IXON | IXOFF | ICRNL)), 0);
    // The link holds its port through a more general pointer; the cast gives access to the name,
    // the baud rate and the single-byte calls.
    auto* port = static_cast<mcomm*>(s.link->port.get());
    QCOMPARE(port->portName(), s.instrument.portName().toStdString());
    QCOMPARE(port->baudRate(), 921600u);
    // Settings stay as they are while the port is open.
    port->setBaudRate(9600);
    QCOMPARE(port->baudRate(), 921600u);

    // A read of one byte gives up at once on a quiet line, and takes a byte that is there.
    QCOMPARE(port->readByte(), -1);
    QVERIFY(s.instrument.send(hex("A5")));
    QVERIFY(s.instrument.waitUntilPortHolds(1));
    // The byte comes back as 0 to 255, so A5 is 165 and cannot be confused with the -1 for no
    // data.
    QCOMPARE(port->readByte(), 0xA5);
    QVERIFY(port->writeString("ok"));
    QVERIFY(s.instrument.expect("ok"));

    // Closing keeps the port object in the link, so it can still be asked. Reads then give -1 and
    // flush() reports failure.
    pcint_Close(*s.link);
    QVERIFY(!s.link->port->isOpen());
    QCOMPARE(port->readByte(), -1);
    QVERIFY(!port->flush());
}

void TestDextanLink::openFailureNamesThePort_data()
{
    QTest::addColumn<bool>("inUse");
    QTest::newRow("missing_device") << false;
    QTest::newRow("device_in_use") << true;
}

// A missing device and one held by another line object must give the same message, the port name
// followed by a fixed text. The caller learns of it through a std::runtime_error.
void TestDextanLink::openFailureNamesThePort()
{
    QFETCH(bool, inUse);
    PtyInstrument instrument;
    Zv::SerialLine holder;
    QByteArray name = inUse ? instrument.portName().toLocal8Bit() : QByteArray("/dev/no-such-port-COM9");
    if (inUse)
        QVERIFY(holder.open(instrument.portName()));
    pcint_link link;
    char* arguments[2] = { nullptr, name.data() };
    try {
        pcint_Open(link, 2, arguments);
        QFAIL("no exception");
    } catch (const std::runtime_error& e) {
        QCOMPARE(QString::fromLocal8Bit(e.what()), QString::fromLocal8Bit(name) + QStringLiteral(" in use or unavailable."));
    }
    // The closed port object stays in place.
    QVERIFY(link.port);
    QVERIFY(!link.port->isOpen());
    // Closing after a failed open has to be allowed, so clean-up code need not know whether the
    // open worked.
    pcint_Close(link);
}

// ---------------------------------------------------------------- link

void TestDextanLink::goodRecordToFinalAcknowledgement()
{
    Session s;
    s.open();
    QVERIFY(s.begin());
    DextanAnalyser::Result result;
    result.assetName = "Defib 1";
    result.sequenceName = "Daily";
    result.sampleCount = 3;
    result.samples = { 1.5f, -2.0f, 3.25f };
    const QByteArray record = DextanAnalyser::record(result);
    // The link takes a payload of exactly this size as a record; other sizes go the way shown in
    // shortPayload().
    QCOMPARE(record.size(), 24162);

    s.start([record](PtyInstrument& i) { DextanAnalyser::deliver(i, 5, record); });
    QVERIFY(s.finishScript());
    VERIFY_NO_INSTRUMENT_FAILURES(s);
    // The script ends once it has seen our acknowledgement. The link may need another step to
    // become idle, so the test goes on stepping before it checks the state.
    QVERIFY(s.runUntil([&] { return s.link->state == pcint_link::Idle; }));
    QCOMPARE(s.records, 1);
    QCOMPARE(s.destination, record);
    QCOMPARE(s.link->error, 0);
    QCOMPARE(s.failedSteps, 0);

    // Idle is reported, and the next receive can begin.
    QCOMPARE(s.step(), 1);
    QVERIFY(s.idleReports > 0);
    QVERIFY(s.begin());
    QCOMPARE(s.link->state, int(pcint_link::AwaitingFrame));

    // The whole conversation, as the instrument saw it: the reply and our acknowledgement.
    QCOMPARE(s.instrument.received(), hex("02 05 01 00 00 07 00 03 02 06 05 03"));
}

void TestDextanLink::escapedPayloadBytes()
{
    Session s;
    s.open();
    QVERIFY(s.begin());
    DextanAnalyser::Result result;
    // The length is given explicitly, since these are raw bytes and not text. All three need an
    // escape on the line.
    result.assetName = QByteArray("\x02\x03\x7F", 3);
    // Puts 7F and 03 into a number field as well, so the escapes are not limited to the name.
    result.sampleCount = 0x7F03;
    const QByteArray record = DextanAnalyser::record(result);
    const QByteArray frame = DextanAnalyser::dataFrame(0x7E, record);
    QVERIFY(frame.contains(hex("62 5E 7F F2 7F F3 7F 7F")));   // length 24162, then the escaped name
    s.start([record](PtyInstrument& i) { DextanAnalyser::deliver(i, 0x7E, record); });
    QVERIFY(s.finishScript());
    VERIFY_NO_INSTRUMENT_FAILURES(s);
    QCOMPARE(s.destination, record);
}

void TestDextanLink::refusedFrames_data()
{
    QTest::addColumn<QByteArray>("frame");
    QTest::addColumn<QByteArray>("refusal");

    // Before each row the link has taken a frame with id 4; that is the last good id.
    const QByteArray one = hex("00");
    // With a bad checksum the id 9 in the frame cannot be relied on, so the refusal names 4, the
    // last id that was received well.
    QTest::newRow("bad_checksum_names_last_good_id") << TesterFrames::packetWithChecksum(9, one, 0x1234) << hex("02 15 04 03");
    QTest::newRow("id_3") << TesterFrames::packet(3, one) << hex("02 15 03 03");
    // The id goes into the refusal as it is: 7F is not escaped in these four-byte frames.
    QTest::newRow("id_127") << TesterFrames::packet(127, one) << hex("02 15 7F 03");
    // The checksum is right for the wrong length, 1 + 8 + 2 + 0 + 0 = 11 or 0B. The id 8 therefore
    // counts as known and is named in the refusal.
    QTest::newRow("length_field_too_big") << hex("02 08 02 00 00 0B 00 03") << hex("02 15 08 03");
    QTest::newRow("length_field_too_small") << hex("02 08 00 00 00 09 00 03") << hex("02 15 08 03");
    QTest::newRow("fewer_than_five_bytes") << hex("02 08 00 03") << hex("02 15 04 03");
}

void TestDextanLink::refusedFrames()
{
    QFETCH(QByteArray, frame);
    QFETCH(QByteArray, refusal);
    Session s;
    s.open();
    QVERIFY(s.begin());
    // A short frame gets the reply code 2 and completes an exchange: the link now knows id 4.
    s.start([](PtyInstrument& i) { DextanAnalyser::deliver(i, 4, pattern(10), 2); });
    QVERIFY(s.finishScript());
    VERIFY_NO_INSTRUMENT_FAILURES(s);
    QVERIFY(s.runUntil([&] { return s.link->state == pcint_link::Idle; }));
    QVERIFY(s.begin());

    // The damaged frame is refused, and the link waits for the next one, which it takes.
    s.start([frame, refusal](PtyInstrument& i) {
        i.send(frame);
        if (!i.expect(refusal))
            return;
        DextanAnalyser::deliver(i, 6, pattern(20), 2);
    });
    QVERIFY(s.finishScript());
    VERIFY_NO_INSTRUMENT_FAILURES(s);
    // Refusing a damaged frame is part of the protocol, so it does not count as a failed step. The
    // short frames taken here are answered with code 2 and are not reported as records.
    QCOMPARE(s.failedSteps, 0);
    QCOMPARE(s.records, 0);
}

void TestDextanLink::bytesBeforeStartIgnored()
{
    Session s;
    s.open();
    QVERIFY(s.begin());
    const QByteArray record = DextanAnalyser::record(DextanAnalyser::Result());
    s.start([record](PtyInstrument& i) {
        // These bytes include the end marker, both answer codes and the escape byte. Without a
        // start byte before them they mean nothing, and no refusal is sent for them.
        i.send(hex("FF 03 06 15 7F 00"));
        DextanAnalyser::deliver(i, 7, record);
    });
    QVERIFY(s.finishScript());
    VERIFY_NO_INSTRUMENT_FAILURES(s);
    QCOMPARE(s.records, 1);
    QCOMPARE(s.instrument.received(), hex("02 07 01 00 00 09 00 03 02 06 07 03"));
}

// The analyser refuses our reply once, and the link must send the same reply again. The record
// itself is reported a single time, so the resend cannot lead to storing it twice.
void TestDextanLink::refusedReplyIsSentAgain()
{
    Session s;
    s.open();
    QVERIFY(s.begin());
    const QByteArray record = DextanAnalyser::record(DextanAnalyser::Result());
    s.start([record](PtyInstrument& i) {
        i.send(DextanAnalyser::dataFrame(5, record));
        if (!i.expect(DextanAnalyser::replyFrame(5, 0), 20000))
            return;
        i.send(DextanAnalyser::nak(5));
        if (!i.expect(DextanAnalyser::replyFrame(5, 0), 20000))
            return;
        i.send(DextanAnalyser::ack(5));
        i.expect(DextanAnalyser::ack(5), 20000);
    });
    QVERIFY(s.finishScript());
    VERIFY_NO_INSTRUMENT_FAILURES(s);
    QVERIFY(s.runUntil([&] { return s.link->state == pcint_link::Idle; }));
    QCOMPARE(s.records, 1);
    QCOMPARE(s.failedSteps, 0);
}

// Our reply is answered with an acknowledgement for id 9 instead of 5. The link cannot tell what
// was confirmed, so the exchange fails with UnexpectedAnswer.
void TestDextanLink::answerNamingAnotherId()
{
    Session s;
    s.open();
    QVERIFY(s.begin());
    const QByteArray record = DextanAnalyser::record(DextanAnalyser::Result());
    s.start([record](PtyInstrument& i) {
        i.send(DextanAnalyser::dataFrame(5, record));
        if (i.expect(DextanAnalyser::replyFrame(5, 0), 20000))
            i.send(hex("02 06 09 03"));
    });
    QVERIFY(s.finishScript());
    VERIFY_NO_INSTRUMENT_FAILURES(s);
    QVERIFY(s.runUntil([&] { return s.failedSteps > 0; }));
    QCOMPARE(s.link->error, int(pcint_link::UnexpectedAnswer));
    QCOMPARE(s.link->state, int(pcint_link::Failed));
    // The next step finds the link failed and reports it idle; a new receive can begin.
    s.idleReports = 0;
    QCOMPARE(s.step(), 1);
    QCOMPARE(s.idleReports, 1);
    QVERIFY(s.begin());
}

void TestDextanLink::shortPayload_data()
{
    QTest::addColumn<int>("linkVersion");
    QTest::newRow("version_1_replies_2") << 1;
    QTest::newRow("version_2_reports_wrong_size") << 2;
}

void TestDextanLink::shortPayload()
{
    QFETCH(int, linkVersion);
    Session s;
    s.linkVersion = linkVersion;
    s.open();
    QVERIFY(s.begin());
    const QByteArray payload = pattern(100);
    if (linkVersion == 1) {
        s.start([payload](PtyInstrument& i) { DextanAnalyser::deliver(i, 12, payload, 2); });
        QVERIFY(s.finishScript());
        VERIFY_NO_INSTRUMENT_FAILURES(s);
        QCOMPARE(s.records, 0);
        QCOMPARE(s.wrongSize, 0);
        // The buffer must still be all zeros: a payload of the wrong size is not copied into it.
        QCOMPARE(s.destination, QByteArray(pcint_link::RecordSize, '\0'));
        return;
    }
    // Sent without a script, because the link sends nothing in this case and there is no answer to
    // wait for.
    QVERIFY(s.instrument.send(DextanAnalyser::dataFrame(12, payload)));
    QVERIFY(s.runUntil([&] { return s.wrongSize > 0; }));
    QCOMPARE(s.link->state, int(pcint_link::FrameReceived));
    QCOMPARE(s.records, 0);
    // The frame stays waiting, still the wrong size, and nothing was sent for it: the first
    // bytes on the line are those of the reply asked for now.
    QCOMPARE(s.step(), -1);
    QVERIFY(pcint_RecordReply(*s.link, 2));
    QVERIFY(s.instrument.expect(DextanAnalyser::replyFrame(12, 2)));
    VERIFY_NO_INSTRUMENT_FAILURES(s);
}

void TestDextanLink::unfinishedFrameDroppedAfterByteGap()
{
    Session s;
    s.open();
    QVERIFY(s.begin());
    const QByteArray frame = DextanAnalyser::dataFrame(5, pattern(300));
    // Cuts the frame in the middle, with the start byte taken and no end in sight, and leaves the
    // link in ReceivingFrame.
    QVERIFY(s.sendAndTake(frame.left(150)));
    QCOMPARE(s.link->state, int(pcint_link::ReceivingFrame));
    MillisecondClock::advance(4000);
    s.step();
    QCOMPARE(s.link->state, int(pcint_link::ReceivingFrame));   // within the 5 s gap
    // Makes 4000 + 1100 = 5100 ms since the last byte, over the limit of 5000. The step in between
    // read nothing and so did not start the gap again.
    MillisecondClock::advance(1100);
    s.step();
    QCOMPARE(s.link->state, int(pcint_link::AwaitingFrame));
    // Dropping half a frame is not an error: the link goes back to waiting without a failed step.
    QCOMPARE(s.failedSteps, 0);

    // Nothing was said about it: the next bytes on the line are the reply to the next frame.
    s.start([](PtyInstrument& i) { DextanAnalyser::deliver(i, 6, pattern(40), 2); });
    QVERIFY(s.finishScript());
    VERIFY_NO_INSTRUMENT_FAILURES(s);
}

void TestDextanLink::exchangeTimeOut_data()
{
    QTest::addColumn<bool>("answerStarted");
    QTest::addColumn<quint32>("clockStart");   // how far the clock is moved before the exchange
    QTest::newRow("no_answer_within_10_s") << false << 0u;
    QTest::newRow("answer_unfinished_after_5_s") << true << 0u;
    QTest::newRow("no_answer_across_clock_wrap") << false << 0u - MillisecondClock::now() - 3000u;
}

void TestDextanLink::exchangeTimeOut()
{
    QFETCH(bool, answerStarted);
    QFETCH(quint32, clockStart);
    MillisecondClock::advance(clockStart);
    Session s;
    s.open();
    QVERIFY(s.begin());
    // Ten bytes are no record, so the link replies with code 2 by itself. It then waits for the
    // analyser's answer as it would after a record.
    const QByteArray payload = pattern(10);
    s.start([payload](PtyInstrument& i) {
        i.send(DextanAnalyser::dataFrame(5, payload));
        i.expect(DextanAnalyser::replyFrame(5, 2));
    });
    QVERIFY(s.finishScript());
    VERIFY_NO_INSTRUMENT_FAILURES(s);
    QCOMPARE(s.link->state, int(pcint_link::AwaitingAnswer));

    if (answerStarted) {
        // The first two bytes of an acknowledgement. From here the 5 s limit between bytes
        // applies, not the 10 s for an answer to begin.
        QVERIFY(s.sendAndTake(hex("02 06")));
        QCOMPARE(s.link->state, int(pcint_link::ReceivingAnswer));
        MillisecondClock::advance(5001);
    } else {
        MillisecondClock::advance(8000);   // still within the 10 s, across the wrap where asked
        s.step();
        QCOMPARE(s.link->state, int(pcint_link::AwaitingAnswer));
        // 8000 + 2100 = 10100 ms without an answer, just past the limit of 10000.
        MillisecondClock::advance(2100);
    }
    QCOMPARE(s.step(), 0);
    QCOMPARE(s.link->error, int(pcint_link::TimedOut));
    QCOMPARE(s.link->state, int(pcint_link::Failed));
}

void TestDextanLink::overlongFrame()
{
    Session s;
    s.open();
    QVERIFY(s.begin());
    // A start byte followed by bytes that are neither end marker nor escape: the frame cannot
    // finish, and the link has to give up once its buffer is full.
    QByteArray bytes(60016, '\x41');
    bytes[0] = '\x02';
    // Sent from the script's thread, so this thread can step the link and take the bytes while
    // they are still going out.
    s.start([bytes](PtyInstrument& i) { i.send(bytes); });
    QVERIFY(s.runUntil([&] { return s.failedSteps > 0; }));
    QVERIFY(s.instrument.waitScript());
    QCOMPARE(s.link->error, int(pcint_link::FrameOverlong));
    QCOMPARE(s.link->state, int(pcint_link::Failed));
}

void TestDextanLink::callsInTheWrongState()
{
    Session s;
    s.open();
    // Refused without a change: no destination, or a mode the link does not know.
    QVERIFY(!pcint_RecordReceiveBegin(*s.link, nullptr, 8));
    QVERIFY(!pcint_RecordReceiveBegin(*s.link, s.destination.data(), 5));
    QCOMPARE(s.link->state, int(pcint_link::Idle));
    QCOMPARE(s.link->error, 0);
    bool idle = false;
    // The idle flag is a required output; with a null pointer for it the step returns 0.
    QCOMPARE(pcint_RecordReceiveUpdate(*s.link, nullptr, &idle, 1), 0);

    // A reply with no frame waiting.
    QVERIFY(!pcint_RecordReply(*s.link, 0));
    QCOMPARE(s.link->error, int(pcint_link::WrongCall));
    QCOMPARE(s.link->state, int(pcint_link::Failed));

    // Begin while a frame waits.
    QVERIFY(s.begin());
    // Without a reply the record keeps waiting in the link, which is the state in which a new
    // begin is wrong.
    s.replyToRecords = false;
    const QByteArray frame = DextanAnalyser::dataFrame(5, DextanAnalyser::record(DextanAnalyser::Result()));
    s.start([frame](PtyInstrument& i) { i.send(frame); });
    QVERIFY(s.runUntil([&] { return s.records > 0; }));
    QVERIFY(s.instrument.waitScript());
    QCOMPARE(s.link->state, int(pcint_link::FrameReceived));
    // Unlike the refused arguments above, this call changes the link: it goes to Failed and has to
    // be begun again.
    QVERIFY(!s.begin());
    QCOMPARE(s.link->error, int(pcint_link::WrongCall));
    QCOMPARE(s.link->state, int(pcint_link::Failed));
}

void TestDextanLink::cancelAndResetMakeIdle()
{
    Session s;
    s.open();
    QVERIFY(s.begin());
    // Ten bytes of a longer frame leave the link in the middle of receiving, so cancel has
    // something to break off.
    QVERIFY(s.sendAndTake(DextanAnalyser::dataFrame(5, pattern(30)).left(10)));
    QCOMPARE(s.link->state, int(pcint_link::ReceivingFrame));
    pcint_RecordReceiveCancel(*s.link);
    QCOMPARE(s.link->state, int(pcint_link::Idle));
    QVERIFY(s.begin());
    pcint_Reset(*s.link);
    QCOMPARE(s.link->state, int(pcint_link::Idle));

    // Without port traffic nothing is read and nothing is written.
    QVERIFY(pcint_RecordReceiveBegin(*s.link, s.destination.data(), pcint_link::NoPortTraffic));
    const QByteArray frame = DextanAnalyser::dataFrame(5, pattern(30));
    QVERIFY(s.instrument.send(frame));
    QVERIFY(s.instrument.waitUntilPortHolds(frame.size()));
    s.step();
    QCOMPARE(s.link->state, int(pcint_link::AwaitingFrame));
    // The whole frame must still lie at the port. Had the step read even one byte, the count would
    // be smaller and the link would have left AwaitingFrame.
    QCOMPARE(s.instrument.pendingAtPort(), frame.size());
}

ORVALIS_TEST_MAIN(TestDextanLink)
#include "tst_dextanlink.moc"
