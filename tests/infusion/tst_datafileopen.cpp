/*
 * Points both kinds of download at paths that cannot be opened and checks what the user is told.
 * The files and folders are made once for all rows, while init() gives each row a database of its
 * own. A row runs its download twice: first with the reports captured, to check level, code and
 * text, then with the report dialogs shown, to check the box. The capture has to be gone before
 * the second run, hence the inner block in the test.
 */
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "ShowReportDialogs.h"
#include "TestHarness.h"
#include "database/SqliteTestDatabase.h"

#include "infusion/IrvenaFileDownload.h"
#include "support/Message.h"
#include "transfer/DownloadSummary.h"
#include "transfer/FileDownload.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

// A data file that cannot be opened, of either kind a download reads (".pnq" and ".kvdn"): one
// warning of code 13 whose box says, in its own text, which file and why.
class TestDataFileOpen : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void unopenableFile_data();
    void unopenableFile();

private:
    // The download of the kind for the file, run to its end; its summary's ending.
    int runDownload(const QString& kind, const QString& path);

    SchemaFixture m_fixture;
    QTemporaryDir m_dir;
};

void TestDataFileOpen::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Folders with a data file's ending, so that the path looks right and opening it is what
    // fails.
    QDir(m_dir.path()).mkdir(QStringLiteral("folder.pnq"));
    QDir(m_dir.path()).mkdir(QStringLiteral("folder.kvdn"));
    for (const char* name : {"plain.pnq", "plain.kvdn", "locked.pnq", "locked.kvdn"}) {
        QFile file(m_dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x01\x00\x00\x00", 4);
    }
    // Permissions are taken away last, since the loop above still had to open these files for
    // writing.
    for (const char* name : {"locked.pnq", "locked.kvdn"})
        QVERIFY(QFile::setPermissions(m_dir.filePath(QLatin1String(name)), QFileDevice::Permissions()));
}

void TestDataFileOpen::init()
{
    // Named after the row, for example "pnq_missing.db", so no row meets a database another one
    // used.
    const QString db = m_fixture.createCurrent(QStringLiteral("%1.db").arg(QLatin1String(QTest::currentDataTag())));
    QVERIFY2(!db.isEmpty(), qPrintable(m_fixture.lastError()));
    setCurrentDatabase(new SqliteTestDatabase(db));
}

void TestDataFileOpen::cleanup()
{
    setCurrentDatabase(nullptr);
}

int TestDataFileOpen::runDownload(const QString& kind, const QString& path)
{
    // Declared before the download, which is given its address, so the summary is destroyed after
    // it.
    DownloadSummary summary;
    std::unique_ptr<Download> download;
    if (kind == QLatin1String("pnq")) {
        download = std::make_unique<FileDownload>(path, &summary);
    } else {
        // This kind gets path and summary through setters, which must both be called before
        // start(); the other takes them in its constructor.
        auto* irvena = new IrvenaFileDownload;
        irvena->setName(path);
        irvena->setSummary(&summary);
        download.reset(irvena);
    }
    download->start();
    return summary.ending;
}

void TestDataFileOpen::unopenableFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("path"); // in the test's folder; empty: none chosen
    QTest::addColumn<QString>("reason"); // empty: no file was chosen

    const bool root = ::geteuid() == 0;
    for (const QString& kind : {QStringLiteral("pnq"), QStringLiteral("kvdn")}) {
        // Names the row, such as "pnq_folder", and fills the first column; the caller streams path
        // and reason, in the order of the columns.
        const auto row = [&kind](const char* name) -> QTestData& { return QTest::addRow("%s_%s", qPrintable(kind), name) << kind; };
        row("empty_path") << QString() << QString();
        row("missing") << QStringLiteral("missing.") + kind << QStringLiteral("No such file or directory");
        row("folder") << QStringLiteral("folder.") + kind << QStringLiteral("file to open is a directory");
        // Gives "plain.pnq/inner.pnq": a regular file used as if it were a folder.
        row("under_a_file") << QStringLiteral("plain.%1/inner.%1").arg(kind) << QStringLiteral("Not a directory");
        // Root reads whatever the permissions say.
        if (!root)
            row("unreadable") << QStringLiteral("locked.") + kind << QStringLiteral("Permission denied");
    }
}

void TestDataFileOpen::unopenableFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, path);
    QFETCH(QString, reason);
    // An empty path is kept empty; joined to the test's folder it would no longer stand for no
    // choice.
    const QString file = path.isEmpty() ? QString() : m_dir.filePath(path);
    // Both places are filled by one arg() call, so a "%2" inside the path would not be replaced.
    const QString expected =
        reason.isEmpty() ? QStringLiteral("No file was chosen to download from.")
                         : QStringLiteral("The file \"%1\" cannot be opened: %2.").arg(QDir::toNativeSeparators(file), reason);

    // The report: one warning of code 13; nothing was read.
    {
        ReportCapture reports;
        QCOMPARE(runDownload(kind, file), int(DownloadSummary::NotStarted));
        QCOMPARE(reports.count(), 1);
        QCOMPARE(reports.reports().first().level, int(Zv::Message::Warning));
        QCOMPARE(reports.reports().first().code, 13);
        QCOMPARE(reports.reports().first().text, expected);
    }

    // Its box: the text is the box's message, not hidden behind "Show Details".
    ShowReportDialogs dialogs;
    ModalAnswerer answerer;
    // The download is a widget too; passed over, it does not use up the answer meant for the
    // warning box.
    answerer.passOver([](QWidget* widget) { return qobject_cast<Download*>(widget) != nullptr; });
    QString title;
    QString message;
    // Starts as true so that a box without the group, or no box at all, fails the last check.
    bool detailsOffered = true;
    answerer.answerWith([&](QWidget* box) {
        title = box->windowTitle();
        if (auto* label = box->findChild<QLabel*>(QStringLiteral("message")))
            message = label->text();
        // Asks whether the group would show with its box, whatever the state of the box itself.
        if (auto* group = box->findChild<QGroupBox*>(QStringLiteral("detailsGroup")))
            detailsOffered = group->isVisibleTo(box);
        static_cast<QDialog*>(box)->reject();
    });
    QCOMPARE(runDownload(kind, file), int(DownloadSummary::NotStarted));
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.unanswered(), 0);
    QCOMPARE(title, QStringLiteral("Warning Message"));
    QCOMPARE(message, expected);
    QVERIFY(!detailsOffered);
}

// The class has Q_OBJECT in a .cpp file, so its moc output must be included below it.
ORVALIS_TEST_MAIN(TestDataFileOpen)
#include "tst_datafileopen.moc"
