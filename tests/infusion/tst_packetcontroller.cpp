#include "IrvenaAnalyser.h"
#include "IrvenaLinkFixture.h"
#include "TestHarness.h"

#include "infusion/IrvenaClock.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using IrvenaAnalyser::poll;

namespace {

// The analyser on a pseudo-terminal, the stand-in window and the controller it owns.
struct Link
{
    // Members are destroyed in reverse order, so the controller goes before the host it was built
    // with, and the host before the instrument whose port it opened.
    PtyInstrument instrument;
    std::unique_ptr<StandInLinkHost> host;
    std::unique_ptr<PacketController> controller;

    Link()
    {
        host.reset(new StandInLinkHost(instrument.portName()));
        controller.reset(new PacketController(host.get()));
        // Bytes reach the controller through this signal, so read() runs while deliver() processes
        // events. With the controller as receiver, Qt drops the connection when the controller is
        // destroyed.
        QObject::connect(&host->port, &IrvenaPort::readyRead, controller.get(), &PacketController::read);
    }

    bool valid() const { return instrument.isValid() && host->opened; }

    // Sends the bytes and waits until the program's port has taken them all.
    bool deliver(const QByteArray& bytes)
    {
        if (!instrument.send(bytes))
            return false;
        // Events are processed before each check, because the port is emptied from within them.
        // The loop gives up after 3000 rounds, so a port that stops reading makes the test fail
        // instead of hang.
        for (int i = 0; i < 3000; ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (instrument.pendingAtPort() == 0)
                return true;
        }
        return false;
    }

    // Everything the program sent back until the line is quiet.
    QByteArray answers() { return instrument.readUntilQuiet(30, 2000); }
    // For an answer of known size. It suits the resend loops, which expect exactly one packet per
    // clock step.
    QByteArray answer(int size) { return instrument.readExactly(size, 3000); }

    // Confirms a test start on the channel and takes the confirmation's poll.
    bool confirm(quint8 channel)
    {
        // A confirmation is answered with a 19-byte poll that carries the elapsed time 0xFFFFFFFF
        // and sequence 1. Taking it here keeps it out of the answers a test compares later.
        return deliver(IrvenaAnalyser::confirm(channel)) && answer(19) == poll(channel, 0xFFFFFFFF, 1);
    }
};

QString hexOf(const QByteArray& bytes)
{
    // Spaced hex keeps a failed QCOMPARE of two packets readable byte by byte.
    return QString::fromLatin1(bytes.toHex(' '));
}

// The window's part of the link without a line, for feeding the controller directly: channels 0
// and 1 run, and what would go out is kept.
class OfflineLinkHost : public StandInLinkHost
{
public:
    OfflineLinkHost()
        : StandInLinkHost(QString())
    {
        // Set directly instead of by confirm frames, so no confirmation poll ends up in sent.
        active[0] = active[1] = true;
    }
    void sendPacket(const OrvalisPacket::DataPacket& packet) override { sent += packet.frame(); }

    QByteArray sent;
};

// Line noise: stray bytes as a line picks them up, zeros among them.
QByteArray noise(int size)
{
    // The pattern has 15 bytes, so a larger size still yields 15.
    return QByteArray::fromHex("5a00c31100000017fe0100000042a5").left(size);
}

// Data frames of the channel with the elapsed times from..to, each as a read of its own.
QList<QByteArray> records(quint8 channel, quint32 from, quint32 to)
{
    QList<QByteArray> reads;
    // Both ends are included: records(0, 1, 12) gives twelve reads. The value of to has to stay
    // below 0xFFFFFFFF, since t <= to could not become false there.
    for (quint32 t = from; t <= to; ++t)
        reads << IrvenaAnalyser::data(channel, t);
    return reads;
}

QStringList passedOn(quint8 channel, quint32 from, quint32 to)
{
    QStringList out;
    for (quint32 t = from; t <= to; ++t)
        out << QStringLiteral("%1:%2").arg(channel).arg(t);
    return out;
}

} // namespace

