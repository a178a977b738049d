#include "IrvenaAnalyser.h"
#include "ModalAnswerer.h"
#include "RemoteFixture.h"
#include "RemoteWidgetTestCase.h"
#include "SchemaFixture.h"
#include "TestHarness.h"

#include "core/CW_QDoubleSpinBox.h"
#include "database/SqliteTestDatabase.h"
#include "infusion/IrvenaClock.h"
#include "infusion/IrvenaRunTimes.h"
#include "infusion/PacketController.h"
#include "infusion/IrvenaSample.h"
#include "remote/Irvena_FlowVolume.h"
#include "remote/RemoteResources.h"
#include "support/Settings.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>

#include <atomic>
#include <memory>

using RemoteFixture::pickAssets;

namespace {

// A record of the analyser on channel index 0.
IrvenaAnalyser::Record irvenaFlowRecord(quint64 elapsed, float volume, float instant = 100, float average = 100)
{
    IrvenaAnalyser::Record r;
    r.elapsedSeconds = elapsed;
    r.volume = volume;
    r.instantFlow = instant;
    r.averageFlow = average;
    r.peakFlow = 101;
    r.minimumFlow = 99;
    r.pressure = -12;
    r.peakPressure = 5;
    r.backOffPressure = 3;
    return r;
}

// The analyser's Data frame of the record on channel index 0.
QByteArray irvenaFlowData(const IrvenaAnalyser::Record& record, quint8 channel = 0)
{
    return IrvenaAnalyser::data(channel, record);
}

} // namespace

// The flow and volume test in the remote-control window, the analyser on a pseudo-terminal and
// the results in a real database file.
class TestIrvenaFlowVolume : public RemoteWidgetTestCase
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void timeBasedRunStoredByAnalyserStop();
    void manualStopStoresAtOnce();
    void remainingTimeStopsAtZero();
    void stopAnsweredNoKeepsNothing();
    void volumeBasedStepStoredOnce();
    void progressIconsCycle();
    void timeoutWhileAnotherChannelReceives();
    void noiseBeforeRecordLosesNothing();
    void dayLongManualRun();
    void checkLimits_data();
    void checkLimits();
    void pressureUnitConversions();
    void expectedVolumeAndErrorCaption();

private:
    Irvena_FlowVolume* addFlowTest(int channel = 0);
    void set(const char* name, double value);
    void choose(const char* name, int index);
    QString text(const char* name) const;
    // Starts the test from its Start button for the asset; false when no start frame came.
    QByteArray startFromButton(int assetId, Irvena_FlowVolume* test = nullptr);

    Irvena_FlowVolume* m_test = nullptr;
};

void TestIrvenaFlowVolume::initTestCase()
{
    startCase({IrvenaTestWidget::FlowVolume});
}

void TestIrvenaFlowVolume::init()
{
    QVERIFY(openWindow(QStringLiteral("flow"), QStringLiteral("(1,'Pump 1','volumetric',12),(2,'Pump 2','syringe',12)"),
                       {QStringLiteral("Left"), QStringLiteral("Mid"), QString(), QString()}));
    m_test = addFlowTest();
    QVERIFY(m_test);
}

void TestIrvenaFlowVolume::cleanup()
{
    m_test = nullptr;
    closeWindow();
}

void TestIrvenaFlowVolume::cleanupTestCase()
{
    endCase();
}

Irvena_FlowVolume* TestIrvenaFlowVolume::addFlowTest(int channel)
{
    return addTest<Irvena_FlowVolume>(IrvenaTestWidget::FlowVolume, channel);
}

void TestIrvenaFlowVolume::set(const char* name, double value)
{
    if (auto* decimal = m_test->frame()->findChild<QDoubleSpinBox*>(QLatin1String(name)))
        decimal->setValue(value);
    else if (auto* integer = m_test->frame()->findChild<QSpinBox*>(QLatin1String(name)))
        integer->setValue(int(value));
    else
        QFAIL(name);
}

