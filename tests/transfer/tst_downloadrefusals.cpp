#include "../infusion/KvdnBytes.h"
#include "DX7Analyser.h"
#include "DX7Records.h"
#include "DextanAnalyser.h"
#include "HoldingProgram.h"
#include "ModalAnswerer.h"
#include "PtyInstrument.h"
#include "RecordBytes.h"
#include "ReportCapture.h"
#include "ReportFirstLine.h"
#include "SchemaFixture.h"
#include "TestHarness.h"
#include "TesterInstrument.h"
#include "database/SqliteTestDatabase.h"

#include "assets/AssetTreeItem.h"
#include "assets/AssetTreeModel.h"
#include "database/DatabaseWaitWindow.h"
#include "database/SqlQuery.h"
#include "database/SqliteBusyWait.h"
#include "database/StoreRefusal.h"
#include "defib/DX7LinkClock.h"
#include "defib/DX7SerialDownloader.h"
#include "infusion/IrvenaFileDownload.h"
#include "support/Message.h"
#include "testerdata/PnqTestElementDetails.h"
#include "transfer/DextanDownloadSession.h"
#include "transfer/DialogProgress.h"
#include "transfer/DownloadSummary.h"
#include "transfer/FileDownload.h"
#include "transfer/FileDownloadWorker.h"
#include "transfer/PNQSerialDownload.h"
#include "transfer/PnqDownloadSession.h"

#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSemaphore>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <memory>

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

// Downloads refused by the database as it really refuses. File downloads begun or going on while
// another program (the sqlite3 tool) holds the database for longer than a statement waits: each
// ends as the serial download does, with one report that another program holds the database, a
// download report that says why, nothing of the record it stopped at stored, and the program going
// on; the same file downloaded once the other program has let go stores every record. A file and a
// serial download into a database on a small file system that fills up (mounted in a mount
// namespace of a child process's own): each stops at the first record refused, naming the disk.

namespace {

// Visual pass; earth bond 0.123 ohm, pass.
const QByteArray TwoResults = RecordBytes::hex("03 01 01  07 11 7B C0 C8 C0 01");

const QString HeldText = QStringLiteral("Another program holds the database, so nothing was stored.");

// The one report of a download that another program stopped once the records given were stored.
QString heldStopText(int stored)
{
    return QStringLiteral("Another program holds the database, so the download stopped at a record that was not "
                          "stored. The %1 record(s) before it were stored. Download again once the other program has "
                          "finished.")
        .arg(stored);
}

// The one report of a download stopped once the records given were stored, where the user stopped
// waiting for the other program.
QString stoppedStopText(int stored)
{
    return QStringLiteral("Another program holds the database, and you stopped waiting for it: the download stopped at "
                          "a record that was not stored. The %1 record(s) before it were stored. Download again once the "
                          "other program has finished.")
        .arg(stored);
}

// The first line of the download report of a download stopped by another program's hold.
QString heldFirstLine(bool userStopped, int stored)
{
    return userStopped
        ? QStringLiteral("Download stopped because you stopped waiting for another program that holds the database: "
                         "nothing of the record it stopped at was stored. %1 records were stored before it stopped.")
              .arg(stored)
        : QStringLiteral("Download stopped because another program holds the database: nothing of the record it "
                         "stopped at was stored. %1 records were stored before it stopped.")
              .arg(stored);
}

// A download from the newer defibrillator analyser over the line, which it serves for the number
// of requests given, into the summary: what went wrong on the line, empty when nothing did.
QStringList downloadFromNewerAnalyser(DX7Analyser& analyser, PtyInstrument& pty, int requests, DownloadSummary& summary)
{
    DX7::DX7SerialDownloader download;
    download.setSummary(&summary);
    download.setName(pty.portName());
    download.setBaudRate(57600);
    pty.startScript([&analyser, requests](PtyInstrument& self) { analyser.serve(self, requests, 120000); });
    download.start();
    const bool served = pty.waitScript(240000);
    DX7::DX7LinkClock::reset();
    return served ? pty.failures() : QStringList{QStringLiteral("the analyser did not finish serving")};
}

// The wait window of a user who stops waiting at once.
class StoppedWait : public SqliteBusyWait::Window
{
public:
    bool wait(int, int) override { return false; }
};

// A tester data file of a header, the records and the end record; an infusion data file of
// the same number of assets.
QByteArray fileBytes(const QString& kind, int records)
{
    QByteArray bytes;
    if (kind == QLatin1String("kvdn")) {
        bytes = KvdnBytes::header(0);
        for (int i = 0; i < records; ++i)
            bytes += KvdnBytes::assetRecord(1, KvdnBytes::userResult(), QStringLiteral("Pump %1").arg(i));
        return bytes;
    }
    bytes = RecordBytes::headerRecord("Halvern TX6/TX8", QByteArray::number(records).constData());
    for (int i = 0; i < records; ++i)
        bytes += RecordBytes::assetRecord(1, TwoResults, (QByteArray("Pump ") + QByteArray::number(i)).constData());
    return bytes + RecordBytes::endRecord();
}

} // namespace

