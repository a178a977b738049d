#include "HoldingProgram.h"
#include "IrvenaAnalyser.h"
#include "PtyInstrument.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "SmallDisk.h"
#include "StoreRefusals.h"
#include "TestHarness.h"
#include "TwoChannelFlowRun.h"

#include "core/Accessors.h"
#include "database/SqliteBusyWait.h"
#include "database/SqliteTestDatabase.h"
#include "database/StoreRefusal.h"
#include "infusion/IrvenaClock.h"
#include "infusion/IrvenaFlowVolumeRun.h"
#include "infusion/IrvenaRunHost.h"
#include "infusion/IrvenaRunSession.h"
#include "infusion/OrvalisDataPacket.h"
#include "infusion/PacketController.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "testerdata/PnqTestSequenceElementIrvenaVolume.h"
#include "testerdata/Pressure.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Refusals of every change, in the table of refusals beside those of StoreRefusals.
const QString ReadOnlyRefusal = QStringLiteral("<the database opened read-only>");
const QString HeldRefusal = QStringLiteral("<the database held by another program>");

// The window's side as a test plays it: what the session shows and asks is recorded, the
// question about incomplete data is answered Yes, and an ended test is finished as the window
// finishes a test run on its own: its resends stopped, its channel idle and its run released.
class RecordingRunHost : public IrvenaRunHost
{
public:
    void showChannelStatus(int channelNumber, const QString& deviceSerial, const QString& channelInfo) override
    {
        statuses << QStringLiteral("%1 %2 %3").arg(channelNumber).arg(deviceSerial, channelInfo);
    }
    void showRecord(int channel, const IrvenaDataRecord&) override { ++records[channel]; }
    void channelTimedOut(int channel) override { timedOut << channel; }
    bool askStoreIncompleteData() override
    {
        ++questions;
        return true;
    }
    void testEnded(int channel, int status) override
    {
        ended << QStringLiteral("%1:%2").arg(channel).arg(status);
        if (session->packetController())
            session->packetController()->stopChannelTimer(channel);
        session->setChannelActive(channel, false);
        session->releaseTest(channel);
    }
    void testStored(int channel) override { stored << channel; }
    // As the window tells it: the session's text, once a telling.
    void testsWaiting(bool tell) override
    {
        waitingCalls << tell;
        if (tell)
            told << session->waitingText(session->waitingCause());
    }
    bool sequenceGoesOn(int) override { return false; }
    void testReachedTarget(int channel) override { reachedTarget << channel; }

    IrvenaRunSession* session = nullptr;
    QStringList statuses;
    int records[IrvenaRunSession::ChannelCount] = {};
    QList<int> timedOut;
    int questions = 0;
    QStringList ended;
    QList<int> stored;
    QList<int> reachedTarget;
    QList<bool> waitingCalls;
    QStringList told;
};

// The settings of a flow and volume test as its form gives them: a flow rate, a back pressure
// in a unit, a sampling window and an error type with its limits; 15 minutes, time based.
struct FlowSettings
{
    float flowRate = 100.0f;
    double backPressure = 0.0;
    int pressureUnit = PressureMmHg;
    int samplingWindow = 30;
    int errorType = IrvenaFlowVolumeRun::InstantFlowError;
    int limits = 10;
    int durationType = IrvenaFlowVolumeRun::TimeBased;
    double durationVolume = 60.0;