void TestIrvenaFlowVolume::choose(const char* name, int index)
{
    m_test->frame()->findChild<QComboBox*>(QLatin1String(name))->setCurrentIndex(index);
}

QString TestIrvenaFlowVolume::text(const char* name) const
{
    return m_test->frame()->findChild<QLabel*>(QLatin1String(name))->text();
}

QByteArray TestIrvenaFlowVolume::startFromButton(int assetId, Irvena_FlowVolume* test)
{
    return RemoteFixture::pressStart(*m_answerer, *m_analyser, test ? test : m_test, assetId, 33);
}

// A time-based test: the start frame, the analyser's confirmation, two records and its stop;
// one stored row whose record is the settings and the two samples.
void TestIrvenaFlowVolume::timeBasedRunStoredByAnalyserStop()
{
    set("spinnerBackPressure", -12.7);
    set("spinnerUpperLimit", 10);
    set("spinnerLowerLimit", 10);
    const QByteArray start = startFromButton(1);
    QCOMPARE(start.size(), 33);
    // Length 31, Start, channel 1, flow-rate configuration of 12 bytes: 100 ml/h, -12 mmHg
    // (cut toward zero), 30 s window, 900 s.
    QCOMPARE(start.mid(6).toHex(' '), QByteArray("1f 00 00 00 02 00 00 00 01 00 00 00 00 0c 00 00 00 c8 42 "
                                                 "f4 ff 1e 00 84 03 00 00"));
    QCOMPARE(quint16(quint8(start.at(0)) | quint8(start.at(1)) << 8), IrvenaAnalyser::crc(start.mid(2)));
    QVERIFY(m_test->isBusy());
    QCOMPARE(m_window->activeTest(0), m_test);

    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    QTRY_VERIFY(m_window->session()->isChannelActive(0));
    QVERIFY(deliver(irvenaFlowData((irvenaFlowRecord(1, 0.5)))));
    QVERIFY(deliver(irvenaFlowData(([] {
        IrvenaAnalyser::Record r = irvenaFlowRecord(2, 1.0, 98);
        r.peakFlow = 102;
        r.minimumFlow = 97;
        return r;
    }()))));
    QTRY_COMPARE(m_test->result().samples.size(), 2);
    QCOMPARE(text("labelElapsedTime"), QStringLiteral("00:00:02"));
    QCOMPARE(text("labelRemainingTime"), QStringLiteral("00:14:58"));
    QCOMPARE(text("labelInstantFlow"), QStringLiteral("98.00"));
    QCOMPARE(text("labelInstantError"), QStringLiteral("-2.00"));
    QCOMPARE(text("labelPressure"), QStringLiteral("-12.00"));

    QVERIFY(deliver(IrvenaAnalyser::stop(0)));
    QTRY_COMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 1);
    QVERIFY(!m_test->isBusy());
    QVERIFY(!m_window->activeTest(0));
    QCOMPARE(value(QStringLiteral("SELECT Status FROM Result")).toInt(), 1);
    QCOMPARE(value(QStringLiteral("SELECT Comments FROM ResultSet")).toString(), QString());
    QCOMPARE(RemoteResources::iconPath(m_window->testTabs(0), 0), QStringLiteral(":/icons/icons/flag_green_large.png"));
    QCOMPARE(RemoteResources::iconPath(m_window->channelManager(), 0),
             QStringLiteral(":/icons/icons/flag_green_large.png"));

    const QByteArray expected = QByteArray::fromHex(
        // kind 0, marker 52704.0, flow rate 100, back pressure -12.7 (as a float), unit mmHg,
        // window 30, time based, 60 ml, 0 h 15 min 0 s, limits 10 and 10, instant flow error,
        // expected 25 ml, two samples
        "00000000" "40e9bc0000000000" "4059000000000000" "c029666660000000" "00000000" "0000001e"
        "00000001" "404e000000000000" "00000000" "0000000f" "00000000" "0000000a" "0000000a" "00000000"
        "4039000000000000" "00000002"
        // 1 s: 0.5 ml, mean bolus 0, instant 100, average 100, peak 101, min 99, -12, 5, 3 mmHg
        "00000001" "3fe0000000000000" "0000000000000000" "4059000000000000" "4059000000000000"
        "4059400000000000" "4058c00000000000" "c028000000000000" "4014000000000000" "4008000000000000"
        // 2 s: 1 ml, 0, instant 98, average 100, peak 102, min 97, -12, 5, 3 mmHg
        "00000002" "3ff0000000000000" "0000000000000000" "4058800000000000" "4059000000000000"
        "4059800000000000" "4058400000000000" "c028000000000000" "4014000000000000" "4008000000000000");
    QCOMPARE(value(QStringLiteral("SELECT Data FROM Result")).toByteArray().toHex(), expected.toHex());
}