// What one download into the database on the full disk came to, as "name=value" words; the
// parent checks them.
QString outcomeWords(bool accepted, const DownloadSummary& summary, const ReportCapture& reports,
                     const QString& file, int records)
{
    SqliteTestDatabase check(file);
    const auto count = [&check](const char* table) {
        QSqlQuery query(check.connection());
        return query.exec(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))) && query.next()
            ? query.value(0).toInt()
            : -1;
    };
    QSqlQuery integrity(check.connection());
    const QString whole = integrity.exec(QStringLiteral("PRAGMA integrity_check")) && integrity.next()
        ? integrity.value(0).toString()
        : QStringLiteral("unread");
    integrity.finish();
    QStringList words;
    words << QStringLiteral("accepted=%1").arg(accepted ? 1 : 0) << QStringLiteral("ending=%1").arg(summary.ending)
          << QStringLiteral("refusal=%1").arg(int(summary.storeRefusal)) << QStringLiteral("reports=%1").arg(reports.count())
          << QStringLiteral("disk_named=%1")
                 .arg(reports.count() == 1
                              && reports.reports().at(0).text.startsWith(
                                  QStringLiteral("The disk that holds the database is full"))
                          ? 1
                          : 0)
          << QStringLiteral("assets=%1").arg(count("Asset")) << QStringLiteral("counted=%1").arg(summary.storedRecordCount())
          << QStringLiteral("sets=%1").arg(count("ResultSet")) << QStringLiteral("results=%1").arg(count("Result"))
          << QStringLiteral("records=%1").arg(records) << QStringLiteral("integrity=%1").arg(whole);
    return words.join(QLatin1Char(' '));
}

// Downloads into a database on a file system of its own, mounted in a mount namespace of this
// process alone and filled so that only a part of the records fits, at a few fill levels: the
// first argument is the folder, the second "file" (a 3,000-record tester data file) or "serial"
// (a 100-record serial download over a pseudo-terminal). Prints one line of outcome words per
// level; 77 when no file system can be mounted.
ORVALIS_CHILD_CASE(downloadOnFullDisk)
{
    const QString folder = TestHarness::childArguments().value(0);
    const bool serial = TestHarness::childArguments().value(1) == QLatin1String("serial");
    const QByteArray path = QFile::encodeName(folder);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("tmpfs", path.constData(), "tmpfs", 0, "size=2m") != 0) {
        std::printf("no file system can be mounted here: %s\n", std::strerror(errno));
        return 77;
    }
    // Reports go to the capture, as in a test function.
    Zv::installReportHandler(OrvalisMsg::instance(), nullptr);
    ReportCapture::installDefault();
    Zv::PnqTestElementDetails::instance();
    SchemaFixture fixture;
    const QString schemaFile = fixture.createCurrent(QStringLiteral("full.db"));
    const int records = serial ? 100 : 3000;
    QList<QByteArray> sent{RecordBytes::headerRecord("Halvern TX6/TX8", QByteArray::number(records).constData())};
    for (int i = 0; i < records; ++i)
        sent << RecordBytes::assetRecord(1, TwoResults, (QByteArray("Pump ") + QByteArray::number(i)).constData());
    sent << RecordBytes::endRecord();
    const QString data = fixture.path(QStringLiteral("full.pnq"));
    {
        QFile file(data);
        if (!file.open(QIODevice::WriteOnly) || file.write(sent.join()) != sent.join().size())
            return 4;
    }
    // The room left after the database's file, in KiB: for the serial download's hundred
    // records a few of them fit, for the file's three thousand a few hundred.
    const QList<int> levels = serial ? QList<int>{16, 24, 32, 40, 48, 56, 64, 72}
                                     : QList<int>{200, 260, 320, 380, 440, 500, 560, 620};
    const QString file = folder + QStringLiteral("/full.db");
    const QString filler = folder + QStringLiteral("/filler");
    for (int level : levels) {
        QFile::remove(file);
        QFile::remove(file + QStringLiteral("-journal"));
        QFile::remove(filler);
        if (!QFile::copy(schemaFile, file))
            return 4;
        {
            QFile fill(filler);
            if (!fill.open(QIODevice::WriteOnly))
                return 4;
            const qint64 room = QStorageInfo(folder).bytesAvailable() - qint64(level) * 1024;
            if (room > 0 && !fill.resize(room))
                return 4;
            // Written, not only sized: tmpfs counts the pages written.
            const QByteArray block(64 * 1024, 'x');
            for (qint64 at = 0; at < room; at += block.size())
                if (fill.write(block.constData(), qMin<qint64>(block.size(), room - at)) <= 0)
                    return 4;
        }
        setCurrentDatabase(new SqliteTestDatabase(file));
        bool accepted = false;
        DownloadSummary summary;
        ReportCapture reports;
        if (serial) {
            PtyInstrument pty;
            PnqDownloadSession session;
            session.setSummary(&summary);
            QString how;
            QObject::connect(&session, &PnqDownloadSession::endRecordRead, [&how] { how = QStringLiteral("end"); });
            QObject::connect(&session, &PnqDownloadSession::storeRefused, [&how] { how = QStringLiteral("storeRefused"); });
            QObject::connect(&session, &PnqDownloadSession::refused, [&how] { how = QStringLiteral("refused"); });
            QObject::connect(&session, &PnqDownloadSession::lineLost, [&how] { how = QStringLiteral("lost"); });
            if (!pty.isValid() || !session.open(pty.portName(), 115200))
                return 5;
            pty.startScript([&sent](PtyInstrument& line) { TesterInstrument::deliverAll(line, sent); });
            const QDeadlineTimer deadline(120000);
            while (how.isEmpty() && !deadline.hasExpired())
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
            pty.waitScript(60000);
            accepted = how == QLatin1String("end");
            // The session tells a stop at a record refused with every later one by its own signal,
            // on which its window ends the download as not stored.
            if (how == QLatin1String("storeRefused"))
                summary.ending = DownloadSummary::StoreFailed;
            else if (how.isEmpty())
                how = QStringLiteral("unended");
        } else {
            FileDownload download(data, &summary);
            download.start();
            accepted = download.result() == QDialog::Accepted;
        }
        setCurrentDatabase(nullptr);
        std::printf("level %d: %s\n", level, qPrintable(outcomeWords(accepted, summary, reports, file, records)));
        std::fflush(stdout);
    }
    ::umount(path.constData());
    return 0;
}

