#include "PtyInstrument.h"
#include "RecordBytes.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "TestHarness.h"
#include "TesterFrames.h"
#include "database/SqliteTestDatabase.h"

#include "core/Accessors.h"
#include "support/SerialPort.h"
#include "transfer/DownloadFactory.h"
#include "transfer/DownloadSummary.h"
#include "transfer/PNQSerialDownload.h"

#include <QFile>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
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
    PNQSerialDownload download;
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

ORVALIS_TEST_MAIN(TestSerialDownload)
#include "tst_serialdownload.moc"
