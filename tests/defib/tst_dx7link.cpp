/*
 * Runs the analyser commands end to end: a command goes through the performer and the serial port
 * onto a pseudo-terminal, where a script at the other end reads the request and sends a reply. A
 * typical test gives the simulated analyser its stored data and a tamper function that alters
 * replies, opens the port, starts the script for the number of requests it expects, performs the
 * commands and waits for the script. The recorded requests are compared after that wait. Time-outs
 * come from moving a shared clock forward, so that clock is reset before and after each test.
 */
#include "DX7Analyser.h"
#include "PtyInstrument.h"
#include "TestHarness.h"
#include "TesterFrames.h"

#include "defib/DX7CmdEndDownload.h"
#include "defib/DX7CmdFirmWareVersion.h"
#include "defib/DX7CmdResultCount.h"
#include "defib/DX7CmdResultData.h"
#include "defib/DX7CmdResultInfo.h"
#include "defib/DX7CmdSerialNumber.h"
#include "defib/DX7CmdServiceDate.h"
#include "defib/DX7CmdSetRTC.h"
#include "defib/DX7Error.h"
#include "defib/DX7LinkClock.h"
#include "defib/DX7PerformCmd.h"
#include "defib/DX7SerialPort.h"

#include <QSemaphore>
#include <QTest>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>

#include <termios.h>

using TesterFrames::hex;

namespace {

// The program's end: the port on the pseudo-terminal and one performer; the simulated analyser
// answers from a script. Replies may take as long as a loaded machine needs; time-outs come
// only from the clock hook.
struct Link
{
    PtyInstrument instrument;
    DX7Analyser analyser;
    DX7::DX7SerialPort port;
    // perform takes the port's address, so the port must be declared before it, to be built first
    // and destroyed last.
    DX7::DX7PerformCmd perform { &port };

    bool open() { return instrument.isValid() && port.open(instrument.portName()); }

    // The script runs beside the test and uses the analyser through this object. Set results and
    // tamper before serve(), and call finish() before the recorded requests are read or the Link
    // goes out of scope. The number must match what the commands send, retries and chunks
    // included.
    void serve(int requests)
    {
        instrument.startScript([this, requests](PtyInstrument& self) { analyser.serve(self, requests); });
    }

    // Gives false when the script is still running after 30 seconds or has recorded a failure. The
    // result is a bool so that the calling test stops at its own QVERIFY, and the warning keeps
    // the script's messages.
    bool finish()
    {
        const bool done = instrument.waitScript(30000);
        const QStringList failures = instrument.failures();
        if (!failures.isEmpty())
            qWarning("%s", qPrintable(failures.join(QLatin1Char('\n'))));
        return done && failures.isEmpty();
    }

    // A request starts with its sequence number, low byte first, so 01 00 20 28 gives 1. For a
    // request that was not recorded, value() yields an empty array and the result is 0xFFFF.
    quint16 sequenceOf(int request) const
    {
        const QByteArray payload = analyser.requests().value(request);
        return payload.size() >= 2 ? quint16(quint8(payload[0]) | quint8(payload[1]) << 8) : 0xFFFF;
    }
};

// The text of the std::runtime_error the call throws; empty when it throws nothing.
QString failureOf(const std::function<void()>& call)
{
    // Other exception types pass through to the test framework. A call that merely returns false
    // gives an empty text as well.
    try {
        call();
    } catch (const std::runtime_error& error) {
        return DX7::errorText(error);
    }
    return QString();
}

// Criteria run 01, 0E, 1B and raw bytes F9, 00, 07, so mixed-up segments or a shifted chunk show
// in the comparison. Both steps are odd, so a segment of 256 bytes or more also contains each byte
// that framing must escape.
DX7Analyser::StoredResult resultOfSize(int criteriaBytes, int rawBytes, quint32 info = 0x01020304)
{
    DX7Analyser::StoredResult result;
    result.info = info;
    for (int i = 0; i < criteriaBytes; ++i)
        result.criteria.append(char((i * 13 + 1) & 0xFF));
    for (int i = 0; i < rawBytes; ++i)
        result.raw.append(char((i * 7 + 0xF9) & 0xFF));
    return result;
}

const char* const noResponse = "No response from tester. Is it connected and in Download mode?";

} // namespace

