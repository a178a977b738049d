#include "ModalAnswerer.h"
#include "PtyInstrument.h"
#include "RecordBytes.h"
#include "ReportCapture.h"
#include "ReportFirstLine.h"
#include "SchemaFixture.h"
#include "ShowReportDialogs.h"
#include "TestHarness.h"
#include "TesterFrames.h"
#include "TesterInstrument.h"
#include "database/SqliteTestDatabase.h"

#include "core/Accessors.h"
#include "support/Message.h"
#include "support/SerialPort.h"
#include "transfer/DownloadFactory.h"
#include "transfer/DownloadSummary.h"
#include "transfer/MillisecondClock.h"
#include "transfer/PNQSerialDownload.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace RecordBytes;

namespace {

// Visual pass; earth bond 0.123 ohm, pass.
const QByteArray TwoResults = hex("03 01 01  07 11 7B C0 C8 C0 01");

// The instrument's side: each record in a packet of its own, from id 4, each acknowledged.
void sendRecords(PtyInstrument& pty, const QList<QByteArray>& records)
{
    quint8 id = 4;
    for (const QByteArray& record : records) {
        pty.send(TesterFrames::packet(id, record));
        if (!pty.expect(TesterFrames::ack(id), 10000))
            return;
        ++id;
    }
}

// The download as the Download command leaves it before start(): summary, port and rate set.
void prepare(PNQSerialDownload& download, DownloadSummary& summary, const QString& portName)
{
    download.setSummary(&summary);
    download.setName(portName);
    download.setBaudRate(115200);
}

struct Outcome
{
    int result = -1;
    bool aborted = false;
    QList<int> bar;
};

} // namespace

class TestSerialDownload : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void downloads_data();
    void downloads();
    void sameResultsTwice();
    void unsupportedInstrument();
    void damagedRecordAborts();
    void portAlreadyHeld();
    void escapeIgnoredAbortEnds();
    void madeByTheFactory();
    void endings_data();
    void endings();
    void waitingForSilentInstrument();
    void hungUpLineEnds();
    void recordsWithoutTheirHeader_data();
    void recordsWithoutTheirHeader();

private:
    Outcome run(PNQSerialDownload& download, PtyInstrument& pty, const QList<QByteArray>& records);

    SchemaFixture m_fixture;
    QString m_file;
    ReportCapture* m_reports = nullptr;
};

void TestSerialDownload::init()
{
    m_file = m_fixture.createCurrent(QStringLiteral("download%1.db").arg(QTest::currentDataTag()));
    QVERIFY2(!m_file.isEmpty(), qPrintable(m_fixture.lastError()));
    setCurrentDatabase(new SqliteTestDatabase(m_file));
    m_reports = new ReportCapture;
}

void TestSerialDownload::cleanup()
{
    delete m_reports;
    setCurrentDatabase(nullptr);
    QFile::remove(m_file);
}

Outcome TestSerialDownload::run(PNQSerialDownload& download, PtyInstrument& pty, const QList<QByteArray>& records)
{
    Outcome outcome;
    auto* bar = download.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    connect(bar, &QProgressBar::valueChanged, [&](int value) { outcome.bar << value; });
    download.setName(pty.portName());
    download.setBaudRate(115200);
    // The instrument sends once the download runs: opening the port discards what came before.
    QTimer::singleShot(0, &download, [&pty, records] {
        pty.startScript([records](PtyInstrument& p) { sendRecords(p, records); });
    });
    download.start();
    outcome.result = download.result();
    outcome.aborted = download.isAborted();
    pty.waitScript(10000);
    return outcome;
}