// Manual Stop: Stop stores at once, without the question and without the stopped-by-user
// comment; the stored time is the last sample's.
void TestIrvenaFlowVolume::manualStopStoresAtOnce()
{
    choose("comboDurationType", Irvena_FlowVolume::ManualStop);
    const QByteArray start = startFromButton(1);
    QCOMPARE(start.mid(29, 4).toHex(), QByteArray("80510100")); // 86400 s
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    QVERIFY(deliver(irvenaFlowData((irvenaFlowRecord(3723, 2)))));
    QTRY_COMPARE(m_test->result().samples.size(), 1);
    QCOMPARE(text("labelElapsedTime"), QStringLiteral("01:02:03"));
    QCOMPARE(text("labelRemainingTime"), QStringLiteral("22:57:57"));

    emit m_test->frame()->findChild<QPushButton*>(QStringLiteral("buttonStopTest"))->pressed();
    QCOMPARE(m_answerer->answered(), 1); // the picker only
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 1);
    QCOMPARE(value(QStringLiteral("SELECT Comments FROM ResultSet")).toString(), QString());
    // Stop frame for channel 1.
    const QByteArray stop = m_analyser->readUntilQuiet(30, 3000).right(15);
    QCOMPARE(stop.mid(6).toHex(' '), QByteArray("0d 00 00 00 03 00 00 00 01"));
    // Hours, minutes and seconds of the record: the run's 1:02:03.
    const QByteArray data = value(QStringLiteral("SELECT Data FROM Result")).toByteArray();
    QCOMPARE(data.mid(48, 12).toHex(), QByteArray("000000010000000200000003"));
    QVERIFY(!m_test->isBusy());
    QVERIFY(!m_window->session()->isChannelActive(0));
}

// The analyser goes on sending after the 15 minutes set: the remaining time counts down to zero
// and stays there while the elapsed time goes on.
void TestIrvenaFlowVolume::remainingTimeStopsAtZero()
{
    QCOMPARE(startFromButton(1).mid(29, 4).toHex(), QByteArray("84030000")); // 900 s
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    const QList<QPair<quint64, QString>> records = {{899, QStringLiteral("00:00:01")},
                                                    {900, QStringLiteral("00:00:00")},
                                                    {901, QStringLiteral("00:00:00")},
                                                    {1264, QStringLiteral("00:00:00")},
                                                    {90061, QStringLiteral("00:00:00")}};
    QStringList remaining;
    QStringList expected;
    for (const auto& record : records) {
        QVERIFY(deliver(irvenaFlowData(irvenaFlowRecord(record.first, 1))));
        QTRY_COMPARE(m_test->result().samples.size(), remaining.size() + 1);
        QCOMPARE(text("labelElapsedTime"), IrvenaRunTimes::clockText(qint64(record.first)));
        remaining << text("labelRemainingTime");
        expected << record.second;
    }
    QCOMPARE(remaining, expected);
    QVERIFY(!remaining.join(QString()).contains(QLatin1Char('-')));
    QCOMPARE(text("labelElapsedTime"), QStringLiteral("25:01:01"));
}