class TestDX7Link : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openConfiguresTheLine();
    void openMissingDevice();
    void sequenceNumbers();
    void requestsByteForByte();
    void replySplitAnywhere();
    void identity();
    void serialNumberField_data();
    void serialNumberField();
    void firmwareReplySize_data();
    void firmwareReplySize();
    void resultInfoTooShort();
    void resultDataInChunks_data();
    void resultDataInChunks();
    void resultDataFailures_data();
    void resultDataFailures();
    void segmentTooShortForCrcRefusedBeforeRequest();
    void statusWords_data();
    void statusWords();
    void staleSequenceNumberIsRetried();
    void threeMismatchesNameTheFailure();
    void silenceEndsAfterOneTry();
    void badCrcReplyEndsEmptyAtTimeOut();
    void tricklingReplyCutByTheClock();
    void hangUpEndsTheWait_data();
    void hangUpEndsTheWait();
    void endDownloadIgnoresStatus();
    void setClockSendsLocalTime();
};

// Runs before each test function and each data row. The margin is set after the reset, which could
// otherwise undo it. With 60 seconds of margin a slow machine causes no time-out, while the jumps
// of 70000 ms in the tests go past it.
void TestDX7Link::init()
{
    DX7::DX7LinkClock::reset();
    DX7::DX7LinkClock::setReplyMarginMs(60000);
}

// Poll hooks in these tests capture local variables by reference, so none may be carried over into
// the next test.
void TestDX7Link::cleanup()
{
    DX7::DX7LinkClock::reset();
}

void TestDX7Link::openConfiguresTheLine()
{
    Link link;
    QVERIFY(link.open());
    QVERIFY(link.port.isOpen());
    QCOMPARE(link.port.portName(), link.instrument.portName());
    QCOMPARE(int(link.port.errorCode()), 0);
    termios settings;
    // The settings are read back from the pseudo-terminal, so they show what open() really set:
    // 921600 baud, 8 data bits, no parity, one stop bit, no flow control, and no processing of
    // input or output.
    QVERIFY(link.instrument.portSettings(&settings));
    QCOMPARE(cfgetospeed(&settings), speed_t(B921600));
    QCOMPARE(cfgetispeed(&settings), speed_t(B921600));
    QCOMPARE(settings.c_cflag & CSIZE, tcflag_t(CS8));
    QCOMPARE(settings.c_cflag & (PARENB | CSTOPB | CRTSCTS), tcflag_t(0));
    // With these flags on, a frame byte 0D would arrive as 0A, 11 and 13 would be swallowed as
    // flow control, and ISTRIP would clear the top bit of FA.
    QCOMPARE(settings.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP), tcflag_t(0));
    QCOMPARE(settings.c_lflag & (ICANON | ECHO | ISIG), tcflag_t(0));
    QCOMPARE(settings.c_oflag & OPOST, tcflag_t(0));
    link.port.close();
    QVERIFY(!link.port.isOpen());
    QVERIFY(link.port.portName().isEmpty());
}

void TestDX7Link::openMissingDevice()
{
    DX7::DX7SerialPort port;
    QVERIFY(!port.open(QStringLiteral("/dev/orvalis-no-such-port")));
    QCOMPARE(int(port.errorCode()), 1);
    QCOMPARE(port.systemError(), ENOENT);
    QVERIFY(port.portName().isEmpty());
    QCOMPARE(port.errorText(), QStringLiteral("Protocol Error 1: Cannot open COM port.\nSystem Reported Error %1: %2")
                                   .arg(ENOENT)
                                   .arg(QString::fromLocal8Bit(strerror(ENOENT))));
    QVERIFY(!port.errorText().contains(QLatin1String("Windows")));
    // Commands on it fail with the link's text, not quietly.
    DX7::DX7PerformCmd perform(&port);
    DX7::DX7CmdResultCount count;
    QVERIFY(failureOf([&] { count.accept(perform); }).startsWith(QLatin1String("Protocol Error 3: Cannot write to COM port.")));
}

void TestDX7Link::sequenceNumbers()
{
    Link link;
    QVERIFY(link.open());
    QCOMPARE(link.port.nextSequenceNumber(), quint16(1));
    // A new open starts again.
    QVERIFY(link.port.open(link.instrument.portName()));
    // This uses up the numbers 1 to 65534 without sending anything, so the next two commands get
    // 65535 and then 0. The 16-bit counter wraps, and 0 is a number like the others.
    for (int i = 1; i < 65535; ++i)
        link.port.nextSequenceNumber();
    link.serve(2);
    DX7::DX7CmdResultCount first;
    DX7::DX7CmdResultCount second;
    QVERIFY(first.accept(link.perform));
    QVERIFY(second.accept(link.perform));
    QVERIFY(link.finish());
    QCOMPARE(first.sequenceNumber(), quint16(65535));
    QCOMPARE(second.sequenceNumber(), quint16(0));
    QCOMPARE(link.sequenceOf(0), quint16(65535));
    QCOMPARE(link.sequenceOf(1), quint16(0));
}