    float backPressureMmHg() const
    {
        float value = float(backPressure);
        convertPressure(value, pressureUnit, PressureMmHg);
        return value;
    }
    IrvenaResultData record() const
    {
        IrvenaResultData data;
        data.flowRate = flowRate;
        data.backPressure = backPressureMmHg();
        data.pressureUnit = pressureUnit;
        data.samplingWindow = samplingWindow;
        data.durationType = durationType;
        data.volumeToInfuse = float(durationVolume);
        data.minutes = 15;
        data.upperLimit = limits;
        data.lowerLimit = limits;
        data.errorType = errorType;
        data.expectedVolume = float(double(flowRate) / 3600.0 * 900.0);
        return data;
    }
    Zv::PnqTestSequenceElement* step() const
    {
        auto* element = new Zv::PnqTestSequenceElementIrvenaVolume(qint32(pressureUnit));
        const IrvenaResultData data = record();
        element->name = QStringLiteral("Test Name");
        element->flowRate = data.flowRate;
        element->backPressure = data.backPressure;
        element->samplingWindow = data.samplingWindow;
        element->upperLimit = data.upperLimit;
        element->lowerLimit = data.lowerLimit;
        element->errorType = data.errorType;
        element->durationType = data.durationType;
        element->durationVolume = data.volumeToInfuse;
        element->minutes = data.minutes;
        element->expectedVolume = data.expectedVolume;
        return element;
    }
};

FlowSettings irvenaLeftSettings()
{
    FlowSettings left;
    left.backPressure = -12.7;
    return left;
}

FlowSettings irvenaMidSettings()
{
    FlowSettings mid;
    mid.flowRate = 50.0f;
    mid.backPressure = 2.5;
    mid.pressureUnit = PressureKPa;
    mid.samplingWindow = 10;
    mid.errorType = IrvenaFlowVolumeRun::AverageFlowError;
    mid.limits = 5;
    return mid;
}

} // namespace

// The remote control's run session on the simulated analyser over a pseudo-terminal, with no
// window: it ends the channels' tests and stores them as the remote-control window does.
class TestIrvenaRunSession : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void storesTheTwoChannelRun();
    void volumeBasedTestEndsAtItsVolume();
    void refusedFilingKeepsNothing_data();
    void refusedFilingKeepsNothing();
    void heldFilingKeepsTheTests_data();
    void heldFilingKeepsTheTests();
    void filingThatStoodIsNotFiledTwice();
    void fullOrReadOnlyDiskKeepsTheTest_data();
    void fullOrReadOnlyDiskKeepsTheTest();

private:
    // Starts a flow and volume test on the channel for the asset, as its widget does.
    void startFlow(int channel, IrvenaFlowVolumeRun& run, const FlowSettings& settings, int assetId,
                   const QString& sequenceName);
    bool deliver(const QByteArray& bytes);
    // Runs a test of one record on the first channel for the first asset until the analyser stops it.
    void runUntilTheAnalyserStops(IrvenaFlowVolumeRun& run, int channel = 0, int assetId = 1);
    QVariant value(const QString& statement) { return m_schema.value(m_file, statement); }

    SchemaFixture m_schema;
    QString m_file;
    std::unique_ptr<PtyInstrument> m_analyser;
    std::unique_ptr<RecordingRunHost> m_host;
    std::unique_ptr<IrvenaRunSession> m_session;
};

void TestIrvenaRunSession::init()
{
    IrvenaClock::instance()->setManual(QDateTime(QDate(2024, 5, 6), QTime(10, 0, 0)));
    m_file = m_schema.createCurrent(QStringLiteral("session-%1.db").arg(QTest::currentTestFunction()));
    QVERIFY(!m_file.isEmpty());
    QVERIFY(m_schema.execute(m_file, {QStringLiteral("INSERT INTO Asset (Id,Name,Description,RetestPeriod) VALUES ")
                                          + TwoChannelFlowRun::assetValues()}));
    QVERIFY(m_schema.execute(m_file, TwoChannelFlowRun::placeStatements()));
    setCurrentDatabase(new SqliteTestDatabase(m_file));

    m_analyser.reset(new PtyInstrument);
    QVERIFY(m_analyser->isValid());
    m_host.reset(new RecordingRunHost);
    m_session.reset(new IrvenaRunSession(m_host.get()));
    m_host->session = m_session.get();
    QVERIFY(m_session->open(m_analyser->portName()));
    m_analyser->startScript([](PtyInstrument& self) {
        IrvenaAnalyser::answerIdentityRequests(self, QStringLiteral("IRV-0042"), TwoChannelFlowRun::descriptions());
    });
    QVERIFY(m_session->connectToAnalyser());
    QVERIFY(m_analyser->waitScript());
    QCOMPARE(m_host->statuses, (QStringList{QStringLiteral("1 IRV-0042 Left"), QStringLiteral("2 IRV-0042 Mid"),
                                            QStringLiteral("3 IRV-0042 "), QStringLiteral("4 IRV-0042 ")}));
}

