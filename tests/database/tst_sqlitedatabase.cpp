/*
 * Tests opening, creating and updating SQLite databases through SqliteDatabase, and the migration
 * of 2.0 data by UpdateV20Database, by checking the file, the message boxes and the reports that
 * result. A typical test builds a file with the fixture, runs the operation under a ModalAnswerer
 * and a ReportCapture, lets the database go out of scope and then reads the file back through the
 * fixture. Full disks, read-only mounts and held files are set up in child processes, which print
 * one line of words per attempt for the parent test to judge. The tests share the fixture and some
 * program-wide settings (current database, main window, scripts folder, applied-parts blob
 * writer), so cleanup resets these after every test.
 */
#include "HoldingProgram.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "TestHarness.h"

#include "assets/AppliedPartsModel.h"
#include "database/AppliedPartsBlob.h"
#include "database/DatabaseSchema.h"
#include "database/SqlQuery.h"
#include "database/SqliteBusyWait.h"
#include "database/SqliteDatabase.h"
#include "database/ThreadDatabaseConnection.h"
#include "database/UpdateV20Database.h"
#include "core/Accessors.h"
#include "core/MainWindowBase.h"
#include "support/DialogMessage.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "testerdata/PnqSequenceElements.h"
#include "transfer/DialogProgress.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QThread>
#include <QFile>
#include <QMessageBox>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QSemaphore>
#include <QSqlError>
#include <QStorageInfo>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <memory>

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Passed to ReportCapture::count ahead of a report code. Tests pair such a count with the plain
// count() to show that the expected report was the one report made.
const int Critical = 4;

// Answers the message boxes that come up, in order, each with the next answer given ("yes", "no",
// anything else Ok); progress dialogs and other windows are left to the code that shows them.
void answerBoxes(ModalAnswerer& answerer, const QStringList& answers)
{
    // An update shows its progress in a dialog that is modal as well. Without this filter that
    // dialog could use up the answer meant for the next message box.
    answerer.passOver([](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) == nullptr; });
    for (const QString& answer : answers)
        answerer.answer(answer == QLatin1String("yes") ? QMessageBox::Yes
                        : answer == QLatin1String("no") ? QMessageBox::No
                                                        : QMessageBox::Ok);
}

// "objectName|title" of each message box shown.
QStringList boxesSeen(const ModalAnswerer& answerer)
{
    // A box without an object name gives an entry that starts with the bar, which is why
    // openDecisions expects "|Incomplete database" for the partial schema.
    QStringList seen;
    for (const ModalAnswerer::Shown& shown : answerer.shown()) {
        if (shown.className == QLatin1String("QMessageBox"))
            seen << shown.objectName + QLatin1Char('|') + shown.title;
    }
    return seen;
}

// Makes the content of a sequence's Data column from element ids, with the program's own writer,
// so that the migration reads the same form it would find in a real file. Ids are narrowed to
// quint8 and must therefore lie between 0 and 255; the largest one used here is 253. The elements
// belong to this function and are deleted once they are written.
QByteArray sequenceBlob(const QList<int>& ids)
{
    Zv::PnqSequenceElementList elements;
    for (int id : ids)
        elements << Zv::createSequenceElement(quint8(id));
    QByteArray blob;
    QDataStream out(&blob, QIODevice::WriteOnly);
    // QDataStream is big-endian unless told otherwise. elementIds sets the same order for reading;
    // changing one of the two alone would garble every value wider than a byte.
    out.setByteOrder(QDataStream::LittleEndian);
    Zv::writeSequenceElements(out, elements);
    qDeleteAll(elements);
    return blob;
}

// The reverse of sequenceBlob: the ids in stored order, joined by blanks, so a blob made from {17,
// 181} gives "17 181". A sequence without elements gives an empty text, which is why expected rows
// such as "s:4:" end at the colon.
QString elementIds(const QByteArray& blob)
{
    Zv::PnqSequenceElementList elements;
    QDataStream in(blob);
    in.setByteOrder(QDataStream::LittleEndian);
    Zv::readSequenceElements(in, elements);
    QStringList ids;
    for (Zv::PnqTestSequenceElement* element : elements)
        ids << QString::number(element->id);
    qDeleteAll(elements);
    return ids.join(QLatin1Char(' '));
}

// Gives the whole update history in the order it was recorded, such as "2.0.0 2.1.0 2.6.2", not
// just the newest version, so a step that was skipped or recorded twice shows up. The tests expect
// an empty text both for a MetaInfo table without rows and for a file that has no such table.
QString versionOf(SchemaFixture& fixture, const QString& file)
{
    const QList<QVariantList> rows = fixture.rows(
        file, QStringLiteral("SELECT VersionMajor||'.'||VersionMinor||'.'||VersionPatch FROM MetaInfo ORDER BY Id"));
    QStringList versions;
    for (const QVariantList& row : rows)
        versions << row.first().toString();
    return versions.join(QLatin1Char(' '));
}

// A main window to parent the dialogs of opening on.
class PlainMainWindow : public MainWindowBase
{
public:
    QAction* getAction(int) override { return nullptr; }
    void enableDatabaseActions(bool) override {}
    void enableConnectionActions(bool) override {}
    bool setDatabase(Database* database) override
    {
        // The opened database becomes the program-wide current one, which cleanup takes away again
        // with setCurrentDatabase(nullptr).
        setCurrentDatabase(database);
        return true;
    }
};

} // namespace

// One opening of a database that needs an update, every question answered Yes (or Ok): whether
// it opened, the questions to update and the boxes refusing it, and the reports made.
struct UpdateAttempt
{
    bool opened = false;
    // A rollback journal beside the file once the opening has returned, while the program still
    // has the file open.
    bool journalWhileOpen = false;
    // Counts the boxes named updateDBMsgBox, the question whether to update. A file that cannot be
    // written is expected to leave this at 0.
    int questions = 0;
    // Counts every message box other than the update question. The box that names rows sharing a
    // key after a successful update would be counted here too, so the child's data uses distinct
    // names and serial numbers.
    int refusedBoxes = 0;
    QList<CapturedReport> reports;
    // What the user was told: "code|text" of the first report if there was one, otherwise
    // "objectName|text|detailedText" of the last box that was not the update question. It stays
    // empty when neither came up.
    QString told;
};

// Opens the file once and gathers everything the user would have seen. The inner block ends the
// database and the answerer before the reports are read, while the capture lives on outside it, so
// a report made during closing is collected as well.
UpdateAttempt openToUpdate(const QString& file)
{
    UpdateAttempt attempt;
    ReportCapture capture;
    {
        ModalAnswerer answerer;
        // The progress of the update closes by itself.
        answerer.passOver([](QWidget* modal) { return qobject_cast<QMessageBox*>(modal) == nullptr; });
        // Unlike answerBoxes, which has a fixed list of answers, this handler takes however many
        // boxes come up and counts them, so an unexpected second question ends up as a wrong
        // number in the outcome and not as a box left open.
        answerer.answerEvery([&attempt](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            if (box->objectName() == QLatin1String("updateDBMsgBox")) {
                ++attempt.questions;
            } else {
                ++attempt.refusedBoxes;
                attempt.told = box->objectName() + QLatin1Char('|') + box->text() + QLatin1Char('|') + box->detailedText();
            }
            // Yes is preferred over Ok, so a question is accepted and a plain notice is just
            // closed. The box must offer one of the two, because the pointer is used without a
            // further check.
            QAbstractButton* button = box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes) : box->button(QMessageBox::Ok);
            // The click is queued so that it is delivered by the event loop after this handler has
            // returned. A direct click would close the box while the handler is still working with
            // it.
            QMetaObject::invokeMethod(button, "click", Qt::QueuedConnection);
            return true;
        });
        SqliteDatabase db;
        attempt.opened = db.open(file, false) == 0;
        // Has to be looked at while db still exists: closing the connection could remove the
        // journal, and a rollback that came too late would then go unnoticed.
        attempt.journalWhileOpen = QFile::exists(file + QStringLiteral("-journal"));
    }
    attempt.reports = capture.reports();
    // A report takes precedence over the text of a box, so the parent test can compare one string
    // whichever way the refusal was told.
    if (!attempt.reports.isEmpty())
        attempt.told = QString::number(attempt.reports.first().code) + QLatin1Char('|') + attempt.reports.first().text;
    return attempt;
}

// Reads the plain bytes and not the rows, because an SQLite connection could roll a leftover
// journal back and so change the very thing being compared. A file that cannot be opened gives an
// empty value, which differs from the 40 hex digits of a real digest.
QByteArray fileDigest(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1).toHex()
                                       : QByteArray();
}