void TestDX7Link::requestsByteForByte()
{
    Link link;
    link.analyser.results = { resultOfSize(10, 10), resultOfSize(10, 10) };
    QVERIFY(link.open());
    link.serve(3);
    DX7::DX7CmdResultCount count;
    QVERIFY(count.accept(link.perform));
    QCOMPARE(count.count(), 2u);
    QCOMPARE(count.status(), quint16(0));
    DX7::DX7CmdResultInfo info(250);
    QVERIFY(!failureOf([&] { info.accept(link.perform); }).isEmpty());  // no result 250: status 1
    // The refused request used up sequence number 2 and was not repeated, so this one carries 3.
    DX7::DX7CmdResultInfo second(1);
    QVERIFY(second.accept(link.perform));
    QVERIFY(link.finish());
    const QVector<QByteArray> frames = link.analyser.requestFrames();
    QCOMPARE(frames.size(), 3);
    QCOMPARE(frames[0].toHex(' '), hex("FA 04 00 01 00 20 28 77 F7 21 CD FB").toHex(' '));
    // Sequence 2, command 0x2821, index 250 (FA escaped).
    QCOMPARE(frames[1].toHex(' '), hex("FA 08 00 02 00 21 28 FC FD 00 00 00 95 94 1D 99 FB").toHex(' '));
    QCOMPARE(link.analyser.requests()[2].toHex(' '), hex("03 00 21 28 01 00 00 00").toHex(' '));
    QCOMPARE(second.info(), 0x01020304u);
    QCOMPARE(second.index(), quint16(1));
    // The lengths include the 4 CRC bytes of each segment: 10 + 4 = 14.
    QCOMPARE(second.criteriaLength(), quint16(14));
    QCOMPARE(second.rawLength(), quint16(14));
}

void TestDX7Link::replySplitAnywhere()
{
    for (const int chunk : { 1, 2, 3, 5, 8, 13 }) {
        Link link;
        link.analyser.results = { resultOfSize(300, 40) };
        // The content of the reply stays intact; only the size of the written pieces changes. The
        // info and the 300 + 4 + 40 + 4 = 348 bytes of data need one request each.
        link.analyser.tamper = [chunk](DX7Analyser::Exchange& exchange) { exchange.chunkSize = chunk; };
        QVERIFY(link.open());
        link.serve(2);
        DX7::DX7CmdResultInfo info(0);
        QVERIFY(info.accept(link.perform));
        DX7::DX7CmdResultData data(&info, QStringLiteral("S1"));
        QVERIFY(data.accept(link.perform));
        QVERIFY(link.finish());
        QCOMPARE(data.criteria(), link.analyser.results[0].criteria);
        QCOMPARE(data.raw(), link.analyser.results[0].raw);
    }
}

void TestDX7Link::identity()
{
    Link link;
    QVERIFY(link.open());
    link.serve(3);
    DX7::DX7CmdSerialNumber serial;
    DX7::DX7CmdFirmWareVersion firmware;
    DX7::DX7CmdServiceDate service;
    QVERIFY(serial.accept(link.perform));
    QVERIFY(firmware.accept(link.perform));
    QVERIFY(service.accept(link.perform));
    QVERIFY(link.finish());
    QCOMPARE(serial.serialNumber(), QStringLiteral("DX7-004711"));
    QCOMPARE(firmware.version(), QStringLiteral("rev. 12 2013-05-06"));
    QCOMPARE(service.date(), QDate(2014, 1, 15));
    // A request holds the sequence number, the command and its arguments, low byte first. Serial
    // number and service date share command 0x2900 and differ in the word after it, 0 or 1.
    QCOMPARE(link.analyser.requests()[0].toHex(' '), hex("01 00 00 29 00 00").toHex(' '));
    QCOMPARE(link.analyser.requests()[1].toHex(' '), hex("02 00 07 28").toHex(' '));
    QCOMPARE(link.analyser.requests()[2].toHex(' '), hex("03 00 00 29 01 00").toHex(' '));
}

