#include "HoldingProgram.h"
#include "IrvenaAnalyser.h"
#include "PtyInstrument.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "StoreRefusals.h"
#include "TestHarness.h"
#include "TwoChannelFlowRun.h"

#include "core/Accessors.h"
#include "database/SqliteBusyWait.h"
#include "database/SqliteTestDatabase.h"
#include "infusion/IrvenaClock.h"
#include "infusion/IrvenaFlowVolumeRun.h"
#include "infusion/IrvenaRunHost.h"
#include "infusion/IrvenaRunSession.h"
#include "infusion/OrvalisDataPacket.h"
#include "infusion/PacketController.h"
#include "testerdata/PnqTestSequenceElementIrvenaVolume.h"
#include "testerdata/Pressure.h"

#include <QSqlDatabase>
#include <QTest>

#include <cmath>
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
        session->packetController()->stopChannelTimer(channel);
        session->setChannelActive(channel, false);
        session->releaseTest(channel);
    }
    void testStored(int channel) override { stored << channel; }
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

private:
    // Starts a flow and volume test on the channel for the asset, as its widget does.
    void startFlow(int channel, IrvenaFlowVolumeRun& run, const FlowSettings& settings, int assetId,
                   const QString& sequenceName);
    bool deliver(const QByteArray& bytes);
    // Runs a test of one record on the first channel for the first asset until the analyser stops it.
    void runUntilTheAnalyserStops(IrvenaFlowVolumeRun& run);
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

void TestIrvenaRunSession::runUntilTheAnalyserStops(IrvenaFlowVolumeRun& run)
{
    const int ended = m_host->ended.size();
    startFlow(0, run, irvenaLeftSettings(), 1, QStringLiteral("Pump check"));
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    QTRY_VERIFY(m_session->isChannelActive(0));
    IrvenaClock::instance()->advance(1000);
    QVERIFY(deliver(IrvenaAnalyser::data(0, TwoChannelFlowRun::leftRecord(1))));
    QTRY_COMPARE(run.result().samples.size(), 1);
    IrvenaClock::instance()->advance(1000);
    QVERIFY(deliver(IrvenaAnalyser::stop(0)));
    QTRY_COMPARE(m_host->ended.size(), ended + 1);
}

void TestIrvenaRunSession::refusedFilingKeepsNothing_data()
{
    StoreRefusals::addBoth(QStringLiteral("Result"), QStringLiteral("NEW.TestId = 235"));
    // The database refuses every change: opened read-only, or held by another program (the
    // sqlite3 tool) past the wait.
    QTest::newRow("read_only") << QStringList{ReadOnlyRefusal} << QStringLiteral("readonly database");
    QTest::newRow("held") << QStringList{HeldRefusal} << QStringLiteral("Another program holds the database");
}

// A test whose Result row or commit the database refuses is one filing rolled back: reported
// once, no set without its test left behind, the host not told it was stored, the asset's run
// list not tried (the database would refuse it too, and tell it again), and the channel's next
// test makes a set of its own.
void TestIrvenaRunSession::refusedFilingKeepsNothing()
{
    QFETCH(QStringList, refusal);
    QFETCH(QString, reported);
    QSqlDatabase connection = currentDatabase()->connection();
    std::unique_ptr<HoldingProgram> holder;
    if (refusal == QStringList{ReadOnlyRefusal}) {
        connection.close();
        connection.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        QVERIFY(connection.open());
    } else if (refusal == QStringList{HeldRefusal}) {
        holder = std::make_unique<HoldingProgram>(m_file, QStringLiteral("BEGIN IMMEDIATE"));
        if (!holder->error().isEmpty())
            QSKIP(qPrintable(holder->error()));
        SqliteBusyWait::install(connection);
        SqliteBusyWait::setTimeoutMs(50);
    } else {
        const QString refusing = StoreRefusals::applyCurrent(connection);
        QVERIFY2(refusing.isEmpty(), qPrintable(refusing));
    }
    ReportCapture reports;

    IrvenaFlowVolumeRun refused;
    runUntilTheAnalyserStops(refused);
    QVERIFY(m_host->stored.isEmpty());
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM ResultSet")).toInt(), 0);
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 0);
    QCOMPARE(m_session->resultSetOf(0), 0);
    QCOMPARE(reports.count(), 1);
    QVERIFY2(reports.reports().at(0).text.contains(reported), qPrintable(reports.reports().at(0).text));
    if (refusal == QStringList{ReadOnlyRefusal} || refusal == QStringList{HeldRefusal})
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM TestSequence")).toInt(), 0);

    // The connection opened read-only stays so (the database's kept statements belong to it).
    if (refusal == QStringList{ReadOnlyRefusal})
        return;
    if (holder) {
        holder.reset();
        SqliteBusyWait::setTimeoutMs(0);
    } else {
        const QString dropping = StoreRefusals::apply(connection, {QStringLiteral("DROP TRIGGER IF EXISTS refuseInsert"),
                                                                   QStringLiteral("DROP TRIGGER IF EXISTS refuseCommit")});
        QVERIFY2(dropping.isEmpty(), qPrintable(dropping));
    }
    IrvenaFlowVolumeRun stored;
    runUntilTheAnalyserStops(stored);
    QCOMPARE(m_host->stored, QList<int>{0});
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM ResultSet")).toInt(), 1);
    QCOMPARE(value(QStringLiteral("SELECT ResultSetId FROM Result")).toInt(), m_session->resultSetOf(0));
    QCOMPARE(value(QStringLiteral("SELECT Id FROM ResultSet")).toInt(), m_session->resultSetOf(0));
}

ORVALIS_TEST_MAIN(TestIrvenaRunSession)
#include "tst_irvenarunsession.moc"