class TestDownloadRefusals : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void begunWhileHeld_data();
    void begunWhileHeld();
    void fileDownloadTellsItsWait_data();
    void fileDownloadTellsItsWait();
    void treeNotReadAgainWhileHeld();
    void serialRecordAcknowledgedOnlyOnceStored_data();
    void serialRecordAcknowledgedOnlyOnceStored();
    void serialDownloadWaitsInTheWaitWindow_data();
    void serialDownloadWaitsInTheWaitWindow();
    void defibLineStopCountsWhatWasStored_data();
    void defibLineStopCountsWhatWasStored();
    void defibInstrumentRefusedWhileHeld_data();
    void defibInstrumentRefusedWhileHeld();
    void stopsOnAFullDisk_data();
    void stopsOnAFullDisk();

private:
    // Runs the download of the file of the kind; whether it was accepted.
    bool run(const QString& kind, const QString& path, DownloadSummary& summary);
    // Runs it so; its window, ended.
    std::unique_ptr<DialogProgress> runWindow(const QString& kind, const QString& path, DownloadSummary& summary);
    QString writeFile(const QString& kind, int records);
    int count(const char* table)
    {
        return m_fixture.value(m_file, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt();
    }

    SchemaFixture m_fixture;
    QTemporaryDir m_dir;
    QString m_file;
    ReportCapture* m_reports = nullptr;
};

void TestDownloadRefusals::initTestCase()
{
    Zv::PnqTestElementDetails::instance();
    QVERIFY(m_dir.isValid());
}

void TestDownloadRefusals::init()
{
    m_file = m_fixture.createCurrent(
        QStringLiteral("held_%1_%2.db").arg(QLatin1String(QTest::currentTestFunction()), QLatin1String(QTest::currentDataTag())));
    QVERIFY2(!m_file.isEmpty(), qPrintable(m_fixture.lastError()));
    setCurrentDatabase(new SqliteTestDatabase(m_file));
    m_reports = new ReportCapture;
    // The other program holds the file far longer than this.
    SqliteBusyWait::setTimeoutMs(50);
    // Each case is an action of its own, as a user's: a report an earlier case gave is not this
    // action's, even where the window's thread has not been back in its event loop since.
    SqliteBusyWait::beginAction();
}

void TestDownloadRefusals::cleanup()
{
    SqliteBusyWait::setWindow(nullptr);
    FileDownloadWorker::setRecordHook(nullptr);
    SqliteBusyWait::setTimeoutMs(SqliteBusyWait::DefaultTimeoutMs);
    delete m_reports;
    m_reports = nullptr;
    setCurrentDatabase(nullptr);
    QFile::remove(m_file);
}

QString TestDownloadRefusals::writeFile(const QString& kind, int records)
{
    const QString path = m_dir.filePath(QStringLiteral("%1_%2.%3")
                                            .arg(QLatin1String(QTest::currentTestFunction()),
                                                 QLatin1String(QTest::currentDataTag()), kind));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(fileBytes(kind, records));
    return path;
}

bool TestDownloadRefusals::run(const QString& kind, const QString& path, DownloadSummary& summary)
{
    return runWindow(kind, path, summary)->result() == QDialog::Accepted;
}

std::unique_ptr<DialogProgress> TestDownloadRefusals::runWindow(const QString& kind, const QString& path,
                                                                DownloadSummary& summary)
{
    if (kind == QLatin1String("kvdn")) {
        auto download = std::make_unique<IrvenaFileDownload>();
        download->setName(path);
        download->setSummary(&summary);
        download->start();
        return download;
    }
    auto download = std::make_unique<FileDownload>(path, &summary);
    download->start();
    return download;
}

void TestDownloadRefusals::begunWhileHeld_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("begin");
    // Keeps every other connection out, readers too: no statement can even be prepared.
    QTest::newRow("pnq_exclusive") << QStringLiteral("pnq") << QStringLiteral("BEGIN EXCLUSIVE");
    // Keeps other writers out.
    QTest::newRow("pnq_immediate") << QStringLiteral("pnq") << QStringLiteral("BEGIN IMMEDIATE");
    QTest::newRow("kvdn_exclusive") << QStringLiteral("kvdn") << QStringLiteral("BEGIN EXCLUSIVE");
    QTest::newRow("kvdn_immediate") << QStringLiteral("kvdn") << QStringLiteral("BEGIN IMMEDIATE");
}

