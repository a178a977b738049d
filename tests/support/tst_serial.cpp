/*
 * Drives the serial port and the packet link over a pseudo-terminal, with a PtyInstrument as the
 * device at the far end. The port tests check line settings, exclusive use, buffering and the
 * listing of ports. The link tests put frames on the line, poll the port so that the link gets its
 * bytes, and compare the signals emitted and the replies sent back. Frames come from the
 * TesterFrames encoder or are written out in hex. Bytes move only when a test calls read on the
 * port, so each test decides how a frame is cut into deliveries.
 */
#include "PtyInstrument.h"
#include "TestHarness.h"
#include "TesterFrames.h"

#include "support/Escaping.h"
#include "support/SerialPort.h"
#include "support/SerialPortInfo.h"
#include "support/TransferPacket.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/ioctl.h>
#include <unistd.h>

using TesterFrames::ack;
using TesterFrames::hex;
using TesterFrames::nck;
using TesterFrames::packet;

namespace {

// Hands the bytes to the port side whole, then polls the program's port the way the transfers
// do (100 bytes at a time) until it has taken them all.
bool deliver(PtyInstrument& instrument, Zv::SerialPort& port, const QByteArray& bytes)
{
    // Waits until the whole delivery lies at the port before the first read. The cuts between
    // deliveries are then set by the test and not by timing.
    if (!instrument.send(bytes) || !instrument.waitUntilPortHolds(bytes.size()))
        return false;
    // read returns false once nothing is waiting; a delivery of more than 100 bytes takes several
    // rounds.
    while (port.read(100)) {
    }
    return instrument.pendingAtPort() == 0;
}

// What the program sent back: the bytes a test expects (waiting for them as long as a loaded
// machine may need), and whatever follows them closely.
QByteArray answersFrom(PtyInstrument& instrument, const QByteArray& expected)
{
    // Reading on after the expected number of bytes makes a surplus reply show: the result is then
    // longer than expected and the comparison fails. The first call alone would not notice it.
    QByteArray got = instrument.readExactly(expected.size(), 3000);
    got += instrument.readUntilQuiet(20, 1000);
    return got;
}

// Writes each signal as id:payload with the payload in hex. Id 5 with the bytes AA BB gives
// 5:aabb, and an empty payload under id 9 gives 9: with nothing after the colon.
QStringList packetsOf(const QSignalSpy& spy)
{
    QStringList out;
    for (const QList<QVariant>& args : spy)
        out << QStringLiteral("%1:%2").arg(args.at(0).toInt()).arg(QString::fromLatin1(args.at(1).toByteArray().toHex()));
    return out;
}

// Takes the first argument of each recorded signal in the order they came; it serves for error
// numbers as well as for the ids of ACK and NCK.
QList<int> intsOf(const QSignalSpy& spy)
{
    QList<int> out;
    for (const QList<QVariant>& args : spy)
        out << args.at(0).toInt();
    return out;
}

QString systemText(int error)
{
    // The text is built from errno in the same way for each check, so the comparison does not
    // depend on the language of the system's messages.
    return QString::fromLocal8Bit(std::strerror(error));
}

// A receiving link on the instrument's line.
struct Receiver
{
    explicit Receiver(PtyInstrument& instrument)
        : link(&port, Zv::TransferPacket::ReceiveMode)
        , packets(&link, &Zv::TransferPacket::packetReceived)
        , errors(&link, &Zv::TransferPacket::packetError)
    {
        opened = port.open(instrument.portName(), 115200);
    }

    // The order of these members matters, as they are built from top to bottom: the link needs the
    // port and the spies need the link. They are destroyed the other way round, so the port
    // outlives all that refers to it.
    Zv::SerialPort port;
    Zv::TransferPacket link;
    QSignalSpy packets;
    QSignalSpy errors;
    // A constructor cannot return a failure, so the result of the open is kept here and has to be
    // checked before the receiver is used.
    bool opened = false;
};

// Overrides the two hooks through which a subclass can alter the settings before they are applied.
// Opened at 9600, this port ends up at 57600.
class AdjustedPort : public Zv::SerialPort
{
protected:
    void adjustTimeouts(Zv::SerialTimeouts* timeouts) override { timeouts->writeConstantMs = 250; }
    void adjustDcb(Zv::SerialLineSettings* settings) override { settings->baudRate = 57600; }
};

} // namespace

class TestSerial : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    // Port
    void openAppliesRawLine_data();
    void openAppliesRawLine();
    void baudZeroKeepsLineSettings();
    void adjustHooksChangeWhatIsApplied();
    void openRefusesUnsupportedBaud();
    void readWriteAndBuffer();
    void takeBufferOnEmptyBuffer();
    void openMissingDeviceFails();
    void secondOpenRefused();
    void enumerationAppends();

    // Packet link
    void escaping_data();
    void escaping();
    void frameVector();
    void receiveStates_data();
    void receiveStates();
    void everySplitPosition_data();
    void everySplitPosition();
    void escapeMarkBelongsToOneLink();
    void linkDeletedWhileDelivering();
    void sendWritesFrames();
    void sendRefusesOversizedPayload();
    void replies_data();
    void replies();
};