// Stop answered No: nothing stored, both icons grey, the widget idle and its samples gone.
void TestIrvenaFlowVolume::stopAnsweredNoKeepsNothing()
{
    startFromButton(2);
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    QVERIFY(deliver(irvenaFlowData((irvenaFlowRecord(1, 0.5)))));
    QTRY_COMPARE(m_test->result().samples.size(), 1);
    m_answerer->answer(QMessageBox::No);
    emit m_test->frame()->findChild<QPushButton*>(QStringLiteral("buttonStopTest"))->pressed();
    QCOMPARE(m_answerer->seenTexts().last(), QStringLiteral("Test Stopped"));
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM ResultSet")).toInt(), 0);
    QCOMPARE(RemoteResources::iconPath(m_window->testTabs(0), 0), QStringLiteral(":/icons/icons/tab_grey.png"));
    QCOMPARE(RemoteResources::iconPath(m_window->channelManager(), 0), QStringLiteral(":/icons/icons/tab_grey.png"));
    QVERIFY(!m_test->isBusy());
    QVERIFY(!m_window->activeTest(0));
    QVERIFY(m_test->result().samples.isEmpty());
    QCOMPARE(m_test->resultStatus(), 0);
    QVERIFY(m_test->frame()->findChild<QPushButton*>(QStringLiteral("buttonStartTest"))->isEnabled());
    QVERIFY(!m_test->frame()->findChild<QPushButton*>(QStringLiteral("buttonStopTest"))->isEnabled());
    QVERIFY(m_window->testTabs(0)->tabsClosable());
}

// A volume-based first step of three ends at the record that reaches its volume; the records
// and the analyser's stop that follow store nothing more.
void TestIrvenaFlowVolume::volumeBasedStepStoredOnce()
{
    choose("comboDurationType", Irvena_FlowVolume::VolumeBased);
    set("spinnerDurationVolume", 60);
    addFlowTest();
    addFlowTest();
    m_answerer->answerWith([](QWidget* picker) { pickAssets(picker, {1}); });
    QMetaObject::invokeMethod(m_window, "startTestSequences");
    const QByteArray start = m_analyser->readExactly(33, 5000);
    QCOMPARE(start.mid(29, 4).toHex(), QByteArray("80510100"));
    QCOMPARE(m_window->activeTest(0), m_test);
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    QVERIFY(deliver(irvenaFlowData((irvenaFlowRecord(10, 30)))));
    QVERIFY(deliver(irvenaFlowData((irvenaFlowRecord(20, 59.999f)))));
    QTRY_COMPARE(m_test->result().samples.size(), 2);
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 0);
    QVERIFY(deliver(irvenaFlowData((irvenaFlowRecord(30, 60)))));
    QTRY_COMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 1);
    QVERIFY(m_test->frame()->findChild<QGroupBox*>(QStringLiteral("groupNextSequence"))->isVisibleTo(m_test->frame()));

    // The analyser goes on a moment and then reports its own stop.
    QVERIFY(deliver(irvenaFlowData((irvenaFlowRecord(31, 60.5f)))));
    QVERIFY(deliver(IrvenaAnalyser::stop(0)));
    QVERIFY(deliver(irvenaFlowData((irvenaFlowRecord(32, 61)))));
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 1);
    QCOMPARE(m_test->result().samples.size(), 3);
    QVERIFY(!m_window->session()->isChannelActive(0));
    const QByteArray sent = m_analyser->readUntilQuiet(30, 3000);
    QVERIFY(sent.contains(QByteArray::fromHex("0d000000030000000" "1")));
}