void TestIrvenaRunSession::cleanup()
{
    SqliteBusyWait::setTimeoutMs(0);
    SqliteBusyWait::setWaitHook(nullptr);
    IrvenaRunSession::setCommittedHook(nullptr);
    m_session.reset();
    m_host.reset();
    m_analyser.reset();
    setCurrentDatabase(nullptr);
}

void TestIrvenaRunSession::startFlow(int channel, IrvenaFlowVolumeRun& run, const FlowSettings& settings,
                                     int assetId, const QString& sequenceName)
{
    run.reset();
    // A test that is not time based runs for a day on the analyser.
    const quint32 duration = settings.durationType == IrvenaFlowVolumeRun::TimeBased ? 900 : 86400;
    OrvalisPacket::DataPacket start;
    start.makeStartFlowRate(quint8(channel + 1), duration, settings.flowRate,
                            qint16(std::trunc(settings.backPressureMmHg())), quint16(settings.samplingWindow));
    m_session->sendPacket(start);
    m_session->beginTest(channel, &run, assetId, settings.step(), sequenceName);
    run.start(settings.record(), settings.durationVolume);
}

bool TestIrvenaRunSession::deliver(const QByteArray& bytes)
{
    return m_analyser->send(bytes)
           && QTest::qWaitFor([this] { return m_analyser->pendingAtPort() == 0; }, 20000);
}

void TestIrvenaRunSession::storesTheTwoChannelRun()
{
    IrvenaFlowVolumeRun left;
    IrvenaFlowVolumeRun mid;
    startFlow(0, left, irvenaLeftSettings(), 1, QStringLiteral("Pump check"));
    startFlow(1, mid, irvenaMidSettings(), 2, QStringLiteral("Sequence Name"));
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    QVERIFY(deliver(IrvenaAnalyser::confirm(1)));
    QTRY_VERIFY(m_session->isChannelActive(0) && m_session->isChannelActive(1));
    for (int elapsed = 1; elapsed <= 3; ++elapsed) {
        IrvenaClock::instance()->advance(1000);
        QVERIFY(deliver(IrvenaAnalyser::data(0, TwoChannelFlowRun::leftRecord(quint64(elapsed)))));
        QVERIFY(deliver(IrvenaAnalyser::data(1, TwoChannelFlowRun::midRecord(quint64(elapsed)))));
        QTRY_VERIFY(left.result().samples.size() == elapsed && mid.result().samples.size() == elapsed);
    }
    QCOMPARE(m_host->records[0], 3);
    QCOMPARE(m_host->records[1], 3);

    // The analyser ends the first channel's test.
    IrvenaClock::instance()->advance(1000);
    QVERIFY(deliver(IrvenaAnalyser::stop(0)));
    QTRY_COMPARE(m_host->stored, QList<int>{0});

    // The user stops the second's and keeps its results.
    IrvenaClock::instance()->advance(1000);
    m_session->stopChannel(1);
    m_session->endTest(1, true, false, true);
    QCOMPARE(m_host->stored, (QList<int>{0, 1}));

    // The first channel again, for the second asset, until the analyser falls silent.
    startFlow(0, left, irvenaLeftSettings(), 2, QStringLiteral("Pump check"));
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    QTRY_VERIFY(m_session->isChannelActive(0));
    IrvenaClock::instance()->advance(1000);
    QVERIFY(deliver(IrvenaAnalyser::data(0, TwoChannelFlowRun::leftRecord(1))));
    QTRY_COMPARE(left.result().samples.size(), 1);
    for (int tick = 0; tick < 20; ++tick)
        IrvenaClock::instance()->advance(1000);
    QCOMPARE(m_host->timedOut, QList<int>{0});
    QCOMPARE(m_host->questions, 1);
    QCOMPARE(m_host->ended, (QStringList{QStringLiteral("0:1"), QStringLiteral("1:1"), QStringLiteral("0:0")}));
    QCOMPARE(m_host->stored, (QList<int>{0, 1, 0}));
    QVERIFY(m_host->reachedTarget.isEmpty());

    const QStringList rows = TwoChannelFlowRun::storedRows(m_schema, m_file);
    m_analyser->readUntilQuiet(30, 3000);
    const QByteArray sent = m_analyser->received();
    QCOMPARE(rows, TwoChannelFlowRun::expectedRows());
    QCOMPARE(sent.toHex(), TwoChannelFlowRun::expectedSent().toHex());
}

