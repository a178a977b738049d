#include "database/SqliteDatabase.h"

#include "database/DatabaseSchema.h"
#include "database/DatabaseTransaction.h"
#include "database/SqliteBusyWait.h"
#include "database/SqliteWriteTrace.h"
#include "database/ExecSqlScriptThread.h"
#include "database/SqlQuery.h"
#include "database/StoreRefusal.h"
#include "database/UpdateV20Database.h"

#include "core/Accessors.h"
#include "core/MainWindowObject.h"
#include "support/MessageHandler.h"
#include "support/UserQuestion.h"
#include "support/OrvalisMsg.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
void sqliteLogDebug(const QString& text, const char* file, int line)
{
    OrvalisMsg::instance()->debug(1, text, file, line);
}
} // namespace

SqliteDatabase::SqliteDatabase()
    : Database(SqliteDatabaseType)
{
}

int SqliteDatabase::create(const QString& fileName)
{
    return open(fileName, true);
}

int SqliteDatabase::open(const QString& fileName, bool create)
{
    sqliteLogDebug(QStringLiteral("SqliteDatabase::open"), __FILE__, __LINE__);
    QString file = fileName;
    if (!create && !QFileInfo::exists(file))
        return 1;
    if (create) {
        if (QFileInfo(file).suffix() != QLatin1String("db"))
            file += QStringLiteral(".db");
        // A name the caller gave was confirmed by its file dialog; one made here was not.
        if (QFileInfo::exists(file) && file != fileName && !askToReplace(file))
            return 1;
        return createReplacing(file);
    }

    setConnection(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionNameFor(file)));
    if (!openFile(file))
        return 1;
    // What the file holds is read before anything else, and must be read: a file another
    // program holds (past the wait) or that is no database is never taken for a new one.
    QStringList tables;
    if (!readTableNames(file, tables))
        return 1;

    sqliteLogDebug(QStringLiteral("Opening database ... %1").arg(file), __FILE__, __LINE__);
    if (tables.contains(QStringLiteral("MetaInfo"))) {
        sqliteLogDebug(QStringLiteral("MetaInfo table exists ..."), __FILE__, __LINE__);
        // An empty MetaInfo counts as 2.0.0, as the update does.
        int major = 2, minor = 0, patch = 0;
        if (!version(major, minor, patch)) {
            reportUnreadable(file, connection().lastError());
            return 1;
        }
        if (DatabaseSchema::isTooNew(major, minor, patch)) {
            showVersionTooNewMessage(major, minor, patch);
            return 1;
        }
        if (isSchemaUpToDate(major, minor, patch, DatabaseSchema::sqliteUpdatePattern())) {
            sqliteLogDebug(QStringLiteral("Schema is up to date ..."), __FILE__, __LINE__);
            // Opened as it is: a file that cannot be written is told at once. (One that needs
            // a change is not offered it; see updateSchemaFrom.)
            reportIfNotWritable(file);
            return 0;
        }
        if (DatabaseSchema::scriptsFolder().isEmpty())
            return 1; // reported by isSchemaUpToDate
        sqliteLogDebug(QStringLiteral("Schema is not up to date ..."), __FILE__, __LINE__);
        sqliteLogDebug(QStringLiteral("Database is %1.%2.%3 ...").arg(major).arg(minor).arg(patch), __FILE__, __LINE__);
        sqliteLogDebug(QStringLiteral("Schema update is %1 ...").arg(DatabaseSchema::sqliteUpdatePattern()), __FILE__, __LINE__);
        sqliteLogDebug(QStringLiteral("Applying schema update ..."), __FILE__, __LINE__);
        return applySchemaUpdates() ? 0 : 1;
    }

    sqliteLogDebug(QStringLiteral("MetaInfo table does NOT exist ..."), __FILE__, __LINE__);
    int programTables = 0;
    for (const QString& table : DatabaseSchema::programTables())
        programTables += tables.contains(table) ? 1 : 0;
    const int state = programTables == 0 ? SchemaNone
        : programTables == DatabaseSchema::programTables().size() ? SchemaComplete
                                                                  : SchemaPartial;
    switch (state) {
    case SchemaNone: {
        qDebug() << "No schema exists, apply full schema file ....";
        const QString fullSchema = DatabaseSchema::scriptPath(DatabaseSchema::sqliteSchemaScript());
        if (fullSchema.isEmpty()) {
            DatabaseSchema::reportMissingScriptsFolder();
            return 1;
        }
        return runUpdate(QStringList() << fullSchema, false) ? 0 : 1;
    }
    case SchemaComplete:
        qDebug() << "Full schema exists, apply an update ....";
        return applySchemaUpdates() ? 0 : 1;
    default:
        qDebug() << "Error partial schema exists, error condition ...";
        DatabaseSchema::reportPartialSchema();
        return 1;
    }
}

