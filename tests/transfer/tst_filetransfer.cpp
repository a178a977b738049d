#include "ModalAnswerer.h"
#include "RecordBytes.h"
#include "infusion/KvdnBytes.h"
#include "ReportCapture.h"
#include "ReportFirstLine.h"
#include "SchemaFixture.h"
#include "StoreRefusals.h"
#include "TestHarness.h"
#include "database/SqliteTestDatabase.h"

#include "assets/FileUploadInfo.h"
#include "database/ThreadDatabaseConnection.h"
#include "support/Message.h"
#include "support/OrvalisMsg.h"
#include "testerdata/PnqTestElementDetails.h"
#include "transfer/DataFileOpening.h"
#include "transfer/DownloadSummary.h"
#include "transfer/ExportPnq.h"
#include "transfer/FileDownload.h"
#include "transfer/FileDownloadWorker.h"
#include "transfer/FileUpload.h"
#include "transfer/ImportPnq.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace RecordBytes;

namespace {

QByteArray fixtureBytes()
{
    QFile file(QStringLiteral(ORVALIS_SOURCE_DIR "/tests/testerdata/fixtures/sample.pnq"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Visual pass; earth bond 0.123 ohm, pass.
const QByteArray TwoResults = hex("03 01 01  07 11 7B C0 C8 C0 01");

struct Outcome
{
    int result = -1;
    bool aborted = false;
    QList<int> bar;
    QStringList info; // the texts the information line took
    QList<int> storedTypes;
    bool storedOnDialogThread = true;
};

// Pass, fail, alert, info, no new results, no results, global sequences.
QList<int> counts(const DownloadSummary& summary)
{
    return {summary.passCount,         summary.failCount,      summary.alertCount,         summary.infoCount,
            summary.noNewResultsCount, summary.noResultsCount, summary.globalSequenceCount};
}

} // namespace

class TestFileTransfer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void downloads_data();
    void downloads();
    void sequenceNotStored_data();
    void sequenceNotStored();
    void abortHalfway();
    void storeRefusedEveryRecord_data();
    void storeRefusedEveryRecord();
    void endingsRepeated_data();
    void endingsRepeated();
    void fileOfAnotherKindToldOnce_data();
    void fileOfAnotherKindToldOnce();
    void uploads_data();
    void uploads();
    void uploadToMissingFolder();
    void uploadPassesOverGoneItems_data();
    void uploadPassesOverGoneItems();

private:
    Outcome runDownload(FileDownload& download);
    void insertAssetsAndSequences();

    SchemaFixture m_fixture;
    QTemporaryDir m_dir;
    QString m_file;
    ReportCapture* m_reports = nullptr;
};

void TestFileTransfer::initTestCase()
{
    Zv::PnqTestElementDetails::instance();
    QVERIFY(m_dir.isValid());
}

void TestFileTransfer::init()
{
    m_file = m_fixture.createCurrent(QStringLiteral("filetransfer%1.db").arg(QTest::currentDataTag()));
    QVERIFY2(!m_file.isEmpty(), qPrintable(m_fixture.lastError()));
    setCurrentDatabase(new SqliteTestDatabase(m_file));
    m_reports = new ReportCapture;
}

void TestFileTransfer::cleanup()
{
    FileDownloadWorker::setRecordHook(nullptr);
    ThreadDatabaseConnection::setOpenedHook(nullptr);
    delete m_reports;
    m_reports = nullptr;
    setCurrentDatabase(nullptr);
    QFile::remove(m_file);
}

Outcome TestFileTransfer::runDownload(FileDownload& download)
{
    Outcome outcome;
    auto* bar = download.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    connect(bar, &QProgressBar::valueChanged, [&](int value) { outcome.bar << value; });
    // The information line's texts, as they are painted.
    auto* info = download.findChild<QLabel*>(QStringLiteral("detailedInfo"));
    QString lastInfo = info->text();
    connect(bar, &QProgressBar::valueChanged, [&, info](int) {
        if (info->text() != lastInfo)
            outcome.info << (lastInfo = info->text());
    });
    connect(&download, &FileDownload::recordStored, [&](int type, int) {
        outcome.storedTypes << type;
        outcome.storedOnDialogThread &= QThread::currentThread() == download.thread();
    });
    download.start();
    outcome.result = download.result();
    outcome.aborted = download.isAborted();
    return outcome;
}

void TestFileTransfer::downloads_data()
{
    QTest::addColumn<QByteArray>("bytes"); // null: no file at all
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QList<int>>("assetIds");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QList<int>>("reports"); // warning codes, in order
    QTest::addColumn<int>("storedAssets");
    QTest::addColumn<int>("storedSets");

    const QByteArray fixture = fixtureBytes();
    const QList<QByteArray> records = splitRecords(fixture);
    QCOMPARE(records.size(), 5);
    const QByteArray end = endRecord();

    // Header announcing 3, a passed and a failed asset, one sequence, the end record.
    QTest::newRow("fixture") << fixture << QList<int>{1, 1, 0, 0, 0, 0, 1} << QList<int>{1, 2} << true << QList<int>{}
                             << 2 << 2;
    QTest::newRow("pass_then_no_new_results")
        << headerRecord("Halvern TX6/TX8", "2") + assetRecord(1, TwoResults) + assetRecord(1, TwoResults) + end
        << QList<int>{1, 0, 0, 0, 1, 0, 0} << QList<int>{1} << true << QList<int>{} << 1 << 1;
    // An Info asset counts as Info and is offered to the remote export like the others.
    QTest::newRow("info_asset") << headerRecord("Halvern TX6/TX8", "1") + assetRecord(4, TwoResults) + end
                                << QList<int>{0, 0, 0, 1, 0, 0, 0} << QList<int>{1} << true << QList<int>{} << 1 << 1;
    // One visual test is three bytes of results: it is stored, not lost.
    QTest::newRow("single_visual_test") << headerRecord("Halvern TX6/TX8", "1") + assetRecord(2, hex("03 01 02")) + end
                                        << QList<int>{0, 1, 0, 0, 0, 0, 0} << QList<int>{1} << true << QList<int>{}
                                        << 1 << 1;
    QTest::newRow("asset_without_results") << headerRecord("Halvern TX6/TX8", "1") + assetRecord(1, QByteArray()) + end
                                           << QList<int>{0, 0, 0, 0, 0, 1, 0} << QList<int>{} << true << QList<int>{}
                                           << 1 << 0;
    // Cut in the middle of the sequence record: the assets before it stay stored.
    QTest::newRow("truncated_copy") << fixture.left(records.at(0).size() + records.at(1).size() +
                                                    records.at(2).size() + 10)
                                    << QList<int>{1, 1, 0, 0, 0, 0, 0} << QList<int>{1, 2} << false << QList<int>{5}
                                    << 2 << 2;
    QTest::newRow("no_end_record") << fixture.left(fixture.size() - records.at(4).size())
                                   << QList<int>{1, 1, 0, 0, 0, 0, 1} << QList<int>{1, 2} << false << QList<int>{5}
                                   << 2 << 2;
    QTest::newRow("unsupported_header") << headerRecord("Halvern Zephyr", "1") + assetRecord(1, TwoResults) + end
                                        << QList<int>{0, 0, 0, 0, 0, 0, 0} << QList<int>{} << false
                                        << QList<int>{12, 5} << 0 << 0;
    QTest::newRow("empty_file") << QByteArray("") << QList<int>{0, 0, 0, 0, 0, 0, 0} << QList<int>{} << false
                                << QList<int>{5} << 0 << 0;
    QTest::newRow("missing_file") << QByteArray() << QList<int>{0, 0, 0, 0, 0, 0, 0} << QList<int>{} << false
                                  << QList<int>{13} << 0 << 0;
}

void TestFileTransfer::downloads()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, counts);
    QFETCH(QList<int>, assetIds);
    QFETCH(bool, accepted);
    QFETCH(QList<int>, reports);
    QFETCH(int, storedAssets);
    QFETCH(int, storedSets);