// Qt Test runs the private slots in the order declared, initTestCase first, and calls a test once
// for each row that the slot of the same name with _data adds.
class TestPacketController : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dataSplitAtEveryOffset();
    void dataInThreePieces();
    void twoChannelsInOneRead();
    void frames_data();
    void frames();
    void realignsAfterDamage_data();
    void realignsAfterDamage();
    void realignsAtEveryCut_data();
    void realignsAtEveryCut();
    void repeatedElapsedKeepsTimer();
    void resendsThenTimeOut_data();
    void resendsThenTimeOut();
    void alarmResendsUncounted();
    void timedOutChannelStoredAloneAfterConfirm();
    void staysBoundedOnNoise();
};

void TestPacketController::initTestCase()
{
    // From here on time moves through advance() alone, so a slow machine cannot trigger a resend.
    // The clock is shared and is not set back between tests, which therefore count in steps and
    // not in absolute times.
    IrvenaClock::instance()->setManual(QDateTime(QDate(2024, 5, 6), QTime(10, 0, 0)));
}

void TestPacketController::dataSplitAtEveryOffset()
{
    Link link;
    QVERIFY(link.valid());
    QVERIFY(link.confirm(1));
    quint32 sequence = 0;
    for (int offset = 1; offset < 110; ++offset) {
        // The offset doubles as elapsed time, so each record is new to the channel. A repeated
        // elapsed time would be acknowledged but not passed on.
        const QByteArray frame = IrvenaAnalyser::data(1, quint32(offset));
        QVERIFY(link.deliver(frame.left(offset)));
        // The first part has to be kept whole and unjudged, even when it is a single byte or stops
        // just short of the frame's end.
        QCOMPARE(link.controller->pendingBytes(), offset);
        QVERIFY(link.host->dispatched.isEmpty());
        QVERIFY(link.deliver(frame.mid(offset)));
        QCOMPARE(link.host->dispatched, QStringList{QStringLiteral("1:%1").arg(offset)});
        QCOMPARE(link.controller->pendingBytes(), 0);
        // The channel's kept acknowledgement counts on.
        QCOMPARE(hexOf(link.answers()), hexOf(poll(1, quint32(offset), ++sequence)));
        // The comparison above expects this round's record alone, so the list is emptied for the
        // next offset.
        link.host->dispatched.clear();
    }
}

void TestPacketController::dataInThreePieces()
{
    Link link;
    QVERIFY(link.valid());
    QVERIFY(link.confirm(3));
    const QByteArray frame = IrvenaAnalyser::data(3, 77);
    // The first piece ends inside the 14-byte head, the second at byte 55, behind the head but
    // before the end of the frame. Neither may be passed on until the third arrives.
    QVERIFY(link.deliver(frame.left(5)));
    QVERIFY(link.deliver(frame.mid(5, 50)));
    QVERIFY(link.deliver(frame.mid(55)));
    QCOMPARE(link.host->dispatched, QStringList{QStringLiteral("3:77")});
    QCOMPARE(hexOf(link.answers()), hexOf(poll(3, 77, 1)));
}

void TestPacketController::twoChannelsInOneRead()
{
    Link link;
    QVERIFY(link.valid());
    QVERIFY(link.confirm(0));
    QVERIFY(link.confirm(2));
    // The higher channel comes first on purpose: records and answers have to follow the order in
    // the read, not the channel number.
    QVERIFY(link.deliver(IrvenaAnalyser::data(2, 9) + IrvenaAnalyser::data(0, 4)));
    // The extra parentheses keep the preprocessor from splitting the braced list at its comma into
    // further macro arguments.
    QCOMPARE(link.host->dispatched, (QStringList{QStringLiteral("2:9"), QStringLiteral("0:4")}));
    // Each channel's acknowledgement packet is made with its first record, which numbers from 1.
    QCOMPARE(hexOf(link.answers()), hexOf(poll(2, 9, 1) + poll(0, 4, 1)));
}