// Child: a database that needs an update opened where the update cannot be stored, then again
// once the cause is gone, in a mount namespace of this process alone below the folder given. The
// second argument is the cause: "database_disk_full" (a 2.6.4 database of 20,000 assets on a
// small file system at several fill levels), "temporary_store_full" (the same database, SQLite's
// temporary files on a full file system), "read_only" (a read-only mount), "held" (another program
// holds the file), "version_2_0_disk_full" (a 2.0 database of 20,000 assets, migrated as well) or
// "version_2_6_2_disk_full" (a 2.6.2 database of 20,000 assets, its key texts brought to their key
// form as well), the database causes at several fill levels. Prints a line of outcome words for
// each attempt and for the one after it; 77 when no file system can be mounted.
ORVALIS_CHILD_CASE(updateWhereItCannotBeStored)
{
    // The exit codes tell the parent what went wrong outside the update itself: 4 when the
    // preparation failed, 5 when a remount failed, and 77 when this machine cannot provide the
    // condition, which the parent turns into a skip. With 0 the printed lines decide.
    const QString folder = TestHarness::childArguments().value(0);
    const QString cause = TestHarness::childArguments().value(1);
    const QString data = folder + QStringLiteral("/data");
    const QString temporary = folder + QStringLiteral("/temporary");
    if (!QDir().mkpath(data) || !QDir().mkpath(temporary))
        return 4;
    // SQLite's temporary files, before SQLite first looks for their folder.
    qputenv("SQLITE_TMPDIR", QFile::encodeName(temporary));
    // Serves for mounting and for remounting. With MS_REMOUNT the file system already there keeps
    // its files and just changes its flags, which is how the read_only cause locks the folder
    // after the database was copied in and opens it again later.
    const auto mountAt = [](const QString& where, const char* size, unsigned long flags = 0) {
        return ::mount("tmpfs", QFile::encodeName(where).constData(), "tmpfs", flags,
                       QByteArray("size=").append(size).constData())
            == 0;
    };
    // The order of this chain matters. The process first gets its own mount namespace, then makes
    // all mounts in it private so that nothing spreads back to the system, and only then mounts
    // the two small file systems. The "held" cause needs none of this and can therefore run
    // without the rights that mounting asks for.
    if (cause != QLatin1String("held")
        && (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
            || !mountAt(data, "32m") || !mountAt(temporary, cause == QLatin1String("temporary_store_full") ? "256k" : "8m"))) {
        std::printf("no file system can be mounted here: %s\n", std::strerror(errno));
        return 77;
    }
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
    ReportCapture::installDefault();
    // Registers the writer of the applied-parts blob that the 2.0 migration calls. Without it the
    // migration ends with report 768 and changes nothing, as
    // migrationWithoutBlobWriterChangesNothing shows, and version_2_0_disk_full would fail for the
    // wrong reason.
    AppliedPartsModel::useForDatabaseMigration();
    // Keeps the attempt on a held file short: SQLite gives up on the lock after 50 milliseconds.
    SqliteBusyWait::setTimeoutMs(50);

    // The source database is built once and copied for every fill level, as inserting 20,000
    // assets with their results for each level would take far longer than a copy.
    SchemaFixture fixture;
    QString original;
    QStringList statements;
    if (cause == QLatin1String("version_2_0_disk_full")) {
        original = fixture.createVersion200(QStringLiteral("old.db"));
    } else if (cause == QLatin1String("version_2_6_2_disk_full")) {
        original = fixture.createVersion262(QStringLiteral("old.db"));
    } else {
        // A current file is taken back to 2.6.4 by dropping the two Alert indexes and lowering the
        // recorded patch number, so the last update step is all that remains to be done. When the
        // schema gets a newer version this has to follow, or the file would need more steps than
        // the cause is meant for.
        original = fixture.createCurrent(QStringLiteral("old.db"));
        statements << QStringLiteral("DROP INDEX IX_Result_Alert") << QStringLiteral("DROP INDEX IX_ResultSet_Alert")
                   << QStringLiteral("UPDATE MetaInfo SET VersionPatch = 4");
    }
    // 20,000 assets with a result set each, whose comments the 2.0 migration rewrites with the
    // set, and three results each, all marked Alert, which the newest update indexes: about a
    // megabyte of update from 2.6.4, more from the older versions.
    statements << QStringLiteral("INSERT INTO Asset (Id, Name, SerialNo) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
                                 "SELECT x+1 FROM c WHERE x < 20000) SELECT x, 'Pump ' || x, 'S' || x FROM c")
               << QStringLiteral("INSERT INTO ResultSet (Id, AssetId, Date, OverallResult, TesterType, Comments) SELECT "
                                 "Id, Id, '2024-01-01T10:00:00', 5, 1, printf('%0120d', Id) FROM Asset")
               << QStringLiteral("INSERT INTO Result (ResultSetId, TestId, Status) SELECT r.Id, t.x, 5 FROM ResultSet r, "
                                 "(SELECT 1 AS x UNION ALL SELECT 2 UNION ALL SELECT 3) t");
    if (original.isEmpty() || !fixture.execute(original, statements))
        return 4;
    // KiB left free on the database's disk before the update. Small values stop it at its first
    // writes and larger ones further on, so the rollback is tried from different depths; the
    // largest values stay below what the update needs, or the attempt would succeed. The list
    // sizes 7, 6, 6 and 1 are also written into updateThatCannotBeStoredSaysWhy, so both must
    // change together.
    const QList<int> levels = cause == QLatin1String("database_disk_full") ? QList<int>{0, 16, 48, 128, 256, 400, 640}
        : cause == QLatin1String("version_2_0_disk_full")                   ? QList<int>{0, 8, 24, 96, 512, 2048}
        : cause == QLatin1String("version_2_6_2_disk_full")                 ? QList<int>{0, 8, 24, 96, 512, 1024}
                                                                         : QList<int>{0};
    const QString file = data + QStringLiteral("/update.db");
    // Uses up the room at a place until about the given number of bytes is left. It returns false
    // when the filler file cannot be opened; a write that fails ends the filling but still counts
    // as success, since the disk is full by then.
    const auto fill = [](const QString& where, qint64 leave) {
        QFile filler(where + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly))
            return false;
        const qint64 room = QStorageInfo(where).bytesAvailable() - leave;
        // Written, not only sized: tmpfs counts the pages written.
        const QByteArray block(64 * 1024, 'x');
        // With 200,000 bytes available and 16,384 to be left, room is 183,616: two blocks of
        // 65,536 bytes are written and then a last one cut to 52,544. When less is available than
        // should be left, room is negative and nothing is written.
        for (qint64 at = 0; at < room; at += block.size())
            if (filler.write(block.constData(), qMin<qint64>(block.size(), room - at)) <= 0)
                break;
        return true;
    };
    // Turns an attempt and the state of the file into one line of word=value pairs. The journal
    // and the digest are taken before the fixture runs its first query, and this order has to
    // stay.
    const auto outcome = [&](const UpdateAttempt& attempt, const QByteArray& before) {
        // The file alone, before anything opens it (an opening would roll a journal left back).
        const bool journal = QFile::exists(file + QStringLiteral("-journal"));
        const bool unchanged = fileDigest(file) == before;
        // Takes the highest version recorded, whatever the order of the rows. A 2.0 file that was
        // left alone has no version to give, and the line then says "none".
        const QString version =
            fixture.value(file, QStringLiteral("SELECT VersionMajor || '.' || VersionMinor || '.' || VersionPatch FROM "
                                               "MetaInfo ORDER BY VersionMajor DESC, VersionMinor DESC, VersionPatch "
                                               "DESC LIMIT 1"))
                .toString();
        QStringList codes;
        for (const CapturedReport& report : attempt.reports)
            codes << QString::number(report.code);
        // Single arg calls fill the lowest place number still open, so they must follow the order
        // %1 to %12. The last three texts go in through one call, which replaces them in a single
        // pass, so a percent sign in the told text is not taken for a place. Line breaks in that
        // text become blanks because the parent splits the output into lines.
        return QStringLiteral("journal_while_open=%1 journal=%2 opened=%3 questions=%4 refused_boxes=%5 reports=%6 "
                              "codes=%7 version=%8 alert_indexes=%9 integrity=%10 unchanged=%11 told=%12")
            .arg(attempt.journalWhileOpen)
            .arg(journal)
            .arg(attempt.opened)
            .arg(attempt.questions)
            .arg(attempt.refusedBoxes)
            .arg(attempt.reports.size())
            .arg(codes.isEmpty() ? QStringLiteral("-") : codes.join(QLatin1Char(',')),
                 version.isEmpty() ? QStringLiteral("none") : version)
            .arg(fixture.value(file, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name IN "
                                                    "('IX_Result_Alert', 'IX_ResultSet_Alert')"))
                     .toInt())
            .arg(fixture.value(file, QStringLiteral("PRAGMA integrity_check")).toString(),
                 QString::number(unchanged ? 1 : 0),
                 QString(attempt.told).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    };
    // Each level starts from a new copy of the source. The fillers go first, since a disk still
    // full from the level before would have no room for the copy.
    for (int level : levels) {
        QFile::remove(data + QStringLiteral("/filler"));
        QFile::remove(temporary + QStringLiteral("/filler"));
        QFile::remove(file);
        if (!QFile::copy(original, file))
            return 4;
        // Taken before the cause is set up, and used for both attempts: the refused one must match
        // it, while the successful one naturally does not, so the parent leaves that word of the
        // second line unchecked.
        const QByteArray before = fileDigest(file);
        std::unique_ptr<HoldingProgram> holder;
        // The filling comes after the copy, so the database itself fits and what is lacking is
        // room for the journal and for the pages the update adds.
        if (cause == QLatin1String("database_disk_full") || cause.startsWith(QLatin1String("version_"))) {
            if (!fill(data, qint64(level) * 1024))
                return 4;
        } else if (cause == QLatin1String("temporary_store_full")) {
            // A sort that does not fit in memory goes to the temporary files, as a much larger
            // database's would.
            if (!fill(temporary, 0))
                return 4;
            // A positive cache_size counts pages, so every connection opened from here on keeps
            // about 20 pages in memory. The hook applies to the whole program and is taken away
            // before the second attempt.
            ThreadDatabaseConnection::setOpenedHook([](QSqlDatabase& connection, const QString&) {
                QSqlQuery(connection).exec(QStringLiteral("PRAGMA cache_size = 20"));
            });
        } else if (cause == QLatin1String("read_only")) {
            // The folder turns read-only after the database is in it, so the file can be read and
            // its version found, but neither the file nor a journal beside it can be written.
            if (!mountAt(data, "32m", MS_REMOUNT | MS_RDONLY))
                return 5;
        } else {
            // BEGIN IMMEDIATE takes the write lock at once but still lets others read. The opening
            // can therefore read the version and ask its question, and it is the storing of the
            // update that meets the lock.
            holder = std::make_unique<HoldingProgram>(file, QStringLiteral("BEGIN IMMEDIATE"));
            if (!holder->error().isEmpty()) {
                std::printf("the other program does not hold the file: %s\n", qPrintable(holder->error()));
                return 77;
            }
        }
        const UpdateAttempt refused = openToUpdate(file);
        std::printf("attempt %d: %s\n", level, qPrintable(outcome(refused, before)));
        // Flushed after every line, so that the attempts made so far reach the parent even if a
        // later one ends the process.
        std::fflush(stdout);
        // The cause gone: the file updates.
        QFile::remove(data + QStringLiteral("/filler"));
        QFile::remove(temporary + QStringLiteral("/filler"));
        // The second attempt runs under normal conditions, so each cause is undone before it: the
        // fillers are gone, the small cache is no longer set, the mount is made writable and the
        // other program is ended.
        ThreadDatabaseConnection::setOpenedHook(nullptr);
        if (cause == QLatin1String("read_only") && !mountAt(data, "32m", MS_REMOUNT))
            return 5;
        // Ends the holding program and with it the lock. For the other causes the pointer is empty
        // and this does nothing.
        holder.reset();
        // Works on the very file the refused attempt left behind, not on a new copy. That shows
        // the refusal did no harm that a later update would trip over.
        const UpdateAttempt again = openToUpdate(file);
        std::printf("again %d: %s\n", level, qPrintable(outcome(again, before)));
        std::fflush(stdout);
    }
    // The early returns above leave their mounts in place; the kernel drops these together with
    // the namespace when the process ends.
    if (cause != QLatin1String("held")) {
        ::umount(QFile::encodeName(data).constData());
        ::umount(QFile::encodeName(temporary).constData());
    }
    return 0;
}