    const QString path = m_dir.filePath(QStringLiteral("%1.pnq").arg(QTest::currentDataTag()));
    if (!bytes.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    DownloadSummary summary;
    FileDownload download(path, &summary);
    const Outcome outcome = runDownload(download);

    QCOMPARE(::counts(summary), counts);
    QCOMPARE(summary.assetIds, assetIds);
    QCOMPARE(outcome.result, accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(outcome.aborted, !accepted);
    if (accepted)
        QCOMPARE(outcome.bar.last(), 100);
    QList<int> codes;
    for (const CapturedReport& report : m_reports->reports())
        codes << report.code;
    QCOMPARE(codes, reports);
    // Nothing of the worker is left, and it told the dialog's thread of every record it stored.
    QCOMPARE(FileDownloadWorker::liveCount(), 0);
    QVERIFY(outcome.storedOnDialogThread);
    QCOMPARE(m_fixture.value(m_file, "SELECT count(*) FROM Asset").toInt(), storedAssets);
    QCOMPARE(m_fixture.value(m_file, "SELECT count(*) FROM ResultSet").toInt(), storedSets);
    if (QByteArray(QTest::currentDataTag()) == "fixture") {
        QCOMPARE(outcome.storedTypes, (QList<int>{0x55, 0x02, 0x02, 0x10, 0xAA}));
        QCOMPARE(outcome.bar, (QList<int>{20, 40, 60, 80, 100}));
        // Beside the bar, the records read of those the header announced.
        QCOMPARE(outcome.info, (QStringList{"0 of 3 records", "1 of 3 records", "2 of 3 records", "3 of 3 records"}));
        QCOMPARE(summary.instrumentType, 1);
    }
    if (QByteArray(QTest::currentDataTag()) == "single_visual_test")
        QCOMPARE(m_fixture.rows(m_file, "SELECT TestId, Status FROM Result"), (QList<QVariantList>{{1, 2}}));
}

void TestFileTransfer::sequenceNotStored_data()
{
    StoreRefusals::addBoth(QStringLiteral("GlobalTestSequence"), QStringLiteral("NEW.Name = 'Class II'"));
}

// A global test sequence of a data file whose filing is rolled back (a statement or the commit
// refused, each reported) is counted as not stored, never as a sequence downloaded; the download
// goes on to the end record and stores the records around it.
void TestFileTransfer::sequenceNotStored()
{
    QFETCH(QString, reported);
    const QString refusing = StoreRefusals::applyCurrent(currentDatabase()->connection());
    QVERIFY2(refusing.isEmpty(), qPrintable(refusing));
    const QString path = m_dir.filePath(QStringLiteral("sequence_%1.pnq").arg(QTest::currentDataTag()));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(headerRecord("Halvern TX6/TX8", "3") + assetRecord(1, TwoResults) +
                   sequenceRecord("Class II", 2, hex("02 01")) + sequenceRecord("ESA check", 1, hex("02 01")) +
                   endRecord());
    }
    DownloadSummary summary;
    FileDownload download(path, &summary);
    const Outcome outcome = runDownload(download);

    QCOMPARE(outcome.result, int(QDialog::Accepted));
    QCOMPARE((QList<int>{summary.globalSequenceCount, summary.heldSequenceCount, summary.notStoredSequenceCount}),
             (QList<int>{1, 0, 1}));
    QCOMPARE(summary.storedRecordCount(), 2);
    QCOMPARE(m_fixture.rows(m_file, "SELECT Name FROM GlobalTestSequence ORDER BY Id"),
             (QList<QVariantList>{{"ESA check"}}));
    QCOMPARE(m_fixture.value(m_file, "SELECT count(*) FROM Asset").toInt(), 1);
    QCOMPARE(m_reports->count(), 1);
    QVERIFY2(m_reports->reports().at(0).text.contains(reported), qPrintable(m_reports->reports().at(0).text));
}

// Abort pressed while the first asset is in hand: nothing after it is stored, and start()
// returns only after the worker.
void TestFileTransfer::abortHalfway()
{
    const QString path = m_dir.filePath(QStringLiteral("abort.pnq"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fixtureBytes());
    }
    DownloadSummary summary;
    FileDownload download(path, &summary);
    QSemaphore pressed;
    FileDownloadWorker::setRecordHook([&](int index) {
        if (index != 1)
            return;
        // The user presses Abort on the dialog's thread while this record is in hand.
        QMetaObject::invokeMethod(&download, [&] {
            download.findChild<QPushButton*>(QStringLiteral("abortButton"))->click();
            pressed.release();
        });
        pressed.acquire();
    });
    const Outcome outcome = runDownload(download);

    QCOMPARE(outcome.result, int(QDialog::Rejected));
    QVERIFY(outcome.aborted);
    QCOMPARE(FileDownloadWorker::liveCount(), 0);
    QCOMPARE(::counts(summary), (QList<int>{1, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(m_fixture.value(m_file, "SELECT count(*) FROM Asset").toInt(), 1);
    QCOMPARE(m_fixture.value(m_file, "SELECT count(*) FROM GlobalTestSequence").toInt(), 0);
    QCOMPARE(m_reports->count(), 0);
    QCOMPARE(reportFirstLine(summary),
             QStringLiteral("Download aborted by the user: 1 records were stored before it stopped."));
}

void TestFileTransfer::storeRefusedEveryRecord_data()
{
    QTest::addColumn<QString>("refusal"); // what the worker's connection is made to meet
    QTest::addColumn<QString>("cause");
    // The file may grow by 60 pages of the database: a few hundred of the records fit.
    QTest::newRow("disk_full") << QStringLiteral("max_page_count") << QStringLiteral("the disk that holds the database is full");
    QTest::newRow("read_only") << QStringLiteral("query_only") << QStringLiteral("the database cannot be written");
}

// A database that refuses every record from one on (the disk fills up, the file cannot be
// written) stops a download of 3,000 records at the first record it refuses: one report naming the
// cause, the download not accepted, its report counting the records stored, which are whole,
// and the file whole.
void TestFileTransfer::storeRefusedEveryRecord()
{
    QFETCH(QString, refusal);
    QFETCH(QString, cause);
    const int records = 3000;
    const QString path = m_dir.filePath(QStringLiteral("refused_%1.pnq").arg(QTest::currentDataTag()));
    {
        QByteArray bytes = headerRecord("Halvern TX6/TX8", "3000");
        for (int i = 0; i < records; ++i)
            bytes += assetRecord(1, TwoResults, QByteArray("Pump ") + QByteArray::number(i));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes + endRecord());
    }
    ThreadDatabaseConnection::setOpenedHook([&](QSqlDatabase& connection, const QString&) {
        QSqlQuery query(connection);
        if (refusal == QLatin1String("query_only")) {
            query.exec(QStringLiteral("PRAGMA query_only = ON"));
            return;
        }
        query.exec(QStringLiteral("PRAGMA page_count"));
        const int pages = query.next() ? query.value(0).toInt() : 0;
        query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages + 60));
    });
    DownloadSummary summary;
    FileDownload download(path, &summary);
    const Outcome outcome = runDownload(download);

    QCOMPARE(outcome.result, int(QDialog::Rejected));
    QCOMPARE(summary.ending, int(DownloadSummary::StoreFailed));
    QCOMPARE(m_reports->count(), 1);
    QCOMPARE(m_reports->reports().at(0).level, int(Zv::Message::Critical));
    QVERIFY2(m_reports->reports().at(0).text.contains(cause, Qt::CaseInsensitive),
             qPrintable(m_reports->reports().at(0).text));
    const int assets = m_fixture.value(m_file, "SELECT count(*) FROM Asset").toInt();
    if (refusal == QLatin1String("query_only"))
        QCOMPARE(assets, 0);
    else
        QVERIFY2(assets > 0 && assets < records, qPrintable(QString::number(assets)));
    QCOMPARE(summary.storedRecordCount(), assets);
    // Every record stored is whole: its set and both its results.
    QCOMPARE(m_fixture.value(m_file, "SELECT count(*) FROM ResultSet").toInt(), assets);
    QCOMPARE(m_fixture.value(m_file, "SELECT count(*) FROM Result").toInt(), 2 * assets);
    QCOMPARE(m_fixture.value(m_file, "PRAGMA integrity_check").toString(), QStringLiteral("ok"));
    QCOMPARE(reportFirstLine(summary), QStringLiteral("Download stopped because %1: nothing of the record it stopped "
                                                      "at was stored. %2 records were stored before it stopped.")
                                           .arg(cause)
                                           .arg(assets));
}

void TestFileTransfer::endingsRepeated_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QList<int>>("reports"); // warning codes, in order
    QTest::addColumn<QList<int>>("stored");  // assets, result sets, results
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<int>("endIndex"); // the end record's place among the records; -1 none is read