void TestSerial::initTestCase()
{
    // The links narrate their traffic on the debug output; tests that look at it turn it on.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

// ---------------------------------------------------------------- port

void TestSerial::openAppliesRawLine_data()
{
    QTest::addColumn<int>("baud");
    // The termios constant for the rate, which is a code and need not equal the number of bauds;
    // it is compared with what cfgetispeed and cfgetospeed return.
    QTest::addColumn<int>("speed");
    QTest::newRow("9600") << 9600 << int(B9600);
    QTest::newRow("115200") << 115200 << int(B115200);
    QTest::newRow("921600") << 921600 << int(B921600);
}

void TestSerial::openAppliesRawLine()
{
    QFETCH(int, baud);
    QFETCH(int, speed);
    PtyInstrument instrument;
    QVERIFY2(instrument.isValid(), qPrintable(instrument.errorString()));
    // Start from a cooked terminal, as a device may be left by another program.
    termios cooked;
    QVERIFY(instrument.portSettings(&cooked));
    cooked.c_lflag |= ICANON | ECHO | ISIG;
    cooked.c_iflag |= ICRNL | IXON;
    cooked.c_oflag |= OPOST;
    // CSIZE covers more than one bit, so the old size is cleared before CS7 goes in; merely adding
    // bits could leave a mixture.
    cooked.c_cflag = (cooked.c_cflag & ~CSIZE) | CS7 | PARENB | CSTOPB;
    QVERIFY(instrument.setPortSettings(cooked));

    Zv::SerialPort port;
    QVERIFY2(port.open(instrument.portName(), baud), qPrintable(port.errorString()));
    QVERIFY(port.isOpen());
    termios tio;
    QVERIFY(instrument.portSettings(&tio));
    QCOMPARE(int(cfgetispeed(&tio)), speed);
    QCOMPARE(int(cfgetospeed(&tio)), speed);
    QCOMPARE(int(tio.c_cflag & CSIZE), int(CS8));
    // No parity, one stop bit and no hardware flow control; together with CS8 this is the common
    // 8N1 line.
    QCOMPARE(int(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS)), 0);
    QCOMPARE(int(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN)), 0);
    // With IXON left on, the bytes 11 and 13 would be swallowed as flow control, and ICRNL would
    // turn 0D into 0A. The transfer of all byte values below would then fail.
    QCOMPARE(int(tio.c_iflag & (ICRNL | IXON | IXOFF | ISTRIP)), 0);
    QCOMPARE(int(tio.c_oflag & OPOST), 0);
    // DTR and RTS are asked for; the pseudo-terminal has none, which does not fail the open.
    QVERIFY(port.lineSettings().dtrOn && port.lineSettings().rtsOn);

    // Raw: every byte value passes unchanged both ways.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    QCOMPARE(port.write(all), 256);
    QVERIFY(instrument.expect(all));
    // The 256 bytes need at least three reads of up to 100. The port gathers them in its buffer,
    // so a single takeBuffer gives them back in one piece.
    QVERIFY(deliver(instrument, port, all));
    QByteArray got;
    port.takeBuffer(got);
    QCOMPARE(got, all);
    QVERIFY2(instrument.failures().isEmpty(), qPrintable(instrument.failures().join('\n')));
}

void TestSerial::baudZeroKeepsLineSettings()
{
    PtyInstrument instrument;
    termios before;
    QVERIFY(instrument.portSettings(&before));
    cfsetspeed(&before, B4800);
    before.c_cflag = (before.c_cflag & ~CSIZE) | CS7 | PARENB;
    QVERIFY(instrument.setPortSettings(before));
    // Read back after setting, since a pseudo-terminal need not keep each flag it is given. The
    // comparison is then with what was really in force before the open.
    QVERIFY(instrument.portSettings(&before));

    Zv::SerialPort port;
    // A rate of 0 asks for no change: the speed and the flags found on the line stay, and the port
    // can still write.
    QVERIFY2(port.open(instrument.portName(), 0), qPrintable(port.errorString()));
    termios after;
    QVERIFY(instrument.portSettings(&after));
    QCOMPARE(int(cfgetospeed(&after)), int(B4800));
    QCOMPARE(after.c_cflag, before.c_cflag);
    QCOMPARE(after.c_iflag, before.c_iflag);
    QCOMPARE(after.c_lflag, before.c_lflag);
    QCOMPARE(port.write(hex("41 42")), 2);
    QVERIFY(instrument.expect(hex("41 42")));
}

