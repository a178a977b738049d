/*
 * Checks a file writer whose result takes the target's place only at a successful commit. The
 * tests open a SaveFile in a temporary folder, write through its text stream or its device, end it
 * in different ways, and then compare the target, the folder's listing and the user reports. Where
 * reports matter, the ReportCapture is made before the SaveFile, so that it sees whatever comes
 * from the file's whole life. A limit on file size, set for one scope, plays the full disk.
 */
#include "ReportCapture.h"
#include "TestHarness.h"

#include "support/SaveFile.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <sys/resource.h>

#include <csignal>

namespace {

// The level a report must carry when a file could not be saved; the captured reports are compared
// with it or counted by it.
const int Critical = 4;

QByteArray readAll(const QString& path)
{
    // A file that is missing reads as empty, which matches none of the contents expected here, so
    // the comparison fails as it should.
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// While alive, the file system refuses any file beyond the size, as a full disk does.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        // Only the soft limit is lowered. An unprivileged process cannot raise a lowered hard
        // limit again, and the destructor could then not restore the old state.
        struct rlimit limited = m_before;
        limited.rlim_cur = bytes;
        // SIGXFSZ would by default end the process. When it is ignored, the write fails with EFBIG
        // instead. It is ignored before the limit is set and restored after the limit is lifted,
        // so the default action is never in force together with the small limit.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    // The limit and the signal's handling as found, for the destructor to put back. Both belong to
    // the whole process, so while the object lives the limit holds for other files it writes as
    // well.
    struct rlimit m_before;
    void (*m_signal)(int);
};

} // namespace