void TestDownloadRefusals::begunWhileHeld()
{
    QFETCH(QString, kind);
    QFETCH(QString, begin);
    const int records = 3;
    const QString path = writeFile(kind, records);
    {
        HoldingProgram other(m_file, begin);
        QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
        DownloadSummary summary;
        QVERIFY(!run(kind, path, summary));
        QCOMPARE(summary.ending, int(DownloadSummary::StoreFailed));
        QCOMPARE(summary.storeRefusal, StoreRefusal::Busy);
        QCOMPARE(summary.storedRecordCount(), 0);
        QCOMPARE(m_reports->count(), 1);
        const CapturedReport report = m_reports->reports().at(0);
        QCOMPARE(report.level, int(Zv::Message::Critical));
        QVERIFY2(report.text.startsWith(HeldText), qPrintable(report.text));
    }
    QCOMPARE(count("Asset"), 0);
    m_reports->clear();

    // Once the other program has let go, the same file stores every record, the first too.
    DownloadSummary summary;
    QVERIFY(run(kind, path, summary));
    QCOMPARE(m_reports->count(), 0);
    QCOMPARE(count("Asset"), records);
    QCOMPARE(count("ResultSet"), records);
    QCOMPARE(summary.storedRecordCount(), records);
}

void TestDownloadRefusals::fileDownloadTellsItsWait_data()
{
    QTest::addColumn<QString>("kind");
    // The information line once the download has ended.
    QTest::addColumn<QString>("lastLine");
    QTest::newRow("pnq") << QStringLiteral("pnq") << QStringLiteral("3 of 3 records");
    QTest::newRow("kvdn") << QStringLiteral("kvdn") << QStringLiteral("Processing...");
}

// A file download begun while another program holds the database waits for it on the worker's
// thread: meanwhile the progress window's information line says that it waits for another
// program, and for how long, as the wait window does on the window's thread. The other program
// lets go once the window says so: every record is stored without a word, and the window's own
// line comes back.
void TestDownloadRefusals::fileDownloadTellsItsWait()
{
    QFETCH(QString, kind);
    QFETCH(QString, lastLine);
    const int records = 3;
    const QString path = writeFile(kind, records);
    // Far longer than the window needs to say that it waits.
    SqliteBusyWait::setTimeoutMs(30000);
    HoldingProgram other(m_file, QStringLiteral("BEGIN IMMEDIATE"));
    QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
    const QString waiting = QStringLiteral("Another program holds the database. The program waits for it to finish: ");
    QString told;
    QTimer watch;
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, this, [&]() {
        auto* window = qobject_cast<DialogProgress*>(QApplication::activeModalWidget());
        QLabel* line = window ? window->findChild<QLabel*>(QStringLiteral("detailedInfo")) : nullptr;
        if (!told.isEmpty() || !line || !line->text().startsWith(waiting))
            return;
        told = line->text();
        other.letGo();
    });
    watch.start();
    DownloadSummary summary;
    const std::unique_ptr<DialogProgress> window = runWindow(kind, path, summary);
    watch.stop();
    QVERIFY2(told.startsWith(waiting), qPrintable(told));
    QCOMPARE(window->result(), int(QDialog::Accepted));
    QCOMPARE(m_reports->count(), 0);
    QCOMPARE(count("Asset"), records);
    QCOMPARE(count("ResultSet"), records);
    QCOMPARE(summary.storedRecordCount(), records);
    QCOMPARE(window->findChild<QLabel*>(QStringLiteral("detailedInfo"))->text(), lastLine);
}

// Another program takes the file while a download runs, after three records were stored and
// before the asset tree of the dialog's thread has shown their places: the download stops at the
// next record with one report, and the tree shows the places of the three without reading the
// database again (each read would wait and be refused with a report of its own).
void TestDownloadRefusals::treeNotReadAgainWhileHeld()
{
    AssetTreeItem::initIcons();
    std::unique_ptr<AssetTreeItem> root(new AssetTreeItem(0, QStringLiteral("root"), AssetTreeItem::Root, nullptr));
    auto* databaseItem = new AssetTreeItem(0, QStringLiteral("held.db"), AssetTreeItem::DatabaseItem, root.get());
    root->appendChild(databaseItem);
    AssetTreeModel tree(root.get());
    currentDatabase()->setAssetTreeModel(&tree);
    QCOMPARE(tree.rowCount(tree.databaseIndex()), 0);

    const QString path = writeFile(QStringLiteral("pnq"), 6);
    QSemaphore filed;
    QSemaphore held;
    std::unique_ptr<HoldingProgram> other;
    // The header is record 0: after record 3 the worker waits until the other program holds the
    // file.
    FileDownloadWorker::setRecordHook([&](int index) {
        if (index != 3)
            return;
        filed.release();
        held.acquire();
    });
    // The dialog's thread is kept from the stored records' news until the other program holds
    // the file.
    QTimer::singleShot(0, this, [&]() {
        filed.acquire();
        other = std::make_unique<HoldingProgram>(m_file, QStringLiteral("BEGIN EXCLUSIVE"));
        held.release();
    });
    DownloadSummary summary;
    QVERIFY(!run(QStringLiteral("pnq"), path, summary));
    QVERIFY(other);
    QVERIFY2(other->error().isEmpty(), qPrintable(other->error()));
    QCOMPARE(summary.ending, int(DownloadSummary::StoreFailed));
    QCOMPARE(summary.storeRefusal, StoreRefusal::Busy);
    QCOMPARE(summary.storedRecordCount(), 3);
    // One report, of what the file holds: the three records before the stop.
    QCOMPARE(m_reports->count(), 1);
    QCOMPARE(m_reports->reports().at(0).text, heldStopText(3));
    // The client, site and location of the three stored assets.
    QTRY_COMPARE(tree.rowCount(tree.databaseIndex()), 1);
    const QModelIndex client = tree.index(0, 0, tree.databaseIndex());
    QCOMPARE(client.data().toString(), QStringLiteral("City Hospital"));
    QCOMPARE(tree.rowCount(client), 1);
    const QModelIndex site = tree.index(0, 0, client);
    QCOMPARE(site.data().toString(), QStringLiteral("North Campus"));
    QCOMPARE(tree.index(0, 0, site).data().toString(), QStringLiteral("Ward 3"));
    other.reset();
    currentDatabase()->setAssetTreeModel(nullptr);
    QCOMPARE(count("Asset"), 3);
}