void TestPacketController::frames_data()
{
    // Bytes sent after channels 0 and 1 were confirmed; what the program answers, what reached
    // the window and the debug line expected.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("expectedAnswer");
    QTest::addColumn<QStringList>("expectedCalls");
    // Left empty when no particular line is expected. frames() then still checks that no CRC error
    // was logged.
    QTest::addColumn<QString>("debugLine");
    // Bytes the controller still holds once the row's input has been handled.
    QTest::addColumn<int>("pending");

    const QByteArray stop1 = IrvenaAnalyser::stop(1);
    const QByteArray confirm3 = IrvenaAnalyser::confirm(3);
    QByteArray badStop = stop1;
    // One flipped bit in the first byte is enough for the frame to fail its CRC check.
    badStop[0] = char(badStop.at(0) ^ 0x40);
    QByteArray badHead = IrvenaAnalyser::confirm(3).left(14);
    badHead[1] = char(badHead.at(1) ^ 0x01);

    QTest::newRow("fourteen_bytes_wait") << IrvenaAnalyser::data(0, 5).left(14) << QByteArray() << QStringList()
                                         << QString() << 14;
    // Just the 14-byte head is damaged and a good frame follows at once. Skipping any further than
    // that head would lose the start of the confirmation and channel 3 would stay inactive.
    QTest::newRow("wrong_crc_resumes_after_head")
        << badHead + confirm3 << poll(3, 0xFFFFFFFF, 1) << QStringList{QStringLiteral("active:3")}
        << QStringLiteral("CRC Incorrect") << 0;
    // Its last six bytes could still begin a frame and wait for the next read.
    QTest::newRow("wrong_crc_stop_ignored") << badStop << QByteArray() << QStringList()
                                            << QStringLiteral("CRC Incorrect") << 6;
    // Frames count channels from 0 and the message from 1, so index 2 is reported as channel 3.
    QTest::newRow("inactive_channel_not_acknowledged")
        << IrvenaAnalyser::data(2, 5) << QByteArray() << QStringList()
        << QStringLiteral("Packet Controller : Channel 3 is not active but it is receiving data!?") << 0;
    // The elapsed time equals the one in the confirmation's poll. The record starts the channel's
    // timer and is answered, yet nothing is dispatched.
    QTest::newRow("first_record_all_ones_acknowledged_not_passed")
        << IrvenaAnalyser::data(0, 0xFFFFFFFF) << poll(0, 0xFFFFFFFF, 1) << QStringList{QStringLiteral("timer:0")}
        << QString() << 0;
    QTest::newRow("record_passed_on") << IrvenaAnalyser::data(1, 12) << poll(1, 12, 1)
                                      << QStringList{QStringLiteral("data:1:12"), QStringLiteral("timer:1")}
                                      << QString() << 0;
    // The tag comes from the request that frames() sends beforehand. The three digits are store,
    // timedOut and stoppedByUser: a stop from the analyser stores the data and counts neither as a
    // time-out nor as the user's doing.
    QTest::newRow("stop_stores_and_ends")
        << stop1 << QByteArray() << QStringList{QStringLiteral("inactive:1"), QStringLiteral("store:1:[SN77][Left]:1:0:0")}
        << QString() << 0;
    QTest::newRow("stop_of_idle_channel_nothing") << IrvenaAnalyser::stop(3) << QByteArray() << QStringList()
                                                  << QString() << 0;
    // Requests number channels from 1, and the status keeps that number. The fourth argument,
    // "info", comes before the third, "Third", in the status text.
    QTest::newRow("request_channel_3")
        << IrvenaAnalyser::request(3, QStringLiteral("SN78"), QStringLiteral("Third"), QStringLiteral("info"),
                                   QStringLiteral("e1"), QStringLiteral("e2"))
        << QByteArray() << QStringList{QStringLiteral("status:3|SN78|info|Third|e1|e2")} << QString() << 0;
    QTest::newRow("alarm_sets_flag") << IrvenaAnalyser::alarm(1) << QByteArray()
                                     << QStringList{QStringLiteral("alarm:1")} << QString() << 0;
    QTest::newRow("retry_stepped_over") << IrvenaAnalyser::retry() + IrvenaAnalyser::data(0, 3) << poll(0, 3, 1)
                                        << QStringList{QStringLiteral("data:0:3"), QStringLiteral("timer:0")}
                                        << QString() << 0;
    // The meta frame's payload bytes are where the next frame is sought: here they begin it.
    const QByteArray next = IrvenaAnalyser::data(1, 21);
    // The frame is built with the first two bytes of next as payload, then cut to its 14-byte
    // head. With next behind it, those two bytes serve both as the payload and as the start of the
    // data frame. A controller that skipped head and payload would eat them and lose record 21.
    QTest::newRow("meta_stepped_over_by_head_only")
        << IrvenaAnalyser::frame(8, next.left(2)).left(14) + next << poll(1, 21, 1)
        << QStringList{QStringLiteral("data:1:21"), QStringLiteral("timer:1")} << QString() << 0;
    // The same overlap of payload and next frame, for type 2.
    QTest::newRow("start_type_stepped_over_by_head_only")
        << IrvenaAnalyser::frame(2, next.left(2)).left(14) + next << poll(1, 21, 1)
        << QStringList{QStringLiteral("data:1:21"), QStringLiteral("timer:1")} << QString() << 0;
    QTest::newRow("channel_7_data_dropped") << IrvenaAnalyser::data(7, 5) << QByteArray() << QStringList()
                                            << QStringLiteral("Data frame for channel index 7 dropped") << 0;
    QTest::newRow("channel_7_confirm_dropped") << IrvenaAnalyser::confirm(7) << QByteArray() << QStringList()
                                               << QStringLiteral("Confirm frame for channel index 7 dropped") << 0;
    // Two dropped frames in one read. The alarm's line is the one compared; for the stop, the row
    // shows that nothing was stored or changed.
    QTest::newRow("channel_7_stop_and_alarm_dropped")
        << IrvenaAnalyser::stop(7) + IrvenaAnalyser::alarm(7) << QByteArray() << QStringList()
        << QStringLiteral("Alarm frame for channel index 7 dropped") << 0;
    // Number 5 becomes index 4, the first one beyond the four channels 0 to 3.
    QTest::newRow("request_channel_number_5_dropped")
        << IrvenaAnalyser::request(5, QStringLiteral("X"), QStringLiteral("Y")) << QByteArray() << QStringList()
        << QStringLiteral("Request frame for channel index 4 dropped") << 0;
    // Number 0 becomes index -1, so the lower end of the range has to be checked as well.
    QTest::newRow("request_channel_number_0_dropped")
        << IrvenaAnalyser::request(0, QStringLiteral("X"), QStringLiteral("Y")) << QByteArray() << QStringList()
        << QStringLiteral("Request frame for channel index -1 dropped") << 0;
}