// The progress icon moves on with every record through eight pictures: the first and the
// ninth record show the second.
void TestIrvenaFlowVolume::progressIconsCycle()
{
    choose("comboDurationType", Irvena_FlowVolume::ManualStop);
    startFromButton(1);
    QCOMPARE(RemoteResources::iconPath(m_window->testTabs(0), 0), QStringLiteral(":/icons/icons/progress_1.png"));
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    QStringList seen;
    for (quint64 t = 1; t <= 9; ++t) {
        QVERIFY(deliver(irvenaFlowData((irvenaFlowRecord(t, float(t))))));
        QTRY_COMPARE(m_test->result().samples.size(), int(t));
        seen << RemoteResources::iconPath(m_window->testTabs(0), 0).section(QLatin1Char('/'), -1);
        QCOMPARE(RemoteResources::iconPath(m_window->channelManager(), 0),
                 RemoteResources::iconPath(m_window->testTabs(0), 0));
    }
    QCOMPARE(seen, (QStringList{"progress_2.png", "progress_3.png", "progress_4.png", "progress_5.png",
                                "progress_6.png", "progress_7.png", "progress_8.png", "progress_1.png",
                                "progress_2.png"}));
}

// The analyser stops answering on channel 1 while channel 2 goes on: after twenty resends the
// time-out message, during which channel 2's records still arrive; afterwards channel 1's test
// still runs and its next record moves its icon on.
void TestIrvenaFlowVolume::timeoutWhileAnotherChannelReceives()
{
    choose("comboDurationType", Irvena_FlowVolume::ManualStop);
    Irvena_FlowVolume* other = addFlowTest(1);
    other->frame()->findChild<QComboBox*>(QStringLiteral("comboDurationType"))->setCurrentIndex(
        Irvena_FlowVolume::ManualStop);
    QCOMPARE(startFromButton(1).size(), 33);
    QCOMPARE(startFromButton(2, other).size(), 33);
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    QVERIFY(deliver(IrvenaAnalyser::confirm(1)));
    QVERIFY(deliver(irvenaFlowData(irvenaFlowRecord(1, 0.1f), 0)));
    QVERIFY(deliver(irvenaFlowData(irvenaFlowRecord(1, 0.1f), 1)));
    QTRY_COMPARE(other->result().samples.size(), 1);

    quint64 otherElapsed = 1;
    QString iconWhileOpen;
    int otherSamplesWhileOpen = 0;
    bool otherTookRecordWhileOpen = false;
    m_answerer->answerWith([&](QWidget* box) {
        iconWhileOpen = RemoteResources::iconPath(m_window->testTabs(0), 0);
        deliver(irvenaFlowData(irvenaFlowRecord(++otherElapsed, 0.2f), 1));
        otherTookRecordWhileOpen =
            QTest::qWaitFor([&] { return other->result().samples.size() == int(otherElapsed); }, 20000);
        otherSamplesWhileOpen = other->result().samples.size();
        qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok)->click();
    });
    for (int tick = 1; tick <= 20; ++tick) {
        IrvenaClock::instance()->advance(1000);
        if (tick < 20) {
            QVERIFY(deliver(irvenaFlowData(irvenaFlowRecord(++otherElapsed, 0.2f), 1)));
            QTRY_COMPARE(other->result().samples.size(), int(otherElapsed));
            QCOMPARE(m_answerer->answered(), 2); // the two pickers
        }
    }
    QCOMPARE(m_answerer->seenTexts().last(), QStringLiteral("Channel 1"));
    QCOMPARE(iconWhileOpen, QStringLiteral(":/icons/icons/exclamation.png"));
    QVERIFY(otherTookRecordWhileOpen);
    QCOMPARE(otherSamplesWhileOpen, int(otherElapsed));
    QCOMPARE(RemoteResources::iconPath(m_window->testTabs(0), 0), QStringLiteral(":/icons/icons/tab_grey.png"));

    // Still running: a late record is taken and moves the icon on.
    QVERIFY(m_test->isBusy());
    QVERIFY(m_window->session()->isChannelActive(0));
    QCOMPARE(m_window->activeTest(0), m_test);
    QVERIFY(deliver(irvenaFlowData(irvenaFlowRecord(25, 0.5f), 0)));
    QTRY_COMPARE(m_test->result().samples.size(), 2);
    QCOMPARE(RemoteResources::iconPath(m_window->testTabs(0), 0), QStringLiteral(":/icons/icons/progress_3.png"));
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 0);
}