// Child: a new database made on a small file system of its own (mounted in a mount namespace of
// this process alone on the folder given) that is full, over an earlier database of that name.
// Prints the outcome; 77 when no file system can be mounted.
ORVALIS_CHILD_CASE(createOnAFullDisk)
{
    const QString folder = TestHarness::childArguments().value(0);
    // As in the other child, the namespace and the private propagation must come before the mount,
    // or the small file system could cover the folder for the whole system.
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=1m") != 0) {
        std::printf("no file system can be mounted here: %s\n", std::strerror(errno));
        return 77;
    }
    Zv::installReportHandler(OrvalisMsg::instance(), nullptr);
    ReportCapture::installDefault();
    SchemaFixture fixture;
    const QString target = folder + QStringLiteral("/clinic.db");
    // The earlier database has to be copied in before the disk is filled. It is what the failed
    // creation must leave alone.
    if (!QFile::copy(fixture.createCurrent(QStringLiteral("earlier.db")), target))
        return 4;
    const QByteArray before = fileDigest(target);
    {
        QFile filler(folder + QStringLiteral("/filler"));
        // Unbuffered, so each write goes to the file system at once and its result tells truly
        // whether the block was stored. With a buffer the loop could count blocks that never
        // reached the disk.
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return 4;
        const QByteArray block(4096, 'x');
        // Stops at the first block that is not stored in full, which leaves less than one block of
        // 4,096 bytes to the file being written.
        while (filler.write(block) == block.size()) {
        }
    }
    ReportCapture capture;
    // Differs from 0 and 1, the results the tests expect of create, so an outcome line with -1
    // would mean that no result was stored.
    int result = -1;
    {
        SqliteDatabase db;
        result = db.create(target);
    }
    // Listed after the database is gone and its files are closed. Hidden files are included so
    // that a working file with a leading dot would be noticed; with the filler taken out, the
    // parent expects clinic.db alone.
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    files.removeAll(QStringLiteral("filler"));
    std::printf("result=%d reports=%d code=%d unchanged=%d files=%s told=%s\n", result, capture.count(),
                capture.count() ? capture.reports().first().code : 0, fileDigest(target) == before ? 1 : 0,
                qPrintable(files.join(QLatin1Char(','))),
                capture.count() ? qPrintable(capture.reports().first().text) : "");
    std::fflush(stdout);
    ::umount(QFile::encodeName(folder).constData());
    return 0;
}

// Qt Test runs the private slots in order, each with the rows of its _data slot if it has one, and
// calls cleanup after every row. One fixture serves them all, so files of one test stay in the
// folder while the next runs; the helpers that make a file remove an older one of that name first.
class TestSqliteDatabase : public QObject
{
    Q_OBJECT

private:
    SchemaFixture m_fixture;

    // Makes a database file of the kind asked for and returns its path, or an empty text when a
    // step failed, in which case the fixture's lastError tells why. For "missing" the path is
    // returned without a file behind it. A kind that no branch names gets a current database, so a
    // misspelt kind would be tested as "current".
    QString fixtureFile(const QString& kind, const QString& name)
    {
        const QString file = m_fixture.path(name);
        QFile::remove(file);
        // The 2.0 schema has no version table. The 2.1.0 kind therefore makes one by hand, as a
        // file that has been through an earlier update would have it, while the 2.0.0 kind goes
        // without, to see what the opening makes of that.
        const QString metaInfo = QStringLiteral("CREATE TABLE MetaInfo (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                                "VersionMajor INTEGER, VersionMinor INTEGER, VersionPatch INTEGER)");
        bool ok = true;
        if (kind == QLatin1String("missing")) {
        } else if (kind == QLatin1String("empty")) {
            // Opening for writing is enough to make the file, and the temporary object closes it
            // at once, leaving it with no bytes.
            ok = QFile(file).open(QIODevice::WriteOnly);
        } else if (kind == QLatin1String("text")) {
            QFile text(file);
            ok = text.open(QIODevice::WriteOnly) && text.write("Client,Site\nNorthfield,Main\n") > 0;
        } else if (kind == QLatin1String("2.0.0")) {
            ok = !m_fixture.createVersion200(name).isEmpty()
                && m_fixture.execute(file, {QStringLiteral("INSERT INTO GlobalTestSequence (Name, EquipmentClass, Data) "
                                                           "VALUES ('Class I', 1, X'%1')").arg(QString::fromLatin1(sequenceBlob({17}).toHex()))});
        } else if (kind == QLatin1String("2.1.0")) {
            // The 2.1 script is run here and not by the program, so the opening finds a file
            // already past 2.0 and must leave out the data migration. The sequence named "untyped"
            // proves it: its instrument type has to be NULL still after the update.
            ok = !m_fixture.createVersion200(name).isEmpty()
                && m_fixture.execute(file, {metaInfo, QStringLiteral("INSERT INTO MetaInfo (VersionMajor, VersionMinor, VersionPatch) VALUES (2, 0, 0)")})
                && m_fixture.runScript(file, SchemaFixture::schemasFolder() + QStringLiteral("/update.02.01.00.sqlite.sql"))
                && m_fixture.execute(file, {QStringLiteral("INSERT INTO GlobalTestSequence (Name, Data) VALUES ('untyped', X'%1')")
                                                .arg(QString::fromLatin1(sequenceBlob({17}).toHex()))});
        } else if (kind == QLatin1String("partial")) {
            // Five of the program's tables, each with nothing but an Id, are enough to tell the
            // file from an empty one but not enough for a full schema.
            QStringList tables;
            for (const QString& table : DatabaseSchema::programTables().mid(0, 5))
                tables << QStringLiteral("CREATE TABLE %1 (Id INTEGER PRIMARY KEY)").arg(table);
            ok = m_fixture.execute(file, tables);
        } else {
            // Both special kinds start from a current file: one gets a version row a patch above
            // 2.6.5, the other loses all its version rows.
            ok = !m_fixture.createCurrent(name).isEmpty();
            if (kind == QLatin1String("2.6.6"))
                ok = ok && m_fixture.execute(file, {QStringLiteral("INSERT INTO MetaInfo (VersionMajor, VersionMinor, VersionPatch) VALUES (2, 6, 6)")});
            else if (kind == QLatin1String("current_without_metainfo_rows"))
                ok = ok && m_fixture.execute(file, {QStringLiteral("DELETE FROM MetaInfo")});
        }
        return ok ? file : QString();
    }