void TestDX7Link::serialNumberField_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("serial");
    // A full field of 20 characters gives 19; the last place is not taken as text.
    QTest::newRow("twenty_characters") << QByteArray("ABCDEFGHIJKLMNOPQRST") << QStringLiteral("ABCDEFGHIJKLMNOPQRS");
    QTest::newRow("empty") << QByteArray() << QString();
    QTest::newRow("latin1") << QByteArray("N\xe9 12") << QStringLiteral("Né 12");
    // The explicit 5 keeps the bytes behind the NUL. Without it QByteArray would stop there by
    // itself, and the command would have no NUL to stop at.
    QTest::newRow("stops_at_nul") << QByteArray("AB\0CD", 5) << QStringLiteral("AB");
}

void TestDX7Link::serialNumberField()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, serial);
    Link link;
    link.analyser.serialField = field;
    QVERIFY(link.open());
    link.serve(1);
    DX7::DX7CmdSerialNumber command;
    QVERIFY(command.accept(link.perform));
    QVERIFY(link.finish());
    QCOMPARE(command.serialNumber(), serial);
}

void TestDX7Link::firmwareReplySize_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("failure");
    QTest::newRow("111") << 111 << QStringLiteral("Response from tester is too short");
    QTest::newRow("112") << 112 << QString();
    QTest::newRow("8") << 8 << QStringLiteral("Response from tester is too short");
}

void TestDX7Link::firmwareReplySize()
{
    QFETCH(int, size);
    QFETCH(QString, failure);
    Link link;
    // The reply is altered before it is framed, so the frame stays sound and the command itself
    // has to notice the size.
    link.analyser.tamper = [size](DX7Analyser::Exchange& exchange) { exchange.reply.resize(size); };
    QVERIFY(link.open());
    link.serve(1);
    DX7::DX7CmdFirmWareVersion firmware;
    QCOMPARE(failureOf([&] { firmware.accept(link.perform); }), failure);
    QVERIFY(link.finish());
    if (failure.isEmpty())
        QCOMPARE(firmware.version(), QStringLiteral("rev. 12 2013-05-06"));
}

void TestDX7Link::resultInfoTooShort()
{
    Link link;
    link.analyser.results = { resultOfSize(10, 10) };
    link.analyser.tamper = [](DX7Analyser::Exchange& exchange) { exchange.reply.chop(1); };
    QVERIFY(link.open());
    link.serve(1);
    DX7::DX7CmdResultInfo info(0);
    QCOMPARE(failureOf([&] { info.accept(link.perform); }), QStringLiteral("Response from tester is too short: DX7CmdResultInfo"));
    QVERIFY(link.finish());
}

void TestDX7Link::resultDataInChunks_data()
{
    QTest::addColumn<int>("criteriaBytes");
    QTest::addColumn<int>("rawBytes");
    QTest::addColumn<QVector<quint32>>("offsets");
    QTest::addColumn<QVector<quint32>>("lengths");
    // 10,000 bytes with both CRCs.
    QTest::newRow("three_chunks") << 996 << 8996 << QVector<quint32> { 0, 4096, 8192 }
                                  << QVector<quint32> { 4096, 4096, 1808 };
    // Each segment brings its 4 CRC bytes, so 2044 + 4 + 2044 + 4 fills exactly one chunk of 4096,
    // and no empty second request may follow. One byte more needs a second request, for length 1.
    QTest::newRow("exactly_4096") << 2044 << 2044 << QVector<quint32> { 0 } << QVector<quint32> { 4096 };
    QTest::newRow("4097") << 2045 << 2044 << QVector<quint32> { 0, 4096 } << QVector<quint32> { 4096, 1 };
    QTest::newRow("empty_segments") << 0 << 0 << QVector<quint32> { 0 } << QVector<quint32> { 8 };
}

