// Every worker that runs behind a progress dialog, beside another program (a sqlite3 shell) that
// holds the database: while the worker's statement waits for it, the dialog says so, and nothing
// of the program runs on the worker's thread inside SQLite's busy handler meanwhile (the handler
// only notes the wait; the window's thread reads the note and tells the dialog). The cases are
// every class derived from ProgressThread and every user of TransferThread::run under Source/,
// so that a path added later has a case.

#include "../infusion/KvdnBytes.h"
#include "../transfer/RecordBytes.h"
#include "HoldingProgram.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "SourceClasses.h"
#include "SqliteShell.h"
#include "TestHarness.h"
#include "database/SqliteTestDatabase.h"

#include "assets/FileUploadInfo.h"
#include "database/BulkAssetThread.h"
#include "database/ExecSqlScriptThread.h"
#include "database/ImportDatabaseOptions.h"
#include "database/ImportDatabaseThread.h"
#include "database/SqliteBusyWait.h"
#include "infusion/IrvenaFileDownload.h"
#include "shell/ExportDatabaseThread.h"
#include "support/SaveFile.h"
#include "testerdata/PnqTestElementDetails.h"
#include "transfer/DialogProgress.h"
#include "transfer/DownloadSummary.h"
#include "transfer/FileDownload.h"
#include "transfer/FileUpload.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSet>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>

// --- allocations on a thread that waits inside SQLite -------------------------------------------
//
// The test's wait hook marks the thread it is called on (the first call of SQLite's busy handler
// for a statement). From then until the other program lets go, that thread is inside SQLite's
// busy loop: any allocation it makes while counting is on is the program's code run inside the
// handler (SQLite allocates with malloc, never with operator new).

namespace {

thread_local bool t_markedWaiting = false;
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocationsWhileWaiting{0};
// How many waits of threads other than the window's began.
std::atomic<int> g_workerWaits{0};

void* countedAllocation(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed) && t_markedWaiting)
        g_allocationsWhileWaiting.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}

} // namespace