// A volume-based test ends at the record that reaches its volume: the session sends the stop,
// stores the test once and tells the host; the records and the analyser's stop that follow
// store nothing more.
void TestIrvenaRunSession::volumeBasedTestEndsAtItsVolume()
{
    FlowSettings settings = irvenaLeftSettings();
    settings.durationType = IrvenaFlowVolumeRun::VolumeBased;
    settings.durationVolume = 1.0;
    IrvenaFlowVolumeRun run;
    startFlow(0, run, settings, 1, QStringLiteral("Pump check"));
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    QTRY_VERIFY(m_session->isChannelActive(0));
    m_analyser->readUntilQuiet(30, 3000);
    for (quint64 elapsed = 1; elapsed <= 2; ++elapsed)
        QVERIFY(deliver(IrvenaAnalyser::data(0, TwoChannelFlowRun::leftRecord(elapsed))));
    QTRY_COMPARE(m_host->reachedTarget, QList<int>{0});
    QCOMPARE(m_host->stored, QList<int>{0});
    QVERIFY(!m_session->isChannelActive(0));
    QVERIFY(!m_session->packetController()->hasChannelTimer(0));
    // The acknowledgements of the two records, then the stop for channel 1.
    const QByteArray sent = m_analyser->readUntilQuiet(30, 3000);
    QCOMPARE(sent.size(), 2 * 19 + 15);
    QCOMPARE(sent.right(9).toHex(' '), QByteArray("0d 00 00 00 03 00 00 00 01"));

    QVERIFY(deliver(IrvenaAnalyser::data(0, TwoChannelFlowRun::leftRecord(3))));
    QVERIFY(deliver(IrvenaAnalyser::stop(0)));
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 1);
    QCOMPARE(run.result().samples.size(), 2);
    // Hours, minutes and seconds of a test that is not time based: its last sample's time.
    const QByteArray data = value(QStringLiteral("SELECT Data FROM Result")).toByteArray();
    QCOMPARE(data.mid(48, 12).toHex(), QByteArray("000000000000000000000002"));
    QCOMPARE(value(QStringLiteral("SELECT Status FROM Result")).toInt(), 1);
}

void TestIrvenaRunSession::runUntilTheAnalyserStops(IrvenaFlowVolumeRun& run, int channel, int assetId)
{
    const int ended = m_host->ended.size();
    startFlow(channel, run, channel == 0 ? irvenaLeftSettings() : irvenaMidSettings(), assetId,
              QStringLiteral("Pump check"));
    QVERIFY(deliver(IrvenaAnalyser::confirm(channel)));
    QTRY_VERIFY(m_session->isChannelActive(channel));
    IrvenaClock::instance()->advance(1000);
    QVERIFY(deliver(IrvenaAnalyser::data(channel, channel == 0 ? TwoChannelFlowRun::leftRecord(1)
                                                               : TwoChannelFlowRun::midRecord(1))));
    QTRY_COMPARE(run.result().samples.size(), 1);
    IrvenaClock::instance()->advance(1000);
    QVERIFY(deliver(IrvenaAnalyser::stop(channel)));
    QTRY_COMPARE(m_host->ended.size(), ended + 1);
}