void TestDX7Link::resultDataInChunks()
{
    QFETCH(int, criteriaBytes);
    QFETCH(int, rawBytes);
    QFETCH(QVector<quint32>, offsets);
    QFETCH(QVector<quint32>, lengths);
    Link link;
    link.analyser.results = { resultOfSize(5, 5), resultOfSize(criteriaBytes, rawBytes, 0xCAFE0001) };
    QVERIFY(link.open());
    link.serve(1 + offsets.size());
    DX7::DX7CmdResultInfo info(1);
    QVERIFY(info.accept(link.perform));
    // The data command keeps a pointer to the info and works from its lengths, so the info must be
    // performed first and must outlive the data command.
    DX7::DX7CmdResultData data(&info, QStringLiteral("DX7-1"));
    QCOMPARE(data.resultInfo(), &info);
    QVERIFY(data.accept(link.perform));
    QVERIFY(link.finish());
    const QVector<QByteArray> requests = link.analyser.requests();
    QCOMPARE(requests.size(), 1 + offsets.size());
    for (int i = 0; i < offsets.size(); ++i) {
        // The sequence number begins at 2 because the info request took 1. Then come command
        // 0x2822, index 1 as four bytes, the offset and the length. Each offset is the sum of the
        // earlier lengths: 0, 4096, then 8192.
        const QByteArray expected = DX7Analyser::le16(quint16(2 + i)) + hex("22 28 01 00 00 00") + DX7Analyser::le32(offsets[i])
            + DX7Analyser::le32(lengths[i]);
        QCOMPARE(requests[1 + i].toHex(' '), expected.toHex(' '));
    }
    const DX7Analyser::StoredResult& stored = link.analyser.results[1];
    // Chunks do not follow the segments. In the 10,000-byte row the first chunk holds 1000 bytes
    // of criteria with their CRC and then 3096 raw bytes, so the chunks must be joined before the
    // data is split.
    QCOMPARE(data.criteria(), stored.criteria);
    QCOMPARE(data.raw(), stored.raw);
    QCOMPARE(data.criteriaCrc(), DX7Analyser::crc32(stored.criteria));
    QCOMPARE(data.rawCrc(), DX7Analyser::crc32(stored.raw));
    QCOMPARE(data.info(), 0xCAFE0001u);
    QCOMPARE(data.testerSerial(), QStringLiteral("DX7-1"));
}

void TestDX7Link::resultDataFailures_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("failure");
    QTest::newRow("eight_byte_chunk_reply") << "empty_chunk" << "Response from tester truncated";
    QTest::newRow("flipped_criteria_byte") << "flip_criteria" << "CRC check failed when loading data";
    QTest::newRow("flipped_raw_byte") << "flip_raw" << "CRC check failed when loading data";
    QTest::newRow("flipped_crc_byte") << "flip_crc" << "CRC check failed when loading data";
}

void TestDX7Link::resultDataFailures()
{
    QFETCH(QString, fault);
    QFETCH(QString, failure);
    Link link;
    link.analyser.results = { resultOfSize(1000, 5000) };
    // Exchange 0 is the info request. The data, 1004 + 5004 = 6008 bytes, comes in exchanges 1 and
    // 2 with 4096 and 1912 bytes, each behind an 8-byte header, hence the 8 in the offsets. The
    // frame around a damaged reply is still sound, so it is the CRC of the stored segment that
    // must catch the flipped bit.
    link.analyser.tamper = [fault](DX7Analyser::Exchange& exchange) {
        if (exchange.code != 0x2822)
            return;
        if (fault == QLatin1String("empty_chunk") && exchange.number == 2)
            exchange.reply.truncate(8);
        if (fault == QLatin1String("flip_criteria") && exchange.number == 1)
            exchange.reply[8 + 500] = char(exchange.reply[8 + 500] ^ 0x10);
        if (fault == QLatin1String("flip_raw") && exchange.number == 2)
            exchange.reply[8 + 100] = char(exchange.reply[8 + 100] ^ 0x01);
        if (fault == QLatin1String("flip_crc") && exchange.number == 1)
            exchange.reply[8 + 1001] = char(exchange.reply[8 + 1001] ^ 0x80);
    };
    QVERIFY(link.open());
    // All three requests are made even when the first chunk is damaged, because the segment CRCs
    // are checked once everything is there.
    link.serve(3);
    DX7::DX7CmdResultInfo info(0);
    QVERIFY(info.accept(link.perform));
    DX7::DX7CmdResultData data(&info, QString());
    QCOMPARE(failureOf([&] { data.accept(link.perform); }), failure);
    QVERIFY(link.finish());
    QVERIFY(data.reply().isEmpty());
}