void TestSerial::adjustHooksChangeWhatIsApplied()
{
    PtyInstrument instrument;
    AdjustedPort port;
    QVERIFY(port.open(instrument.portName(), 9600));
    termios tio;
    QVERIFY(instrument.portSettings(&tio));
    QCOMPARE(int(cfgetospeed(&tio)), int(B57600));
    QCOMPARE(port.timeouts().writeConstantMs, 250);
    // The hook changed only the constant part. The time per byte keeps its default, so the hook is
    // handed settings already filled in and may alter just some of them.
    QCOMPARE(port.timeouts().writePerByteMs, 1);
}

void TestSerial::openRefusesUnsupportedBaud()
{
    PtyInstrument instrument;
    Zv::SerialPort port;
    // There is no termios speed constant for 12345, so the open has to fail with EINVAL and not
    // settle for a rate nearby.
    QVERIFY(!port.open(instrument.portName(), 12345));
    QVERIFY(!port.isOpen());
    QCOMPARE(port.errorString(), systemText(EINVAL));
    // The refused open left nothing locked.
    QVERIFY(port.open(instrument.portName(), 9600));
}

void TestSerial::readWriteAndBuffer()
{
    PtyInstrument instrument;
    Zv::SerialPort port;
    QVERIFY(port.open(instrument.portName(), 115200));
    QSignalSpy ready(&port, &Zv::SerialPort::readyRead);

    // On a silent line read returns false and emits nothing, so readyRead stands for bytes that
    // have really arrived.
    QVERIFY(!port.read(100));
    QCOMPARE(ready.count(), 0);

    instrument.send(hex("01 02 03 04 05 06 07 08 09 0A"));
    QVERIFY(instrument.waitUntilPortHolds(10));
    // This read takes 4 of the 10 bytes and the next one the other 6. Each successful read emits
    // one signal, whatever the number of bytes.
    QVERIFY(port.read(4));
    QCOMPARE(ready.count(), 1);
    QVERIFY(port.read(100));
    QCOMPARE(ready.count(), 2);
    QVERIFY(!port.read(100));
    QCOMPARE(ready.count(), 2);

    // Closing keeps what was read.
    port.close();
    QVERIFY(!port.isOpen());
    QVERIFY(!port.read(100));
    // The old content shows that takeBuffer replaces what the caller passes in and does not append
    // to it.
    QByteArray out = "stale";
    port.takeBuffer(out);
    QCOMPARE(out, hex("01 02 03 04 05 06 07 08 09 0A"));
    // The first call emptied the buffer, so the second gives nothing.
    port.takeBuffer(out);
    QVERIFY(out.isEmpty());
    QCOMPARE(port.write(hex("41")), 0);

    // A new open starts with an empty buffer.
    QVERIFY(port.open(instrument.portName(), 115200));
    QCOMPARE(port.write(hex("7F 00 41")), 3);
    QCOMPARE(port.write("\x02\x03", 2), 2);
    QVERIFY(instrument.expect(hex("7F 00 41 02 03")));
    QVERIFY(instrument.expectSilence(20));
}

void TestSerial::takeBufferOnEmptyBuffer()
{
    PtyInstrument instrument;
    Zv::SerialPort port;
    QVERIFY(port.open(instrument.portName(), 9600));

    // initTestCase silenced this category, so it is turned on for the two traces checked here and
    // off again at the end. Despite its name, ignoreMessage fails the test if the message does not
    // come, which makes it a check of the exact text.
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=true"));
    QTest::ignoreMessage(QtDebugMsg, "::ReadFile(..., , 0");
    QByteArray out = "x";
    port.takeBuffer(out);
    QVERIFY(out.isEmpty());

    instrument.send(hex("AB 0F"));
    QVERIFY(instrument.waitUntilPortHolds(2));
    QVERIFY(port.read(100));
    // The trace gives the bytes taken in hex and then their count: AB 0F becomes ab0f, 2.
    QTest::ignoreMessage(QtDebugMsg, "::ReadFile(..., ab0f, 2");
    port.takeBuffer(out);
    QCOMPARE(out, hex("AB 0F"));
    QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
}

void TestSerial::openMissingDeviceFails()
{
    Zv::SerialPort port;
    QVERIFY(!port.open(QStringLiteral("/dev/orvalis-no-such-port"), 9600));
    QVERIFY(!port.isOpen());
    QCOMPARE(port.errorString(), systemText(ENOENT));

    // A file that is not a terminal is no serial port.
    const QString plain = TestHarness::rootDir() + QStringLiteral("/not-a-port");
    QFile f(plain);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    // An ordinary file can be opened without trouble; it is the terminal calls on it that fail,
    // with ENOTTY.
    QVERIFY(!port.open(plain, 9600));
    QCOMPARE(port.errorString(), systemText(ENOTTY));
}