void TestSerialDownload::downloads_data()
{
    QTest::addColumn<QList<QByteArray>>("records");
    QTest::addColumn<QList<int>>("counts"); // pass, fail, alert, info, no new, no results, sequences
    QTest::addColumn<QList<int>>("assetIds");
    QTest::addColumn<QList<int>>("bar");

    const QByteArray end = endRecord();
    QTest::newRow("one_asset") << QList<QByteArray>{headerRecord("Halvern TX6/TX8", "1"), assetRecord(1, TwoResults), end}
                               << QList<int>{1, 0, 0, 0, 0, 0, 0} << QList<int>{1} << QList<int>{33, 66, 100};
    QTest::newRow("failed_asset") << QList<QByteArray>{headerRecord("Halvern TX6/TX8", "1"), assetRecord(2, TwoResults), end}
                                  << QList<int>{0, 1, 0, 0, 0, 0, 0} << QList<int>{1} << QList<int>{33, 66, 100};
    QTest::newRow("asset_without_results") << QList<QByteArray>{headerRecord("Halvern TX6/TX8", "1"), assetRecord(1, QByteArray()), end}
                                           << QList<int>{0, 0, 0, 0, 0, 1, 0} << QList<int>{} << QList<int>{33, 66, 100};
    // An Info asset counts as Info and is offered to the remote export like the others.
    QTest::newRow("info_asset") << QList<QByteArray>{headerRecord("Halvern TX6/TX8", "1"), assetRecord(4, TwoResults), end}
                                << QList<int>{0, 0, 0, 1, 0, 0, 0} << QList<int>{1} << QList<int>{33, 66, 100};
    QTest::newRow("sequences") << QList<QByteArray>{headerRecord("Halvern Calvor", "3"),
                                                    sequenceRecord("A", 1, hex("02 01")), sequenceRecord("B", 1, hex("02 01")),
                                                    sequenceRecord("C", 2, hex("02 01")), end}
                               << QList<int>{0, 0, 0, 0, 0, 0, 3} << QList<int>{} << QList<int>{20, 40, 60, 80, 100};
    // Without a count the bar stays until the end record.
    QTest::newRow("no_count") << QList<QByteArray>{headerRecord("Halvern TX6/TX8", nullptr),
                                                   assetRecord(1, TwoResults), end}
                              << QList<int>{1, 0, 0, 0, 0, 0, 0} << QList<int>{1} << QList<int>{100};
}

void TestSerialDownload::downloads()
{
    QFETCH(QList<QByteArray>, records);
    QFETCH(QList<int>, counts);
    QFETCH(QList<int>, assetIds);
    QFETCH(QList<int>, bar);

    PtyInstrument pty;
    QVERIFY2(pty.isValid(), qPrintable(pty.errorString()));
    DownloadSummary summary;
    PNQSerialDownload download;
    download.setSummary(&summary);
    const Outcome outcome = run(download, pty, records);
    QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));
    QCOMPARE(outcome.result, int(QDialog::Accepted));
    QCOMPARE(outcome.bar, bar);
    QCOMPARE((QList<int>{summary.passCount, summary.failCount, summary.alertCount, summary.infoCount,
                         summary.noNewResultsCount, summary.noResultsCount, summary.globalSequenceCount}),
             counts);
    QCOMPARE(summary.assetIds, assetIds);
    QCOMPARE(m_reports->count(), 0);

    // Every packet is copied to TempFiles, by its id.
    QFile copy(dataFolderPath() + QStringLiteral("/TempFiles/import004.pnq"));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), records.first());
    QFile last(dataFolderPath() + QStringLiteral("/TempFiles/import%1.pnq").arg(3 + records.size(), 3, 10, QLatin1Char('0')));
    QVERIFY(last.open(QIODevice::ReadOnly));
    QCOMPARE(last.readAll(), records.last());
}

void TestSerialDownload::sameResultsTwice()
{
    const QList<QByteArray> records = {headerRecord("Halvern TX6/TX8", "1"), assetRecord(1, TwoResults), endRecord()};
    for (int round = 0; round < 2; ++round) {
        PtyInstrument pty;
        DownloadSummary summary;
        PNQSerialDownload download;
        download.setSummary(&summary);
        QCOMPARE(run(download, pty, records).result, int(QDialog::Accepted));
        QCOMPARE(summary.passCount, round == 0 ? 1 : 0);
        QCOMPARE(summary.noNewResultsCount, round == 0 ? 0 : 1);
        QCOMPARE(summary.instrumentType, 1);
    }
    QCOMPARE(m_fixture.value(m_file, "SELECT count(*) FROM ResultSet").toInt(), 1);
}