void TestDX7Link::segmentTooShortForCrcRefusedBeforeRequest()
{
    for (const int which : { 0, 1 }) {
        Link link;
        link.analyser.results = { resultOfSize(10, 10) };
        link.analyser.tamper = [which](DX7Analyser::Exchange& exchange) {
            // Offset 14 of the info reply holds the criteria length and offset 16 the raw length.
            // A length of 3 has no room for the 4 CRC bytes, and taking them off would leave a
            // data length below zero.
            exchange.reply.replace(14 + 2 * which, 2, DX7Analyser::le16(3));
        };
        QVERIFY(link.open());
        link.serve(1);
        DX7::DX7CmdResultInfo info(0);
        QVERIFY(info.accept(link.perform));
        QVERIFY(link.finish());
        DX7::DX7CmdResultData data(&info, QString());
        QCOMPARE(failureOf([&] { data.accept(link.perform); }),
                 QStringLiteral("Result info from tester gives a segment too short for its CRC"));
        QVERIFY(link.instrument.expectSilence(20));
        QCOMPARE(link.analyser.requests().size(), 1);
    }
}

void TestDX7Link::statusWords_data()
{
    QTest::addColumn<quint16>("status");
    QTest::addColumn<QString>("text");
    QTest::newRow("2") << quint16(2) << "Generic error";
    QTest::newRow("5") << quint16(5) << "Request failed: operating voltage is too low";
    QTest::newRow("9") << quint16(9) << "Unknown error status";
}

void TestDX7Link::statusWords()
{
    QFETCH(quint16, status);
    QFETCH(QString, text);
    Link link;
    link.analyser.results = { resultOfSize(10, 10) };
    link.analyser.tamper = [status](DX7Analyser::Exchange& exchange) {
        // In a reply, bytes 0 and 1 are the command, 2 and 3 the sequence number, 4 and 5 the
        // status, and 6 and 7 a further word. The first two fields stay as they are, so the reply
        // still matches its request.
        exchange.reply.replace(4, 2, DX7Analyser::le16(status));
        exchange.reply.replace(6, 2, DX7Analyser::le16(0xBEEF));
    };
    QVERIFY(link.open());
    // One request for each of the four commands: an error status is a valid answer and is not
    // retried.
    link.serve(4);
    DX7::DX7CmdResultCount count;
    QCOMPARE(failureOf([&] { count.accept(link.perform); }),
             QStringLiteral("Error %1 reported from tester when retrieving result count:\n\n%2").arg(status).arg(text));
    QCOMPARE(count.status(), status);
    QCOMPARE(count.replyWord(), quint16(0xBEEF));
    DX7::DX7CmdSerialNumber serial;
    QCOMPARE(failureOf([&] { serial.accept(link.perform); }),
             QStringLiteral("Error %1 reported from tester when retrieving serial number:\n\n%2").arg(status).arg(text));
    DX7::DX7CmdServiceDate service;
    QCOMPARE(failureOf([&] { service.accept(link.perform); }),
             QStringLiteral("Error %1 reported from tester when retrieving calibration date:\n\n%2").arg(status).arg(text));
    DX7::DX7CmdSetRTC clock;
    QCOMPARE(failureOf([&] { clock.accept(link.perform); }),
             QStringLiteral("Error %1 reported from tester when setting the RTC:\n\n%2").arg(status).arg(text));
    QVERIFY(link.finish());
}

void TestDX7Link::staleSequenceNumberIsRetried()
{
    Link link;
    link.analyser.results = { resultOfSize(10, 10), resultOfSize(10, 10), resultOfSize(1, 1) };
    // The first answer carries the sequence number of an earlier request.
    link.analyser.tamper = [](DX7Analyser::Exchange& exchange) {
        // The first request has number 1, so its reply carries 0. The performer must drop that
        // reply and ask again under a new number, so that a late answer is not taken for the
        // current one.
        if (exchange.number == 0)
            exchange.reply.replace(2, 2, DX7Analyser::le16(quint16(exchange.sequence - 1)));
    };
    QVERIFY(link.open());
    link.serve(2);
    DX7::DX7CmdResultCount count;
    QVERIFY(count.accept(link.perform));
    QVERIFY(link.finish());
    QCOMPARE(count.count(), 3u);
    QCOMPARE(count.sequenceNumber(), quint16(2));
    const QVector<QByteArray> requests = link.analyser.requests();
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests[0].toHex(' '), hex("01 00 20 28").toHex(' '));
    QCOMPARE(requests[1].toHex(' '), hex("02 00 20 28").toHex(' '));
}