void TestSerial::secondOpenRefused()
{
    PtyInstrument instrument;
    Zv::SerialPort first;
    QVERIFY(first.open(instrument.portName(), 115200));

    // The same device, by its own path and by a long link name of the kind /dev/serial/by-id
    // gives. This process may be privileged; the refusal must not depend on that.
    const QString byId = TestHarness::rootDir() + QStringLiteral("/usb-Halvern_Safety_Analyser_0123456789ABCDEF-if00-port0");
    QVERIFY(QFile::link(instrument.portName(), byId));
    for (const QString& name : { instrument.portName(), byId }) {
        Zv::SerialPort second;
        // Exclusive mode does not keep out a privileged process, so the refusal needs a hold of
        // another kind as well. It must also go by the device and not by the name, because the
        // link is a different path to the same terminal.
        QVERIFY2(!second.open(name, 115200), qPrintable(name));
        QVERIFY(!second.isOpen());
        QCOMPARE(second.errorString(), systemText(EBUSY));
    }

    // The first port is untouched by the refused opens.
    QCOMPARE(first.write(hex("55")), 1);
    QVERIFY(instrument.expect(hex("55")));

    // Exclusive mode is held while open and given up on close, so the device is free again for
    // everyone, not only for this process.
    const int fd = ::open(QFile::encodeName(instrument.portName()).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    QVERIFY(fd >= 0);
    int exclusive = 0;
    // TIOCGEXCL asks whether exclusive mode is on. The same descriptor is asked before and after
    // the close, and the answer must go from 1 to 0.
    QCOMPARE(::ioctl(fd, TIOCGEXCL, &exclusive), 0);
    QCOMPARE(exclusive, 1);
    first.close();
    QCOMPARE(::ioctl(fd, TIOCGEXCL, &exclusive), 0);
    QCOMPARE(exclusive, 0);
    ::close(fd);

    Zv::SerialPort again;
    QVERIFY2(again.open(byId, 115200), qPrintable(again.errorString()));
    // Opening an open port again lets go of the first descriptor instead of refusing itself.
    QVERIFY2(again.open(byId, 115200), qPrintable(again.errorString()));
}

void TestSerial::enumerationAppends()
{
    QList<Zv::SerialPortInfo> ports;
    Zv::SerialPortInfo kept;
    // An entry made beforehand shows that the list is added to and not cleared; the ports found
    // start at index 1.
    kept.portName = QStringLiteral("kept");
    ports << kept;
    Zv::enumerateSerialPorts(ports);
    QVERIFY(!ports.isEmpty());
    QCOMPARE(ports.first().portName, QStringLiteral("kept"));
    // On a machine without serial ports the loop has no rounds, and the test rests on the kept
    // entry alone.
    for (int i = 1; i < ports.size(); ++i) {
        const Zv::SerialPortInfo& p = ports.at(i);
        QVERIFY2(p.portName.startsWith(QLatin1String("/dev/")), qPrintable(p.portName));
        QVERIFY(p.portName.endsWith(p.deviceObjectName));
        QVERIFY(p.friendlyName.contains(p.deviceObjectName));
        QVERIFY(p.vendorId >= 0 && p.vendorId <= 0xFFFF);
        // A port without a vendor id must not claim a product id either.
        if (p.vendorId == 0)
            QCOMPARE(p.productId, 0);
    }
}

// ---------------------------------------------------------------- packet link

void TestSerial::escaping_data()
{
    QTest::addColumn<bool>("stuff");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("output");
    // Each special byte becomes a pair that starts with 7F: 02 gives 7F F2, 03 gives 7F F3 and 7F
    // is doubled. The start and end bytes 02 and 03 therefore do not occur in escaped data.
    QTest::newRow("escape_specials") << true << hex("02 03 7F 41") << hex("7F F2 7F F3 7F 7F 41");
    // F2 and F3 have a meaning only after a 7F; on their own they pass unchanged.
    QTest::newRow("escape_plain_bytes") << true << hex("00 01 04 F2 F3 FF") << hex("00 01 04 F2 F3 FF");
    QTest::newRow("unescape_specials") << false << hex("7F F2 7F F3 7F 7F 41") << hex("02 03 7F 41");
    // Escaping never makes the pair 7F 41. Both bytes are used up and a single 00 comes out.
    QTest::newRow("unescape_unknown_pair_gives_zero") << false << hex("7F 41") << hex("00");
    // The 7F at the end lacks its second byte and is dropped; what came before it is kept.
    QTest::newRow("unescape_trailing_escape") << false << hex("41 7F") << hex("41");
}

void TestSerial::escaping()
{
    QFETCH(bool, stuff);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, output);
    QCOMPARE(stuff ? Zv::escape(input) : Zv::unescape(input), output);
}