void TestPacketController::frames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, expectedAnswer);
    QFETCH(QStringList, expectedCalls);
    QFETCH(QString, debugLine);
    QFETCH(int, pending);

    Link link;
    QVERIFY(link.valid());
    // Number 2 is channel index 1. This gives that channel the tag [SN77][Left] which the stop row
    // expects.
    QVERIFY(link.deliver(IrvenaAnalyser::request(2, QStringLiteral("SN77"), QStringLiteral("Left"))));
    QVERIFY(link.confirm(0));
    QVERIFY(link.confirm(1));
    // The request above left a status of its own, which would otherwise turn up among the calls of
    // each row.
    link.host->statuses.clear();
    QSignalSpy alarms(link.controller.get(), &PacketController::alarm);

    // Created after the setup, so that the lines counted below belong to the row's bytes.
    DebugLines log;
    QVERIFY(link.deliver(bytes));
    QCOMPARE(hexOf(link.answers()), hexOf(expectedAnswer));

    QStringList calls;
    for (int ch = 0; ch < 4; ++ch) {
        // Channels 0 and 1 were confirmed above, so a flag is listed only where the row's bytes
        // changed it.
        const bool wasActive = ch < 2;
        if (link.host->active[ch] != wasActive)
            calls << QStringLiteral("%1:%2").arg(link.host->active[ch] ? "active" : "inactive").arg(ch);
        // A confirmation alone starts no timer; the first record does. That is why rows without
        // data expect no timer entry.
        if (link.controller->hasChannelTimer(ch))
            calls << QStringLiteral("timer:%1").arg(ch);
        if (link.controller->alarmFlag(ch))
            calls << QStringLiteral("alarm:%1").arg(ch);
    }
    for (const QString& d : qAsConst(link.host->dispatched))
        calls << QStringLiteral("data:") + d;
    for (const QString& status : qAsConst(link.host->statuses))
        calls << QStringLiteral("status:") + status;
    for (const StandInLinkHost::Stored& s : qAsConst(link.host->stored))
        calls << QStringLiteral("store:%1:%2:%3:%4:%5")
                     .arg(s.channel)
                     .arg(s.tag)
                     .arg(int(s.store))
                     .arg(int(s.timedOut))
                     .arg(int(s.stoppedByUser));
    // The calls are gathered by kind, not in the order they happened, so both lists are sorted and
    // the rows say nothing about order.
    calls.sort();
    expectedCalls.sort();
    QCOMPARE(calls, expectedCalls);
    // The flag shows the state, the spy shows that the signal came exactly once.
    QCOMPARE(alarms.count(), expectedCalls.contains(QStringLiteral("alarm:1")) ? 1 : 0);
    QCOMPARE(link.controller->pendingBytes(), pending);
    if (!debugLine.isEmpty())
        QCOMPARE(log.count(debugLine), 1);
    if (debugLine.isEmpty() || !debugLine.startsWith(QStringLiteral("CRC")))
        QCOMPARE(log.count(QStringLiteral("CRC Incorrect")), 0);
}