    const QByteArray a = assetRecord(1, TwoResults, "Pump A");
    const QByteArray b = assetRecord(1, TwoResults, "Pump B");
    const QByteArray end = endRecord();
    QByteArray six;
    for (const char* name : {"Pump A", "Pump B", "Pump C", "Pump D", "Pump E", "Pump F"})
        six += assetRecord(1, TwoResults, name);
    QByteArray damaged = b;
    damaged.chop(20);

    // The header's count only moves the bar: every record up to the end record is stored.
    QTest::newRow("announced_fewer") << headerRecord("Halvern TX6/TX8", "1") + six + end << true << QList<int>{}
                                     << QList<int>{6, 6, 12} << "6 assets downloaded with status 'Pass'" << 7;
    QTest::newRow("announced_more") << headerRecord("Halvern TX6/TX8", "5") + a + b + end << true << QList<int>{}
                                    << QList<int>{2, 2, 4} << "2 assets downloaded with status 'Pass'" << 3;
    QTest::newRow("unknown_type_between_assets")
        << headerRecord("Halvern TX6/TX8", "2") + a + frame(0x33, hex("01 02 03")) + b + end << true << QList<int>{}
        << QList<int>{2, 2, 4} << "2 assets downloaded with status 'Pass'" << 4;
    QTest::newRow("refused_header") << headerRecord("Halvern Zephyr", "2") + a + b + end << false
                                    << QList<int>{12, 5} << QList<int>{0, 0, 0}
                                    << "Download aborted: the instrument is not supported. 0 records were stored "
                                       "before it stopped."
                                    << -1;
    QTest::newRow("damaged_record") << headerRecord("Halvern TX6/TX8", "2") + a + damaged << false << QList<int>{5}
                                    << QList<int>{1, 1, 2}
                                    << "Download aborted at a damaged record: 1 records were stored before it "
                                       "stopped."
                                    << -1;
    // A file whose records come without the header that names their tester: the first is refused,
    // with one message that says what the file is, and no report follows.
    QTest::newRow("no_header") << a + b + end << false << QList<int>{1} << QList<int>{0, 0, 0}
                               << "Download not started: the port or the file could not be opened. Nothing was stored."
                               << -1;
    // Nothing after the end record is read.
    QTest::newRow("trailing_bytes") << headerRecord("Halvern TX6/TX8", "2") + a + b + end + hex("00 13 37") << true
                                    << QList<int>{} << QList<int>{2, 2, 4} << "2 assets downloaded with status 'Pass'"
                                    << 3;
    // The earth-bond value 0x7B read as 0x7C: the record's own checksum is the file's only check.
    QTest::newRow("record_checksum_off_by_one")
        << headerRecord("Halvern TX6/TX8", "2") + a + withByteChanged(b, '\x7B', '\x7C') + end << false
        << QList<int>{5} << QList<int>{1, 1, 2}
        << "Download aborted at a damaged record: 1 records were stored before it stopped." << -1;
}