void TestSerial::frameVector()
{
    // Id 5, payload AA BB: checksum 1 + 5 + 2 + 0 + AA + BB = 016D; the length's low byte 02
    // is stuffed.
    const QByteArray wire = hex("02 05 7F F2 00 AA BB 6D 01 03");
    QCOMPARE(packet(5, hex("AA BB")), wire); // the instrument's own encoder agrees

    PtyInstrument instrument;
    Receiver rx(instrument);
    QVERIFY(rx.opened);
    QVERIFY(deliver(instrument, rx.port, wire));
    // The acknowledgement is four bytes long: 02, the ACK code 06, the id and 03.
    QCOMPARE(answersFrom(instrument, hex("02 06 05 03")), hex("02 06 05 03"));
    QCOMPARE(packetsOf(rx.packets), QStringList { QStringLiteral("5:aabb") });
    QCOMPARE(rx.errors.count(), 0);

    Zv::SerialPort port;
    Zv::TransferPacket sender(&port, Zv::TransferPacket::SendMode);
    QVERIFY(port.open(instrument.portName(), 115200) == false); // the receiver holds the line
    rx.port.close();
    QVERIFY(port.open(instrument.portName(), 115200));
    sender.send(5, hex("AA BB"));
    QVERIFY(instrument.expect(wire));
}

void TestSerial::receiveStates_data()
{
    // Each row: the deliveries the instrument makes (each read by the program on its own),
    // what the program answers on the wire, the packets it delivers and the errors it signals.
    QTest::addColumn<QByteArrayList>("deliveries");
    QTest::addColumn<QByteArray>("answers");
    QTest::addColumn<QStringList>("packets");
    // As the rows below show, 1 stands for an id outside 4 to 126, 2 for a missing end byte, 3 for
    // a wrong checksum and 0 for a stray byte after a failure.
    QTest::addColumn<QList<int>>("errors");

    const QByteArray p5 = packet(5, hex("AA BB"));
    const QByteArray p6 = packet(6, hex("01 02 03 7F"));

    QTest::newRow("start_byte_then_whole_packet")
        << QByteArrayList { p5 } << ack(5) << QStringList { "5:aabb" } << QList<int> {};
    QTest::newRow("stray_bytes_before_any_packet_ignored")
        << QByteArrayList { hex("41 00 FF"), p5 } << ack(5) << QStringList { "5:aabb" } << QList<int> {};
    QTest::newRow("stray_bytes_after_acknowledged_packet_ignored")
        << QByteArrayList { p5, hex("41 42") } << ack(5) << QStringList { "5:aabb" } << QList<int> {};
    QTest::newRow("lowest_and_highest_id")
        << QByteArrayList { packet(4, hex("10")), packet(126, hex("11")) } << ack(4) + ack(126)
        << QStringList { "4:10", "126:11" } << QList<int> {};
    // 258 is 0102 in hex. If the high byte were ignored, the length would be taken as 2 and the
    // checksum looked for in the middle of the payload.
    QTest::newRow("length_high_byte")
        << QByteArrayList { packet(7, QByteArray(258, '\x33')) } << ack(7)
        << QStringList { "7:" + QString::fromLatin1(QByteArray(258, '\x33').toHex()) } << QList<int> {};
    QTest::newRow("payload_with_stuffed_bytes")
        << QByteArrayList { p6 } << ack(6) << QStringList { "6:0102037f" } << QList<int> {};
    // Without a payload the checksum is 1 + 9 = 0A, and the end byte follows it directly.
    QTest::newRow("empty_payload")
        << QByteArrayList { hex("02 09 00 00 0A 00 03") } << ack(9) << QStringList { "9:" } << QList<int> {};

    // Refusals carry the last acknowledged id (0 before any), drop the rest of the delivery,
    // and the packet sent again afterwards is received.
    QTest::newRow("id_3_refused_then_recovered")
        << QByteArrayList { hex("02 03 01 00 41 46 00 03") + p5, p5 } << nck(0) + ack(5)
        << QStringList { "5:aabb" } << QList<int> { 1 };
    // 127 is the escape byte itself and so is stuffed as 7F 7F. The checksum 1 + 7F = 80 is right,
    // so the id is the only ground for refusal. The NCK carries 5, the last id acknowledged.
    QTest::newRow("id_127_refused_then_recovered")
        << QByteArrayList { p5, hex("02 7F 7F 00 00 80 00 03"), p6 } << ack(5) + nck(5) + ack(6)
        << QStringList { "5:aabb", "6:0102037f" } << QList<int> { 1 };
    // The id is judged as soon as it is there: two bytes are enough for the refusal, without
    // waiting for the rest of the packet.
    QTest::newRow("id_0_refused")
        << QByteArrayList { hex("02 00") } << nck(0) << QStringList {} << QList<int> { 1 };
    // The right sum would be 1 + 6 + 4 + 01 + 02 + 03 + 7F = 0090, not the 0100 sent here.
    QTest::newRow("bad_checksum_refused_then_recovered")
        << QByteArrayList { p5, TesterFrames::packetWithChecksum(6, hex("01 02 03 7F"), 0x0100), p6 }
        << ack(5) + nck(5) + ack(6) << QStringList { "5:aabb", "6:0102037f" } << QList<int> { 3 };
    // The right sum is 016D. Since 026D differs only in its high byte, a check of the low byte
    // alone would let it pass.
    QTest::newRow("checksum_high_byte_checked")
        << QByteArrayList { TesterFrames::packetWithChecksum(5, hex("AA BB"), 0x026D), p5 }
        << nck(0) + ack(5) << QStringList { "5:aabb" } << QList<int> { 3 };
    // The first copy lacks its closing 03, so the start byte of the second stands where the end is
    // due. The whole second copy is dropped with the rest of that delivery, and the packet is
    // taken only when it comes again in the third.
    QTest::newRow("missing_etx_refused_then_recovered")
        << QByteArrayList { p5, p6.left(p6.size() - 1) + p6, p6 } << ack(5) + nck(5) + ack(6)
        << QStringList { "5:aabb", "6:0102037f" } << QList<int> { 2 };
    // After a refusal each stray byte is answered with another NCK and signalled as error 0. The
    // bytes 41 and 42 thus add two to the one for the checksum, three NCKs in all.
    QTest::newRow("stray_bytes_after_failure_repeat_nck")
        << QByteArrayList { p5, TesterFrames::packetWithChecksum(6, hex("01"), 0), hex("41 42"), p6 }
        << ack(5) + nck(5) + nck(5) + nck(5) + ack(6) << QStringList { "5:aabb", "6:0102037f" }
        << QList<int> { 3, 0, 0 };
    // Byte 1 of the frame is its id, changed here from 7 to 80, which lies out of range. The NCK
    // must carry 6 and not 5, as packet 6 was the last to be acknowledged.
    QTest::newRow("nck_carries_last_acknowledged_id")
        << QByteArrayList { p5, p6, packet(7, hex("77")).replace(1, 1, hex("80")) }
        << ack(5) + ack(6) + nck(6) << QStringList { "5:aabb", "6:0102037f" } << QList<int> { 1 };

    // Our ACK was lost and the instrument sends the packet again: answered, delivered once.
    QTest::newRow("repeated_packet_acknowledged_delivered_once")
        << QByteArrayList { p5, p5, p6 } << ack(5) + ack(5) + ack(6)
        << QStringList { "5:aabb", "6:0102037f" } << QList<int> {};
    // The second packet starts in the same read in which the first one ends, so delivering the
    // first must not lose the bytes behind it.
    QTest::newRow("two_packets_in_one_read")
        << QByteArrayList { p5 + p6 } << ack(5) + ack(6) << QStringList { "5:aabb", "6:0102037f" } << QList<int> {};
}

