// The files a user writes into a folder of his choosing (a tester data file and an infusion data
// file uploaded, the CSV files of infusion results) on a small file system of their own (mounted
// in a mount namespace of a child process's own), with room for all, filled to a few levels and
// mounted read-only: a file is written whole or not at all, nothing else is left in the folder,
// and what could not be written is told once, naming the folder and the system's reason (the CSV
// export: the files written and not written).
#include "KvdnBytes.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "SmallDisk.h"
#include "TestHarness.h"
#include "database/SqliteTestDatabase.h"

#include "assets/FileUploadInfo.h"
#include "infusion/ExportCSV.h"
#include "infusion/IrvenaFileDownload.h"
#include "infusion/IrvenaFileUpload.h"
#include "support/JobReport.h"
#include "support/Message.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/UserQuestion.h"
#include "testerdata/PnqTestElementDetails.h"
#include "transfer/DownloadSummary.h"
#include "transfer/FileUpload.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <memory>

namespace {

const QStringList Writers{QStringLiteral("pnq"), QStringLiteral("kvdn"), QStringLiteral("csv")};
// The room left on the file system, in KiB, or the mount made read-only; "room" fills nothing.
const QStringList Levels{QStringLiteral("room"), QStringLiteral("40"), QStringLiteral("16"), QStringLiteral("8"),
                         QStringLiteral("4"),    QStringLiteral("0"),  QStringLiteral("read-only")};
const int Assets = 5;
const char* const Filler = ".filler";

// Runs one writer into the folder; whether it ended as one that worked (the CSV export always
// ends).
bool runWriter(const QString& writer, const QString& folder)
{
    QList<int> ids;
    for (int id = 1; id <= Assets; ++id)
        ids << id;
    if (writer == QLatin1String("csv")) {
        ExportCSV exporter;
        exporter.exportResultsTo(folder, ids);
        return true;
    }
    FileUploadInfo info;
    info.setAssetIds(ids);
    info.setPath(QDir(folder).filePath(QStringLiteral("ward.") + writer));
    std::unique_ptr<FileUpload> upload;
    if (writer == QLatin1String("kvdn")) {
        info.setInstrumentType(512);
        upload = std::make_unique<IrvenaFileUpload>(&info);
    } else {
        info.setInstrumentType(128);
        upload = std::make_unique<FileUpload>(&info);
    }
    upload->start();
    return upload->result() == QDialog::Accepted && !upload->isAborted();
}

} // namespace

