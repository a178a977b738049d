// The tester data file's download and upload workers and the thread they run on, driven through
// stand-in jobs instead of their dialogs: the program links no widgets library.
#include "FileDownloadJobStandIn.h"
#include "RecordBytes.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "TestHarness.h"
#include "database/SqliteTestDatabase.h"

#include "assets/FileUploadInfo.h"
#include "testerdata/PnqTestElementDetails.h"
#include "transfer/DownloadSummary.h"
#include "transfer/FileDownloadWorker.h"
#include "transfer/FileUploadWorker.h"
#include "transfer/ImportPnq.h"
#include "transfer/TransferThread.h"

#include <QFile>
#include <QPointer>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace RecordBytes;

namespace {

// What an upload worker asked of its job.
class UploadJob : public FileUploadJob
{
public:
    FileUploadInfo* info() const override { return description; }
    bool stopRequested() const override { return false; }
    void finishWithFile(const QString& path, const QByteArray& bytes) override { files << qMakePair(path, bytes); }
    void finishWithoutFile() override { ++withoutFile; }
    void failWith(const QString& details) override { failures << details; }
    void postProgress(float done) override { progress << qRound(done * 100); }
    void passOver(const QList<int>& assets, const QList<int>& sequences) override
    {
        goneAssets = assets;
        goneSequences = sequences;
    }

    FileUploadInfo* description = nullptr;
    QList<int> goneAssets;
    QList<int> goneSequences;
    QList<QPair<QString, QByteArray>> files;
    int withoutFile = 0;
    QStringList failures;
    QList<int> progress;
};

// Stands in for a dialog: counts the calls that reach it.
class CallCounter : public QObject
{
    Q_OBJECT
public:
    Q_INVOKABLE void step() { ++calls; }
    int calls = 0;
};

// Queues a call on the dialog before the dialog ends and another once the stop flag is set, that
// is after the dialog has ended and before the thread is waited for.
class LateCaller : public QObject
{
    Q_OBJECT
public:
    LateCaller(QObject* dialog, QSemaphore& posted, const std::atomic<bool>& stop)
        : m_dialog(dialog)
        , m_posted(posted)
        , m_stop(stop)
    {
    }

signals:
    void finished();

public slots:
    void process()
    {
        QMetaObject::invokeMethod(m_dialog, "step", Qt::QueuedConnection);
        m_posted.release();
        while (!m_stop)
            QThread::yieldCurrentThread();
        QMetaObject::invokeMethod(m_dialog, "step", Qt::QueuedConnection);
        emit finished();
    }

private:
    QObject* m_dialog;
    QSemaphore& m_posted;
    const std::atomic<bool>& m_stop;
};

} // namespace

class TestFileWorkers : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void downloadThroughAJob_data();
    void downloadThroughAJob();
    void uploadThroughAJob();
    void threadLeavesNoCallBehind();

private:
    SchemaFixture m_fixture;
    QTemporaryDir m_dir;
    QString m_file;
    ReportCapture* m_reports = nullptr;
};

void TestFileWorkers::initTestCase()
{
    Zv::PnqTestElementDetails::instance();
    QVERIFY(m_dir.isValid());
}

void TestFileWorkers::init()
{
    m_file = m_fixture.createCurrent(QStringLiteral("fileworkers%1.db").arg(QTest::currentDataTag()));
    QVERIFY2(!m_file.isEmpty(), qPrintable(m_fixture.lastError()));
    setCurrentDatabase(new SqliteTestDatabase(m_file));
    m_reports = new ReportCapture;
}

void TestFileWorkers::cleanup()
{
    delete m_reports;
    m_reports = nullptr;
    setCurrentDatabase(nullptr);
    QFile::remove(m_file);
}