    // A 2.0 database brought to the 2.1 columns, as the update scripts leave it for the migration.
    QString migrationFile(const QString& name)
    {
        // Runs every update script itself, oldest first, so the file already has the current
        // version when runMigration opens it. The opening then asks nothing, and the migration is
        // tested alone, on columns that exist but are not filled yet. A script added for a later
        // version has to be added here as well, or the opening would ask to update.
        const QString file = m_fixture.path(name);
        QFile::remove(file);
        const bool ok = !m_fixture.createVersion200(name).isEmpty()
            && m_fixture.execute(file, {QStringLiteral("CREATE TABLE MetaInfo (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                                       "VersionMajor INTEGER, VersionMinor INTEGER, VersionPatch INTEGER)")})
            && m_fixture.runScript(file, SchemaFixture::schemasFolder() + QStringLiteral("/update.02.01.00.sqlite.sql"))
            && m_fixture.runScript(file, SchemaFixture::schemasFolder() + QStringLiteral("/update.02.06.02.sqlite.sql"))
            && m_fixture.runScript(file, SchemaFixture::schemasFolder() + QStringLiteral("/update.02.06.03.sqlite.sql"))
            && m_fixture.runScript(file, SchemaFixture::schemasFolder() + QStringLiteral("/update.02.06.04.sqlite.sql"))
            && m_fixture.runScript(file, SchemaFixture::schemasFolder() + QStringLiteral("/update.02.06.05.sqlite.sql"));
        return ok ? file : QString();
    }

    // Adds one sequence row. An asset's sequence is owned through AssetId and a global one through
    // EquipmentClass, so the owner means something different in each table. Without a type the
    // column becomes NULL, which marks the row as one the migration has to handle. The name goes
    // into the statement as it is and must not contain a quotation mark.
    bool insertSequence(const QString& file, const QString& table, const QString& name, const QVariant& owner,
                        const QList<int>& ids, const QVariant& type = QVariant())
    {
        const QString ownerColumn = table == QLatin1String("TestSequence") ? QStringLiteral("AssetId") : QStringLiteral("EquipmentClass");
        return m_fixture.execute(file, {QStringLiteral("INSERT INTO %1 (Name, %2, Data, InstrumentType) VALUES ('%3', %4, X'%5', %6)")
                                            .arg(table, ownerColumn, name, owner.toString(),
                                                 QString::fromLatin1(sequenceBlob(ids).toHex()),
                                                 type.isValid() ? type.toString() : QStringLiteral("NULL"))});
    }

    // "type:ids" of each row of a sequence table, by Id.
    QStringList sequences(const QString& file, const QString& table)
    {
        // The entries have the form name:type:ids, such as "s:16:193 176", with NULL written out
        // where a row has no type. The query selects the name last but it is put first, hence the
        // index 2 ahead of 0 and 1.
        QStringList result;
        for (const QVariantList& row :
             m_fixture.rows(file, QStringLiteral("SELECT InstrumentType, Data, Name FROM %1 ORDER BY Id").arg(table)))
            result << QStringLiteral("%1:%2:%3").arg(row.at(2).toString(), row.at(0).isNull() ? QStringLiteral("NULL") : row.at(0).toString(),
                                                      elementIds(row.at(1).toByteArray()));
        return result;
    }

    // Returns 1 when the migration succeeded, 0 when it ran and did not succeed, and -1 when the
    // file did not even open, so a test expecting 0 cannot pass because of a failed opening. The
    // database is declared before the migration that works on it and so outlives it.
    int runMigration(const QString& file)
    {
        SqliteDatabase db;
        if (db.open(file, false) != 0)
            return -1;
        UpdateV20Database migration(&db, nullptr);
        migration.exec(0);
        return migration.succeeded() ? 1 : 0;
    }

private slots:
    void initTestCase()
    {
        // Updates run as jobs with a progress dialog, and the 2.0 migration needs the
        // applied-parts writer. Both are registered once here; cleanup registers the writer anew
        // because two of the tests replace it.
        DialogProgress::useForDatabaseJobs();
        AppliedPartsModel::useForDatabaseMigration();
    }
    // Runs after failed tests too, so a test that stops halfway does not pass its settings on.
    // Setting the current database to null also deletes the one that was current, and the main
    // window must be forgotten because cancelledMigrationLeavesDatabaseAsItWas keeps its window on
    // the stack.
    void cleanup()
    {
        DatabaseSchema::setScriptsFolder(QString());
        setCurrentDatabase(nullptr);
        setMainWindow(nullptr);
        AppliedPartsModel::useForDatabaseMigration();
    }

    // A result of 0 means opened and 1 means not opened. The boxes are listed as boxesSeen gives
    // them. A null versions text means that the version rows are not looked at, while an empty but
    // not null one demands that there are none. A reportCode of 0 demands that nothing is
    // reported.
    void openDecisions_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QString>("versions");
        QTest::addColumn<int>("reportCode");

        const QString question = QStringLiteral("updateDBMsgBox|Orvalis Warning");
        QTest::newRow("missing_file") << "missing" << QStringList() << 1 << QStringList() << QString() << 0;
        QTest::newRow("empty_file_gets_full_schema") << "empty" << QStringList() << 0 << QStringList() << "2.6.5" << 0;
        // A 2.0 file is recognised by its full set of tables, as it has no version table. The
        // expected history starts with 2.0.0, so the update also records the version it started
        // from.
        QTest::newRow("full_schema_without_metainfo_updated")
            << "2.0.0" << QStringList{"yes"} << 0 << QStringList{question} << "2.0.0 2.1.0 2.6.2 2.6.3 2.6.4 2.6.5" << 0;
        // Declined or refused, the update leaves the file as it was: no MetaInfo made, no row recorded.
        QTest::newRow("full_schema_without_metainfo_declined")
            << "2.0.0" << QStringList{"no"} << 1 << QStringList{question} << QStringLiteral("") << 0;
        QTest::newRow("partial_schema_refused")
            << "partial" << QStringList{"ok"} << 1 << QStringList{"|Incomplete database"} << QString() << 0;
        QTest::newRow("older_version_updated_without_migration")
            << "2.1.0" << QStringList{"yes"} << 0 << QStringList{question} << "2.0.0 2.1.0 2.6.2 2.6.3 2.6.4 2.6.5" << 0;
        QTest::newRow("current_version_unchanged") << "current" << QStringList() << 0 << QStringList() << "2.6.5" << 0;
        QTest::newRow("too_new_refused") << "2.6.6" << QStringList{"ok"} << 1
                                         << QStringList{"updateDB2MsgBox|Orvalis Warning"} << "2.6.5 2.6.6" << 0;
        // Here the user says Yes and the opening still fails: the table of versions exists but has
        // no row to start from. The expected history stays empty, so nothing of the attempted
        // update may remain.
        QTest::newRow("full_schema_with_empty_metainfo_refused")
            << "current_without_metainfo_rows" << QStringList{"yes"} << 1 << QStringList{question} << QStringLiteral("") << 3;
        QTest::newRow("not_a_database_refused") << "text" << QStringList() << 1 << QStringList() << QString() << 3;
    }
    void openDecisions()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, answers);
        QFETCH(int, result);
        QFETCH(QStringList, boxes);
        QFETCH(QString, versions);
        QFETCH(int, reportCode);
        const QString file = fixtureFile(kind, QStringLiteral("decide.db"));
        QVERIFY2(!file.isEmpty(), qPrintable(m_fixture.lastError()));
        // Filled for files that exist, and compared later for the text file, which no query could
        // read.
        QByteArray before;
        if (QFile::exists(file)) {
            QFile f(file);
            f.open(QIODevice::ReadOnly);
            before = f.readAll();
        }