void TestIrvenaRunSession::refusedFilingKeepsNothing_data()
{
    StoreRefusals::addBoth(QStringLiteral("Result"), QStringLiteral("NEW.TestId = 235"));
}

// A test whose Result row or commit the database refuses for that change alone is one filing
// rolled back: reported once, no set without its test left behind, the host not told it was
// stored, the asset's run list not tried (the database would refuse it too, and tell it again),
// the test not kept (it would be refused the same way), and the channel's next test makes a set
// of its own.
void TestIrvenaRunSession::refusedFilingKeepsNothing()
{
    QFETCH(QString, reported);
    QSqlDatabase connection = currentDatabase()->connection();
    const QString refusing = StoreRefusals::applyCurrent(connection);
    QVERIFY2(refusing.isEmpty(), qPrintable(refusing));
    ReportCapture reports;

    IrvenaFlowVolumeRun refused;
    runUntilTheAnalyserStops(refused);
    QVERIFY(m_host->stored.isEmpty());
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM ResultSet")).toInt(), 0);
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 0);
    QCOMPARE(m_session->resultSetOf(0), 0);
    QCOMPARE(reports.count(), 1);
    QVERIFY2(reports.reports().at(0).text.contains(reported), qPrintable(reports.reports().at(0).text));
    QVERIFY(!m_session->hasWaitingTests());
    QVERIFY(m_host->told.isEmpty());

    const QString dropping = StoreRefusals::apply(connection, {QStringLiteral("DROP TRIGGER IF EXISTS refuseInsert"),
                                                               QStringLiteral("DROP TRIGGER IF EXISTS refuseCommit")});
    QVERIFY2(dropping.isEmpty(), qPrintable(dropping));
    IrvenaFlowVolumeRun stored;
    runUntilTheAnalyserStops(stored);
    QCOMPARE(m_host->stored, QList<int>{0});
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM ResultSet")).toInt(), 1);
    QCOMPARE(value(QStringLiteral("SELECT ResultSetId FROM Result")).toInt(), m_session->resultSetOf(0));
    QCOMPARE(value(QStringLiteral("SELECT Id FROM ResultSet")).toInt(), m_session->resultSetOf(0));
}

void TestIrvenaRunSession::heldFilingKeepsTheTests_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<QString>("hold");
    // A short hold is waited out (the test lets go once the filing waits); a long one outlasts
    // the wait (a wait of 1 ms stands for the 5 s) and ends when the test lets go, seen by the
    // session's retry or asked for by the user.
    QTest::newRow("one_channel_short") << 1 << QStringLiteral("short");
    QTest::newRow("two_channels_short") << 2 << QStringLiteral("short");
    QTest::newRow("one_channel_long_hold_ends") << 1 << QStringLiteral("long_retry");
    QTest::newRow("two_channels_long_hold_ends") << 2 << QStringLiteral("long_retry");
    QTest::newRow("two_channels_long_user_asks") << 2 << QStringLiteral("long_user");
}