// A header the import refuses: its warning 12, then 5, and the download ends at once.
void TestSerialDownload::unsupportedInstrument()
{
    PtyInstrument pty;
    DownloadSummary summary;
    PNQSerialDownload download;
    download.setSummary(&summary);
    const Outcome outcome = run(download, pty, {headerRecord("Halvern Zephyr", "1")});
    QCOMPARE(outcome.result, int(QDialog::Rejected));
    QVERIFY(outcome.aborted);
    const QList<CapturedReport> reports = m_reports->reports();
    QCOMPARE(reports.size(), 2);
    QCOMPARE(reports.at(0).code, 12);
    QCOMPARE(reports.at(1).code, 5);
    QCOMPARE(reports.at(1).text, QString());
    QCOMPARE(m_fixture.value(m_file, "SELECT count(*) FROM Instrument").toInt(), 0);
}

// A packet whose record is damaged: warning 5 naming why, the download ends, what came before stays.
void TestSerialDownload::damagedRecordAborts()
{
    PtyInstrument pty;
    DownloadSummary summary;
    PNQSerialDownload download;
    download.setSummary(&summary);
    QByteArray damaged = assetRecord(1, TwoResults, "Second");
    damaged.chop(20);
    const Outcome outcome =
        run(download, pty, {headerRecord("Halvern TX6/TX8", "2"), assetRecord(1, TwoResults), damaged});
    QVERIFY(outcome.aborted);
    QCOMPARE(m_reports->count(), 1);
    QCOMPARE(m_reports->reports().first().code, 5);
    QVERIFY(m_reports->reports().first().text.contains(QStringLiteral("only")));
    QCOMPARE(summary.passCount, 1);
    QCOMPARE(m_fixture.value(m_file, "SELECT count(*) FROM Asset").toInt(), 1);
}

void TestSerialDownload::portAlreadyHeld()
{
    PtyInstrument pty;
    Zv::SerialPort holder;
    QVERIFY(holder.open(pty.portName(), 115200));
    PNQSerialDownload download;
    download.setName(pty.portName());
    bool shown = false;
    QTimer::singleShot(0, &download, [&] { shown = download.isVisible(); });
    download.start();
    QCoreApplication::processEvents();
    QVERIFY(!shown);
    QCOMPARE(m_reports->count(), 1);
    QCOMPARE(m_reports->reports().first().code, 8);
    QVERIFY(!m_reports->reports().first().text.isEmpty());
}

void TestSerialDownload::escapeIgnoredAbortEnds()
{
    PtyInstrument pty;
    DownloadSummary summary;
    PNQSerialDownload download;
    download.setSummary(&summary);
    download.setName(pty.portName());
    bool stillOpen = false;
    QTimer::singleShot(0, &download, [&] {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&download, &escape);
        stillOpen = download.isVisible();
        QTest::mouseClick(download.findChild<QPushButton*>(QStringLiteral("abortButton")), Qt::LeftButton);
    });
    download.start();
    QVERIFY(stillOpen);
    QVERIFY(download.isAborted());
    QCOMPARE(download.result(), int(QDialog::Rejected));
    QCOMPARE(reportFirstLine(summary),
             QStringLiteral("Download aborted by the user: 0 records were stored before it stopped."));
    // The port is closed again: another program may open it.
    Zv::SerialPort after;
    QVERIFY(after.open(pty.portName(), 115200));
}

// Every instrument that sends tester data records over the link gets this download.
void TestSerialDownload::madeByTheFactory()
{
    for (int type : {1, 2, 4, 8, 16, 32, 1024, 2048}) {
        std::unique_ptr<Download> download(DownloadFactory::instance().create(type));
        QVERIFY2(qobject_cast<PNQSerialDownload*>(download.get()), qPrintable(QString::number(type)));
    }
}