// Each file read 20 times into an empty database: the same outcome every time, whatever the
// worker and the dialog's thread do meanwhile.
void TestFileTransfer::endingsRepeated()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    QFETCH(QList<int>, reports);
    QFETCH(QList<int>, stored);
    QFETCH(QString, firstLine);
    QFETCH(int, endIndex);

    const QString path = m_dir.filePath(QStringLiteral("%1.pnq").arg(QTest::currentDataTag()));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // After each record before the end record the worker waits until the dialog's thread has run
    // what the worker had queued, and notes whether the dialog is still open.
    FileDownload* running = nullptr;
    QList<bool> openAfterRecord;
    FileDownloadWorker::setRecordHook([&](int index) {
        if (index == endIndex)
            return;
        QSemaphore looked;
        bool open = false;
        QMetaObject::invokeMethod(running, [&] {
            open = running->isVisible();
            looked.release();
        });
        // A dialog that has ended runs nothing more: the download then waits for this worker.
        openAfterRecord << (looked.tryAcquire(1, 10000) && open);
    });
    int firstEnding = -1;
    for (int run = 0; run < 20; ++run) {
        QVERIFY(m_fixture.execute(m_file, {"DELETE FROM Result", "DELETE FROM ResultSet", "DELETE FROM TestSequence",
                                           "DELETE FROM AppliedPart", "DELETE FROM Asset", "DELETE FROM Equipment",
                                           "DELETE FROM Location", "DELETE FROM Site", "DELETE FROM Client",
                                           "DELETE FROM Instrument"}));
        m_reports->clear();
        DownloadSummary summary;
        FileDownload download(path, &summary);
        running = &download;
        openAfterRecord.clear();
        const Outcome outcome = runDownload(download);

        const QString at = QStringLiteral("run %1").arg(run);
        // Only the end record, a refusal or Abort ends the download.
        QVERIFY2(!openAfterRecord.contains(false), qPrintable(at));
        QVERIFY2(outcome.result == (accepted ? int(QDialog::Accepted) : int(QDialog::Rejected)), qPrintable(at));
        QList<int> codes;
        for (const CapturedReport& report : m_reports->reports())
            codes << report.code;
        QVERIFY2(codes == reports, qPrintable(at));
        const QList<int> rows = {m_fixture.value(m_file, "SELECT count(*) FROM Asset").toInt(),
                                 m_fixture.value(m_file, "SELECT count(*) FROM ResultSet").toInt(),
                                 m_fixture.value(m_file, "SELECT count(*) FROM Result").toInt()};
        QVERIFY2(rows == stored, qPrintable(at));
        QCOMPARE(FileDownloadWorker::liveCount(), 0);
        if (accepted)
            QCOMPARE(outcome.bar.last(), 100);
        if (QByteArray(QTest::currentDataTag()) == "record_checksum_off_by_one")
            QVERIFY(m_reports->reports().last().text.contains(QStringLiteral("checksum")));
        if (run == 0) {
            QCOMPARE(reportFirstLine(summary), firstLine);
            firstEnding = summary.ending;
        }
        QVERIFY2(summary.ending == firstEnding, qPrintable(at));
    }
}