// Writes the files of each writer into a small file system mounted on the folder (the first
// argument) at each level of Levels; prints one line of JSON per writer and level: whether it
// ended as one that worked, the files left in the folder with a digest of each, the reports and
// the notices. 77 when no file system can be mounted.
ORVALIS_CHILD_CASE(writersOnASmallDisk)
{
    const QString folder = TestHarness::childArguments().value(0);
    QString reason;
    if (!SmallDisk::mount(folder, "256k", &reason)) {
        std::printf("%s\n", qPrintable(reason));
        return 77;
    }
    Zv::installReportHandler(OrvalisMsg::instance(), nullptr);
    ReportCapture::installDefault();
    QJsonArray notices;
    Zv::setQuestionPresenter([&notices](const Zv::UserQuestion& question) {
        notices.append(QJsonObject{{QStringLiteral("title"), question.title}, {QStringLiteral("text"), question.text}});
        return int(Zv::UserQuestion::Ok);
    });
    // What an upload that wrote its file tells at its end.
    QJsonArray done;
    Zv::setJobReportPresenter([&done](const Zv::JobReport& report) { done.append(report.shownText()); });
    Zv::PnqTestElementDetails::instance();
    ExportCSV::setClock([] { return QDateTime(QDate(2014, 3, 5), QTime(9, 7, 3)); });

    // Five infusion pumps, each with a flow test of many samples, as the data file's import
    // stores them.
    SchemaFixture fixture;
    const QString database = fixture.createCurrent(QStringLiteral("writers.db"));
    if (database.isEmpty())
        return 4;
    setCurrentDatabase(new SqliteTestDatabase(database));
    QByteArray source = KvdnBytes::header(0);
    for (int i = 1; i <= Assets; ++i)
        source += KvdnBytes::assetRecord(1, KvdnBytes::flowResult(40 * i), QStringLiteral("Pump %1").arg(i));
    const QString sourceFile = fixture.path(QStringLiteral("source.kvdn"));
    {
        QFile file(sourceFile);
        if (!file.open(QIODevice::WriteOnly) || file.write(source) != source.size())
            return 4;
    }
    {
        ReportCapture reports;
        DownloadSummary summary;
        IrvenaFileDownload download;
        download.setName(sourceFile);
        download.setSummary(&summary);
        download.start();
        if (download.result() != QDialog::Accepted || reports.count() != 0)
            return 5;
    }

    const QString filler = QDir(folder).filePath(QLatin1String(Filler));
    for (const QString& writer : Writers) {
        for (const QString& level : Levels) {
            const bool readOnly = level == QLatin1String("read-only");
            if (level == QLatin1String("room"))
                QFile::remove(filler);
            else if (!readOnly && !SmallDisk::fillLeaving(filler, level.toLongLong() * 1024))
                return 6;
            if (readOnly && !SmallDisk::setReadOnly(folder, true))
                return 6;
            notices = QJsonArray();
            done = QJsonArray();
            ReportCapture reports;
            const bool worked = runWriter(writer, folder);
            QCoreApplication::processEvents();
            if (readOnly && !SmallDisk::setReadOnly(folder, false))
                return 6;

            QJsonObject files;
            for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
                if (name == QLatin1String(Filler))
                    continue;
                QFile file(QDir(folder).filePath(name));
                files.insert(name, file.open(QIODevice::ReadOnly)
                                       ? QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex())
                                       : QStringLiteral("unreadable"));
                file.close();
                QFile::remove(file.fileName());
            }
            QJsonArray told;
            for (const CapturedReport& report : reports.reports())
                told.append(QJsonObject{{QStringLiteral("level"), report.level},
                                        {QStringLiteral("code"), report.code},
                                        {QStringLiteral("text"), report.text}});
            const QJsonObject line{{QStringLiteral("writer"), writer}, {QStringLiteral("level"), level},
                                   {QStringLiteral("worked"), worked}, {QStringLiteral("files"), files},
                                   {QStringLiteral("reports"), told}, {QStringLiteral("notices"), notices},
                                   {QStringLiteral("done"), done}};
            std::printf("%s\n", QJsonDocument(line).toJson(QJsonDocument::Compact).constData());
            std::fflush(stdout);
        }
    }
    setCurrentDatabase(nullptr);
    SmallDisk::unmount(folder);
    return 0;
}

class TestFullFolders : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void writesWholeOrTellsWhy_data();
    void writesWholeOrTellsWhy();

private:
    QTemporaryDir m_dir;
    // Per writer, each level's line.
    QHash<QString, QHash<QString, QJsonObject>> m_lines;
    QString m_skipped;
};

void TestFullFolders::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString folder = m_dir.filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(folder));
    const TestHarness::ChildResult r = TestHarness::runChild(QStringLiteral("writersOnASmallDisk"), {folder}, 300000);
    QVERIFY(r.finished);
    if (r.exitCode == 77) {
        m_skipped = QString::fromLocal8Bit(r.out);
        return;
    }
    QVERIFY2(r.exitStatus == QProcess::NormalExit && r.exitCode == 0, (r.out + r.err.right(3000)).constData());
    for (const QByteArray& text : r.out.split('\n')) {
        const QJsonObject line = QJsonDocument::fromJson(text).object();
        if (!line.isEmpty())
            m_lines[line.value(QStringLiteral("writer")).toString()].insert(line.value(QStringLiteral("level")).toString(), line);
    }
}

void TestFullFolders::writesWholeOrTellsWhy_data()
{
    QTest::addColumn<QString>("writer");
    QTest::newRow("tester_data_upload") << QStringLiteral("pnq");
    QTest::newRow("infusion_data_upload") << QStringLiteral("kvdn");
    QTest::newRow("csv_export") << QStringLiteral("csv");
}