void* operator new(std::size_t size)
{
    if (void* p = countedAllocation(size))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return countedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return countedAllocation(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}

namespace {

const QString WaitingLine = QStringLiteral("Another program holds the database. The program waits for it to finish: ");

// Visual pass; earth bond 0.123 ohm, pass.
const QByteArray TwoResults = RecordBytes::hex("03 01 01  07 11 7B C0 C8 C0 01");

const QStringList FewAssets = {
    QStringLiteral("INSERT INTO Client (Id, Name) VALUES (1, 'Acme')"),
    QStringLiteral("INSERT INTO Site (Id, ClientId, Name) VALUES (10, 1, 'Main')"),
    QStringLiteral("INSERT INTO Location (Id, SiteId, Name) VALUES (20, 10, 'Ward')"),
    QStringLiteral("INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) VALUES "
                   "(30, 'Maker', 'IP-200', 'SN1', 1)"),
    QStringLiteral("INSERT INTO Asset (Id, Name, SerialNo, LocationId, EquipmentId, RetestPeriod, DeletedLocation) "
                   "VALUES (1, 'Pump A', 'S1', 20, 30, 12, NULL), (2, 'Pump B', 'S2', 20, 30, 12, NULL), "
                   "(3, 'Pump C', 'S3', 20, 30, 12, 'Acme / Main / Ward'), "
                   "(4, 'Pump D', 'S4', 20, 30, 12, 'Acme / Main / Ward')"),
};

// What a case runs in beside the current database: a folder for its other files.
struct Ground
{
    QString folder;
    SchemaFixture* fixture = nullptr;
};

// One path that runs a worker behind a progress dialog: the class that sets it up (a class derived
// from ProgressThread, or the user of TransferThread::run), how the other program holds the file
// (a reading worker must be kept out with BEGIN EXCLUSIVE), and the run, modal, which gives
// whether the work was done.
struct WorkerCase
{
    const char* name;
    const char* pathClass;
    const char* hold;
    std::function<bool(const Ground&)> run;
};

bool runBulk(BulkAssetChange::Kind kind, const QList<int>& ids)
{
    BulkAssetThread thread(kind, ids, currentDatabase(), nullptr);
    return thread.exec() == 1 && thread.outcome() == ProgressThread::Finished;
}

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

const QList<WorkerCase>& workerCases()
{
    static const QList<WorkerCase> cases = {
        {"bulk_move", "BulkAssetThread", "BEGIN IMMEDIATE",
         [](const Ground&) { return runBulk(BulkAssetChange::MoveToRecycleBin, {1, 2}); }},
        {"bulk_restore", "BulkAssetThread", "BEGIN IMMEDIATE",
         [](const Ground&) { return runBulk(BulkAssetChange::Restore, {3, 4}); }},
        {"bulk_delete", "BulkAssetThread", "BEGIN IMMEDIATE",
         [](const Ground&) { return runBulk(BulkAssetChange::Delete, {3, 4}); }},
        {"sql_script", "ExecSqlScriptThread", "BEGIN IMMEDIATE",
         [](const Ground& ground) {
             const QString script = writeFile(ground.folder + QStringLiteral("/script.sql"),
                                              "INSERT INTO Client (Id, Name) VALUES (2, 'Bay');\n");
             ExecSqlScriptThread thread(currentDatabase(), script, nullptr);
             return thread.exec() == 1 && thread.outcome() == ProgressThread::Finished;
         }},
        {"v1_import", "ImportDatabaseThread", "BEGIN IMMEDIATE",
         [](const Ground& ground) {
             const QString v1 = ground.folder + QStringLiteral("/v1.db");
             if (!ground.fixture->runScript(v1, QStringLiteral(ORVALIS_SOURCE_DIR "/tests/importv1/v1source.sql")))
                 return false;
             SqliteTestDatabase source(v1);
             ImportDatabaseOptions options;
             options.source = &source;
             options.target = currentDatabase();
             ImportDatabaseThread thread(&options, nullptr);
             return thread.exec() == 1 && thread.outcome() == ProgressThread::Finished;
         }},
        {"export", "ExportDatabaseThread", "BEGIN EXCLUSIVE",
         [](const Ground& ground) {
             Zv::SaveFile file(ground.folder + QStringLiteral("/export.sql"));
             if (!file.open())
                 return false;
             ExportDatabaseThread thread(&file, nullptr);
             return thread.exportDatabase() == 1;
         }},
        {"tester_file_download", "FileDownload", "BEGIN IMMEDIATE",
         [](const Ground& ground) {
             QByteArray bytes = RecordBytes::headerRecord("Halvern TX6/TX8", "2");
             for (int i = 0; i < 2; ++i)
                 bytes += RecordBytes::assetRecord(1, TwoResults, (QByteArray("Pump ") + QByteArray::number(i)).constData());
             DownloadSummary summary;
             FileDownload download(writeFile(ground.folder + QStringLiteral("/download.pnq"), bytes + RecordBytes::endRecord()),
                                   &summary);
             download.start();
             return download.result() == QDialog::Accepted && summary.storedRecordCount() == 2;
         }},
        {"infusion_file_download", "IrvenaFileDownload", "BEGIN IMMEDIATE",
         [](const Ground& ground) {
             QByteArray bytes = KvdnBytes::header(0);
             for (int i = 0; i < 2; ++i)
                 bytes += KvdnBytes::assetRecord(1, KvdnBytes::userResult(), QStringLiteral("Pump %1").arg(i));
             DownloadSummary summary;
             IrvenaFileDownload download;
             download.setName(writeFile(ground.folder + QStringLiteral("/download.kvdn"), bytes));
             download.setSummary(&summary);
             download.start();
             return download.result() == QDialog::Accepted && summary.storedRecordCount() == 2;
         }},
        {"file_upload", "FileUpload", "BEGIN EXCLUSIVE",
         [](const Ground& ground) {
             FileUploadInfo info;
             info.setAssetIds({1, 2});
             info.setInstrumentType(128);
             info.setPath(ground.folder + QStringLiteral("/upload.pnq"));
             FileUpload upload(&info);
             upload.start();
             return upload.result() == QDialog::Accepted && QFile::exists(info.path());
         }},
    };
    return cases;
}

// The classes that set up a worker behind a progress dialog under the folder: those derived from
// ProgressThread, and those whose functions call TransferThread::run; each with its file.
QHash<QString, QString> workerPathClassesUnder(const QString& folder)
{
    QHash<QString, QString> found = SourceClasses::derivedFromClass(folder, QStringLiteral("ProgressThread"));
    for (const SourceClasses::Function& function : SourceClasses::functionsUnder(folder)) {
        if (function.body.contains(QLatin1String("TransferThread::run(")))
            found.insert(function.name.section(QStringLiteral("::"), 0, -2), function.file);
    }
    return found;
}

} // namespace

class TestWorkerWaits : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void waitToldWithNothingInsideTheHandler_data();
    void waitToldWithNothingInsideTheHandler();
    void everyWorkerPathHasACase();

private:
    SchemaFixture m_fixture;
    QString m_file;
};