void TestFileTransfer::fileOfAnotherKindToldOnce_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message"); // %1 is the file

    const QString kvdn = QStringLiteral("The file \"%1\" is an infusion analyser's data file (.kvdn), not a tester data "
                                        "file (.pnq). Choose Halvern Irvena as the instrument type to download it. "
                                        "Nothing was stored.");
    QTest::newRow("infusion data file of assets")
        << KvdnBytes::header(0) + KvdnBytes::assetRecord(1, KvdnBytes::userResult()) << kvdn;
    QTest::newRow("infusion data file of sequences")
        << KvdnBytes::header(1) + KvdnBytes::sequenceRecord(QStringLiteral("Flow"), KvdnBytes::flowItem()) << kvdn;
    QTest::newRow("infusion data file without records") << KvdnBytes::header(0) << kvdn;
    const QString noHeader = QStringLiteral("The file \"%1\" does not begin with the header that names its tester, so "
                                            "nothing in it can be filed under a tester: it is not a whole tester data "
                                            "file. Nothing was stored.");
    QTest::newRow("end record alone") << endRecord() << noHeader;
    QTest::newRow("records without a header") << assetRecord(1, TwoResults) + endRecord() << noHeader;
    QTest::newRow("text file") << QByteArray("Pump A, ward 3\n")
                               << QStringLiteral("The file \"%1\" is not a tester data file (.pnq): The record starts "
                                                 "with the byte 0x50 where 0x60 is expected. Nothing was stored.");
}