// Seven bytes of line noise in front of the third record of channel 1, while channel 2 runs as
// well: every record of both channels is taken, the analyser's resend of the damaged one once,
// and both tests are stored whole when the analyser stops them.
void TestIrvenaFlowVolume::noiseBeforeRecordLosesNothing()
{
    Irvena_FlowVolume* other = addFlowTest(1);
    QCOMPARE(startFromButton(1).size(), 33);
    QCOMPARE(startFromButton(2, other).size(), 33);
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    QVERIFY(deliver(IrvenaAnalyser::confirm(1)));
    const QByteArray lineNoise = QByteArray::fromHex("00c3110000007e");
    for (quint64 t = 1; t <= 8; ++t) {
        for (quint8 channel = 0; channel < 2; ++channel) {
            const QByteArray record = irvenaFlowData(irvenaFlowRecord(t, 0.1f * float(t)), channel);
            if (channel == 0 && t == 3) {
                QVERIFY(deliver(lineNoise + record));
                QVERIFY(deliver(record));
            } else {
                QVERIFY(deliver(record));
            }
        }
    }
    QTRY_COMPARE(m_test->result().samples.size(), 8);
    QTRY_COMPARE(other->result().samples.size(), 8);
    QVERIFY(deliver(IrvenaAnalyser::stop(0) + IrvenaAnalyser::stop(1)));
    QTRY_COMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 2);
    for (const QVariantList& row : rows(QStringLiteral("SELECT length(Data), Comments FROM Result JOIN ResultSet "
                                                       "ON Result.ResultSetId = ResultSet.Id"))) {
        QCOMPARE(row.at(0).toInt(), 84 + 76 * 8);
        QCOMPARE(row.at(1).toString(), QString());
    }
    QCOMPARE(m_answerer->answered(), 2); // the two pickers, no time-out question
    QCOMPARE(m_answerer->unanswered(), 0);
}

// A day-long run, a record a minute (a record a second takes minutes under the sanitizers), in
// bursts, with ten seconds of silence (ten resends) half-way, ended by the analyser: the times
// at the last record and one stored sample for every record.
void TestIrvenaFlowVolume::dayLongManualRun()
{
    const int records = 1440;
    const int step = 60;
    choose("comboDurationType", Irvena_FlowVolume::ManualStop);
    QCOMPARE(startFromButton(1).size(), 33);
    // The analyser's side takes every acknowledgement as it comes.
    std::atomic<bool> done(false);
    m_analyser->startScript([&done](PtyInstrument& self) {
        while (!done)
            self.read(1 << 16, 50);
    });
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    // Bursts of thirty records, as much as the line holds at once.
    auto burst = [this, step](int from, int to) {
        QByteArray frames;
        for (int n = from; n <= to; ++n)
            frames += irvenaFlowData(irvenaFlowRecord(quint64(n) * step, float(n) * step / 36.0f));
        return deliver(frames) && QTest::qWaitFor([this, to] { return m_test->result().samples.size() == to; }, 60000);
    };
    const int burstSize = 30;
    for (int from = 1; from <= records / 2; from += burstSize)
        QVERIFY(burst(from, qMin(from + burstSize - 1, records / 2)));
    const int sentBefore = m_analyser->received().size();
    for (int tick = 0; tick < 10; ++tick)
        IrvenaClock::instance()->advance(1000);
    QCOMPARE(m_window->session()->packetController()->retryCount(0), 10);
    QVERIFY(m_window->session()->isChannelActive(0));
    QTRY_VERIFY(m_analyser->received().size() >= sentBefore + 10 * 19);
    for (int from = records / 2 + 1; from <= records; from += burstSize)
        QVERIFY(burst(from, qMin(from + burstSize - 1, records)));
    QCOMPARE(m_window->session()->packetController()->retryCount(0), 0);
    QCOMPARE(text("labelElapsedTime"), QStringLiteral("24:00:00"));
    QCOMPARE(text("labelRemainingTime"), QStringLiteral("00:00:00"));

    QVERIFY(deliver(IrvenaAnalyser::stop(0)));
    QTRY_COMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 1);
    done = true;
    QVERIFY(m_analyser->waitScript());
    const QByteArray data = value(QStringLiteral("SELECT Data FROM Result")).toByteArray();
    QCOMPARE(data.size(), 84 + 76 * records);
    // 24:00:00 stored as the run's time; the last sample at 86,400 s.
    QCOMPARE(data.mid(48, 12).toHex(), QByteArray("000000180000000000000000"));
    QCOMPARE(data.mid(84 + 76 * (records - 1), 4).toHex(), QByteArray("00015180"));
}