// Tests ended while another program (the sqlite3 tool) holds the file with BEGIN EXCLUSIVE: one
// channel runs two tests, or two channels one each. A short hold is waited out and each test
// stored at once. Past the wait the tests are kept, in the order they ended, with nothing in
// the file and no report of the database's; the user is told once for both, naming each; the
// session's quiet retries say nothing more while the hold lasts; once the holder has let go, the
// retry (or the user's request) stores each once, one channel's two tests in one set with the
// channel's run list, and a further request or retry stores nothing more.
void TestIrvenaRunSession::heldFilingKeepsTheTests()
{
    QFETCH(int, channels);
    QFETCH(QString, hold);
    QSqlDatabase connection = currentDatabase()->connection();
    SqliteBusyWait::install(connection);
    auto holder = std::make_unique<HoldingProgram>(m_file, QStringLiteral("BEGIN EXCLUSIVE"));
    if (!holder->error().isEmpty())
        QSKIP(qPrintable(holder->error()));
    int waits = 0;
    if (hold == QLatin1String("short")) {
        SqliteBusyWait::setWaitHook([&]() {
            ++waits;
            holder->letGo();
        });
    } else {
        SqliteBusyWait::setWaitHook([&]() { ++waits; });
        SqliteBusyWait::setTimeoutMs(1);
    }
    ReportCapture reports;

    IrvenaFlowVolumeRun first;
    IrvenaFlowVolumeRun second;
    runUntilTheAnalyserStops(first, 0, 1);
    if (channels == 1)
        runUntilTheAnalyserStops(second, 0, 1);
    else
        runUntilTheAnalyserStops(second, 1, 2);
    const QList<int> expected = channels == 1 ? QList<int>{0, 0} : QList<int>{0, 1};
    QVERIFY(waits >= 1);

    if (hold != QLatin1String("short")) {
        QVERIFY(m_host->stored.isEmpty());
        QCOMPARE(reports.count(), 0);
        QCOMPARE(m_host->told.size(), 1);
        const QString text = m_host->told.first();
        QVERIFY2(text.contains(QStringLiteral("another program holds the database")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Channel 1: the flow test that ended at")), qPrintable(text));
        // The second test joins the first without a wait or a word of its own: the window shows
        // the two.
        QCOMPARE(m_host->waitingCalls, (QList<bool>{true, false}));
        const QString lines = m_session->waitingLines().join(QLatin1Char('\n'));
        QCOMPARE(lines.count(QStringLiteral("Channel 1: the flow test")), 3 - channels);
        QCOMPARE(lines.count(QStringLiteral("Channel 2: the flow test")), channels - 1);
        const QList<IrvenaRunSession::WaitingTest> waiting = m_session->waitingTests();
        QCOMPARE(waiting.size(), 2);
        QCOMPARE((QList<int>{waiting.at(0).channel, waiting.at(1).channel}), expected);
        QCOMPARE(waiting.at(0).ended, QDateTime(QDate(2024, 5, 6), QTime(10, 0, 2)));
        QCOMPARE(m_session->resultSetOf(0), 0);

        // The hold goes on: the retry tries quietly.
        IrvenaClock::instance()->advance(IrvenaRunSession::RetryMs);
        QCOMPARE(m_session->waitingTests().size(), 2);
        QCOMPARE(m_host->told.size(), 1);
        QCOMPARE(reports.count(), 0);

        holder.reset();
        if (hold == QLatin1String("long_retry"))
            IrvenaClock::instance()->advance(IrvenaRunSession::RetryMs);
        else
            QVERIFY(m_session->storeWaitingTests());
        QCOMPARE(m_host->waitingCalls.last(), false);
    }
    QCOMPARE(m_host->stored, expected);
    QVERIFY(!m_session->hasWaitingTests());
    QCOMPARE(reports.count(), 0);
    QCOMPARE(m_host->told.size(), hold == QLatin1String("short") ? 0 : 1);
    const auto counts = [this]() {
        return QStringLiteral("%1 %2 %3")
            .arg(value(QStringLiteral("SELECT count(*) FROM ResultSet")).toInt())
            .arg(value(QStringLiteral("SELECT count(*) FROM Result")).toInt())
            .arg(value(QStringLiteral("SELECT count(*) FROM TestSequence")).toInt());
    };
    const QString stored = channels == 1 ? QStringLiteral("1 2 1") : QStringLiteral("2 2 2");
    QCOMPARE(counts(), stored);
    QCOMPARE(value(QStringLiteral("SELECT count(DISTINCT ResultSetId) FROM Result")).toInt(), channels);
    // Sets dated when their first tests ended, in that order.
    QCOMPARE(value(QStringLiteral("SELECT Date FROM ResultSet WHERE AssetId=1")).toString(),
             QStringLiteral("2024-05-06T10:00:02"));
    QCOMPARE(value(QStringLiteral("SELECT Id FROM ResultSet WHERE AssetId=1")).toInt(), m_session->resultSetOf(0));

    // Stored once.
    QVERIFY(m_session->storeWaitingTests());
    IrvenaClock::instance()->advance(IrvenaRunSession::RetryMs);
    QCOMPARE(counts(), stored);
    QCOMPARE(m_host->stored, expected);
}

// A filing the database reported refused though its commit stood (taken so through the
// session's hook) leaves the test waiting; the retry finds its set by the set's key and the test
// in it, files nothing again, and the channel's next test joins that set.
void TestIrvenaRunSession::filingThatStoodIsNotFiledTwice()
{
    int commits = 0;
    IrvenaRunSession::setCommittedHook([&commits]() {
        if (++commits > 1)
            return true;
        StoreRefusal::gather(StoreRefusal::Busy, QStringLiteral("COMMIT"),
                             QSqlError(QStringLiteral("database is locked"), QString(), QSqlError::TransactionError,
                                       QStringLiteral("5")));
        return false;
    });
    ReportCapture reports;
    IrvenaFlowVolumeRun first;
    runUntilTheAnalyserStops(first);
    QCOMPARE(m_host->told.size(), 1);
    QVERIFY(m_host->stored.isEmpty());
    QCOMPARE(m_session->waitingTests().size(), 1);
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 1);

    IrvenaClock::instance()->advance(IrvenaRunSession::RetryMs);
    QVERIFY(!m_session->hasWaitingTests());
    QCOMPARE(m_host->stored, QList<int>{0});
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM ResultSet")).toInt(), 1);
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 1);
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM TestSequence")).toInt(), 1);
    QCOMPARE(m_session->resultSetOf(0), value(QStringLiteral("SELECT Id FROM ResultSet")).toInt());

    IrvenaFlowVolumeRun second;
    runUntilTheAnalyserStops(second);
    QCOMPARE(m_host->stored, (QList<int>{0, 0}));
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM ResultSet")).toInt(), 1);
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 2);
    QCOMPARE(reports.count(), 0);
}