void TestPacketController::realignsAfterDamage_data()
{
    // The reads as the port delivers them, after channels 0 and 1 were confirmed, and the
    // records passed on to the window.
    QTest::addColumn<QList<QByteArray>>("reads");
    QTest::addColumn<QStringList>("expected");

    const QStringList twelve = passedOn(0, 1, 12);
    // Each size is below the 14 bytes of a head, so the noise cannot fill one by itself. Record 1
    // must still be found although it arrives in a later read.
    for (int size : {1, 2, 3, 7, 13})
        QTest::addRow("noise_%d_then_frames", size) << (QList<QByteArray>{noise(size)} + records(0, 1, 12)) << twelve;
    QTest::newRow("zeros_then_frames") << (QList<QByteArray>{QByteArray(5, '\0')} + records(0, 1, 12)) << twelve;
    QTest::newRow("unknown_type_then_frames")
        << (QList<QByteArray>{IrvenaAnalyser::frame(9, QByteArray::fromHex("0102030405"))} + records(0, 1, 12))
        << twelve;
    QByteArray badCrc = IrvenaAnalyser::data(0, 1);
    badCrc[0] = char(badCrc.at(0) ^ 0x01);
    // The damaged frame held record 1, so that one is lost and the twelve intact records 2 to 13
    // are expected.
    QTest::newRow("bad_crc_then_frames") << (QList<QByteArray>{badCrc} + records(0, 2, 13)) << passedOn(0, 2, 13);
    // The cut frame promises more bytes than the 40 that came, so its announced length reaches
    // into record 2. Those bytes have to be searched again, or record 2 would be missing.
    QTest::newRow("cut_short_then_frames")
        << (QList<QByteArray>{IrvenaAnalyser::data(0, 1).left(40)} + records(0, 2, 13)) << passedOn(0, 2, 13);
    // A damaged head that announces the longest frame cannot be judged until a whole frame
    // behind it shows it for what it is; that frame is not held back by it.
    QTest::newRow("long_damaged_head_then_frames")
        << (QList<QByteArray>{QByteArray::fromHex("0000" "00000000" "c6000000" "01000000")} + records(0, 1, 12))
        << twelve;
    // Noise at the front of a read that holds the first part of a frame: the frame waits.
    const QByteArray first = IrvenaAnalyser::data(1, 1);
    QTest::newRow("noise_then_split_frame")
        << (QList<QByteArray>{noise(7) + first.left(60), first.mid(60)} + records(1, 2, 4)) << passedOn(1, 1, 4);
    // Damage amid several frames of both channels in one read.
    QByteArray several = IrvenaAnalyser::data(0, 1) + IrvenaAnalyser::data(1, 1) + noise(3) + IrvenaAnalyser::data(0, 2)
                         + IrvenaAnalyser::stop(0).left(9) + IrvenaAnalyser::data(1, 2) + badCrc
                         + IrvenaAnalyser::alarm(1) + IrvenaAnalyser::data(0, 3);
    // The nine bytes of a stop for channel 0 must not end its test, as 0:3 shows. The damaged
    // frame is record 0:1 again and must not appear a second time. The alarm does not keep later
    // records from being passed on.
    QTest::newRow("damage_amid_one_read")
        << (QList<QByteArray>{several} + records(1, 3, 4))
        << QStringList{"0:1", "1:1", "0:2", "1:2", "0:3", "1:3", "1:4"};
}