void TestSerial::receiveStates()
{
    QFETCH(QByteArrayList, deliveries);
    QFETCH(QByteArray, answers);
    QFETCH(QStringList, packets);
    QFETCH(QList<int>, errors);

    PtyInstrument instrument;
    Receiver rx(instrument);
    QVERIFY(rx.opened);
    for (const QByteArray& bytes : deliveries)
        QVERIFY(deliver(instrument, rx.port, bytes));
    // Compared as hex text with blanks between the bytes, so that a failure prints something
    // readable.
    QCOMPARE(answersFrom(instrument, answers).toHex(' '), answers.toHex(' '));
    QCOMPARE(packetsOf(rx.packets), packets);
    QCOMPARE(intsOf(rx.errors), errors);
}

void TestSerial::everySplitPosition_data()
{
    QTest::addColumn<quint8>("id");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("frame_vector") << quint8(5) << hex("AA BB");
    QTest::newRow("empty_payload") << quint8(9) << QByteArray();
    // The checksum is 1 + 7D + 6 + 02 + 7F + 03 + FF + 03 + 03 = 020D. Its high byte 02 has to be
    // stuffed, as do five of the six payload bytes, so some of the splits fall in the middle of a
    // pair.
    QTest::newRow("stuffed_id_payload_and_checksum") << quint8(0x7D) << hex("02 7F 03 FF 03 03");
}