namespace {

// From the instrument's thread: whether the download's dialog is still open once everything the
// dialog's thread had queued when the last packet was handled has run. False when it has ended.
bool stillOpenAfterQueuedCalls(PNQSerialDownload& download)
{
    struct Look
    {
        QSemaphore done;
        bool open = false;
    };
    auto look = std::make_shared<Look>();
    // The packet is acknowledged before it is handled: the first call runs after the handler,
    // the second after whatever the handler queued.
    QMetaObject::invokeMethod(
        &download,
        [&download, look] {
            QMetaObject::invokeMethod(
                &download,
                [&download, look] {
                    look->open = download.isVisible();
                    look->done.release();
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    return look->done.tryAcquire(1, 10000) && look->open;
}

// The message and details of a report's box.
QString boxText(QWidget* box)
{
    QString text;
    if (auto* message = box->findChild<QLabel*>(QStringLiteral("message")))
        text += message->text();
    if (auto* details = box->findChild<QPlainTextEdit*>(QStringLiteral("msgDetails")))
        text += QLatin1Char('|') + details->toPlainText();
    return text;
}

} // namespace

void TestSerialDownload::endings_data()
{
    QTest::addColumn<QList<QByteArray>>("records");
    // From this record on the instrument sends everything at once, while the first box is open
    // (-1: each packet after the ACK of the one before).
    QTest::addColumn<int>("burstFrom");
    QTest::addColumn<bool>("spuriousWakeUp");
    QTest::addColumn<QByteArray>("replies");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QList<int>>("stored"); // assets, result sets, results, instruments
    QTest::addColumn<QString>("firstLine");

    const QByteArray a = assetRecord(1, TwoResults, "Pump A");
    const QByteArray b = assetRecord(1, TwoResults, "Pump B");
    const QByteArray c = assetRecord(1, TwoResults, "Pump C");
    const QByteArray end = endRecord();
    const QString refusedText = QStringLiteral("Unsupported instrument type connected");
    const QString pnqText = QStringLiteral("An error occurred when reading PNQ data");
    QByteArray damaged = assetRecord(1, TwoResults, "Pump B");
    damaged.chop(20);

    // The header's count only moves the bar: every record up to the end record is answered and
    // stored.
    QTest::newRow("announced_fewer") << QList<QByteArray>{headerRecord("Halvern TX6/TX8", "1"), a, b, c, end} << -1
                                     << false << TesterInstrument::acks(4, 5) << true << QStringList{}
                                     << QList<int>{3, 3, 6, 1} << "3 assets downloaded with status 'Pass'";
    QTest::newRow("announced_more") << QList<QByteArray>{headerRecord("Halvern TX6/TX8", "5"), a, end} << -1 << false
                                    << TesterInstrument::acks(4, 3) << true << QStringList{} << QList<int>{1, 1, 2, 1}
                                    << "1 assets downloaded with status 'Pass'";
    // A record of a type nobody knows is answered and passed over; it neither moves the bar nor
    // ends the download.
    QTest::newRow("unknown_type_between_assets")
        << QList<QByteArray>{headerRecord("Halvern TX6/TX8", "2"), a, frame(0x33, hex("01 02 03")), b, end} << -1
        << false << TesterInstrument::acks(4, 5) << true << QStringList{} << QList<int>{2, 2, 4, 1}
        << "2 assets downloaded with status 'Pass'";
    // The refusal's box is open while the rest arrives: nothing more is answered or stored.
    QTest::newRow("refused_header_burst") << QList<QByteArray>{headerRecord("Halvern Zephyr", "2"), a, end} << 1
                                          << false << TesterInstrument::acks(4, 1) << false
                                          << QStringList{refusedText, pnqText} << QList<int>{0, 0, 0, 0}
                                          << "Download aborted: the instrument is not supported. 0 records were "
                                             "stored before it stopped.";
    QTest::newRow("damaged_record") << QList<QByteArray>{headerRecord("Halvern TX6/TX8", "2"), a, damaged} << -1
                                    << false << TesterInstrument::acks(4, 3) << false << QStringList{pnqText}
                                    << QList<int>{1, 1, 2, 1}
                                    << "Download aborted at a damaged record: 1 records were stored before it "
                                       "stopped.";
    // A wake-up that finds nothing leaves the download listening.
    QTest::newRow("spurious_wake_up") << QList<QByteArray>{headerRecord("Halvern TX6/TX8", "1"), a, end} << -1 << true
                                      << TesterInstrument::acks(4, 3) << true << QStringList{}
                                      << QList<int>{1, 1, 2, 1} << "1 assets downloaded with status 'Pass'";
    // The packet's checksum guards the bytes on the line: a record checksum that is off is only
    // logged, as before.
    QTest::newRow("record_checksum_off_kept")
        << QList<QByteArray>{headerRecord("Halvern TX6/TX8", "1"), withByteChanged(a, '\x7B', '\x7C'), end} << -1
        << false << TesterInstrument::acks(4, 3) << true << QStringList{} << QList<int>{1, 1, 2, 1}
        << "1 assets downloaded with status 'Pass'";
}

// Downloads from the simulated instrument, each ending its own way: the replies on the line byte
// for byte, the boxes shown, the stored rows and the report's first line.
void TestSerialDownload::endings()
{
    QFETCH(QList<QByteArray>, records);
    QFETCH(int, burstFrom);
    QFETCH(bool, spuriousWakeUp);
    QFETCH(QByteArray, replies);
    QFETCH(bool, accepted);
    QFETCH(QStringList, boxes);
    QFETCH(QList<int>, stored);
    QFETCH(QString, firstLine);

    PtyInstrument pty;
    QVERIFY2(pty.isValid(), qPrintable(pty.errorString()));
    DownloadSummary summary;
    PNQSerialDownload download;
    prepare(download, summary, pty.portName());

    const QList<QByteArray> oneByOne = burstFrom < 0 ? records : records.mid(0, burstFrom);
    const QByteArray burst =
        burstFrom < 0 ? QByteArray() : TesterInstrument::burst(records.mid(burstFrom), quint8(4 + burstFrom));

    // Boxes are shown for real, each with its own event loop.
    ShowReportDialogs shown;
    ModalAnswerer answerer;
    answerer.passOver([](QWidget* w) { return qobject_cast<DialogProgress*>(w) != nullptr; });
    QSemaphore firstBoxOpen;
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        answerer.answerWith([&](QWidget* box) {
            seen << boxText(box);
            if (seen.size() == 1 && !burst.isEmpty()) {
                firstBoxOpen.release();
                // Whatever the download would read while the box is open, it reads now.
                if (pty.waitUntilPortHolds(burst.size(), 10000))
                    for (int pass = 0; pass < 200 && pty.pendingAtPort() > 0; ++pass)
                        QCoreApplication::processEvents();
            }
            if (auto* dialog = qobject_cast<QDialog*>(box))
                dialog->accept();
        });
    }

    bool wokeUp = true;
    QTimer::singleShot(0, &download, [&] {
        if (spuriousWakeUp)
            wokeUp = QMetaObject::invokeMethod(&download, "update");
        pty.startScript([&download, oneByOne, burst, &firstBoxOpen](PtyInstrument& line) {
            for (int i = 0; i < oneByOne.size(); ++i) {
                if (!TesterInstrument::deliver(line, quint8(TesterInstrument::FirstPacketId + i), oneByOne.at(i))) {
                    // The download stopped answering: end it, the comparisons below tell the rest.
                    QMetaObject::invokeMethod(&download, "abort", Qt::QueuedConnection);
                    return;
                }
                // Only the end record, a refusal or Abort ends the download.
                if (i + 1 < oneByOne.size() && !stillOpenAfterQueuedCalls(download)) {
                    line.fail(QStringLiteral("the download ended after packet %1").arg(i + 4));
                    return;
                }
            }
            if (burst.isEmpty())
                return;
            if (firstBoxOpen.tryAcquire(1, 10000))
                line.send(burst);
            else
                line.fail(QStringLiteral("no box opened"));
        });
    });
    download.start();
    QVERIFY(pty.waitScript(30000));
    QVERIFY(wokeUp);
    // The port is closed: everything the download sent is waiting on the line.
    pty.readUntilQuiet(20, 2000);

    QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));
    QCOMPARE(pty.received().toHex(' '), replies.toHex(' '));
    QCOMPARE(download.result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(seen.size(), boxes.size());
    for (int i = 0; i < boxes.size(); ++i)
        QVERIFY2(seen.at(i).startsWith(boxes.at(i)), qPrintable(seen.at(i)));
    QCOMPARE((QList<int>{m_fixture.value(m_file, "SELECT count(*) FROM Asset").toInt(),
                         m_fixture.value(m_file, "SELECT count(*) FROM ResultSet").toInt(),
                         m_fixture.value(m_file, "SELECT count(*) FROM Result").toInt(),
                         m_fixture.value(m_file, "SELECT count(*) FROM Instrument").toInt()}),
             stored);
    QCOMPARE(reportFirstLine(summary), firstLine);
}

// While the instrument is silent the dialog says it waits for it and gives no estimate.
void TestSerialDownload::waitingForSilentInstrument()
{
    PtyInstrument pty;
    DownloadSummary summary;
    PNQSerialDownload download;
    prepare(download, summary, pty.portName());
    auto* info = download.findChild<QLabel*>(QStringLiteral("detailedInfo"));
    auto* remaining = download.findChild<QLabel*>(QStringLiteral("timeRemaining"));
    QVERIFY(info && remaining);
    const QString waiting = QStringLiteral("Waiting for the instrument ...");

    QString atStart;
    QStringList beforeSilence;
    QStringList inSilence;
    QSemaphore looked;
    const QByteArray a = assetRecord(1, TwoResults, "Pump A");
    const QByteArray b = assetRecord(1, TwoResults, "Pump B");
    QTimer::singleShot(0, &download, [&] {
        atStart = info->text();
        pty.startScript([&](PtyInstrument& line) {
            TesterInstrument::deliverAll(line, {headerRecord("Halvern TX6/TX8", "3"), a, b});
            // The line goes silent; the dialog's thread looks once the clock has moved on.
            QMetaObject::invokeMethod(
                &download,
                [&] {
                    beforeSilence << info->text() << remaining->text();
                    MillisecondClock::advance(PNQSerialDownload::SilenceMs + 1000);
                    QMetaObject::invokeMethod(&download, "checkSilence");
                    inSilence << info->text() << remaining->text();
                    looked.release();
                },
                Qt::QueuedConnection);
            if (!looked.tryAcquire(1, 10000)) {
                line.fail(QStringLiteral("the dialog did not look at the silence"));
                return;
            }
            if (TesterInstrument::deliverAll(line, {assetRecord(1, TwoResults, "Pump C"), endRecord()}, 7) != 2)
                QMetaObject::invokeMethod(&download, "abort", Qt::QueuedConnection);
        });
    });
    download.start();
    QVERIFY(pty.waitScript(30000));
    QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));
    QCOMPARE(atStart, waiting);
    QCOMPARE(beforeSilence.size(), 2);
    // A packet's arrival or the count of records read, whichever came last.
    QVERIFY2(beforeSilence.at(0).startsWith(QStringLiteral("Received packet"))
                 || beforeSilence.at(0) == QStringLiteral("2 of 3 records"),
             qPrintable(beforeSilence.at(0)));
    QVERIFY(beforeSilence.at(1) != QStringLiteral("Unknown"));
    QCOMPARE(inSilence, (QStringList{waiting, QStringLiteral("Unknown")}));
    QCOMPARE(download.result(), int(QDialog::Accepted));
    QCOMPARE(summary.passCount, 3);
}