void TestIrvenaFlowVolume::checkLimits_data()
{
    // Steps "kind final value" (kind 0 instant flow, 1 average flow, 2 expected volume); the
    // instant-flow steps carry "instant/average".
    QTest::addColumn<int>("errorType");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("lower");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<int>("status");
    QTest::newRow("both_limits_0_pass_at_once") << 0 << 0 << 0 << QStringList{"0 1 500/500"} << 1;
    QTest::newRow("no_judgement_before_settling") << 0 << 10 << 10 << QStringList{"0 1 200/106", "0 1 200/95"} << 0;
    QTest::newRow("settled_inside_half_band") << 0 << 10 << 10 << QStringList{"0 1 200/104.9", "0 1 109.9/100"} << 1;
    QTest::newRow("band_exclusive") << 0 << 10 << 10 << QStringList{"0 1 100/100", "0 1 110/100"} << 1;
    QTest::newRow("four_excursions_tolerated")
        << 0 << 10 << 10 << QStringList{"0 1 0/100", "0 1 120/0", "0 1 120/0", "0 1 80/0", "0 1 110/0"} << 1;
    QTest::newRow("fifth_fails_for_good") << 0 << 10 << 10
                                          << QStringList{"0 1 0/100", "0 1 120/0", "0 1 120/0", "0 1 80/0",
                                                         "0 1 110/0", "0 1 90/0", "0 1 100/0"}
                                          << 2;
    QTest::newRow("average_105_fails") << 1 << 5 << 5 << QStringList{"1 1 105"} << 2;
    QTest::newRow("average_104_9_passes") << 1 << 5 << 5 << QStringList{"1 1 104.9"} << 1;
    QTest::newRow("average_not_final_decides_nothing") << 1 << 5 << 5 << QStringList{"1 0 150"} << 0;
    QTest::newRow("expected_volume_inside") << 2 << 10 << 10 << QStringList{"2 1 27.4"} << 1;
    QTest::newRow("expected_volume_outside") << 2 << 10 << 10 << QStringList{"2 1 22.5"} << 2;
}

void TestIrvenaFlowVolume::checkLimits()
{
    QFETCH(int, errorType);
    QFETCH(int, upper);
    QFETCH(int, lower);
    QFETCH(QStringList, steps);
    QFETCH(int, status);
    choose("comboErrorType", errorType);
    set("spinnerUpperLimit", upper);
    set("spinnerLowerLimit", lower);
    // Set value 100 ml/h; expected volume 25 ml.
    startFromButton(1);
    QCOMPARE(m_test->resultStatus(), 0);
    for (const QString& step : qAsConst(steps)) {
        const QStringList parts = step.split(QLatin1Char(' '));
        IrvenaSample sample;
        const int kind = parts.at(0).toInt();
        if (kind == 0) {
            sample.instantFlow = parts.at(2).section(QLatin1Char('/'), 0, 0).toFloat();
            sample.averageFlow = parts.at(2).section(QLatin1Char('/'), 1, 1).toFloat();
        } else {
            sample.averageFlow = parts.at(2).toFloat();
            sample.volume = parts.at(2).toFloat();
        }
        m_test->checkLimits(kind, sample, parts.at(1) == QLatin1String("1"));
    }
    QCOMPARE(m_test->resultStatus(), status);
}