void TestSerial::everySplitPosition()
{
    QFETCH(quint8, id);
    QFETCH(QByteArray, payload);
    const QByteArray frame = packet(id, payload);
    const QString expected = QStringLiteral("%1:%2").arg(int(id)).arg(QString::fromLatin1(payload.toHex()));

    PtyInstrument instrument;
    // Runs from 1 to one less than the frame's size, so both parts hold at least one byte and each
    // place between two bytes is tried once.
    for (int at = 1; at < frame.size(); ++at) {
        // A new link for each split: one that has already acknowledged this id would take the
        // frame for a repeat and not deliver it again. The old receiver is gone by then, which
        // frees the line for the next open.
        Receiver rx(instrument);
        QVERIFY(rx.opened);
        QVERIFY(deliver(instrument, rx.port, frame.left(at)));
        // At least the end byte is still outstanding here, so nothing may have been delivered yet.
        QVERIFY2(rx.packets.isEmpty(), qPrintable(QString::number(at)));
        QVERIFY(deliver(instrument, rx.port, frame.mid(at)));
        QCOMPARE(answersFrom(instrument, ack(id)), ack(id));
        QCOMPARE(packetsOf(rx.packets), QStringList { expected });
        QCOMPARE(rx.errors.count(), 0);
    }

    // One byte per read.
    Receiver rx(instrument);
    QVERIFY(rx.opened);
    for (const char c : frame)
        QVERIFY(deliver(instrument, rx.port, QByteArray(1, c)));
    QCOMPARE(answersFrom(instrument, ack(id)), ack(id));
    QCOMPARE(packetsOf(rx.packets), QStringList { expected });
}

void TestSerial::escapeMarkBelongsToOneLink()
{
    PtyInstrument instrument;
    {
        // This link's last read ends on an escape byte, and the link goes away.
        Receiver rx(instrument);
        QVERIFY(rx.opened);
        QVERIFY(deliver(instrument, rx.port, hex("02 05 7F")));
    }
    Receiver rx(instrument);
    QVERIFY(rx.opened);
    // If the waiting escape mark outlived its link, this packet's start byte 02 would be read as
    // the second half of a pair and the packet would be missed.
    QVERIFY(deliver(instrument, rx.port, packet(5, hex("AA BB"))));
    QCOMPARE(answersFrom(instrument, ack(5)), ack(5));
    QCOMPARE(packetsOf(rx.packets), QStringList { "5:aabb" });
}

void TestSerial::linkDeletedWhileDelivering()
{
    PtyInstrument instrument;
    Zv::SerialPort port;
    QVERIFY(port.open(instrument.portName(), 115200));
    // Made with new because the slot below deletes it; no other owner cleans it up.
    auto* link = new Zv::TransferPacket(&port, Zv::TransferPacket::ReceiveMode);
    int delivered = 0;
    connect(link, &Zv::TransferPacket::packetReceived, this, [&](quint8, const QByteArray&) {
        ++delivered;
        // The link is deleted from inside its own signal, while it is still working through the
        // delivery. After emitting it must therefore not touch its members before it knows that it
        // still exists.
        delete link; // the transfer ends with its last record
    });
    // Both packets lie in one delivery, so the second is still unread when the link goes away. It
    // must be neither delivered nor acknowledged.
    QVERIFY(deliver(instrument, port, packet(5, hex("01")) + packet(6, hex("02"))));
    QCOMPARE(delivered, 1);
    QCOMPARE(answersFrom(instrument, ack(5)), ack(5));
}

void TestSerial::sendWritesFrames()
{
    PtyInstrument instrument;
    Zv::SerialPort port;
    QVERIFY(port.open(instrument.portName(), 115200));
    Zv::TransferPacket link(&port, Zv::TransferPacket::SendMode);

    link.send(9, QByteArray());
    QVERIFY(instrument.expect(hex("02 09 00 00 0A 00 03")));
    // A receiving link would refuse 127 as an id, but send takes it, and being the escape byte it
    // has to be stuffed like the length and the payload.
    link.send(0x7F, hex("02 03"));
    // 1 + 7F + 02 + 00 + 02 + 03 = 0087
    QVERIFY(instrument.expect(hex("02 7F 7F 7F F2 00 7F F2 7F F3 87 00 03")));
    // The return value counts the bytes on the wire, stuffing included. The four pairs make 8, and
    // 02, 00, 87, 00 and 03 make 5, which gives 13.
    QCOMPARE(link.resend(), 13);
    QVERIFY(instrument.expect(hex("02 7F 7F 7F F2 00 7F F2 7F F3 87 00 03")));
    // Each of the 300 bytes doubles to two on the wire, while the length in the frame stays 300,
    // or 012C, and needs both its bytes.
    const QByteArray big(300, '\x7F');
    link.send(100, big);
    QVERIFY(instrument.expect(packet(100, big)));

    link.sendAck(12);
    link.sendNck(0);
    // Replies carry no length and no checksum: 02, then 06 for ACK or 15 for NCK, the id, and 03.
    QVERIFY(instrument.expect(hex("02 06 0C 03 02 15 00 03")));
    QVERIFY2(instrument.failures().isEmpty(), qPrintable(instrument.failures().join('\n')));

    // A closed port sends no replies.
    port.close();
    link.sendAck(12);
    QVERIFY(instrument.expectSilence(20));
}