// A file of another kind than a tester data file, chosen for the instrument types that read tester
// data files, is told once for what it is and which choice reads it, as the message itself (no
// generic headline with the reason behind its details); no report of nothing follows (the
// download did not start) and nothing of it is stored.
void TestFileTransfer::fileOfAnotherKindToldOnce()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path = m_dir.filePath(QStringLiteral("%1.pnq").arg(QString::fromLatin1(QTest::currentDataTag())
                                                                          .replace(QLatin1Char(' '), QLatin1Char('_'))));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }
    DownloadSummary summary;
    FileDownload download(path, &summary);
    const Outcome outcome = runDownload(download);
    QCOMPARE(outcome.result, int(QDialog::Rejected));
    QCOMPARE(summary.ending, int(DownloadSummary::NotStarted));
    QCOMPARE(m_reports->count(), 1);
    const CapturedReport report = m_reports->reports().first();
    // A code whose own text is empty: the message shown is the text.
    QCOMPARE(OrvalisMsg::instance()->codeText(report.code), QString());
    QCOMPARE(report.text, message.arg(QDir::toNativeSeparators(path)));
    for (const char* table : {"Asset", "ResultSet", "Instrument", "GlobalTestSequence", "Client"})
        QVERIFY2(m_fixture.value(m_file, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).toInt() == 0,
                 table);
    QCOMPARE(FileDownloadWorker::liveCount(), 0);
}