void TestWorkerWaits::initTestCase()
{
    Zv::PnqTestElementDetails::instance();
    DialogProgress::useForDatabaseJobs();
}

void TestWorkerWaits::init()
{
    m_file = m_fixture.createCurrent(QStringLiteral("waits_%1.db").arg(QLatin1String(QTest::currentDataTag())));
    QVERIFY2(!m_file.isEmpty(), qPrintable(m_fixture.lastError()));
    QVERIFY(m_fixture.execute(m_file, FewAssets));
    setCurrentDatabase(new SqliteTestDatabase(m_file));
    // Far longer than any case needs: only the other program's letting go ends a wait.
    SqliteBusyWait::setTimeoutMs(120000);
    SqliteBusyWait::setWaitHook([]() {
        if (QThread::currentThread() == qApp->thread())
            return;
        t_markedWaiting = true;
        g_workerWaits.fetch_add(1);
    });
    g_allocationsWhileWaiting = 0;
    g_workerWaits = 0;
}

void TestWorkerWaits::cleanup()
{
    g_counting = false;
    SqliteBusyWait::setWaitHook(nullptr);
    SqliteBusyWait::setTimeoutMs(0);
    setCurrentDatabase(nullptr);
    QFile::remove(m_file);
}

void TestWorkerWaits::waitToldWithNothingInsideTheHandler_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < workerCases().size(); ++i)
        QTest::newRow(workerCases().at(i).name) << i;
}

// The worker begins while another program holds the file. Once the worker's dialog says that it
// waits for the other program, the other program lets go: the work is then done, without a
// report, and the worker's thread made no allocation from its wait's start to then (it was inside
// SQLite's busy handler all that time).
void TestWorkerWaits::waitToldWithNothingInsideTheHandler()
{
    QFETCH(int, index);
    const WorkerCase& workerCase = workerCases().at(index);
    if (!SqliteShell::available())
        QSKIP("no sqlite3 shell to hold the file with");
    const QString folder = m_fixture.path(QStringLiteral("files_%1").arg(QLatin1String(workerCase.name)));
    QVERIFY(QDir().mkpath(folder));
    const Ground ground{folder, &m_fixture};
    ReportCapture reports;
    HoldingProgram other(m_file, QString::fromLatin1(workerCase.hold));
    QVERIFY2(other.error().isEmpty(), qPrintable(other.error()));
    QString told;
    int allocations = -1;
    int workerWaits = 0;
    QTimer watch;
    watch.setInterval(10);
    connect(&watch, &QTimer::timeout, this, [&]() {
        auto* dialog = qobject_cast<DialogProgress*>(QApplication::activeModalWidget());
        QLabel* line = dialog ? dialog->findChild<QLabel*>(QStringLiteral("detailedInfo")) : nullptr;
        if (!told.isEmpty() || !line || !line->text().startsWith(WaitingLine))
            return;
        told = line->text();
        g_counting = false;
        allocations = g_allocationsWhileWaiting.load();
        workerWaits = g_workerWaits.load();
        other.letGo();
    });
    watch.start();
    g_counting = true;
    const bool done = workerCase.run(ground);
    g_counting = false;
    watch.stop();
    QVERIFY2(told.startsWith(WaitingLine), qPrintable(QStringLiteral("never told: ") + told));
    // The worker itself waited (the window's thread was free to tell it).
    QVERIFY(workerWaits > 0);
    QCOMPARE(allocations, 0);
    QVERIFY(done);
    QCOMPARE(reports.count(), 0);
}

// Every class under Source/ that sets up a worker behind a progress dialog has a case above, and
// every case names such a class.
void TestWorkerWaits::everyWorkerPathHasACase()
{
    const QHash<QString, QString> found = workerPathClassesUnder(QStringLiteral(ORVALIS_SOURCE_DIR "/Source"));
    QSet<QString> cased;
    for (const WorkerCase& workerCase : workerCases())
        cased.insert(QString::fromLatin1(workerCase.pathClass));
    const QStringList missing = SourceClasses::uncased(found, cased);
    const QStringList stale = SourceClasses::staleCases(found, cased);
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("worker paths without a case: ") + missing.join(QStringLiteral(", "))));
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("cases of no worker path under Source/: ") + stale.join(QStringLiteral(", "))));
}

ORVALIS_TEST_MAIN(TestWorkerWaits)
#include "tst_workerwaits.moc"