void TestSerial::sendRefusesOversizedPayload()
{
    PtyInstrument instrument;
    Zv::SerialPort port;
    QVERIFY(port.open(instrument.portName(), 115200));
    Zv::TransferPacket link(&port, Zv::TransferPacket::SendMode);
    link.send(5, hex("01"));
    QVERIFY(instrument.expect(packet(5, hex("01"))));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("does not fit")));
    // Two length bytes reach up to 65535; 65536 would wrap round to a length of 0. The link has to
    // warn and send nothing at all.
    link.send(6, QByteArray(65536, 'x'));
    QVERIFY(instrument.expectSilence(30));
    // The frame kept for a repeat is still the last one sent.
    QCOMPARE(link.resend(), packet(5, hex("01")).size());
    QVERIFY(instrument.expect(packet(5, hex("01"))));
}

void TestSerial::replies_data()
{
    QTest::addColumn<QByteArrayList>("deliveries");
    QTest::addColumn<QList<int>>("acks");
    QTest::addColumn<QList<int>>("ncks");
    QTest::newRow("ack") << QByteArrayList { hex("02 06 09 03") } << QList<int> { 9 } << QList<int> {};
    QTest::newRow("nck") << QByteArrayList { hex("02 15 08 03") } << QList<int> {} << QList<int> { 8 };
    // The numbers in the names of the split rows give the sizes of the two deliveries, here one
    // byte and then three.
    QTest::newRow("ack_split_1_3") << QByteArrayList { hex("02"), hex("06 09 03") } << QList<int> { 9 } << QList<int> {};
    QTest::newRow("ack_split_2_2") << QByteArrayList { hex("02 06"), hex("09 03") } << QList<int> { 9 } << QList<int> {};
    QTest::newRow("nck_split_3_1") << QByteArrayList { hex("02 15 08"), hex("03") } << QList<int> {} << QList<int> { 8 };
    QTest::newRow("ack_byte_by_byte")
        << QByteArrayList { hex("02"), hex("06"), hex("0A"), hex("03") } << QList<int> { 10 } << QList<int> {};
    QTest::newRow("two_replies_in_one_read")
        << QByteArrayList { hex("02 06 09 03 02 15 09 03") } << QList<int> { 9 } << QList<int> { 9 };
    // The first delivery holds one reply and half of another. The 02 06 left over must be kept
    // until 0A 03 completes it.
    QTest::newRow("reply_and_half_then_rest")
        << QByteArrayList { hex("02 06 09 03 02 06"), hex("0A 03") } << QList<int> { 9, 10 } << QList<int> {};
    QTest::newRow("noise_before_reply") << QByteArrayList { hex("41 FF 02 06 09 03") } << QList<int> { 9 } << QList<int> {};
    // 41 is neither ACK nor NCK, so this reply raises no signal, and the search goes on to the
    // next start byte.
    QTest::newRow("unknown_reply_skipped")
        << QByteArrayList { hex("02 41 09 03 02 06 0B 03") } << QList<int> { 11 } << QList<int> {};
    // Three of the four bytes are there, id included, yet nothing is signalled before the closing
    // 03.
    QTest::newRow("short_reply_waits") << QByteArrayList { hex("02 06 09") } << QList<int> {} << QList<int> {};
}

void TestSerial::replies()
{
    QFETCH(QByteArrayList, deliveries);
    QFETCH(QList<int>, acks);
    QFETCH(QList<int>, ncks);

    PtyInstrument instrument;
    Zv::SerialPort port;
    QVERIFY(port.open(instrument.portName(), 115200));
    Zv::TransferPacket link(&port, Zv::TransferPacket::SendMode);
    QSignalSpy ackSpy(&link, &Zv::TransferPacket::ackReceived);
    QSignalSpy nckSpy(&link, &Zv::TransferPacket::nckReceived);
    QSignalSpy packetSpy(&link, &Zv::TransferPacket::packetReceived);
    for (const QByteArray& bytes : deliveries)
        QVERIFY(deliver(instrument, port, bytes));
    QCOMPARE(intsOf(ackSpy), acks);
    QCOMPARE(intsOf(nckSpy), ncks);
    // A link in send mode looks for replies only, so it must not report a packet for anything in
    // these rows.
    QCOMPARE(packetSpy.count(), 0);
    // The sending side never answers a reply.
    QVERIFY(instrument.expectSilence(20));
}

ORVALIS_TEST_MAIN(TestSerial)
#include "tst_serial.moc"