// The instrument's end of the line goes away: no box about a port that failed to open (it had
// opened); the dialog ends, what came stays, and the report alone says the connection was lost.
void TestSerialDownload::hungUpLineEnds()
{
    auto pty = std::make_unique<PtyInstrument>();
    DownloadSummary summary;
    PNQSerialDownload download;
    prepare(download, summary, pty->portName());
    QTimer::singleShot(0, &download, [&] {
        pty->startScript([&](PtyInstrument& line) {
            TesterInstrument::deliverAll(line, {headerRecord("Halvern TX6/TX8", "2"), assetRecord(1, TwoResults)});
            // Unplugged: the instrument's side closes once this script has ended.
            QMetaObject::invokeMethod(&download, [&] { pty.reset(); }, Qt::QueuedConnection);
        });
    });
    // Only a download that never notices the hang-up meets this guard.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, &download, &DialogProgress::abort);
    guard.start(60000);
    download.start();
    guard.stop();

    QVERIFY(!pty);
    QCOMPARE(download.result(), int(QDialog::Rejected));
    QCOMPARE(summary.ending, int(DownloadSummary::LineLost));
    QCOMPARE(m_reports->count(), 0);
    QCOMPARE(summary.passCount, 1);
    QCOMPARE(m_fixture.value(m_file, "SELECT count(*) FROM Asset").toInt(), 1);
    QCOMPARE(reportFirstLine(summary),
             QStringLiteral("Download aborted: the connection to the instrument was lost. 1 records were stored before "
                            "it stopped."));
}