class TestSaveFile : public QObject
{
    Q_OBJECT

private slots:
    void endings_data()
    {
        QTest::addColumn<bool>("earlier");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("written");
        // How the one expected report has to end; empty means that nothing may be reported.
        QTest::addColumn<QString>("report");
        QTest::newRow("new_file_written") << false << "commit" << true << "";
        QTest::newRow("earlier_file_replaced") << true << "commit" << true << "";
        QTest::newRow("failed_work_keeps_earlier_file")
            << true << "failed" << false
            << "was not saved because the work that writes it did not complete. An earlier file of that name is unchanged.";
        QTest::newRow("failed_work_leaves_no_file")
            << false << "failed" << false << "was not saved because the work that writes it did not complete.";
        QTest::newRow("discard_says_nothing") << true << "discard" << false << "";
        // Neither commit nor discard is called: the object just goes out of scope, which has to
        // drop the work without a word.
        QTest::newRow("no_commit_is_a_discard") << true << "none" << false << "";
    }
    void endings()
    {
        QFETCH(bool, earlier);
        QFETCH(QString, ending);
        QFETCH(bool, written);
        QFETCH(QString, report);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("export.sql"));
        if (earlier) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("earlier");
        }
        ReportCapture capture;
        {
            // The inner scope destroys the file before the checks. For the row without any ending
            // this is the moment at which the unsaved work must disappear.
            Zv::SaveFile file(path);
            QCOMPARE(file.fileName(), path);
            QVERIFY(file.open());
            *file.textStream() << QStringLiteral("Zürich\n");
            // The argument tells commit whether the work that wrote the file succeeded. With false
            // it must leave the target alone and return false, although each write went well.
            if (ending == QLatin1String("commit") || ending == QLatin1String("failed"))
                QCOMPARE(file.commit(ending == QLatin1String("commit")), written);
            else if (ending == QLatin1String("discard"))
                file.discard();
        }
        // The ü has to come out as the two bytes C3 BC, so the text stream must encode as UTF-8.
        if (written)
            QCOMPARE(readAll(path), QByteArray("Z\xc3\xbcrich\n"));
        else if (earlier)
            QCOMPARE(readAll(path), QByteArray("earlier"));
        else
            QVERIFY(!QFile::exists(path));
        QCOMPARE(capture.count(), report.isEmpty() ? 0 : 1);
        if (!report.isEmpty()) {
            QCOMPARE(capture.reports().first().level, Critical);
            QVERIFY2(capture.reports().first().text.endsWith(report), qPrintable(capture.reports().first().text));
            QVERIFY(capture.reports().first().text.contains(QDir::toNativeSeparators(path)));
        }
        // No temporary file is left beside it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), written || earlier ? QStringList{"export.sql"}
                                                                                                : QStringList());
    }

    void bytesThroughTheDevice()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("blob.bin"));
        Zv::SaveFile file(path);
        QVERIFY(file.open());
        // A zero byte, FF and a CR LF pair: the device has to pass them on without any text
        // conversion.
        QCOMPARE(file.device()->write(QByteArray::fromHex("00ff0d0a")), qint64(4));
        QVERIFY(!QFile::exists(path)); // nothing in place before the commit
        QVERIFY(file.commit(true));
        QCOMPARE(readAll(path), QByteArray::fromHex("00ff0d0a"));
        QVERIFY(!file.commit(true)); // once only
    }

    void targetThatCannotBeWrittenIsReported()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("taken"));
        // A folder that is not empty stands where the file should go, so no file can be put in its
        // place.
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
        ReportCapture capture;
        Zv::SaveFile file(path);
        QVERIFY(!file.open());
        // A commit after the failed open returns false and adds no second report; the count below
        // stays at one.
        QVERIFY(!file.commit(true));
        QCOMPARE(capture.count(Critical, 0), 1);
        QVERIFY(capture.reports().first().text.startsWith(
            QStringLiteral("The file %1 cannot be written: ").arg(QDir::toNativeSeparators(path))));
        QVERIFY(QFileInfo(path).isDir());
    }

    // A disk full half way: the earlier file kept and the user told so, or, where there was
    // none, no file and nothing said of an earlier one.
    void diskFullHalfWayKeepsTheEarlierFile_data()
    {
        QTest::addColumn<bool>("throughStream");
        QTest::addColumn<bool>("earlier");
        QTest::addColumn<int>("block");  // bytes a write
        QTest::addColumn<int>("writes");
        QTest::addColumn<int>("room");   // bytes the file may hold
        // Four writes of 64 KiB make 256 KiB against room for 100 KiB, so the second write already
        // brings the total to 128 KiB and past the limit.
        QTest::newRow("device_write") << false << true << 64 * 1024 << 4 << 100 * 1024;
        QTest::newRow("text_stream") << true << true << 64 * 1024 << 4 << 100 * 1024;
        QTest::newRow("new_file") << false << false << 64 * 1024 << 4 << 100 * 1024;
        // Smaller than the file's buffer: the disk takes part of it at the commit.
        QTest::newRow("small_file") << false << true << 6 * 1024 << 1 << 4 * 1024;
        // The buffer goes out in part while the writes fill it.
        QTest::newRow("small_writes") << false << true << 1024 << 40 << 8 * 1024;
    }
    // The file is not saved, an earlier one stays as it was, nothing else is left beside it, and
    // the one report gives the system's reason (here the size limit's, as a full disk gives its
    // own).
    void diskFullHalfWayKeepsTheEarlierFile()
    {
        QFETCH(bool, throughStream);
        QFETCH(bool, earlier);
        QFETCH(int, block);
        QFETCH(int, writes);
        QFETCH(int, room);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("full.csv"));
        if (earlier) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("earlier");
        }
        ReportCapture capture;
        {
            Zv::SaveFile file(path);
            QVERIFY(file.open());
            const QByteArray bytes(block, 'x');
            // Set after the open and kept to the end of the block, so that the commit falls under
            // it too. Being declared after the file, it is lifted before the file is destroyed.
            const FileSizeLimit limit{rlim_t(room)};
            // The results of the single writes are not looked at: a failure among them has to be
            // remembered and come out at the commit.
            for (int i = 0; i < writes; ++i) {
                if (throughStream)
                    *file.textStream() << QString::fromLatin1(bytes);
                else
                    file.device()->write(bytes);
            }
            QVERIFY(!file.commit(true));
            QCOMPARE(file.failureReport(), capture.reports().value(0).text);
        }
        QCOMPARE(capture.count(Critical, 0), 1);
        const QString text = capture.reports().first().text;
        QVERIFY2(text.startsWith(QStringLiteral("The file %1 was not saved: File too large.").arg(QDir::toNativeSeparators(path))),
                 qPrintable(text));
        // The first test is compared with earlier, so the sentence about an earlier file must be
        // there when one existed and must be absent when none did. The other two allow exactly one
        // full stop at the end.
        QVERIFY2(text.endsWith(QLatin1String(". An earlier file of that name is unchanged.")) == earlier
                     && text.endsWith(QLatin1Char('.')) && !text.endsWith(QLatin1String("..")),
                 qPrintable(text));
        if (earlier)
            QCOMPARE(readAll(path), QByteArray("earlier"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                 earlier ? QStringList{"full.csv"} : QStringList());
    }
};

ORVALIS_TEST_MAIN(TestSaveFile)
#include "tst_savefile.moc"