// With room every file is written and nothing told. Filled or read-only: each file left in the
// folder is the one written with room, byte for byte, and nothing else is left; what was not
// written is told once, naming the folder and the system's reason, and an upload that wrote
// nothing ends as not done. The CSV export's notice names the files written and those not; at some
// level part of them fit.
void TestFullFolders::writesWholeOrTellsWhy()
{
    if (!m_skipped.isEmpty())
        QSKIP(qPrintable(m_skipped));
    QFETCH(QString, writer);
    const QHash<QString, QJsonObject> lines = m_lines.value(writer);
    QCOMPARE(lines.size(), Levels.size());
    const QString folder = QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("disk")));
    const QJsonObject room = lines.value(QStringLiteral("room"));
    const QJsonObject whole = room.value(QStringLiteral("files")).toObject();
    QCOMPARE(whole.size(), writer == QLatin1String("csv") ? Assets : 1);
    QVERIFY(room.value(QStringLiteral("worked")).toBool());
    QCOMPARE(room.value(QStringLiteral("reports")).toArray().size(), 0);
    QCOMPARE(room.value(QStringLiteral("notices")).toArray().size(), 0);

    bool someWrittenSomeNot = false;
    for (const QString& level : Levels) {
        const QJsonObject line = lines.value(level);
        const QString where = QString::fromUtf8(QJsonDocument(line).toJson(QJsonDocument::Compact));
        const QJsonObject files = line.value(QStringLiteral("files")).toObject();
        for (auto it = files.begin(); it != files.end(); ++it)
            QVERIFY2(whole.value(it.key()) == it.value(), qPrintable(it.key() + QStringLiteral(" is no file written whole: ") + where));
        QStringList unwritten;
        for (auto it = whole.begin(); it != whole.end(); ++it)
            if (!files.contains(it.key()))
                unwritten << it.key();
        // The disk is full at 0 KiB and read-only: nothing can be written.
        if (level == QLatin1String("0") || level == QLatin1String("read-only"))
            QVERIFY2(files.isEmpty(), qPrintable(where));
        const QString because = level == QLatin1String("read-only") ? QStringLiteral("Read-only file system")
                                                                    : QStringLiteral("No space left on device");
        const QJsonArray reports = line.value(QStringLiteral("reports")).toArray();
        const QJsonArray notices = line.value(QStringLiteral("notices")).toArray();
        if (writer != QLatin1String("csv")) {
            QCOMPARE(line.value(QStringLiteral("worked")).toBool(), unwritten.isEmpty());
            QCOMPARE(notices.size(), 0);
            // The file written is told, with its folder; none that was not.
            const QJsonArray done = line.value(QStringLiteral("done")).toArray();
            QVERIFY2(done.size() == (unwritten.isEmpty() ? 1 : 0), qPrintable(where));
            if (unwritten.isEmpty())
                QVERIFY2(done.at(0).toString().startsWith(QStringLiteral("5 assets uploaded to the file %1")
                                                              .arg(QDir::toNativeSeparators(folder + QStringLiteral("/ward.")
                                                                                            + writer))),
                         qPrintable(where));
            QVERIFY2(reports.size() == (unwritten.isEmpty() ? 0 : 1), qPrintable(where));
            if (unwritten.isEmpty())
                continue;
            const QJsonObject report = reports.at(0).toObject();
            QCOMPARE(report.value(QStringLiteral("level")).toInt(), int(Zv::Message::Warning));
            QCOMPARE(report.value(QStringLiteral("code")).toInt(), 13);
            const QString text = report.value(QStringLiteral("text")).toString();
            QVERIFY2(text.contains(folder + QLatin1Char('/') + unwritten.at(0)) && text.contains(because), qPrintable(where));
            continue;
        }
        QCOMPARE(reports.size(), 0);
        QVERIFY2(notices.size() == (unwritten.isEmpty() ? 0 : 1), qPrintable(where));
        if (unwritten.isEmpty())
            continue;
        someWrittenSomeNot = someWrittenSomeNot || !files.isEmpty();
        const QJsonObject notice = notices.at(0).toObject();
        QCOMPARE(notice.value(QStringLiteral("title")).toString(), QStringLiteral("Failed to export CSV file"));
        const QString text = notice.value(QStringLiteral("text")).toString();
        QVERIFY2(text.startsWith(QStringLiteral("CSV files not written to the folder %1: %2 of %3.")
                                     .arg(folder)
                                     .arg(unwritten.size())
                                     .arg(Assets)),
                 qPrintable(where));
        QVERIFY2(text.contains(because + QStringLiteral(". Not written: ") + unwritten.join(QStringLiteral(", ")) + QLatin1Char('.')),
                 qPrintable(where));
        QVERIFY2(text.endsWith(files.isEmpty() ? QStringLiteral("No file was written.")
                                               : QStringLiteral("Written whole: %1.").arg(files.keys().join(QStringLiteral(", ")))),
                 qPrintable(where));
    }
    if (writer == QLatin1String("csv"))
        QVERIFY(someWrittenSomeNot);
}

ORVALIS_TEST_MAIN(TestFullFolders)
#include "tst_fullfolders.moc"