void TestSerialDownload::recordsWithoutTheirHeader_data()
{
    QTest::addColumn<bool>("earlierDownload");
    QTest::addColumn<QList<QByteArray>>("records"); // what follows the unheard header
    QTest::newRow("assets_and_sequence")
        << false << QList<QByteArray>{assetRecord(1, TwoResults, "Pump B"), sequenceRecord("Quick", 1, hex("02 01")),
                                      endRecord()};
    QTest::newRow("sequence_first") << false
                                    << QList<QByteArray>{sequenceRecord("Quick", 1, hex("02 01")), endRecord()};
    QTest::newRow("end_alone") << false << QList<QByteArray>{endRecord()};
    // Another tester's download came before: its header is not taken for this instrument's.
    QTest::newRow("after_another_tester")
        << true << QList<QByteArray>{assetRecord(1, TwoResults, "Pump B"), sequenceRecord("Quick", 1, hex("02 01")),
                                     endRecord()};
}

// The tester sends its header before the program listens, hears no acknowledgement and goes on
// with its records: the first of them is refused, the download stops and its report says that
// the instrument's header did not arrive; nothing of them is filed, under no instrument or under
// the tester of an earlier download.
void TestSerialDownload::recordsWithoutTheirHeader()
{
    QFETCH(bool, earlierDownload);
    QFETCH(QList<QByteArray>, records);
    if (earlierDownload) {
        PtyInstrument pty;
        DownloadSummary summary;
        PNQSerialDownload download;
        download.setSummary(&summary);
        const Outcome outcome = run(
            download, pty,
            {headerRecord("Halvern TX6+/TX8+", "1", "TX6P-100245"), assetRecord(1, TwoResults, "Pump A"), endRecord()});
        QCOMPARE(outcome.result, int(QDialog::Accepted));
    }
    const QList<int> before{m_fixture.value(m_file, "SELECT count(*) FROM Asset").toInt(),
                            m_fixture.value(m_file, "SELECT count(*) FROM ResultSet").toInt(),
                            m_fixture.value(m_file, "SELECT count(*) FROM GlobalTestSequence").toInt(),
                            m_fixture.value(m_file, "SELECT count(*) FROM Instrument").toInt()};

    PtyInstrument pty;
    QVERIFY2(pty.isValid(), qPrintable(pty.errorString()));
    DownloadSummary summary;
    PNQSerialDownload download;
    prepare(download, summary, pty.portName());
    // The header goes out while nobody listens: opening the port discards it unanswered.
    QVERIFY(pty.send(TesterFrames::packet(4, headerRecord("Halvern TX8+", "2", "SIM-0007"))));
    QVERIFY(pty.waitUntilPortHolds(1, 10000));
    ModalAnswerer answerer;
    answerer.passOver([](QWidget* w) { return qobject_cast<DialogProgress*>(w) != nullptr; });
    QTimer::singleShot(0, &download, [&] {
        // The rest follows without waiting for replies.
        pty.startScript([records](PtyInstrument& line) { line.send(TesterInstrument::burst(records, 5)); });
    });
    download.start();
    QVERIFY(pty.waitScript(30000));
    pty.readUntilQuiet(20, 2000);

    QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));
    // The first record is answered on the line and refused; nothing after it is read.
    QCOMPARE(pty.received().toHex(' '), TesterInstrument::acks(5, 1).toHex(' '));
    QCOMPARE(download.result(), int(QDialog::Rejected));
    QCOMPARE(summary.ending, int(DownloadSummary::HeaderMissing));
    QCOMPARE(summary.storedRecordCount(), 0);
    // One word, the report's: no box about data that could not be read.
    QCOMPARE(m_reports->count(), 0);
    QCOMPARE(answerer.seenTexts(), QStringList());
    QCOMPARE(reportFirstLine(summary),
             QStringLiteral("Download aborted: the instrument's header did not arrive, so its records could not be "
                            "filed under the instrument. Nothing of them was stored; start the download, then send "
                            "from the instrument again."));
    QCOMPARE((QList<int>{m_fixture.value(m_file, "SELECT count(*) FROM Asset").toInt(),
                         m_fixture.value(m_file, "SELECT count(*) FROM ResultSet").toInt(),
                         m_fixture.value(m_file, "SELECT count(*) FROM GlobalTestSequence").toInt(),
                         m_fixture.value(m_file, "SELECT count(*) FROM Instrument").toInt()}),
             before);
    QCOMPARE(m_fixture.value(m_file, "SELECT count(*) FROM ResultSet WHERE TesterType IS NULL OR TesterType=0 "
                                     "OR TesterSerialNo IS NULL OR AssetId IN (SELECT Id FROM Asset WHERE Name='Pump B')")
                 .toInt(),
             0);
}

ORVALIS_TEST_MAIN(TestSerialDownload)
#include "tst_serialdownload.moc"