// A test of the session ended on a database that lies on a small file system of its own (the
// first argument): filled to the last byte before the test ends ("full"), or read-only when the
// program opens the file ("read-only"); given room, or made writable and opened again, afterwards. Prints what happened; exit code 0
// when the test waited, was told once and was stored once after the disk took it again, 77 when
// no file system can be mounted.
ORVALIS_CHILD_CASE(sessionOnASmallDisk)
{
    const QString folder = TestHarness::childArguments().value(0);
    const bool readOnly = TestHarness::childArguments().value(1) == QLatin1String("read-only");
    QString reason;
    if (!SmallDisk::mount(folder, "4m", &reason)) {
        std::printf("%s\n", qPrintable(reason));
        return 77;
    }
    Zv::installReportHandler(OrvalisMsg::instance(), nullptr);
    ReportCapture::installDefault();
    IrvenaClock::instance()->setManual(QDateTime(QDate(2024, 5, 6), QTime(10, 0, 0)));
    SchemaFixture fixture;
    const QString made = fixture.createCurrent(QStringLiteral("session.db"));
    const QString file = QDir(folder).filePath(QStringLiteral("session.db"));
    if (made.isEmpty() || !QFile::copy(made, file)
        || !fixture.execute(file, {QStringLiteral("INSERT INTO Asset (Id,Name,Description,RetestPeriod) VALUES ")
                                       + TwoChannelFlowRun::assetValues()}))
        return 4;
    // The read-only file system holds the file before the program opens it (a file system in use
    // for writing is not made read-only), and the program opens it again once it is writable.
    if (readOnly && !SmallDisk::setReadOnly(folder, true))
        return 6;
    setCurrentDatabase(new SqliteTestDatabase(file));
    const QString filler = QDir(folder).filePath(QStringLiteral("filler"));
    int code = 0;
    {
        ReportCapture reports;
        RecordingRunHost host;
        IrvenaRunSession session(&host);
        host.session = &session;
        IrvenaFlowVolumeRun run;
        const FlowSettings settings = irvenaLeftSettings();
        run.reset();
        session.beginTest(0, &run, 1, settings.step(), QStringLiteral("Pump check"));
        run.start(settings.record(), settings.durationVolume);
        IrvenaClock::instance()->advance(1000);
        if (!readOnly && !SmallDisk::fillLeaving(filler, 0))
            return 6;
        session.endTest(0, true, false, false);
        const int toldWhileRefused = host.told.size();
        const bool waited = session.waitingTests().size() == 1 && host.stored.isEmpty();
        const QString told = host.told.value(0);
        if (readOnly) {
            setCurrentDatabase(nullptr);
            if (!SmallDisk::setReadOnly(folder, false))
                return 6;
            setCurrentDatabase(new SqliteTestDatabase(file));
        } else if (!QFile::remove(filler)) {
            return 6;
        }
        IrvenaClock::instance()->advance(IrvenaRunSession::RetryMs);
        IrvenaClock::instance()->advance(IrvenaRunSession::RetryMs);
        const QString counts = QStringLiteral("%1 %2 %3")
                                   .arg(fixture.value(file, QStringLiteral("SELECT count(*) FROM ResultSet")).toInt())
                                   .arg(fixture.value(file, QStringLiteral("SELECT count(*) FROM Result")).toInt())
                                   .arg(fixture.value(file, QStringLiteral("SELECT count(*) FROM TestSequence")).toInt());
        std::printf("waited=%d told=%d stored=%d reports=%d counts=%s text=%s\n", int(waited), toldWhileRefused,
                    host.stored.size(), reports.count(), qPrintable(counts), qPrintable(told));
        if (!waited || toldWhileRefused != 1 || host.told.size() != 1 || host.stored != QList<int>{0}
            || reports.count() != 0 || counts != QLatin1String("1 1 1") || session.hasWaitingTests())
            code = 1;
    }
    setCurrentDatabase(nullptr);
    SmallDisk::unmount(folder);
    return code;
}