        ReportCapture capture;
        ModalAnswerer answerer;
        answerBoxes(answerer, answers);
        {
            // The block closes the database before the file is examined, so the checks below see
            // what was stored and not the state of an open connection.
            SqliteDatabase db;
            QCOMPARE(db.open(file, false), result);
            if (result == 0) {
                QCOMPARE(db.filePath(), file);
                QCOMPARE(db.name(), QStringLiteral("decide.db"));
                QVERIFY(db.checkSchema());
                QVERIFY(db.sqlStatus());
            }
        }
        QCOMPARE(boxesSeen(answerer), boxes);
        QCOMPARE(answerer.unanswered(), 0);
        // Counts reports of every severity, so a second message about the same failure would fail
        // the row.
        QCOMPARE(capture.count(), reportCode ? 1 : 0);
        if (reportCode)
            QCOMPARE(capture.reports().first().code, reportCode);
        // SQLite makes a file that does not exist when it opens one for writing. This checks that
        // a mistyped path does not leave an empty database behind.
        if (kind == QLatin1String("missing")) {
            QVERIFY(!QFile::exists(file));
            return;
        }
        if (kind == QLatin1String("text")) {
            QFile f(file);
            f.open(QIODevice::ReadOnly);
            QCOMPARE(f.readAll(), before);
            return;
        }
        // isNull and not isEmpty: the declined 2.0 file and the one with an empty MetaInfo pass an
        // empty text and do have to be compared.
        if (!versions.isNull())
            QCOMPARE(versionOf(m_fixture, file), versions);
        const QStringList globalColumns = m_fixture.columns(file, QStringLiteral("GlobalTestSequence"));
        // The column came with 2.1, so its presence shows whether the update scripts ran. A type
        // of 1 on the sequence shows in addition that the migration ran after them.
        if (kind == QLatin1String("2.0.0")) {
            // Declined: no column of 2.1; accepted: the sequence got its type from the migration.
            QCOMPARE(globalColumns.contains(QStringLiteral("InstrumentType")), result == 0);
            if (result == 0)
                QCOMPARE(sequences(file, QStringLiteral("GlobalTestSequence")), QStringList{"Class I:1:17"});
        }
        if (kind == QLatin1String("2.1.0"))
            QCOMPARE(sequences(file, QStringLiteral("GlobalTestSequence")), QStringList{"untyped:NULL:17"});
    }

    // An update that cannot be stored (a full disk, a full disk of temporary files, a file that
    // cannot be written, another program holding it) says once why and what to do, and leaves the
    // file as it was, whole, at its version; a file that cannot be written is not asked to update,
    // and its box gives SQLite's words behind Show Details only.
    // Once the cause is gone, the same file updates.
    void updateThatCannotBeStoredSaysWhy_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<QString>("told");
        // The place %1 is left open for the version the file had before, which each of the three
        // disk rows fills in. The number ahead of the bar is the report's code, as openToUpdate
        // writes it.
        const QString disk = QStringLiteral("773|The database update.db was not updated to version 2.6.5 because the disk that "
                                            "holds the database is full.  It is left as it was, at version %1, and was not "
                                            "opened. To update it, make room on the disk that holds the database, then "
                                            "open it again.");
        QTest::newRow("database_disk_full") << "database_disk_full" << true << disk.arg(QStringLiteral("2.6.4"));
        // The expected text ends at the opening bracket because the folder named after it differs
        // from run to run. The comparison looks at the beginning of the told text for this reason.
        QTest::newRow("temporary_store_full")
            << "temporary_store_full" << true
            << QStringLiteral("773|The database update.db was not updated to version 2.6.5 because the disk that holds the "
                              "database's temporary files is full.  It is left as it was, at version 2.6.4, and was not "
                              "opened. To update it, make room on the disk that holds the database's temporary files (");
        // This refusal comes as a box and not as a report, so the text starts with the box's name
        // in place of a code, and the part after the last bar is its detailed text.
        QTest::newRow("read_only") << "read_only" << false
                                   << QStringLiteral("notUpdatableMsgBox|The database update.db is at version 2.6.4 and must "
                                                     "be updated to version 2.6.5 before it can be opened, but its file "
                                                     "cannot be written.  It was not opened and is left as it was. To "
                                                     "update it, make the database's file and its folder writable, then "
                                                     "open it again.|attempt to write a readonly database");
        QTest::newRow("held") << "held" << true
                              << QStringLiteral("773|The database update.db was not updated to version 2.6.5 because another "
                                                "program holds the database.  It is left as it was, at version 2.6.4, and "
                                                "was not opened. To update it, wait until the other program has finished "
                                                "with the database, then open it again.");
        QTest::newRow("version_2_0_disk_full") << "version_2_0_disk_full" << true << disk.arg(QStringLiteral("2.0.0"));
        QTest::newRow("version_2_6_2_disk_full") << "version_2_6_2_disk_full" << true << disk.arg(QStringLiteral("2.6.2"));
    }
    void updateThatCannotBeStoredSaysWhy()
    {
        QFETCH(QString, cause);
        QFETCH(bool, asked);
        QFETCH(QString, told);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Allows ten minutes, since the child fills the database once and then tries up to seven
        // levels with two updates each.
        const TestHarness::ChildResult r =
            TestHarness::runChild(QStringLiteral("updateWhereItCannotBeStored"), {folder.path(), cause}, 600000);
        QVERIFY(r.finished);
        if (r.exitCode == 77)
            QSKIP(r.out.constData());
        QVERIFY2(r.exitStatus == QProcess::NormalExit && r.exitCode == 0, (r.out + r.err).constData());
        // The output may contain other lines, so the outcome lines are picked out by their first
        // word. The n-th "again" line belongs to the n-th "attempt" line.
        const QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        const QStringList attempts = lines.filter(QRegularExpression(QStringLiteral("^attempt ")));
        const QStringList agains = lines.filter(QRegularExpression(QStringLiteral("^again ")));
        // Must match the numbers of fill levels in the child. Without this check a child that
        // stopped early would pass with the few lines it had printed.
        QCOMPARE(attempts.size(), cause == QLatin1String("database_disk_full") ? 7 : cause.startsWith(QLatin1String("version_")) ? 6 : 1);
        QCOMPARE(agains.size(), attempts.size());
        for (int i = 0; i < attempts.size(); ++i) {
            const QHash<QString, QString> refused = TestHarness::outcomeWords(attempts.at(i));
            const QString where = attempts.at(i);
            QVERIFY2(refused.value(QStringLiteral("opened")) == QLatin1String("0"), qPrintable(where));
            QVERIFY2(refused.value(QStringLiteral("questions")) == QLatin1String(asked ? "1" : "0"), qPrintable(where));
            // Told once: one report, or the one box instead of the question.
            QVERIFY2(refused.value(QStringLiteral("reports")).toInt() + refused.value(QStringLiteral("refused_boxes")).toInt() == 1,
                     qPrintable(where));
            QVERIFY2(refused.value(QStringLiteral("told")).startsWith(told), qPrintable(where));
            // Rolled back before the user was told: no journal beside the file, while the program
            // has it open or after, and the file alone is the file as it was.
            QVERIFY2(refused.value(QStringLiteral("journal_while_open")) == QLatin1String("0"), qPrintable(where));
            QVERIFY2(refused.value(QStringLiteral("journal")) == QLatin1String("0"), qPrintable(where));
            QVERIFY2(refused.value(QStringLiteral("unchanged")) == QLatin1String("1"), qPrintable(where));
            QVERIFY2(refused.value(QStringLiteral("integrity")) == QLatin1String("ok"), qPrintable(where));
            // The second opening must ask again, make no report and reach 2.6.5 with both Alert
            // indexes, which shows that the refused attempt had not recorded a version it did not
            // complete.
            const QHash<QString, QString> updated = TestHarness::outcomeWords(agains.at(i));
            QVERIFY2(updated.value(QStringLiteral("opened")) == QLatin1String("1"), qPrintable(agains.at(i)));
            QVERIFY2(updated.value(QStringLiteral("questions")) == QLatin1String("1"), qPrintable(agains.at(i)));
            QVERIFY2(updated.value(QStringLiteral("reports")) == QLatin1String("0"), qPrintable(agains.at(i)));
            QVERIFY2(updated.value(QStringLiteral("version")) == QLatin1String("2.6.5"), qPrintable(agains.at(i)));
            QVERIFY2(updated.value(QStringLiteral("alert_indexes")) == QLatin1String("2"), qPrintable(agains.at(i)));
            QVERIFY2(updated.value(QStringLiteral("integrity")) == QLatin1String("ok"), qPrintable(agains.at(i)));
        }
    }

    void foreignKeysOnForEveryConnection()
    {
        const QString file = m_fixture.createCurrent(QStringLiteral("keys.db"));
        SqliteDatabase db;
        QCOMPARE(db.open(file, false), 0);
        QSqlQuery query(db.connection());
        QVERIFY(query.exec(QStringLiteral("PRAGMA foreign_keys")) && query.next());
        QCOMPARE(query.value(0).toInt(), 1);
        QVERIFY(!query.exec(QStringLiteral("INSERT INTO Site (ClientId, Name) VALUES (12345, 'orphan')")));
    }

    // The name is what create is given, and existing is what already lies at the final path. A
    // question is expected just where create adds the suffix and so arrives at a file the caller
    // did not name; for "clinic.db" the caller is taken to have asked already.
    void createMakesFileWithFullSchema_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("suffix_added") << "clinic" << "" << QStringList() << 0 << false << true;
        QTest::newRow("suffix_given") << "clinic.db" << "" << QStringList() << 0 << false << true;
        QTest::newRow("other_suffix_gets_db") << "clinic.sqlite" << "" << QStringList() << 0 << false << true;
        QTest::newRow("suffix_added_existing_replace_confirmed") << "clinic" << "file" << QStringList{"yes"} << 0 << true << true;
        QTest::newRow("suffix_added_existing_replace_declined") << "clinic" << "file" << QStringList{"no"} << 1 << true << false;
        QTest::newRow("suffix_given_existing_confirmed_by_caller") << "clinic.db" << "file" << QStringList() << 0 << false << true;
        QTest::newRow("existing_cannot_be_removed") << "clinic.db" << "folder" << QStringList() << 1 << false << false;
    }
    void createMakesFileWithFullSchema()
    {
        QFETCH(QString, name);
        QFETCH(QString, existing);
        QFETCH(QStringList, answers);
        QFETCH(int, result);
        QFETCH(bool, asked);
        QFETCH(bool, replaced);
        QTemporaryDir folder;
        const QString base = folder.filePath(name);
        // A suffix other than .db is kept and .db is added after it, so "clinic.sqlite" becomes
        // "clinic.sqlite.db".
        const QString target = base.endsWith(QLatin1String(".db")) ? base : base + QStringLiteral(".db");
        if (existing == QLatin1String("file")) {
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("older database");
        } else if (existing == QLatin1String("folder")) {
            // The folder standing in the way holds another folder, so it can be neither replaced
            // by a file nor removed as an empty one.
            QVERIFY(QDir().mkpath(target + QStringLiteral("/inside")));
        }
        ReportCapture capture;
        ModalAnswerer answerer;
        answerBoxes(answerer, answers);
        {
            SqliteDatabase db;
            QCOMPARE(db.create(base), result);
            if (result == 0) {
                QCOMPARE(db.filePath(), target);
                QCOMPARE(db.name(), QFileInfo(target).fileName());
            }
        }
        QCOMPARE(boxesSeen(answerer).size(), asked ? 1 : 0);
        QCOMPARE(answerer.unanswered(), 0);
        // The question must name the file with its suffix, as the user typed the name without it
        // and would not otherwise know what is being replaced.
        if (asked)
            QVERIFY(answerer.shown().first().text.contains(QDir::toNativeSeparators(target)));
        if (replaced) {
            QCOMPARE(versionOf(m_fixture, target), QStringLiteral("2.6.5"));
        } else if (existing == QLatin1String("file")) {
            QFile old(target);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("older database"));
        } else {
            QVERIFY(QFileInfo(target).isDir());
            QCOMPARE(capture.count(Critical, 519), 1);
        }
        QCOMPARE(capture.count(), existing == QLatin1String("folder") ? 1 : 0);
    }

    // Both ways of having no script give code 513, while a script that SQLite refuses gives code
    // 3.
    void failedCreateKeepsTheEarlierFile_data()
    {
        QTest::addColumn<QString>("scripts");
        QTest::addColumn<int>("code");
        QTest::newRow("scripts_folder_missing") << "missing" << 513;
        QTest::newRow("schema_script_missing") << "empty" << 513;
        QTest::newRow("schema_script_fails") << "failing" << 3;
    }
    void failedCreateKeepsTheEarlierFile()
    {
        QFETCH(QString, scripts);
        QFETCH(int, code);
        QTemporaryDir folder;
        const QString target = folder.filePath(QStringLiteral("clinic.db"));
        const QString earlier = m_fixture.createCurrent(QStringLiteral("earlier.db"));
        QVERIFY(m_fixture.execute(earlier, {QStringLiteral("INSERT INTO Client (Name) VALUES ('kept')")}));
        QVERIFY(QFile::copy(earlier, target));
        const QString schemas = folder.filePath(QStringLiteral("Schemas"));
        // For "missing" the folder is not made at all, for "empty" it is made without a script in
        // it, and "failing" gets a script of its own.
        if (scripts != QLatin1String("missing"))
            QVERIFY(QDir().mkpath(schemas));
        if (scripts == QLatin1String("failing")) {
            QFile schema(schemas + QStringLiteral("/schema.sqlite.sql"));
            QVERIFY(schema.open(QIODevice::WriteOnly));
            // The second statement makes a table that the first has just made. The creation
            // therefore fails with part of the schema in place, the case in which an earlier file
            // would be lost if it were written to directly.
            schema.write("CREATE TABLE Client (Id INTEGER PRIMARY KEY, Name TEXT);\nCREATE TABLE Client (Id INTEGER);\n");
        }
        DatabaseSchema::setScriptsFolder(schemas);
        QFile before(target);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();

        ReportCapture capture;
        {
            SqliteDatabase db;
            QCOMPARE(db.create(target), 1);
        }
        // The two counts together say that there was exactly one report and that it was the
        // expected one.
        QCOMPARE(capture.count(Critical, code), 1);
        QCOMPARE(capture.count(), 1);
        QFile after(target);
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), bytes);
        QCOMPARE(m_fixture.value(target, QStringLiteral("SELECT Name FROM Client")).toString(), QStringLiteral("kept"));
        // Folders are left out of the list, so Schemas does not appear, but a working file or
        // journal left by the failed creation would.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"clinic.db"});
    }

    // A new database that a full disk refuses says why and what to do, leaves an earlier file of
    // its name as it was and nothing of itself behind.
    void createOnAFullDiskSaysWhy()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const TestHarness::ChildResult r = TestHarness::runChild(QStringLiteral("createOnAFullDisk"), {folder.path()});
        QVERIFY(r.finished);
        if (r.exitCode == 77)
            QSKIP(r.out.constData());
        QVERIFY2(r.exitStatus == QProcess::NormalExit && r.exitCode == 0, (r.out + r.err).constData());
        // The child also prints when nothing can be mounted, so its line is found by its first
        // word. The "create: " put before it gives the line the same shape as "attempt 0: ..." of
        // the other child, which outcomeWords reads.
        const QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n')).filter(QStringLiteral("result="));
        QCOMPARE(lines.size(), 1);
        const QHash<QString, QString> word = TestHarness::outcomeWords(QStringLiteral("create: ") + lines.first());
        QCOMPARE(word.value(QStringLiteral("result")), QStringLiteral("1"));
        QCOMPARE(word.value(QStringLiteral("reports")), QStringLiteral("1"));
        QCOMPARE(word.value(QStringLiteral("code")), QStringLiteral("773"));
        QCOMPARE(word.value(QStringLiteral("unchanged")), QStringLiteral("1"));
        QCOMPARE(word.value(QStringLiteral("files")), QStringLiteral("clinic.db"));
        QCOMPARE(word.value(QStringLiteral("told")),
                 QStringLiteral("The database's tables were not made because the disk that holds the database is full; "
                                "nothing of them was stored. To make them, make room on the disk that holds the "
                                "database, then try again."));
    }

    // Opens the same file a second time before the first database is given up, as choosing the
    // current file again in the program does. Deleting the first must not close the connection the
    // second works on, which the insert and the reading back prove.
    void openingTheCurrentFileAgainKeepsWorking()
    {
        const QString file = m_fixture.createCurrent(QStringLiteral("again.db"));
        auto* first = new SqliteDatabase;
        QCOMPARE(first->open(file, false), 0);
        setCurrentDatabase(first);
        auto* second = new SqliteDatabase;
        QCOMPARE(second->open(file, false), 0);
        setCurrentDatabase(second); // deletes the first
        ReportCapture capture;
        SqlQuery query(currentDatabase()->connection());
        QVERIFY(query.execOrReport(QStringLiteral("INSERT INTO Client (Name) VALUES ('still open')")));
        QCOMPARE(capture.count(), 0);
        QCOMPARE(m_fixture.value(file, QStringLiteral("SELECT Name FROM Client")).toString(), QStringLiteral("still open"));
    }

    // Rows are written as name:type:ids. A sequence that one instrument type can run as a whole
    // stays one row and gets that type, such as {193, 176} with 16. Otherwise it is split into one
    // row for each of the types 1, 4, 8 and 16, holding the elements that type runs.
    void migratedSequences_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("electrical_safety_only") << "GlobalTestSequence" << QList<int>{17, 32, 48} << QStringList{"s:1:17 32 48"};
        QTest::newRow("user_tests_only") << "GlobalTestSequence" << QList<int>{253, 253} << QStringList{"s:1:253 253"};
        QTest::newRow("empty_sequence") << "GlobalTestSequence" << QList<int>{} << QStringList{"s:1:"};
        QTest::newRow("performance_wave_and_nibp_leak") << "GlobalTestSequence" << QList<int>{193, 176}
                                                        << QStringList{"s:16:193 176"};
        QTest::newRow("element_without_details_kept") << "GlobalTestSequence" << QList<int>{17, 182}
                                                      << QStringList{"s:1:17 182"};
        // No single type runs 17, 181 and 1 together. Type 1 gets 17 and 1 in their old order,
        // type 8 gets 181, and types 4 and 16 get rows without elements.
        QTest::newRow("mixed_families_split") << "GlobalTestSequence" << QList<int>{17, 181, 1}
                                              << QStringList{"s:1:17 1", "s:4:", "s:8:181", "s:16:"};
        QTest::newRow("no_family_runs_it_split_and_dropped") << "GlobalTestSequence" << QList<int>{208}
                                                             << QStringList{"s:1:", "s:4:", "s:8:", "s:16:"};
        // An element may go to more than one of the split rows: 176 ends up with type 4 and with
        // type 16.
        QTest::newRow("asset_sequence_split") << "TestSequence" << QList<int>{176, 181, 17}
                                              << QStringList{"s:1:17", "s:4:176", "s:8:181", "s:16:176"};
    }
    void migratedSequences()
    {
        QFETCH(QString, table);
        QFETCH(QList<int>, ids);
        QFETCH(QStringList, rows);
        const QString file = migrationFile(QStringLiteral("migrate.db"));
        QVERIFY2(!file.isEmpty(), qPrintable(m_fixture.lastError()));
        QVERIFY(m_fixture.execute(file, {QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (1000, 'Pump')")}));
        QVERIFY(insertSequence(file, table, QStringLiteral("s"), table == QLatin1String("TestSequence") ? 1000 : 2, ids));
        // A row that has a type already must come through untouched. It holds 208, which the row
        // no_family_runs_it expects to be dropped from an untyped sequence, so being migrated by
        // mistake would show.
        QVERIFY(insertSequence(file, table, QStringLiteral("typed"), table == QLatin1String("TestSequence") ? 1000 : 2, {208}, 1024));
        QCOMPARE(runMigration(file), 1);
        QStringList found = sequences(file, table);
        QVERIFY(found.removeOne(QStringLiteral("typed:1024:208")));
        QCOMPARE(found, rows);
        const QString owner = table == QLatin1String("TestSequence") ? QStringLiteral("AssetId") : QStringLiteral("EquipmentClass");
        // All rows that came out of the split must keep the owner of the original, so exactly one
        // distinct value may be left.
        QCOMPARE(m_fixture.value(file, QStringLiteral("SELECT group_concat(DISTINCT %1) FROM %2").arg(owner, table)).toString(),
                 table == QLatin1String("TestSequence") ? QStringLiteral("1000") : QStringLiteral("2"));
    }

    // Checks what the migration writes into the result sets: the asset's applied parts, and a copy
    // of the asset's sequence that fits the tester type. Set 1 already holds other parts data and
    // must be overwritten, set 2 has a tester type without a sequence, set 3 belongs to an asset
    // without parts, and set 4 uses another part of the split sequence than set 1.
    void migratedResultSets()
    {
        const QString file = migrationFile(QStringLiteral("results.db"));
        QVERIFY(m_fixture.execute(file, {
            "INSERT INTO Asset (Id, Name) VALUES (1000, 'Pump'), (1001, 'Monitor')",
            "INSERT INTO AppliedPart (AssetId, Name, ConnectionClass, Connection, NumConnections) VALUES "
            "(1000, 'SpO2', 3, 2, 1), (1000, 'ECG', 2, 0, 2)",
            "INSERT INTO ResultSet (Id, AssetId, TesterType, APModulesData) VALUES "
            "(1, 1000, 1, X'FF'), (2, 1000, 256, NULL), (3, 1001, 1, NULL), (4, 1000, 8, NULL)",
        }));
        QVERIFY(insertSequence(file, "TestSequence", "yearly", 1000, {17, 181}));
        QVERIFY(insertSequence(file, "TestSequence", "monitor", 1001, {17}, 1));
        QCOMPARE(runMigration(file), 1);

        // Both expected values are padded to ten entries with the same group of three bytes: eight
        // groups after two parts, ten when there are none.
        const QByteArray twoParts = QByteArray::fromHex("00000002" "020245434700" "010353704f3200")
            + QByteArray::fromHex("000000").repeated(8);
        const QByteArray noParts = QByteArray::fromHex("00000000") + QByteArray::fromHex("000000").repeated(10);
        const QList<QVariantList> sets = m_fixture.rows(
            file, QStringLiteral("SELECT Id, APModulesData, TestSequenceName, TestSequenceData FROM ResultSet ORDER BY Id"));
        QCOMPARE(sets.size(), 4);
        QCOMPARE(sets[0][1].toByteArray(), twoParts);
        QCOMPARE(sets[0][2].toString(), QStringLiteral("yearly"));
        // The sequence "yearly" holds 17 and 181, but set 1 has tester type 1 and gets 17 alone,
        // while set 4 with type 8 gets 181. The copies are thus expected to hold the split
        // sequences and not the original one.
        QCOMPARE(elementIds(sets[0][3].toByteArray()), QStringLiteral("17"));
        // No sequence of the tester's type: no copy.
        QCOMPARE(sets[1][1].toByteArray(), twoParts);
        QVERIFY(sets[1][2].isNull());
        QVERIFY(sets[1][3].isNull());
        QCOMPARE(sets[2][1].toByteArray(), noParts);
        QCOMPARE(sets[2][2].toString(), QStringLiteral("monitor"));
        QCOMPARE(elementIds(sets[3][3].toByteArray()), QStringLiteral("181"));
    }

    // The ids 17 and 181 would be split if the row had no type, so the unchanged list shows that
    // the type alone keeps it out. The file also has no result sets, and the migration must still
    // report success.
    void typedSequencesAndNoResultSetsChangeNothing()
    {
        const QString file = migrationFile(QStringLiteral("typed.db"));
        QVERIFY(insertSequence(file, "GlobalTestSequence", "done", 1, {17, 181}, 8));
        const QStringList before = sequences(file, QStringLiteral("GlobalTestSequence"));
        QCOMPARE(runMigration(file), 1);
        QCOMPARE(sequences(file, QStringLiteral("GlobalTestSequence")), before);
    }

    void migrationWithoutBlobWriterChangesNothing()
    {
        // Takes the writer away for the whole program; cleanup puts it back. The migration has to
        // notice this before its first change, as the sequence must still be without a type
        // afterwards.
        setAppliedPartsBlobWriter(nullptr);
        const QString file = migrationFile(QStringLiteral("nowriter.db"));
        QVERIFY(m_fixture.execute(file, {"INSERT INTO Asset (Id, Name) VALUES (1, 'Pump')",
                                         "INSERT INTO ResultSet (AssetId, TesterType) VALUES (1, 1)"}));
        QVERIFY(insertSequence(file, "GlobalTestSequence", "g", 1, {17}));
        ReportCapture capture;
        QCOMPARE(runMigration(file), 0);
        QCOMPARE(capture.count(Critical, 768), 1);
        QCOMPARE(sequences(file, QStringLiteral("GlobalTestSequence")), QStringList{"g:NULL:17"});
    }

    // Cancels an update in the middle of its migration and expects the file as it was before the
    // first step, then lets the same file update fully. The timing rests on three things: the blob
    // writer marks that copying has begun, the timer gives the cancel when it sees the mark, and
    // the semaphore holds the copying back until the cancel is given.
    void cancelledMigrationLeavesDatabaseAsItWas()
    {
        const QString file = fixtureFile(QStringLiteral("2.0.0"), QStringLiteral("cancel.db"));
        // Forty assets with a result set each leave plenty of work after the first one, so the
        // migration cannot be finished when the cancel arrives.
        QVERIFY(m_fixture.execute(file, {
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
            "INSERT INTO Asset (Id, Name) SELECT i, 'asset ' || i FROM n",
            "INSERT INTO ResultSet (AssetId, TesterType) SELECT Id, 1 FROM Asset",
        }));
        PlainMainWindow window;
        // The dialogs of opening are made as children of the main window, which is how the timer
        // below finds the progress dialog and the migration.
        setMainWindow(&window);

        // The user cancels the migration's progress dialog while the work copies the first
        // asset's applied parts; the copying waits for the cancel.
        std::atomic<UpdateV20Database*> migration{nullptr};
        std::atomic<bool> copying{false};
        QSemaphore cancelGiven;
        setAppliedPartsBlobWriter([&](Database*, int) {
            // exchange returns the old value, so just the first call waits and all later ones
            // pass. The wait ends after 60 seconds at the latest, so a cancel that does not come
            // makes the test fail and not hang. It has to happen off the main thread, whose event
            // loop the timer needs.
            if (!copying.exchange(true))
                cancelGiven.tryAcquire(1, 60000);
            return QByteArray("parts");
        });
        bool cancelled = false;
        QTimer canceller;
        // A tick does nothing until copying has begun and both the dialog and the migration are
        // there; the next tick looks again.
        connect(&canceller, &QTimer::timeout, [&]() {
            auto* dialog = window.findChild<QProgressDialog*>();
            migration = window.findChild<UpdateV20Database*>();
            if (!cancelled && copying && migration && dialog) {
                // Set before the signal goes out, because handling the cancel may run the event
                // loop and let the timer fire again.
                cancelled = true;
                emit dialog->canceled();
                // The copying may go on only after the cancel was given. Releasing earlier could
                // let the migration finish first.
                cancelGiven.release();
            }
        });
        canceller.start(1);
        {
            ModalAnswerer answerer;
            answerBoxes(answerer, {"yes"});
            SqliteDatabase db;
            QCOMPARE(db.open(file, false), 1);
        }
        QVERIFY(cancelled);
        canceller.stop();
        migration = nullptr;
        // The writer set above refers to variables of this function and waits for a cancel that is
        // not coming again. The program's own writer must be back before the second opening
        // migrates for real.
        AppliedPartsModel::useForDatabaseMigration();
        // As it was: not even the version table the update makes first.
        QCOMPARE(versionOf(m_fixture, file), QString());
        QVERIFY(!m_fixture.columns(file, QStringLiteral("GlobalTestSequence")).contains(QStringLiteral("InstrumentType")));
        // The writer returned data for at least the first asset, so a value found here would mean
        // that part of the cancelled work had been stored.
        QVERIFY(m_fixture.value(file, QStringLiteral("SELECT count(*) FROM ResultSet WHERE APModulesData IS NOT NULL")).toInt() == 0);

        // The next opening offers the update again and completes it.
        ModalAnswerer again;
        answerBoxes(again, {"yes"});
        {
            SqliteDatabase db;
            QCOMPARE(db.open(file, false), 0);
        }
        QCOMPARE(boxesSeen(again).size(), 1);
        QCOMPARE(versionOf(m_fixture, file), QStringLiteral("2.0.0 2.1.0 2.6.2 2.6.3 2.6.4 2.6.5"));
        QCOMPARE(sequences(file, QStringLiteral("GlobalTestSequence")), QStringList{"Class I:1:17"});
        QCOMPARE(m_fixture.value(file, QStringLiteral("SELECT count(*) FROM ResultSet WHERE APModulesData IS NULL")).toInt(), 0);
    }

    // The parts are inserted out of order and one belongs to another asset, so the second row also
    // checks the sorting by connection and the choice by asset.
    void appliedPartsBlob_data()
    {
        QTest::addColumn<QStringList>("statements");
        QTest::addColumn<QByteArray>("blob");
        QTest::newRow("no_parts") << QStringList() << QByteArray::fromHex("00000000" "000000000000000000000000000000000000000000000000000000000000");
        QTest::newRow("two_parts_by_connection")
            << QStringList{"INSERT INTO AppliedPart (AssetId, Name, ConnectionClass, Connection, NumConnections) VALUES "
                           "(7, 'SpO2', 3, 5, 1), (7, 'ECG', 2, 0, 2), (8, 'Other', 1, 0, 1)"}
            << QByteArray::fromHex("00000002" "020245434700" "010353704f3200"
                                   "000000000000000000000000000000000000000000000000");
        // In Latin-1 the letter "ü" takes one byte and in UTF-8 two, so this row tells the two
        // encodings apart.
        QTest::newRow("latin1_name")
            << QStringList{QString::fromUtf8("INSERT INTO AppliedPart (AssetId, Name, ConnectionClass, Connection, NumConnections) "
                                             "VALUES (7, 'Fü', 1, 0, 4)")}
            << QByteArray::fromHex("00000001" "040146fc00" "000000000000000000000000000000000000000000000000000000");
    }
    void appliedPartsBlob()
    {
        QFETCH(QStringList, statements);
        QFETCH(QByteArray, blob);
        const QString file = m_fixture.createCurrent(QStringLiteral("parts.db"));
        QVERIFY(m_fixture.execute(file, QStringList{"INSERT INTO Asset (Id, Name) VALUES (7, 'a'), (8, 'b')"} + statements));
        SqliteDatabase db;
        QCOMPARE(db.open(file, false), 0);
        AppliedPartsModel model(&db);
        QCOMPARE(model.rowCount(), 0);
        model.load(7);
        QByteArray written;
        QVERIFY(model.toByteArray(written));
        // Compared as hex digits so that a failure prints readable values.
        QCOMPARE(written.toHex(), blob.toHex());
        // Just one of the data rows has two parts. ECG was inserted second but has connection 0,
        // so it must come before SpO2 with connection 5.
        if (model.rowCount() == 2) {
            QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("ECG"));
            QCOMPARE(model.data(model.index(1, 1)).toInt(), 3);
            QCOMPARE(model.data(model.index(1, 2)).toInt(), 1);
        }
        // A model on the current database reads the same.
        setCurrentDatabase(new SqliteDatabase);
        // Opened through the current database this time, which cleanup deletes at the end.
        QCOMPARE(static_cast<SqliteDatabase*>(currentDatabase())->open(file, false), 0);
        AppliedPartsModel onCurrent(currentDatabase());
        onCurrent.load(7);
        QByteArray again;
        onCurrent.toByteArray(again);
        QCOMPARE(again, written);
    }

    // A database of an earlier version whose key texts were stored with blanks around them: the
    // update brings every key text to its key form and leaves every other text as it was; two
    // rows made alike stay two rows, each with its own id; an absent text stays absent. A
    // refused statement of the update leaves all of it as it was.
    void keyTextsBroughtToKeyForm_data()
    {
        // The refused row expects the history to end at 2.6.2: the versions whose steps had gone
        // through before the refused statement must not be recorded either.
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("versions");
        QTest::newRow("from_2.6.2") << "2.6.2" << false << "2.0.0 2.1.0 2.6.2 2.6.3 2.6.4 2.6.5";
        QTest::newRow("from_2.0.0_with_migration") << "2.0.0" << false << "2.0.0 2.1.0 2.6.2 2.6.3 2.6.4 2.6.5";
        QTest::newRow("refused_from_2.6.2") << "2.6.2" << true << "2.0.0 2.1.0 2.6.2";
    }
    void keyTextsBroughtToKeyForm()
    {
        QFETCH(QString, version);
        QFETCH(bool, refused);
        QFETCH(QString, versions);
        const QString file = version == QLatin1String("2.6.2") ? m_fixture.createVersion262(QStringLiteral("keys.db"))
                                                               : m_fixture.createVersion200(QStringLiteral("keys.db"));
        QVERIFY2(!file.isEmpty(), qPrintable(m_fixture.lastError()));
        const QString blob = QString::fromLatin1(sequenceBlob({17}).toHex());
        // The blanks stand before, after and on both sides of the texts, one is a tab, and client
        // 3 consists of nothing else. Description and Comments hold blanks as well but are no key
        // texts, so they serve to show that the update does not touch more than it should.
        QVERIFY2(m_fixture.execute(file,
                                   {QStringLiteral("INSERT INTO Client (Id, Name) VALUES (1, ' North '), (2, NULL), (3, '   ')"),
                                    QStringLiteral("INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'Main\t')"),
                                    QStringLiteral("INSERT INTO Location (Id, SiteId, Name) VALUES (1, 1, ' Ward 3')"),
                                    QStringLiteral("INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo) VALUES (1, ' Acme', 'M1 ', ' E-1 ')"),
                                    QStringLiteral("INSERT INTO Asset (Id, Name, Description, SerialNo, LocationId, EquipmentId) "
                                                   "VALUES (1, 'Pump 7 ', ' as typed ', ' SN-1', 1, 1)"),
                                    QStringLiteral("INSERT INTO Instrument (Id, InstrumentType, SerialNo) VALUES (1, 1, 'TX-1 ')"),
                                    QStringLiteral("INSERT INTO ResultSet (Id, AssetId, AssetSerialNo, TesterSerialNo, Comments) "
                                                   "VALUES (1, 1, ' SN-1', 'TX-1 ', ' as typed ')"),
                                    QStringLiteral("INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data) VALUES "
                                                   "(1, 'PAT 1 ', 1, X'%1'), (2, 'PAT 1', 1, X'%1'), (3, NULL, 1, X'%1')").arg(blob)}),
                 qPrintable(m_fixture.lastError()));
        // Table by table, each by Id (an index on the key texts may give them in another order).
        const QString everyKey = QStringLiteral(
            "SELECT T, I, A, B, C FROM ("
            "SELECT 1 AS P, 'Client' AS T, Id AS I, quote(Name) AS A, '' AS B, '' AS C FROM Client UNION ALL "
            "SELECT 2, 'Site', Id, quote(Name), '', '' FROM Site UNION ALL "
            "SELECT 3, 'Location', Id, quote(Name), '', '' FROM Location UNION ALL "
            "SELECT 4, 'Equipment', Id, quote(Manufacturer), quote(Model), quote(SerialNo) FROM Equipment UNION ALL "
            "SELECT 5, 'Asset', Id, quote(Name), quote(SerialNo), quote(Description) FROM Asset UNION ALL "
            "SELECT 6, 'Instrument', Id, quote(SerialNo), '', '' FROM Instrument UNION ALL "
            "SELECT 7, 'ResultSet', Id, quote(AssetSerialNo), quote(TesterSerialNo), quote(Comments) FROM ResultSet UNION ALL "
            "SELECT 8, 'GlobalTestSequence', Id, quote(Name), '', '' FROM GlobalTestSequence) ORDER BY P, I");
        // The query puts each text through quote, which writes an absent one as NULL and an empty
        // one as two quotation marks. Compared as plain values, clients 2 and 3 would look alike
        // after the update.
        const QList<QVariantList> before = m_fixture.rows(file, everyKey);
        // The trigger aborts the first change to a global sequence. Changes the update may have
        // made to other tables by then have to be undone along with it. It is added after the rows
        // were read, and it changes none of them.
        if (refused)
            QVERIFY(m_fixture.execute(file, {QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON GlobalTestSequence "
                                                            "BEGIN SELECT RAISE(ABORT, 'refused'); END")}));

        ReportCapture capture;
        ModalAnswerer answerer;
        // The second answer is for the box naming the rows that share a key. In the refused case
        // that box does not come and the answer stays unused.
        answerBoxes(answerer, {"yes", "ok"});
        {
            SqliteDatabase db;
            QCOMPARE(db.open(file, false), refused ? 1 : 0);
        }
        // Clients 2 and 3, sequences 1 and 2 share a key after the update, and are named.
        QCOMPARE(boxesSeen(answerer).size(), refused ? 1 : 2);
        QCOMPARE(capture.count(), refused ? 1 : 0);
        QCOMPARE(versionOf(m_fixture, file), versions);
        if (refused) {
            QCOMPARE(m_fixture.rows(file, everyKey), before);
            return;
        }
        // The empty defaults match the empty texts that the query gives for tables with fewer than
        // three key columns.
        const auto row = [](const char* table, int id, const char* a, const char* b = "", const char* c = "") {
            return QVariantList{QLatin1String(table), id, QLatin1String(a), QLatin1String(b), QLatin1String(c)};
        };
        QCOMPARE(m_fixture.rows(file, everyKey),
                 (QList<QVariantList>{row("Client", 1, "'North'"), row("Client", 2, "NULL"), row("Client", 3, "''"),
                                      row("Site", 1, "'Main'"), row("Location", 1, "'Ward 3'"),
                                      row("Equipment", 1, "'Acme'", "'M1'", "'E-1'"),
                                      row("Asset", 1, "'Pump 7'", "'SN-1'", "' as typed '"),
                                      row("Instrument", 1, "'TX-1'"),
                                      row("ResultSet", 1, "'SN-1'", "'TX-1'", "' as typed '"),
                                      row("GlobalTestSequence", 1, "'PAT 1'"), row("GlobalTestSequence", 2, "'PAT 1'"),
                                      row("GlobalTestSequence", 3, "NULL")}));
    }

    // At the end of the update the user is told which rows now share a key and how they are
    // joined; rows that a find tells apart (another family's sequence, another instrument type,
    // no serial number, another case) are not named.
    void rowsSharingAKeyNamedAtTheEnd()
    {
        const QString file = m_fixture.createVersion262(QStringLiteral("shared.db"));
        QVERIFY2(!file.isEmpty(), qPrintable(m_fixture.lastError()));
        // Every table has a pair that becomes alike and a row that must stay apart. Clients 1 and
        // 2 match, client 3 differs in case. Site 4 is also called Main but belongs to client 2,
        // so it does not join site 1, and location 3 lies in site 4. An absent and an empty serial
        // number count as the same for assets 1 and 2, whereas instruments 4 and 5, without a
        // serial number, are not named. Sequence types 1 and 2 belong together, 512 does not.
        QVERIFY2(m_fixture.execute(file,
                                   {QStringLiteral("INSERT INTO Client (Id, Name) VALUES (1, 'City Hospital'), "
                                                   "(2, ' City Hospital'), (3, 'city hospital')"),
                                    QStringLiteral("INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'Main'), (2, 1, NULL), "
                                                   "(3, 1, ' '), (4, 2, 'Main')"),
                                    QStringLiteral("INSERT INTO Location (Id, SiteId, Name) VALUES (1, 1, 'Ward 3'), "
                                                   "(2, 1, 'Ward 3\t'), (3, 4, 'Ward 3')"),
                                    QStringLiteral("INSERT INTO Asset (Id, Name, SerialNo) VALUES (1, 'Pump 7 ', NULL), "
                                                   "(2, 'Pump 7', ''), (3, 'PUMP 7', '')"),
                                    QStringLiteral("INSERT INTO Instrument (Id, InstrumentType, SerialNo) VALUES "
                                                   "(1, 1, ' TX-2 '), (2, 1, 'TX-2'), (3, 128, 'TX-2'), (4, 1, NULL), "
                                                   "(5, 1, '')"),
                                    QStringLiteral("INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, InstrumentType) "
                                                   "VALUES (1, 'Class I ', 1, 1), (2, 'Class I', 1, 2), (3, 'Class I', 0, 512)")}),
                 qPrintable(m_fixture.lastError()));
        ModalAnswerer answerer;
        answerBoxes(answerer, {"yes", "ok"});
        {
            SqliteDatabase db;
            QCOMPARE(db.open(file, false), 0);
        }
        QCOMPARE(boxesSeen(answerer),
                 (QStringList{QStringLiteral("updateDBMsgBox|Orvalis Warning"),
                              QStringLiteral("sharedKeysMsgBox|Orvalis Database Update")}));
        // Index 1 is the second box, after the question to update. value gives an empty text if
        // that box did not come, so the comparison fails without ending the program.
        QCOMPARE(answerer.seenTexts().value(1),
                 QStringLiteral("After the update these rows have the same name and serial number, as a download finds "
                                "them, and a download adds to the oldest of each:\n\n"
                                "Client \"City Hospital\": 2 rows\n"
                                "Site no name of client \"City Hospital\": 2 rows\n"
                                "Location \"Ward 3\" of site \"Main\": 2 rows\n"
                                "Asset \"Pump 7\", serial number no name: 2 rows\n"
                                "Instrument Halvern TX6/TX8, serial number \"TX-2\": 2 rows\n"
                                "Global test sequence \"Class I\" of the Halvern TX6/TX8: 2 rows\n\n"
                                "Each can still be edited and removed. Places are joined by renaming one in the asset "
                                "tree to the other's name and answering Yes to move what it holds. Assets, instruments "
                                "and global test sequences are told apart by changing a name or serial number, or "
                                "joined by removing the one not needed."));
    }

    // Opened again, or with no rows alike, nothing is said.
    void noRowsSharingAKeyNothingSaid()
    {
        const QString file = m_fixture.createVersion262(QStringLiteral("apart.db"));
        QVERIFY2(!file.isEmpty(), qPrintable(m_fixture.lastError()));
        // After trimming, the clients are called "A" and "a", which differ in case, and the
        // instruments have no serial number to share. Neither pair may be named.
        QVERIFY(m_fixture.execute(file, {QStringLiteral("INSERT INTO Client (Id, Name) VALUES (1, 'A '), (2, 'a')"),
                                         QStringLiteral("INSERT INTO Instrument (Id, InstrumentType, SerialNo) VALUES "
                                                        "(1, 1, NULL), (2, 1, '')")}));
        ModalAnswerer answerer;
        answerBoxes(answerer, {"yes"});
        {
            SqliteDatabase db;
            QCOMPARE(db.open(file, false), 0);
        }
        QCOMPARE(boxesSeen(answerer), QStringList{QStringLiteral("updateDBMsgBox|Orvalis Warning")});
    }
};

// The class above uses Q_OBJECT in a source file and not in a header, so the output of moc has to
// be included below, after the class is declared.
ORVALIS_TEST_MAIN(TestSqliteDatabase)
#include "tst_sqlitedatabase.moc"