void TestDX7Link::threeMismatchesNameTheFailure()
{
    Link link;
    // Answers to another command, then to a stale sequence number, then to another command.
    link.analyser.tamper = [](DX7Analyser::Exchange& exchange) {
        // Exchange 1 has sequence number 2 and is answered with 9. Either kind of mismatch uses up
        // one of three tries, and each try sends a fresh number, so the last request carries 3.
        if (exchange.number == 1)
            exchange.reply.replace(2, 2, DX7Analyser::le16(quint16(exchange.sequence + 7)));
        else
            exchange.reply.replace(0, 2, DX7Analyser::le16(0x2807));
    };
    QVERIFY(link.open());
    link.serve(3);
    DX7::DX7CmdResultCount count;
    const QString failure = failureOf([&] { count.accept(link.perform); });
    QVERIFY(link.finish());
    QCOMPARE(failure, QStringLiteral("Protocol Error 6: No response from instrument."));
    QVERIFY(!failure.contains(QLatin1String("Success")));
    QCOMPARE(link.analyser.requests().size(), 3);
    QCOMPARE(link.sequenceOf(2), quint16(3));

    // EndDownload reports the same by returning false.
    Link end;
    end.analyser.tamper = [](DX7Analyser::Exchange& exchange) { exchange.reply.replace(0, 2, DX7Analyser::le16(0)); };
    QVERIFY(end.open());
    end.serve(3);
    DX7::DX7CmdEndDownload command;
    QVERIFY(!command.accept(end.perform));
    QVERIFY(end.finish());
}

void TestDX7Link::silenceEndsAfterOneTry()
{
    Link link;
    link.analyser.tamper = [](DX7Analyser::Exchange& exchange) { exchange.silent = true; };
    int polls = 0;
    // Every wait without bytes moves the clock past the reply time.
    DX7::DX7LinkClock::setPollHook([&polls](qint64) {
        ++polls;
        DX7::DX7LinkClock::advance(70000);
    });
    QVERIFY(link.open());
    link.serve(1);
    DX7::DX7CmdResultCount count;
    QCOMPARE(failureOf([&] { count.accept(link.perform); }), QString::fromLatin1(noResponse));
    QVERIFY(link.finish());
    QVERIFY(link.instrument.expectSilence(20));
    QCOMPARE(link.analyser.requests().size(), 1);
    QVERIFY(count.reply().isEmpty());
    // A wait that went on after the time-out, or a second try, would raise this count.
    QCOMPARE(polls, 2);
}

void TestDX7Link::badCrcReplyEndsEmptyAtTimeOut()
{
    Link link;
    QSemaphore replied;
    link.analyser.tamper = [&replied](DX7Analyser::Exchange& exchange) {
        exchange.corruptCrc = true;
        exchange.after = hex("00 11 FB");
        replied.release();
    };
    // Once the damaged frame is all there, the clock runs out.
    DX7::DX7LinkClock::setPollHook([](qint64 received) {
        // The reply payload has 12 bytes, 8 of header and 4 of count, so without escapes the frame
        // takes 1 + 2 + 12 + 4 + 1 = 20, and the three bytes behind it make 23. Moving the clock
        // earlier would test a cut reply instead of a bad CRC.
        if (received >= 23)
            DX7::DX7LinkClock::advance(70000);
    });
    QVERIFY(link.open());
    link.serve(1);
    // The old content shows that readFrame() clears the buffer. It returns true even on a
    // time-out, so an empty reply is the sign that no good frame came.
    QByteArray reply = "old";
    int sent = 0;
    QVERIFY(link.port.writeFrame(hex("01 00 20 28"), sent));
    QCOMPARE(sent, 12);
    QVERIFY(link.port.readFrame(100, reply));
    QVERIFY(reply.isEmpty());
    QVERIFY(link.finish());
}