int SqliteDatabase::createReplacing(const QString& file)
{
    sqliteLogDebug(QStringLiteral("New database creation %1...").arg(file), __FILE__, __LINE__);
    sqliteLogDebug(QStringLiteral("Creating schema from file %1 ...").arg(QStringLiteral("Schemas/schema.sqlite.sql")),
             __FILE__, __LINE__);
    const QString fullSchema = DatabaseSchema::scriptPath(DatabaseSchema::sqliteSchemaScript());
    if (fullSchema.isEmpty()) {
        DatabaseSchema::reportMissingScriptsFolder();
        return 1;
    }
    // The new database is built in a file of its own beside the target and takes the target's
    // place only once its schema is complete: until then an earlier file stays as it was.
    QTemporaryFile building(file + QStringLiteral(".XXXXXX.new"));
    if (!building.open()) {
        //: Error report shown when the file for a new SQLite database cannot be made; %1 is the file, %2 the reason
        Zv::showCritical(519, tr("The database %1 cannot be created: %2")
                                  .arg(QDir::toNativeSeparators(file), building.errorString()),
                         __FILE__, __LINE__);
        return 1;
    }
    building.close();
    const QString buildingPath = building.fileName();
    setConnection(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionNameFor(file)));
    connection().setDatabaseName(buildingPath);
    SqliteWriteTrace::install();
    const bool built = connection().open() && runUpdate(QStringList() << fullSchema, false);
    connection().close();
    if (!built)
        return 1;
    if (std::rename(QFile::encodeName(buildingPath).constData(), QFile::encodeName(file).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        sqliteLogDebug(QStringLiteral("SqliteDatabase::open.  Failed to replace database (.db) selected for overwrite. ")
                     + reason,
                 __FILE__, __LINE__);
        //: Error report shown when an existing SQLite database file cannot be replaced by the new one; %1 is the
        //: file, %2 the reason
        Zv::showCritical(519, tr("The database %1 cannot be replaced: %2").arg(QDir::toNativeSeparators(file), reason),
                         __FILE__, __LINE__);
        return 1;
    }
    return openFile(file) ? 0 : 1;
}

bool SqliteDatabase::readTableNames(const QString& file, QStringList& tables)
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"))) {
        reportUnreadable(file, query.lastError());
        return false;
    }
    while (query.next())
        tables << query.value(0).toString();
    if (query.lastError().isValid()) {
        reportUnreadable(file, query.lastError());
        return false;
    }
    return true;
}

void SqliteDatabase::reportUnreadable(const QString& file, const QSqlError& error)
{
    sqliteLogDebug(QStringLiteral("Database %1 cannot be read: %2").arg(file, error.text()), __FILE__, __LINE__);
    if (!SqlQuery::isHeldByAnother(error, connection().driver())) {
        // Not a database of the program's, or a damaged one.
        Zv::showCritical(3, error.text(), __FILE__, __LINE__);
        return;
    }
    const SqliteBusyWait::Refusal wait = SqliteBusyWait::takeLastRefusal();
    const QString name = QDir::toNativeSeparators(file);
    QString text;
    if (wait.stoppedByUser)
        //: Shown when the SQLite database to be opened is held by another program and the user stopped
        //: waiting for it; %1 is the file
        text = tr("Another program holds the database %1, so it was not opened. You stopped waiting for it; open "
                  "it again once the other program has finished.")
                   .arg(name);
    else if (wait.waitedMs >= 100)
        //: Shown when the SQLite database to be opened is held by another program for longer than the
        //: program waits; %1 is the file, %2 the number of seconds waited
        text = tr("Another program holds the database %1, so it was not opened. The program waited %2 seconds for "
                  "it; open it again once the other program has finished.")
                   .arg(name, QLocale().toString(wait.waitedMs / 1000.0, 'f', wait.waitedMs % 1000 < 50 ? 0 : 1));
    else
        //: Shown when the SQLite database to be opened is held by another program; %1 is the file
        text = tr("Another program holds the database %1, so it was not opened. Open it again once the other "
                  "program has finished.")
                   .arg(name);
    // A code without a text of its own: the report's text is the message the user reads.
    Zv::showCritical(773, text, __FILE__, __LINE__);
}