void TestPacketController::realignsAfterDamage()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QStringList, expected);
    Link link;
    QVERIFY(link.valid());
    QVERIFY(link.confirm(0));
    QVERIFY(link.confirm(1));
    for (const QByteArray& read : qAsConst(reads))
        QVERIFY(link.deliver(read));
    QCOMPARE(link.host->dispatched, expected);
    QCOMPARE(link.controller->pendingBytes(), 0);
    // Every record passed on was acknowledged.
    QCOMPARE(link.answers().size(), 19 * expected.size());
}

void TestPacketController::realignsAtEveryCut_data()
{
    // Uses the same rows. There the reads stay apart, here they are joined and cut anew, so a row
    // added for one test has to hold for both.
    realignsAfterDamage_data();
}

void TestPacketController::realignsAtEveryCut()
{
    QFETCH(QList<QByteArray>, reads);
    QFETCH(QStringList, expected);
    QByteArray stream;
    for (const QByteArray& read : qAsConst(reads))
        stream += read;
    QByteArray wholeAnswer;
    // The cut at 0 hands over an empty read and then the whole stream, which gives the answer the
    // other cuts are measured against. A new host and controller per cut keep sequence numbers and
    // leftover bytes from carrying over.
    for (int cut = 0; cut < stream.size(); ++cut) {
        OfflineLinkHost host;
        PacketController controller(&host);
        controller.receive(stream.left(cut));
        controller.receive(stream.mid(cut));
        if (cut == 0)
            wholeAnswer = host.sent;
        // Comparing the sent bytes as well catches a record that is acknowledged twice, in another
        // order or with another sequence number, even if the window saw the right records.
        if (host.dispatched != expected || controller.pendingBytes() != 0 || host.sent != wholeAnswer)
            QFAIL(qPrintable(QStringLiteral("cut at %1: %2 answered %3")
                                 .arg(cut)
                                 .arg(host.dispatched.join(QLatin1Char(' ')), hexOf(host.sent))));
    }
}

