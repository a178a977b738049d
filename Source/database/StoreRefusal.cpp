#include "database/StoreRefusal.h"

#include "database/SqlQuery.h"
#include "database/SqliteBusyWait.h"
#include "database/SqliteWriteTrace.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QStorageInfo>
#include <QVariant>

#include <sqlite3.h>

#include <cstring>

namespace {
// The property of the connection's driver that keeps its last refusal: the driver lives as long
// as its connection and belongs to the thread that uses it.
const char* const lastRefusalProperty = "orvalisLastStoreRefusal";

// The kind of SQLite's primary result code (the low byte of an extended one).
StoreRefusal::Kind kindOfSqliteCode(int primary)
{
    switch (primary) {
    case SQLITE_OK:
        return StoreRefusal::None;
    case SQLITE_FULL:
        return StoreRefusal::DiskFull;
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return StoreRefusal::ReadOnly;
    case SQLITE_BUSY:
    case SQLITE_PROTOCOL:
        return StoreRefusal::Busy;
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_NOMEM:
        return StoreRefusal::Failing;
    default:
        // SQLITE_LOCKED among them: two statements of this connection, never another program.
        return StoreRefusal::OfTheChange;
    }
}

sqlite3* sqliteHandle(const QSqlDriver* driver)
{
    const QVariant handle = driver->handle();
    if (!handle.isValid() || std::strcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

// The first integer of a pragma's answer, -1 when it gave none.
qint64 pragmaValue(sqlite3* handle, const char* pragma)
{
    sqlite3_stmt* statement = nullptr;
    qint64 value = -1;
    if (sqlite3_prepare_v2(handle, pragma, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        value = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return value;
}

// The folder SQLite writes its temporary files to, found as its own file layer finds it.
QString sqliteTemporaryFolder()
{
#ifdef Q_OS_WIN
    return sqlite3_temp_directory ? QString::fromUtf8(sqlite3_temp_directory) : QDir::tempPath();
#else
    if (sqlite3_temp_directory)
        return QString::fromUtf8(sqlite3_temp_directory);
    QStringList candidates{qEnvironmentVariable("SQLITE_TMPDIR"), qEnvironmentVariable("TMPDIR"),
                           QStringLiteral("/var/tmp"), QStringLiteral("/usr/tmp"), QStringLiteral("/tmp")};
    for (const QString& folder : qAsConst(candidates)) {
        const QFileInfo info(folder);
        if (!folder.isEmpty() && info.isDir() && info.isWritable() && info.isExecutable())
            return folder;
    }
    return QStringLiteral(".");
#endif
}

// SQLite says "database or disk is full" alike for the database's file and its journal, for its
// temporary files and for a database at the size it may have. The temporary files' disk is meant
// only where they lie on a file system other than the database's and the write that failed went
// to one of them; where the connection's writes were not traced, both disks are named.
StoreRefusal::Kind whichDiskIsFull(const QSqlDriver* driver)
{
    sqlite3* handle = sqliteHandle(driver);
    const char* file = handle ? sqlite3_db_filename(handle, "main") : nullptr;
    if (!file || !*file)
        return StoreRefusal::DiskFull;
    const QStorageInfo database(QFileInfo(QString::fromUtf8(file)).absolutePath());
    const QStorageInfo temporary(sqliteTemporaryFolder());
    // One file system holds both.
    if (!database.isValid() || !temporary.isValid() || database.rootPath() == temporary.rootPath())
        return StoreRefusal::DiskFull;
    if (SqliteWriteTrace::traces(handle)) {
        // The write that met the full disk names it; without one, the database reached the size
        // it may have (PRAGMA max_page_count), which is the database's own.
        return SqliteWriteTrace::lastFullWrite() == SqliteWriteTrace::Where::Temporary
            ? StoreRefusal::TemporaryStoreFull
            : StoreRefusal::DiskFull;
    }
    // A limit set on the database's size is the database's own.
    const qint64 unlimited = 1073741823;
    const qint64 limit = pragmaValue(handle, "PRAGMA max_page_count");
    if (limit >= 0 && limit < unlimited)
        return StoreRefusal::DiskFull;
    // Temporary files kept in memory.
    const qint64 store = pragmaValue(handle, "PRAGMA temp_store");
    if (sqlite3_compileoption_used("TEMP_STORE=3") || store == 2
        || (store == 0 && sqlite3_compileoption_used("TEMP_STORE=2")))
        return StoreRefusal::DiskFull;
    return StoreRefusal::EitherDiskFull;
}

// The Gathering of this thread, the innermost where they nest.
thread_local StoreRefusal::Gathering* t_gathering = nullptr;
} // namespace

StoreRefusal::Kind StoreRefusal::kindOf(const QSqlError& error, const QSqlDriver* driver)
{
    if (error.type() == QSqlError::NoError)
        return None;
    if (!driver || driver->dbmsType() != QSqlDriver::SQLite)
        return OfTheChange;
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    if (!ok)
        return OfTheChange;
    const Kind kind = kindOfSqliteCode(code & 0xff);
    return kind == DiskFull ? whichDiskIsFull(driver) : kind;
}

bool StoreRefusal::isHeldByAnother(int sqliteResult)
{
    return kindOfSqliteCode(sqliteResult & 0xff) == Busy;
}

bool StoreRefusal::refusesEveryChange(Kind kind)
{
    return kind != None && kind != OfTheChange;
}

StoreRefusal::Kind StoreRefusal::note(const QSqlError& error, const QSqlDriver* driver)
{
    const Kind kind = kindOf(error, driver);
    // The driver is the connection's own; only its property is changed.
    if (driver)
        const_cast<QSqlDriver*>(driver)->setProperty(lastRefusalProperty, int(kind));
    return kind;
}

void StoreRefusal::clear(const QSqlDatabase& connection)
{
    if (QSqlDriver* driver = connection.driver())
        driver->setProperty(lastRefusalProperty, QVariant());
}

StoreRefusal::Kind StoreRefusal::last(const QSqlDatabase& connection)
{
    const QSqlDriver* driver = connection.driver();
    return driver ? Kind(driver->property(lastRefusalProperty).toInt()) : None;
}

QString StoreRefusal::causeText(Kind kind)
{
    switch (kind) {
    case DiskFull:
        //: Cause of a stop, following "because"
        return tr("the disk that holds the database is full");
    case TemporaryStoreFull:
        //: Cause of a stop, following "because"
        return tr("the disk that holds the database's temporary files is full");
    case EitherDiskFull:
        //: Cause of a stop, following "because"
        return tr("the disk that holds the database or the one that holds its temporary files is full");
    case ReadOnly:
        //: Cause of a stop, following "because"
        return tr("the database cannot be written");
    case Busy:
        //: Cause of a stop, following "because"
        return tr("another program holds the database");
    case Failing:
        //: Cause of a stop, following "because"
        return tr("the database's file cannot be read or written");
    default:
        return QString();
    }
}

QString StoreRefusal::reportOpening(Kind kind, const QString& databaseText)
{
    switch (kind) {
    case DiskFull:
        //: Opening of the report of a change refused for a full disk
        return tr("The disk that holds the database is full: the change was not stored. Make room on the disk and "
                  "try again.");
    case TemporaryStoreFull:
        //: Opening of the report of a change refused for a full disk of temporary files; %1 is the folder
        return tr("The disk that holds the database's temporary files (%1) is full: the change was not stored. "
                  "Make room there and try again.")
            .arg(QDir::toNativeSeparators(sqliteTemporaryFolder()));
    case EitherDiskFull:
        //: Opening of the report of a change refused for a full disk when it cannot be told whether the database's
        //: disk or that of its temporary files is full; %1 is the folder of the temporary files
        return tr("The disk that holds the database or the one that holds its temporary files (%1) is full: the "
                  "change was not stored. Make room on them and try again.")
            .arg(QDir::toNativeSeparators(sqliteTemporaryFolder()));
    case ReadOnly:
        //: Opening of the report of a change refused by a database that cannot be written (the database
        //: system's reason is given behind Show Details)
        return tr("The database cannot be written, so the change was not stored. Make the database's file and its "
                  "folder writable and try again.");
    case Failing:
        //: Opening of the report of a change refused by a failing database file; %1 is the reason the
        //: database system gives
        return tr("The database's file cannot be read or written: %1. The change was not stored.").arg(databaseText);
    default:
        return QString();
    }
}

QString StoreRefusal::remedyText(Kind kind)
{
    const QString temporaryFolder = QDir::toNativeSeparators(sqliteTemporaryFolder());
    switch (kind) {
    case DiskFull:
        //: What to do about a full disk, before ", then try again" (or another ending)
        return tr("make room on the disk that holds the database");
    case TemporaryStoreFull:
        //: What to do about a full disk of temporary files, before ", then try again"; %1 is the folder
        return tr("make room on the disk that holds the database's temporary files (%1)").arg(temporaryFolder);
    case EitherDiskFull:
        //: What to do when the database's disk or the one of its temporary files is full, before ", then try
        //: again"; %1 is the folder of the temporary files
        return tr("make room on the disk that holds the database and on the one that holds its temporary files (%1)")
            .arg(temporaryFolder);
    case ReadOnly:
        //: What to do about a database that cannot be written, before ", then try again"
        return tr("make the database's file and its folder writable");
    case Busy:
        //: What to do when another program holds the database, before ", then try again"
        return tr("wait until the other program has finished with the database");
    case Failing:
        //: What to do about a database file that cannot be read or written, before ", then try again"
        return tr("check the disk and the database's file");
    default:
        return QString();
    }
}

StoreRefusal::Gathering::Gathering()
    : m_outer(t_gathering)
    , m_gathering(true)
{
    t_gathering = this;
}

StoreRefusal::Gathering::~Gathering()
{
    stop();
    // Never silent: what nobody took is told as where it was met, or handed to the gathering
    // around this one.
    if (m_gathered.kind == None || gather(m_gathered.kind, m_gathered.statement, m_gathered.error))
        return;
    m_gathered.report();
}

void StoreRefusal::Gathered::report() const
{
    if (kind == Busy)
        SqlQuery::reportHeldByAnother(statement, error, wait);
    else
        SqlQuery::reportError(kind, statement, error);
}

void StoreRefusal::Gathering::stop()
{
    if (!m_gathering)
        return;
    Q_ASSERT_X(t_gathering == this, "StoreRefusal::Gathering", "stopped on another thread or out of order");
    t_gathering = m_outer;
    m_gathering = false;
}

StoreRefusal::Kind StoreRefusal::Gathering::kind() const
{
    return m_gathered.kind;
}

StoreRefusal::Gathered StoreRefusal::Gathering::take()
{
    Gathered taken = m_gathered;
    m_gathered = Gathered();
    return taken;
}

bool StoreRefusal::gather(Kind kind, const QString& statement, const QSqlError& error)
{
    if (!t_gathering || !refusesEveryChange(kind))
        return false;
    Gathered& gathered = t_gathering->m_gathered;
    const bool first = gathered.kind == None;
    if (first)
        gathered = Gathered{kind, statement, error, SqliteBusyWait::Refusal()};
    // How long the program waited for another program is the stop's, told by the gathering's
    // owner; it does not reach a later report of this thread.
    if (kind == Busy) {
        const SqliteBusyWait::Refusal wait = SqliteBusyWait::takeLastRefusal();
        if (first)
            gathered.wait = wait;
    }
    return true;
}