bool SqliteDatabase::openFile(const QString& file)
{
    // A full disk is told from where the write that met it went.
    SqliteWriteTrace::install();
    connection().setDatabaseName(file);
    if (!connection().open())
        return false;
    m_fullPath = file;
    m_shortName = file.section(QLatin1Char('/'), -1);
    // A write that finds the file held by another connection waits a few seconds for it.
    SqliteBusyWait::install(connection());
    // SQLite enforces foreign keys per connection only.
    QSqlQuery(connection()).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    return true;
}

QString SqliteDatabase::writeRefusal()
{
    // A change that is rolled back at once: it needs the file and its folder (for the journal)
    // to be writable, as every later edit does.
    // Only a refusal to write counts: a database another program has locked for a moment can
    // still be written.
    QSqlQuery probe(connection());
    QString reason;
    // A file that cannot be written says so at once; one another program holds for a moment is
    // not waited for here.
    const SqliteBusyWait::Limit noWait(0);
    if ((!probe.exec(QStringLiteral("BEGIN IMMEDIATE"))
         || !probe.exec(QStringLiteral("CREATE TABLE OrvalisWriteProbe (Id INTEGER)")))
        && StoreRefusal::kindOf(probe.lastError(), connection().driver()) == StoreRefusal::ReadOnly)
        reason = probe.lastError().databaseText();
    QSqlQuery(connection()).exec(QStringLiteral("ROLLBACK"));
    return reason;
}

void SqliteDatabase::reportIfNotWritable(const QString& file)
{
    const QString reason = writeRefusal();
    if (reason.isEmpty())
        return;
    sqliteLogDebug(QStringLiteral("Database %1 cannot be written: %2").arg(file, reason), __FILE__, __LINE__);
    Zv::UserQuestion box;
    box.parent = mainWindowObject();
    box.icon = Zv::UserQuestion::Warning;
    //: Title of the box shown when the opened SQLite database cannot be written
    box.title = tr("Read-only database");
    //: Shown when the opened SQLite database cannot be written; %1 is the file, %2 what to do (as "make the
    //: database's file and its folder writable")
    box.text = tr("The database %1 cannot be written.\n\nIts assets and results can be looked at, but no change can "
                  "be stored. To store changes, %2, then open it again.")
                   .arg(QDir::toNativeSeparators(file), StoreRefusal::remedyText(StoreRefusal::ReadOnly));
    // The database's own words are for whoever looks further.
    box.details = reason;
    Zv::askUser(box);
}

bool SqliteDatabase::applySchemaUpdates()
{
    int major = 2, minor = 0, patch = 0;
    readNewestVersion(QStringLiteral("SELECT VersionMajor,VersionMinor,VersionPatch FROM MetaInfo ORDER BY "
                                       "VersionMajor DESC,VersionMinor DESC,VersionPatch DESC LIMIT 0,1"),
                        major, minor, patch);
    return updateSchemaFrom(major, minor, patch, DatabaseSchema::sqliteUpdatePattern());
}

bool SqliteDatabase::askToReplace(const QString& fileName)
{
    Zv::UserQuestion box;
    box.parent = mainWindowObject();
    //: Title of the question box shown before an existing SQLite database file is replaced
    box.title = tr("Orvalis Warning");
    //: Question shown before an existing SQLite database file is replaced by a new, empty one; %1 is the file
    box.text = tr("The database %1 exists already. Do you want to replace it with a new, empty database?")
                   .arg(QDir::toNativeSeparators(fileName));
    box.answers = Zv::UserQuestion::Yes | Zv::UserQuestion::No;
    box.defaultAnswer = Zv::UserQuestion::No;
    return Zv::askUser(box) == Zv::UserQuestion::Yes;
}

QString SqliteDatabase::filePath() const
{
    return m_fullPath;
}

QString SqliteDatabase::name() const
{
    return m_shortName;
}

void SqliteDatabase::writeSchemaScript(QTextStream* stream)
{
    *stream << DatabaseSchema::scriptForExport(DatabaseSchema::sqliteSchemaScript());
}

bool SqliteDatabase::tableExists(const QString& table)
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=:Name"));
    query.bindValue(QStringLiteral(":Name"), table);
    return query.exec() && query.next() && query.value(0).toInt() == 1;
}

int SqliteDatabase::tableCount()
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    const QString names = QLatin1Char('\'') + DatabaseSchema::programTables().join(QStringLiteral("', '")) + QLatin1Char('\'');
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN (%1)").arg(names))
        || !query.next())
        return 0;
    return query.value(0).toInt();
}