// A simulated tester sends its header and two assets over the serial link; another program takes
// the file once the first asset is stored. The tester is answered for the records stored, and the
// second asset, refused, is left unanswered: the tester never believes it delivered. The one
// report counts the asset stored before the stop, and the download report's first line says, as
// it does, whether the user stopped waiting: only the wait of the refusal counts, not a wait the
// user stopped in an earlier action (the second asset's commit then waits for a reader inside
// SQLite, where no wait window is asked).
void TestDownloadRefusals::serialRecordAcknowledgedOnlyOnceStored_data()
{
    QTest::addColumn<QString>("hold");
    // The wait window stops every wait of the window's thread at once.
    QTest::addColumn<bool>("waitWindow");
    // Before the download, the user stopped a wait in the wait window.
    QTest::addColumn<bool>("earlierStop");
    QTest::addColumn<bool>("userStops");
    const QString exclusive = QStringLiteral("BEGIN EXCLUSIVE");
    // A reader: the asset's statements run, its commit waits.
    const QString reader = QStringLiteral("BEGIN; CREATE TEMP TABLE held AS SELECT * FROM Asset");
    QTest::newRow("waited_out") << exclusive << false << false << false;
    QTest::newRow("stopped_by_user") << exclusive << true << false << true;
    QTest::newRow("commit_waited_out_after_an_earlier_stop") << reader << true << true << false;
}

void TestDownloadRefusals::serialRecordAcknowledgedOnlyOnceStored()
{
    QFETCH(QString, hold);
    QFETCH(bool, waitWindow);
    QFETCH(bool, earlierStop);
    QFETCH(bool, userStops);
    // The connection waits for the other program as the program's own do.
    SqliteBusyWait::install(currentDatabase()->connection());
    StoppedWait window;
    if (waitWindow)
        SqliteBusyWait::setWindow(&window);
    if (earlierStop) {
        HoldingProgram before(m_file, QStringLiteral("BEGIN EXCLUSIVE"));
        QVERIFY2(before.error().isEmpty(), qPrintable(before.error()));
        SqlQuery change(currentDatabase()->connection());
        QVERIFY(!change.execOrReport(QStringLiteral("DELETE FROM Asset")));
        QCOMPARE(m_reports->count(), 1);
        QVERIFY2(m_reports->reports().at(0).text.contains(QStringLiteral("You stopped waiting for it")),
                 qPrintable(m_reports->reports().at(0).text));
        m_reports->clear();
    }
    const QList<QByteArray> records = {RecordBytes::headerRecord("Halvern TX6/TX8", "2"),
                                       RecordBytes::assetRecord(1, TwoResults, "Pump 0"),
                                       RecordBytes::assetRecord(1, TwoResults, "Pump 1")};
    PtyInstrument pty;
    QVERIFY2(pty.isValid(), qPrintable(pty.errorString()));
    PnqDownloadSession session;
    DownloadSummary summary;
    session.setSummary(&summary);
    std::unique_ptr<HoldingProgram> other;
    int handled = 0;
    QObject::connect(&session, &PnqDownloadSession::recordHandled, [&]() {
        if (++handled == 2)
            other = std::make_unique<HoldingProgram>(m_file, hold);
    });
    bool stopped = false;
    QObject::connect(&session, &PnqDownloadSession::storeRefused, [&]() { stopped = true; });
    QVERIFY(session.open(pty.portName(), 115200));
    std::atomic<int> acknowledged{-1};
    pty.startScript([&](PtyInstrument& line) {
        acknowledged = TesterInstrument::deliverAll(line, records);
    });
    QTRY_VERIFY_WITH_TIMEOUT(stopped, 60000);
    QVERIFY(pty.waitScript(60000));
    QVERIFY(other);
    QVERIFY2(other->error().isEmpty(), qPrintable(other->error()));
    other.reset();
    QCOMPARE(summary.storeRefusal, StoreRefusal::Busy);
    QCOMPARE(summary.waitStoppedByUser, userStops);
    QCOMPARE(count("Asset"), 1);
    // The header and the asset stored; not the asset refused.
    QCOMPARE(acknowledged.load(), 2);
    QCOMPARE(m_reports->count(), 1);
    QCOMPARE(m_reports->reports().at(0).text, userStops ? stoppedStopText(1) : heldStopText(1));
    QCOMPARE(summary.storedRecordCount(), 1);
    // As the download's window ends it.
    summary.ending = DownloadSummary::StoreFailed;
    QCOMPARE(reportFirstLine(summary), heldFirstLine(userStops, 1));
}