void TestFileTransfer::insertAssetsAndSequences()
{
    QVERIFY(m_fixture.execute(m_file, {
        "INSERT INTO Client (Id, Name) VALUES (1, 'City Hospital')",
        "INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'North')",
        "INSERT INTO Location (Id, SiteId, Name) VALUES (1, 1, 'Ward 3')",
        "INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) VALUES (1, 'Acme', 'IP-200', 'SN1', 1)",
        "INSERT INTO Asset (Id, Name, SerialNo, LocationId, EquipmentId, RetestPeriod) VALUES (1, 'Pump A', 'A1', 1, 1, 12)",
        "INSERT INTO Asset (Id, Name, SerialNo, LocationId, EquipmentId, RetestPeriod) VALUES (2, 'Pump B', 'B2', 1, 1, 6)",
        "INSERT INTO Asset (Id, Name, SerialNo, LocationId, EquipmentId, RetestPeriod) VALUES (3, 'Pump C', 'C3', 1, 1, 24)",
        "INSERT INTO TestSequence (Name, AssetId, Data, InstrumentType) VALUES ('Class I', 2, x'0201', 128)",
        "INSERT INTO GlobalTestSequence (Id, Name, InstrumentType, EquipmentClass, Data) VALUES (7, 'ESA check', 128, 1, x'0201')",
        "INSERT INTO GlobalTestSequence (Id, Name, InstrumentType, EquipmentClass, Data) VALUES (8, 'Quick', 128, 2, x'0202')",
    }));
}

void TestFileTransfer::uploads_data()
{
    QTest::addColumn<QList<int>>("assetIds");
    QTest::addColumn<QList<int>>("sequenceIds");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<QList<int>>("bar");

    QTest::newRow("three_assets") << QList<int>{3, 1, 2} << QList<int>{} << uploadHeader("3")
                                  << QList<int>{33, 66, 100};
    QTest::newRow("sequences_only") << QList<int>{} << QList<int>{8, 7} << uploadHeader("2") << QList<int>{50, 100};
    // A description naming both writes the assets only; the header counts the records written.
    QTest::newRow("both_kinds") << QList<int>{2} << QList<int>{7} << uploadHeader("1") << QList<int>{100};
}