void TestPacketController::repeatedElapsedKeepsTimer()
{
    Link link;
    QVERIFY(link.valid());
    QVERIFY(link.confirm(0));
    QVERIFY(link.deliver(IrvenaAnalyser::data(0, 5)));
    QCOMPARE(hexOf(link.answers()), hexOf(poll(0, 5, 1)));
    // Short of the 1000 after which an unanswered poll is resent.
    IrvenaClock::instance()->advance(600);
    // Acknowledged again, not passed on, and the timer is not restarted.
    QVERIFY(link.deliver(IrvenaAnalyser::data(0, 5)));
    QCOMPARE(hexOf(link.answers()), hexOf(poll(0, 5, 2)));
    QCOMPARE(link.host->dispatched, QStringList{QStringLiteral("0:5")});
    // 600 + 400 makes 1000 since the first record, so the resend is due now. Had the repeated
    // record restarted the timer, it would be due at 1600 and the line would stay silent.
    IrvenaClock::instance()->advance(400);
    // A resend repeats the last packet unchanged, so the sequence is still 2.
    QCOMPARE(hexOf(link.answers()), hexOf(poll(0, 5, 2)));
    QCOMPARE(link.controller->retryCount(0), 1);
}

void TestPacketController::resendsThenTimeOut_data()
{
    QTest::addColumn<bool>("store");
    QTest::newRow("store_incomplete") << true;
    QTest::newRow("discard_incomplete") << false;
}

void TestPacketController::resendsThenTimeOut()
{
    QFETCH(bool, store);
    Link link;
    QVERIFY(link.valid());
    QVERIFY(link.confirm(2));
    QVERIFY(link.deliver(IrvenaAnalyser::data(2, 40)));
    const QByteArray lastPoll = poll(2, 40, 1);
    QCOMPARE(hexOf(link.answers()), hexOf(lastPoll));

    // Nineteen steps bring nineteen resends of the same packet; the twentieth gives the channel up
    // instead.
    for (int tick = 1; tick <= 19; ++tick) {
        IrvenaClock::instance()->advance(1000);
        // Reading after each step shows that a step of 1000 sends a packet each time, not merely
        // the right total at the end.
        QCOMPARE(hexOf(link.answer(lastPoll.size())), hexOf(lastPoll));
        QCOMPARE(link.controller->retryCount(2), tick);
        QVERIFY(link.host->timedOutChannels.isEmpty());
    }
    // The host's reply to the question whether to keep incomplete data, set before the step that
    // asks it.
    link.host->storeIncompleteData = store;
    IrvenaClock::instance()->advance(1000);
    QVERIFY(link.instrument.expectSilence(50));
    QCOMPARE(link.host->timedOutChannels, QList<int>{2});
    QCOMPARE(link.host->storeQuestions, 1);
    // There is one entry in both rows: declining does not skip the call, it passes store as false.
    QCOMPARE(link.host->stored.size(), 1);
    QCOMPARE(link.host->stored.at(0).channel, 2);
    QCOMPARE(link.host->stored.at(0).store, store);
    QVERIFY(link.host->stored.at(0).timedOut);
    QVERIFY(!link.host->stored.at(0).stoppedByUser);
    QVERIFY(!link.host->active[2]);
    QVERIFY(!link.controller->hasChannelTimer(2));

    // Nothing more is resent or asked.
    IrvenaClock::instance()->advance(5000);
    QVERIFY(link.instrument.expectSilence(50));
    QCOMPARE(link.host->storeQuestions, 1);
    QCOMPARE(link.host->stored.size(), 1);
}