void TestDownloadRefusals::defibLineStopCountsWhatWasStored_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("userStops");
    QTest::newRow("older_analyser") << QStringLiteral("older") << false;
    QTest::newRow("older_analyser_stopped_by_user") << QStringLiteral("older") << true;
    QTest::newRow("newer_analyser") << QStringLiteral("newer") << false;
    QTest::newRow("newer_analyser_stopped_by_user") << QStringLiteral("newer") << true;
}

// A defibrillator analyser sends two results over its serial line; another program takes the file
// once the first is stored. The download stops at the second with one report, which counts the
// result stored before it, as the file holds it; where the user stopped waiting, the report and
// the download report's first line both say so.
void TestDownloadRefusals::defibLineStopCountsWhatWasStored()
{
    QFETCH(QString, line);
    QFETCH(bool, userStops);
    // The connection waits for the other program as the program's own do.
    SqliteBusyWait::install(currentDatabase()->connection());
    StoppedWait window;
    if (userStops)
        SqliteBusyWait::setWindow(&window);
    PtyInstrument pty;
    QVERIFY2(pty.isValid(), qPrintable(pty.errorString()));
    DownloadSummary summary;
    QString holdError = QStringLiteral("the file was not taken");
    if (line == QLatin1String("older")) {
        const auto record = [](const QByteArray& asset) {
            return DextanAnalyser::record(DextanAnalyser::passedResult(asset, "SN-" + asset));
        };
        DextanDownloadSession session(256);
        session.setSummary(&summary);
        session.setPollInterval(20);
        std::unique_ptr<HoldingProgram> other;
        // Told on the window's thread once the first result is stored, before it is answered.
        connect(&session, &DextanDownloadSession::resultsDownloaded, this, [&](int count) {
            if (count != 1)
                return;
            other = std::make_unique<HoldingProgram>(m_file, QStringLiteral("BEGIN EXCLUSIVE"));
            holdError = other->error();
        });
        bool stopped = false;
        connect(&session, &DextanDownloadSession::storeRefused, this, [&] { stopped = true; });
        session.startPolling();
        QVERIFY(session.open(pty.portName()));
        const QByteArray first = record("Defib A");
        const QByteArray second = record("Defib B");
        pty.startScript([first, second](PtyInstrument& analyser) {
            // A loaded machine may take long over the record's 24 KB.
            if (DextanAnalyser::deliver(analyser, 4, first, 0, 120000))
                analyser.send(DextanAnalyser::dataFrame(5, second) + DextanAnalyser::ack(5));
        });
        QTRY_VERIFY2_WITH_TIMEOUT(stopped,
                                  qPrintable(QStringLiteral("results %1, reports %2, instrument: %3")
                                                 .arg(session.resultCount())
                                                 .arg(m_reports->count())
                                                 .arg(pty.failures().join(QLatin1Char('\n')))),
                                  180000);
        QVERIFY(pty.waitScript(20000));
        QVERIFY2(pty.failures().isEmpty(), qPrintable(pty.failures().join('\n')));
        QCOMPARE(session.resultCount(), 1);
    } else {
        DX7::DX7LinkClock::setReplyMarginMs(120000);
        DX7Analyser analyser;
        const auto result = [](const QByteArray& asset, quint32 info) {
            DX7Analyser::StoredResult stored;
            stored.info = info;
            stored.criteria = DX7Records::criteria(1, 1, asset, "Acme", "Shock 2", "SN-" + asset,
                                                   QDateTime(QDate(2014, 3, 5), QTime(9, 30, 0)));
            stored.raw = DX7Records::element(17, "ok");
            return stored;
        };
        analyser.results = {result("Defib A", 0x00010001u), result("Defib B", 0x00010002u)};
        // The other program is the analyser's thread's: it takes the file as the second result's
        // data goes out (the first is stored by then) and lets go at the download's end.
        std::unique_ptr<HoldingProgram> other;
        int data = 0;
        analyser.tamper = [&](DX7Analyser::Exchange& exchange) {
            if (exchange.code == 0x2822 && ++data == 2) {
                other = std::make_unique<HoldingProgram>(m_file, QStringLiteral("BEGIN EXCLUSIVE"));
                holdError = other->error();
            } else if (exchange.code == 0x2823) {
                other.reset();
            }
        };
        // Count, serial number, firmware, service date, two results' info and data, end.
        const QStringList failures = downloadFromNewerAnalyser(analyser, pty, 9, summary);
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
        QVERIFY(!other);
    }
    QVERIFY2(holdError.isEmpty(), qPrintable(holdError));
    QCOMPARE(summary.storeRefusal, StoreRefusal::Busy);
    QCOMPARE(count("ResultSet"), 1);
    QCOMPARE(summary.storedRecordCount(), 1);
    QCOMPARE(m_reports->count(), 1);
    QCOMPARE(m_reports->reports().at(0).text, userStops ? stoppedStopText(1) : heldStopText(1));
    QCOMPARE(summary.waitStoppedByUser, userStops);
    summary.ending = DownloadSummary::StoreFailed;
    QCOMPARE(reportFirstLine(summary), heldFirstLine(userStops, 1));
}

void TestDownloadRefusals::defibInstrumentRefusedWhileHeld_data()
{
    QTest::addColumn<bool>("userStops");
    QTest::newRow("waited_out") << false;
    QTest::newRow("stopped_by_user") << true;
}