// The worker keeps the header's instrument type in the job, steps the bar once per stored header
// or record and ends on the end record; a file cut short or missing ends through the job's
// dialog with the reason.
void TestFileWorkers::downloadThroughAJob_data()
{
    QTest::addColumn<QByteArray>("bytes"); // null: no file at all
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("ends");
    QTest::addColumn<QList<int>>("endings");
    QTest::addColumn<int>("storedAssets");

    const QByteArray records = headerRecord("Halvern TX6/TX8", "2") + assetRecord(1, hex("03 01 01"))
        + assetRecord(2, hex("03 01 02"), "Infusion Pump 8");
    QTest::newRow("whole") << records + endRecord() << 3 << 1 << QList<int>{} << 2;
    QTest::newRow("no_end_record") << records << 3 << 0 << QList<int>{DownloadSummary::Damaged} << 2;
    QTest::newRow("missing_file") << QByteArray() << 0 << 0 << QList<int>{DownloadSummary::NotStarted} << 0;
}

void TestFileWorkers::downloadThroughAJob()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, steps);
    QFETCH(int, ends);
    QFETCH(QList<int>, endings);
    QFETCH(int, storedAssets);

    FileDownloadJobStandIn job;
    job.path = m_dir.filePath(QStringLiteral("%1.pnq").arg(QTest::currentDataTag()));
    if (!bytes.isNull()) {
        QFile file(job.path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    ImportPnq::resetExpectedRecordCount();
    {
        FileDownloadWorker worker(&job);
        worker.process();
    }
    QCoreApplication::sendPostedEvents(&job, QEvent::MetaCall);

    QCOMPARE(job.steps, steps);
    QCOMPARE(job.ends, ends);
    QCOMPARE(job.endings, endings);
    QCOMPARE(job.instrumentType, steps > 0 ? 1 : 0);
    QCOMPARE(job.summary.passCount + job.summary.failCount, storedAssets);
    QCOMPARE(m_fixture.value(m_file, "SELECT count(*) FROM Asset").toInt(), storedAssets);
}

// The worker hands the whole file to the job, one progress step per record, and writes nothing
// itself.
void TestFileWorkers::uploadThroughAJob()
{
    QVERIFY(m_fixture.execute(m_file, {"INSERT INTO GlobalTestSequence (Id, Name, InstrumentType, EquipmentClass, Data) "
                                       "VALUES (7, 'ESA check', 128, 1, x'0201')"}));
    FileUploadInfo info;
    info.setSequenceIds({7, 7});
    info.setInstrumentType(128);
    info.setPath(m_dir.filePath(QStringLiteral("upload.pnq")));
    UploadJob job;
    job.description = &info;
    {
        FileUploadWorker worker(&job);
        worker.process();
    }
    QCOMPARE(job.failures, QStringList());
    QCOMPARE(job.progress, (QList<int>{50, 100}));
    QCOMPARE(job.files.size(), 1);
    QCOMPARE(job.files.first().first, info.path());
    const QList<QByteArray> records = splitRecords(job.files.first().second);
    QCOMPARE(records.size(), 4);
    QCOMPARE(records.first(), uploadHeader("2"));
    QCOMPARE(records.at(1), records.at(2));
    QCOMPARE(records.last(), endRecord());
    QVERIFY(!QFile::exists(info.path()));
}

// Calls the worker queued on the dialog but the dialog did not run, before it ended or after,
// never reach it once the run has returned; the worker is gone and the stop flag is set.
void TestFileWorkers::threadLeavesNoCallBehind()
{
    CallCounter dialog;
    QSemaphore posted;
    std::atomic<bool> stop{false};
    QPointer<LateCaller> worker = new LateCaller(&dialog, posted, stop);
    // The dialog "runs" until the worker has queued its first call and ends without handling it.
    TransferThread::run(worker, &dialog, [&posted] { posted.acquire(); }, stop);

    QVERIFY(stop);
    QVERIFY(worker.isNull());
    QCoreApplication::sendPostedEvents(&dialog, QEvent::MetaCall);
    QCOMPARE(dialog.calls, 0);
}

ORVALIS_TEST_MAIN(TestFileWorkers)
#include "tst_fileworkers.moc"