void TestPacketController::alarmResendsUncounted()
{
    Link link;
    QVERIFY(link.valid());
    QVERIFY(link.confirm(0));
    // The record starts the timer and the alarm follows in the same read, so the channel is in
    // alarm before the first resend is due.
    QVERIFY(link.deliver(IrvenaAnalyser::data(0, 8) + IrvenaAnalyser::alarm(0)));
    const QByteArray lastPoll = poll(0, 8, 1);
    QCOMPARE(hexOf(link.answers()), hexOf(lastPoll));
    // Thirty steps go well past the twentieth, at which a channel without an alarm is given up.
    for (int tick = 1; tick <= 30; ++tick) {
        IrvenaClock::instance()->advance(1000);
        QCOMPARE(hexOf(link.answer(lastPoll.size())), hexOf(lastPoll));
    }
    // The count stays at 0 although thirty packets were resent, which is what keeps the time-out
    // away.
    QCOMPARE(link.controller->retryCount(0), 0);
    QVERIFY(link.host->timedOutChannels.isEmpty());

    // The analyser's stop ends the test and clears the alarm.
    QVERIFY(link.deliver(IrvenaAnalyser::stop(0)));
    QVERIFY(!link.controller->alarmFlag(0));
    QCOMPARE(link.host->stored.size(), 1);
    QVERIFY(!link.host->stored.at(0).timedOut);
}

void TestPacketController::timedOutChannelStoredAloneAfterConfirm()
{
    Link link;
    QVERIFY(link.valid());
    QVERIFY(link.confirm(0));
    QVERIFY(link.deliver(IrvenaAnalyser::data(0, 1)));
    QCOMPARE(hexOf(link.answers()), hexOf(poll(0, 1, 1)));
    for (int tick = 1; tick <= 19; ++tick)
        IrvenaClock::instance()->advance(1000);
    // 19 resends of 19 bytes each. They have to be taken off the line here, since confirm() reads
    // the next 19 bytes and would mistake an old resend for its poll.
    QCOMPARE(link.answers().size(), 19 * 19);
    // Channel 1 starts its test just before channel 0 gives up: no record yet, so no timer.
    QVERIFY(link.confirm(1));

    // The twentieth step for channel 0. Channel 1 is active but has no timer, so it must be
    // neither stored nor ended along with it.
    IrvenaClock::instance()->advance(1000);
    QCOMPARE(link.host->storeQuestions, 1);
    QCOMPARE(link.host->stored.size(), 1);
    QCOMPARE(link.host->stored.at(0).channel, 0);
    QVERIFY(link.host->stored.at(0).store);
    QVERIFY(!link.host->active[0]);
    QVERIFY(link.host->active[1]);

    // Channel 1 goes on: its records are acknowledged and passed on.
    QVERIFY(link.deliver(IrvenaAnalyser::data(1, 2)));
    // The list was not cleared, so channel 0's record from the start is still in front.
    QCOMPARE(link.host->dispatched, (QStringList{QStringLiteral("0:1"), QStringLiteral("1:2")}));
}

void TestPacketController::staysBoundedOnNoise()
{
    Link link;
    QVERIFY(link.valid());
    QVERIFY(link.confirm(0));
    // Heads announcing huge frames are damaged heads, not waits.
    QByteArray noise;
    // Each pattern is 15 bytes long, one more than a head, so 40 of them make the 600 bytes named
    // in the debug line below.
    for (int i = 0; i < 40; ++i)
        noise += QByteArray::fromHex("000001000000FFFFFF7F0100000000");
    DebugLines log;
    QVERIFY(link.deliver(noise + IrvenaAnalyser::data(0, 6)));
    // What may wait is limited by the largest frame, whatever length a damaged head announces.
    QVERIFY(link.controller->pendingBytes() <= PacketController::LargestFrame);
    // One line for the whole stretch: the bytes passed over are added up until a good frame is
    // found, not logged head by head.
    QCOMPARE(log.count(QStringLiteral("Packet Controller : 600 bytes passed over before the next frame")), 1);
    QCOMPARE(link.host->dispatched, QStringList{QStringLiteral("0:6")});
}

ORVALIS_TEST_MAIN(TestPacketController)
#include "tst_packetcontroller.moc"