// Another program holds the file before the newer defibrillator analyser's download begins: the
// analyser's instrument is refused, no result is read, and the one report and the download
// report's first line both say whether the user stopped waiting.
void TestDownloadRefusals::defibInstrumentRefusedWhileHeld()
{
    QFETCH(bool, userStops);
    // The action of the row before, told, is over.
    QCoreApplication::processEvents();
    SqliteBusyWait::install(currentDatabase()->connection());
    StoppedWait window;
    if (userStops)
        SqliteBusyWait::setWindow(&window);
    DX7::DX7LinkClock::setReplyMarginMs(120000);
    DX7Analyser analyser;
    DX7Analyser::StoredResult stored;
    stored.info = 0x00010001u;
    stored.criteria = DX7Records::criteria(1, 1, "Defib A", "Acme", "Shock 2", "SN-Defib A",
                                           QDateTime(QDate(2014, 3, 5), QTime(9, 30, 0)));
    stored.raw = DX7Records::element(17, "ok");
    analyser.results = {stored};
    HoldingProgram other(m_file, QStringLiteral("BEGIN EXCLUSIVE"));
    QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
    PtyInstrument pty;
    QVERIFY2(pty.isValid(), qPrintable(pty.errorString()));
    DownloadSummary summary;
    // Count, serial number, firmware, service date, end.
    const QStringList failures = downloadFromNewerAnalyser(analyser, pty, 5, summary);
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join('\n')));
    other.letGo();
    QCOMPARE(summary.ending, int(DownloadSummary::StoreFailed));
    QCOMPARE(summary.storeRefusal, StoreRefusal::Busy);
    QCOMPARE(summary.waitStoppedByUser, userStops);
    QCOMPARE(count("Instrument"), 0);
    QCOMPARE(count("ResultSet"), 0);
    QCOMPARE(m_reports->count(), 1);
    // The instrument is looked for first: the refusal is of a read.
    const QString told = m_reports->reports().at(0).text;
    QVERIFY2(told.startsWith(QStringLiteral("Another program holds the database, so it could not be read and nothing "
                                            "was changed.")),
             qPrintable(told));
    QCOMPARE(told.contains(QStringLiteral("You stopped waiting for it")), userStops);
    QCOMPARE(reportFirstLine(summary), heldFirstLine(userStops, 0));
}

void TestDownloadRefusals::serialDownloadWaitsInTheWaitWindow_data()
{
    QTest::addColumn<QString>("begin");
    // The records handled (the header one of them) before the other program takes the file; 0:
    // it holds the file before the download begins, so that the header's instrument is filed
    // while it holds it.
    QTest::addColumn<int>("heldAfter");
    // The user presses Stop waiting; otherwise the other program lets go once the wait window
    // shows.
    QTest::addColumn<bool>("stop");
    QTest::addColumn<int>("acknowledged");
    QTest::addColumn<int>("assets");
    QTest::addColumn<QStringList>("told");
    QTest::addColumn<QString>("firstLine");

    const QString all = QStringLiteral("2 assets downloaded with status 'Pass'");
    QTest::newRow("short_exclusive_from_start") << "BEGIN EXCLUSIVE" << 0 << false << 4 << 2 << QStringList() << all;
    QTest::newRow("short_immediate_from_start") << "BEGIN IMMEDIATE" << 0 << false << 4 << 2 << QStringList() << all;
    QTest::newRow("short_exclusive_after_an_asset") << "BEGIN EXCLUSIVE" << 2 << false << 4 << 2 << QStringList() << all;
    QTest::newRow("stopped_from_start")
        << "BEGIN EXCLUSIVE" << 0 << true << 1 << 0
        << QStringList{"Another program holds the database, so nothing was stored. You stopped waiting for it; try "
                       "again once the other program has finished."}
        << "Download stopped because you stopped waiting for another program that holds the database: nothing of the "
           "record it stopped at was stored. 0 records were stored before it stopped.";
    QTest::newRow("stopped_after_an_asset")
        << "BEGIN EXCLUSIVE" << 2 << true << 2 << 1
        << QStringList{"Another program holds the database, and you stopped waiting for it: the download stopped at a "
                       "record that was not stored. The 1 record(s) before it were stored. Download again once the "
                       "other program has finished."}
        << "Download stopped because you stopped waiting for another program that holds the database: nothing of the "
           "record it stopped at was stored. 1 records were stored before it stopped.";
}