void TestDX7Link::tricklingReplyCutByTheClock()
{
    Link link;
    QSemaphore cut;
    DX7::DX7LinkClock::setPollHook([&cut](qint64 received) {
        // The clock jumps once the first bytes are in, so the time limit must hold even while data
        // arrives. The semaphore is released after the jump, which makes the rest of the reply
        // late by design and not by chance.
        if (received > 0) {
            DX7::DX7LinkClock::advance(70000);
            cut.release();
        }
    });
    QVERIFY(link.open());
    link.instrument.startScript([&link, &cut](PtyInstrument& self) {
        const QByteArray request = link.analyser.readRequest(self, 10000);
        if (request.size() < 4)
            return self.fail(QStringLiteral("no request"));
        const QByteArray wire = DX7Analyser::frame(DX7Analyser::header(0x2820, 1) + DX7Analyser::le32(5));
        // Six bytes are the start, the length and three payload bytes, so the reply breaks off in
        // the middle of the payload.
        self.send(wire.left(6));
        if (!cut.tryAcquire(1, 20000))
            return self.fail(QStringLiteral("never cut"));
        self.send(wire.mid(6));
    });
    DX7::DX7CmdResultCount count;
    QCOMPARE(failureOf([&] { count.accept(link.perform); }), QString::fromLatin1(noResponse));
    QVERIFY(link.finish());
    QVERIFY(count.reply().isEmpty());
    QCOMPARE(count.count(), 0u);
}

void TestDX7Link::hangUpEndsTheWait_data()
{
    QTest::addColumn<bool>("requestSent");
    // The analyser's side closes while the program waits for its reply, or before the program
    // writes its request.
    QTest::newRow("while_waiting") << true;
    QTest::newRow("before_the_request") << false;
}

void TestDX7Link::hangUpEndsTheWait()
{
    QFETCH(bool, requestSent);
    Link link;
    // The reply may take a day: only the hang-up can end the wait. Should the wait go on
    // polling after the hang-up, the clock is moved past that day, so that the failure shows
    // as a wrong error rather than a test that never ends.
    DX7::DX7LinkClock::setReplyMarginMs(24 * 3600 * 1000);
    std::atomic<bool> hungUp(false);
    int pollsAfterHangUp = 0;
    DX7::DX7LinkClock::setPollHook([&](qint64) {
        // Polls before the hang-up are not counted. The thousandth after it moves the clock by two
        // days, past the one-day margin.
        if (hungUp && ++pollsAfterHangUp == 1000)
            DX7::DX7LinkClock::advance(2 * 24 * 3600 * 1000LL);
    });
    QVERIFY(link.open());
    if (requestSent) {
        link.instrument.startScript([&link, &hungUp](PtyInstrument& self) {
            if (link.analyser.readRequest(self, 20000).size() < 4)
                return self.fail(QStringLiteral("no request"));
            self.hangUp();
            // Set after the hang-up, so that a poll made before it is not counted as a later one.
            hungUp = true;
        });
    } else {
        link.instrument.hangUp();
        hungUp = true;
    }
    DX7::DX7CmdResultCount count;
    const QString failure = failureOf([&] { count.accept(link.perform); });
    QVERIFY(link.finish());
    QCOMPARE(link.port.errorCode(), DX7::DX7SerialPort::LineLost);
    QCOMPARE(failure, QStringLiteral("Protocol Error 7: The connection to the analyser was lost."));
    // One try: a line that hung up is not tried again.
    QVERIFY(pollsAfterHangUp <= 1);
}

void TestDX7Link::endDownloadIgnoresStatus()
{
    Link link;
    link.analyser.tamper = [](DX7Analyser::Exchange& exchange) {
        exchange.reply.replace(4, 2, DX7Analyser::le16(2));
    };
    QVERIFY(link.open());
    link.serve(1);
    DX7::DX7CmdEndDownload end;
    // The commands in statusWords() throw on a status of 2; this one returns true and leaves the
    // value to status().
    QVERIFY(end.accept(link.perform));
    QVERIFY(link.finish());
    QCOMPARE(end.status(), quint16(2));
    QCOMPARE(link.analyser.requests()[0].toHex(' '), hex("01 00 23 28").toHex(' '));
}

void TestDX7Link::setClockSendsLocalTime()
{
    Link link;
    DX7::DX7LinkClock::setLocalDateTime(QDateTime(QDate(2014, 3, 5), QTime(14, 7, 9)));
    QVERIFY(link.open());
    link.serve(1);
    DX7::DX7CmdSetRTC clock;
    QVERIFY(clock.accept(link.perform));
    QVERIFY(link.finish());
    // After sequence number 1 and command 0x2804 comes the year 2014 = 0x07DE as DE 07, then
    // month, day, hour (0E = 14), minute and second as single bytes, and a closing 00.
    QCOMPARE(link.analyser.requests()[0].toHex(' '), hex("01 00 04 28 DE 07 03 05 0E 07 09 00").toHex(' '));
}

ORVALIS_TEST_MAIN(TestDX7Link)
#include "tst_dx7link.moc"