// The file holds the header, one record per id in list order and the end record, each as the
// export builds it.
void TestFileTransfer::uploads()
{
    QFETCH(QList<int>, assetIds);
    QFETCH(QList<int>, sequenceIds);
    QFETCH(QByteArray, header);
    QFETCH(QList<int>, bar);
    insertAssetsAndSequences();

    QByteArray expected = header;
    for (int id : assetIds) {
        QByteArray record;
        ExportPnq::exportAsset(*currentDatabase(), &record, id, 128);
        expected += record;
    }
    if (assetIds.isEmpty()) {
        for (int id : sequenceIds) {
            QByteArray record;
            ExportPnq::exportGlobalTestSequence(*currentDatabase(), &record, id);
            expected += record;
        }
    }
    expected += endRecord();

    FileUploadInfo info;
    info.setAssetIds(assetIds);
    info.setSequenceIds(sequenceIds);
    info.setInstrumentType(128);
    info.setPath(m_dir.filePath(QStringLiteral("upload-%1.pnq").arg(QTest::currentDataTag())));
    FileUpload upload(&info);
    QList<int> values;
    connect(upload.findChild<QProgressBar*>(QStringLiteral("progressBar")), &QProgressBar::valueChanged,
            [&](int value) { values << value; });
    upload.start();

    QCOMPARE(upload.result(), int(QDialog::Accepted));
    QCOMPARE(values, bar);
    QFile file(info.path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    QCOMPARE(splitRecords(written).size(), 2 + (assetIds.isEmpty() ? sequenceIds.size() : assetIds.size()));
    QCOMPARE(written.toHex(' '), expected.toHex(' '));
    QCOMPARE(m_reports->count(), 0);
}

void TestFileTransfer::uploadToMissingFolder()
{
    insertAssetsAndSequences();
    FileUploadInfo info;
    info.setAssetIds({1});
    info.setInstrumentType(128);
    info.setPath(m_dir.filePath(QStringLiteral("no such folder/upload.pnq")));
    FileUpload upload(&info);
    upload.start();

    QCOMPARE(upload.result(), int(QDialog::Rejected));
    QVERIFY(upload.isAborted());
    QCOMPARE(m_reports->count(), 1);
    QVERIFY(m_reports->has(Zv::Message::Warning, 13));
    QVERIFY(!QFile::exists(info.path()));
    // Not even the folder: the file is written whole or not at all.
    QVERIFY(!QFileInfo::exists(m_dir.filePath(QStringLiteral("no such folder"))));
}

void TestFileTransfer::uploadPassesOverGoneItems_data()
{
    QTest::addColumn<QList<int>>("assetIds");
    QTest::addColumn<QList<int>>("sequenceIds");
    QTest::addColumn<QString>("deleted"); // run by another connection once the items were chosen
    QTest::addColumn<QList<int>>("written"); // the ids whose records the file holds; none: no file
    QTest::addColumn<QString>("told");

    const QString gone = QStringLiteral("These are no longer in the database: another copy of the program has deleted "
                                        "them since they were chosen. Nothing was uploaded for them.");
    QTest::newRow("one_asset") << QList<int>{1, 2, 3} << QList<int>{} << "DELETE FROM Asset WHERE Id=2"
                               << QList<int>{1, 3} << gone + "\n\nAsset \"Pump B\"";
    QTest::newRow("every_sequence") << QList<int>{} << QList<int>{7, 8} << "DELETE FROM GlobalTestSequence"
                                    << QList<int>{} << gone + " Nothing was uploaded.\n\nTest sequence number 7\n"
                                                              "Test sequence number 8";
}

// What another copy of the program deleted after it was chosen is left out of the file, which
// counts only the records it holds, and is named in one box; no file when nothing is left.
void TestFileTransfer::uploadPassesOverGoneItems()
{
    QFETCH(QList<int>, assetIds);
    QFETCH(QList<int>, sequenceIds);
    QFETCH(QString, deleted);
    QFETCH(QList<int>, written);
    QFETCH(QString, told);
    insertAssetsAndSequences();
    QByteArray expected = uploadHeader(QByteArray::number(written.size()).constData());
    for (int id : written) {
        QByteArray record;
        ExportPnq::exportAsset(*currentDatabase(), &record, id, 128);
        expected += record;
    }
    expected += endRecord();
    QVERIFY(m_fixture.execute(m_file, {deleted}));

    FileUploadInfo info;
    info.setAssetIds(assetIds);
    info.setSequenceIds(sequenceIds);
    info.setAssetNames({{1, "Pump A"}, {2, "Pump B"}, {3, "Pump C"}});
    info.setInstrumentType(128);
    info.setPath(m_dir.filePath(QStringLiteral("gone-%1.pnq").arg(QTest::currentDataTag())));
    FileUpload upload(&info);
    ModalAnswerer answerer;
    answerer.passOver([](QWidget* w) { return qobject_cast<DialogProgress*>(w) != nullptr; });
    answerer.answer(QMessageBox::Ok);
    upload.start();

    QCOMPARE(upload.result(), int(QDialog::Accepted));
    QCOMPARE(answerer.seenTexts(), QStringList{told});
    QCOMPARE(m_reports->count(), 0);
    QFile file(info.path());
    QCOMPARE(file.exists(), !written.isEmpty());
    if (!written.isEmpty()) {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().toHex(' '), expected.toHex(' '));
    }
}

ORVALIS_TEST_MAIN(TestFileTransfer)
#include "tst_filetransfer.moc"