// A serial download while another program holds the file, the window's thread waiting in the wait
// window whatever the record's filing runs (the header's instrument found and stored outside any
// transaction, an asset in a transaction of its own): a short hold is waited out and every record
// stored once, without a word; where the user stops the wait, the download ends with one report
// that says so and what was stored before, as the download report's first line does.
void TestDownloadRefusals::serialDownloadWaitsInTheWaitWindow()
{
    QFETCH(QString, begin);
    QFETCH(int, heldAfter);
    QFETCH(bool, stop);
    QFETCH(int, acknowledged);
    QFETCH(int, assets);
    QFETCH(QStringList, told);
    QFETCH(QString, firstLine);
    if (!SqliteShell::available())
        QSKIP("no sqlite3 shell to hold the file with");
    SqliteBusyWait::setTimeoutMs(SqliteBusyWait::DefaultTimeoutMs);
    // As every connection the program opens on a file.
    SqliteBusyWait::install(currentDatabase()->connection());
    DatabaseWaitWindow::useForWaits();
    const QList<QByteArray> records = {RecordBytes::headerRecord("Halvern TX6/TX8", "2"),
                                       RecordBytes::assetRecord(1, TwoResults, "Pump 0"),
                                       RecordBytes::assetRecord(1, TwoResults, "Pump 1"), RecordBytes::endRecord()};
    PtyInstrument pty;
    QVERIFY2(pty.isValid(), qPrintable(pty.errorString()));
    DownloadSummary summary;
    PNQSerialDownload download;
    download.setSummary(&summary);
    download.setName(pty.portName());
    download.setBaudRate(115200);

    std::unique_ptr<HoldingProgram> other;
    if (heldAfter == 0)
        other = std::make_unique<HoldingProgram>(m_file, begin);
    int handled = 0;
    QObject::connect(download.session(), &PnqDownloadSession::recordHandled, [&]() {
        if (++handled == heldAfter)
            other = std::make_unique<HoldingProgram>(m_file, begin);
    });
    ModalAnswerer answerer;
    answerer.passOver([](QWidget* window) {
        return qobject_cast<DialogProgress*>(window) || ModalAnswerer::isProgramBusyDialog(window);
    });
    int waits = 0;
    answerer.onShown([&](QWidget* window) {
        if (window->objectName() != QLatin1String(DatabaseWaitWindow::objectNameOfWindow()))
            return;
        ++waits;
        if (stop)
            QMetaObject::invokeMethod(window->findChild<QPushButton*>(QStringLiteral("stopWaiting")),
                                      &QPushButton::click, Qt::QueuedConnection);
        else if (other)
            other->letGo();
    });
    std::atomic<int> answered{-1};
    // The instrument sends once the download listens: opening the port discards what came before.
    QTimer::singleShot(0, &download, [&]() {
        pty.startScript([&](PtyInstrument& line) { answered = TesterInstrument::deliverAll(line, records); });
    });
    download.start();
    QVERIFY(pty.waitScript(60000));
    QVERIFY(other);
    QVERIFY2(other->error().isEmpty(), qPrintable(other->error()));
    other.reset();

    QCOMPARE(waits, 1);
    QStringList reports;
    for (const CapturedReport& report : m_reports->reports())
        reports << report.text;
    QCOMPARE(reports, told);
    QCOMPARE(download.result(), int(stop ? QDialog::Rejected : QDialog::Accepted));
    QCOMPARE(answered.load(), acknowledged);
    QCOMPARE(count("Asset"), assets);
    QCOMPARE(count("ResultSet"), assets);
    QCOMPARE(count("Result"), 2 * assets);
    QCOMPARE(count("Instrument"), stop && heldAfter == 0 ? 0 : 1);
    QCOMPARE(reportFirstLine(summary), firstLine);
}

void TestDownloadRefusals::stopsOnAFullDisk_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("file") << QStringLiteral("file");
    QTest::newRow("serial") << QStringLiteral("serial");
}

// A download into a database on a small file system that fills up stops at the first record
// the disk refuses, whichever statement it falls on (one run straight through SQLite too): one
// report naming the full disk, the download not accepted, its report counting the records stored,
// each of them whole, and the file whole; at every fill level tried.
void TestDownloadRefusals::stopsOnAFullDisk()
{
    QFETCH(QString, kind);
    const QString folder = m_dir.filePath(QStringLiteral("disk_%1").arg(kind));
    QVERIFY(QDir().mkpath(folder));
    const TestHarness::ChildResult r =
        TestHarness::runChild(QStringLiteral("downloadOnFullDisk"), {folder, kind}, 600000);
    QVERIFY(r.finished);
    if (r.exitCode == 77)
        QSKIP(r.out.constData());
    QVERIFY2(r.exitStatus == QProcess::NormalExit && r.exitCode == 0, (r.out + r.err).constData());
    const QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(
        QStringLiteral("level "));
    QCOMPARE(lines.size(), 8);
    for (const QString& line : lines) {
        QHash<QString, QString> word;
        for (const QString& pair : line.section(QLatin1String(": "), 1).split(QLatin1Char(' ')))
            word.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        const int assets = word.value(QStringLiteral("assets")).toInt();
        const int records = word.value(QStringLiteral("records")).toInt();
        const QString where = line;
        QVERIFY2(word.value(QStringLiteral("accepted")) == QLatin1String("0"), qPrintable(where));
        QVERIFY2(word.value(QStringLiteral("ending")).toInt() == int(DownloadSummary::StoreFailed), qPrintable(where));
        QVERIFY2(word.value(QStringLiteral("refusal")).toInt() == int(StoreRefusal::DiskFull), qPrintable(where));
        QVERIFY2(word.value(QStringLiteral("reports")) == QLatin1String("1"), qPrintable(where));
        QVERIFY2(word.value(QStringLiteral("disk_named")) == QLatin1String("1"), qPrintable(where));
        QVERIFY2(assets < records, qPrintable(where));
        QVERIFY2(word.value(QStringLiteral("counted")).toInt() == assets, qPrintable(where));
        QVERIFY2(word.value(QStringLiteral("sets")).toInt() == assets, qPrintable(where));
        QVERIFY2(word.value(QStringLiteral("results")).toInt() == 2 * assets, qPrintable(where));
        QVERIFY2(word.value(QStringLiteral("integrity")) == QLatin1String("ok"), qPrintable(where));
    }
}

ORVALIS_TEST_MAIN(TestDownloadRefusals)
#include "tst_downloadrefusals.moc"