// The back pressure follows the unit through mmHg, range and step included; the pressure
// readout shows the last sample in the new unit.
void TestIrvenaFlowVolume::pressureUnitConversions()
{
    auto* box = m_test->frame()->findChild<CW_QDoubleSpinBox*>(QStringLiteral("spinnerBackPressure"));
    box->setValue(100);
    choose("comboPressureType", 2);
    QCOMPARE(box->decimals(), 5);
    QCOMPARE(box->value(), 13.33224);
    QCOMPARE(box->minimum(), -26.66447);
    QCOMPARE(box->maximum(), 79.99342);
    QCOMPARE(text("labelBackPressureType"), QStringLiteral("Back Pressure kPa"));
    choose("comboPressureType", 0);
    QCOMPARE(box->decimals(), 2);
    QCOMPARE(box->value(), 100.0);
    QCOMPARE(box->minimum(), -200.0);
    QCOMPARE(box->maximum(), 600.0);

    // A run in PSI: the readout in PSI, then in Bar after a change.
    choose("comboPressureType", 1);
    choose("comboDurationType", Irvena_FlowVolume::ManualStop);
    startFromButton(1);
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    IrvenaAnalyser::Record r = irvenaFlowRecord(1, 0.5);
    r.pressure = 100;
    QVERIFY(deliver(irvenaFlowData((r))));
    QTRY_COMPARE(m_test->result().samples.size(), 1);
    QCOMPARE(text("labelPressure"), QStringLiteral("1.93368"));
    QCOMPARE(text("labelBackPressureType"), QStringLiteral("Back Pressure PSI"));
    m_test->pressureTypeChanged(3);
    QCOMPARE(text("labelPressure"), QStringLiteral("0.13332"));
}

void TestIrvenaFlowVolume::expectedVolumeAndErrorCaption()
{
    auto* expected = m_test->frame()->findChild<QDoubleSpinBox*>(QStringLiteral("spinnerExpectedVolume"));
    QCOMPARE(expected->text(), QStringLiteral("25.00"));
    set("spinnerDurationMinutes", 30);
    QCOMPARE(expected->text(), QStringLiteral("50.00"));
    set("spinnerFlowRate", 1500);
    set("spinnerDurationHours", 23);
    set("spinnerDurationMinutes", 59);
    set("spinnerDurationSeconds", 59);
    QCOMPARE(expected->value(), 1500.0);

    QVERIFY(expected->isHidden());
    choose("comboErrorType", Irvena_FlowVolume::AverageFlowError);
    QCOMPARE(text("labelErrorType"), QStringLiteral("Average Flow Error %"));
    QCOMPARE(text("labelInstantError"), QStringLiteral("-"));
    choose("comboErrorType", Irvena_FlowVolume::ExpectedVolumeError);
    QVERIFY(!expected->isHidden());

    // Durations: volume based shows the volume with "ml", manual stop hides them all.
    choose("comboDurationType", Irvena_FlowVolume::VolumeBased);
    QCOMPARE(text("labelDurationHours"), QStringLiteral("ml"));
    QVERIFY(!m_test->frame()->findChild<QWidget*>(QStringLiteral("spinnerDurationVolume"))->isHidden());
    QVERIFY(m_test->frame()->findChild<QWidget*>(QStringLiteral("spinnerDurationHours"))->isHidden());
    choose("comboDurationType", Irvena_FlowVolume::ManualStop);
    QVERIFY(m_test->frame()->findChild<QWidget*>(QStringLiteral("labelDurationHours"))->isHidden());
    QVERIFY(m_test->frame()->findChild<QWidget*>(QStringLiteral("spinnerDurationVolume"))->isHidden());
}

ORVALIS_TEST_MAIN(TestIrvenaFlowVolume)
#include "tst_irvenaflowvolume.moc"