void TestIrvenaRunSession::fullOrReadOnlyDiskKeepsTheTest_data()
{
    QTest::addColumn<QString>("disk");
    QTest::addColumn<QString>("cause");
    QTest::newRow("full") << QStringLiteral("full") << QStringLiteral("is full");
    QTest::newRow("read_only") << QStringLiteral("read-only") << QStringLiteral("because the database");
}

// The test ended on a full disk or a read-only one waits, is told once and is stored once the
// disk takes it again (in a child process, where the small file system is mounted).
void TestIrvenaRunSession::fullOrReadOnlyDiskKeepsTheTest()
{
    QFETCH(QString, disk);
    QFETCH(QString, cause);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(folder));
    const TestHarness::ChildResult r = TestHarness::runChild(QStringLiteral("sessionOnASmallDisk"), {folder, disk}, 120000);
    QVERIFY(r.finished);
    if (r.exitCode == 77)
        QSKIP(r.out.constData());
    QVERIFY2(r.exitStatus == QProcess::NormalExit && r.exitCode == 0,
             (QByteArray::number(r.exitCode) + ' ' + r.out + r.err.right(3000)).constData());
    QVERIFY2(r.out.contains(cause.toUtf8()), r.out.constData());
}

ORVALIS_TEST_MAIN(TestIrvenaRunSession)
#include "tst_irvenarunsession.moc"
