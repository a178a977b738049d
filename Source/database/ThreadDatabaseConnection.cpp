/*
 * Gives a worker thread its own open connection, cloned by name from the original database's. The
 * constructor works in order: clone, open, set up SQLite, then call the hook; a failed open ends
 * it early and leaves the driver's text, which isOpen() judges by. Create, use and destroy the
 * object on one thread, since Qt ties a connection to the thread that made it.
 */
#include "database/ThreadDatabaseConnection.h"

#include "database/DatabaseSchema.h"
#include "database/SqliteBusyWait.h"
#include "database/SqliteWriteTrace.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace {
// One slot for the whole program, returned by reference so that setOpenedHook() can assign it; an
// empty function makes the constructor skip the call.
std::function<void(QSqlDatabase&, const QString&)>& openedHook()
{
    static std::function<void(QSqlDatabase&, const QString&)> hook;
    return hook;
}
} // namespace

ThreadDatabaseConnection::ThreadDatabaseConnection(Database& original, const QString& role)
    : Database(original.type())
    , m_name(original.name())
{
    const QString base = QStringLiteral("%1 thread %2")
                             .arg(role)
                             .arg(quintptr(QThread::currentThreadId()), 0, 16);
    if (type() == SqliteDatabaseType)
        SqliteWriteTrace::install();
    // The clone by name is safe from any thread; the original stays with its own thread.
    setConnection(QSqlDatabase::cloneDatabase(original.connectionName(), connectionNameFor(base)));
    if (!connection().open()) {
        m_openError = connection().lastError().text();
        return;
    }
    // SQLite enforces foreign keys per connection only, as the original does.
    if (type() == SqliteDatabaseType) {
        QSqlQuery(connection()).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        // It waits for the file as the original does.
        SqliteBusyWait::install(connection());
    }
    if (const auto& hook = openedHook())
        hook(connection(), role);
}

void ThreadDatabaseConnection::setOpenedHook(std::function<void(QSqlDatabase&, const QString&)> hook)
{
    openedHook() = std::move(hook);
}

ThreadDatabaseConnection::~ThreadDatabaseConnection()
{
    connection().close();
}

bool ThreadDatabaseConnection::isOpen() const
{
    return m_openError.isNull();
}

QString ThreadDatabaseConnection::openError() const
{
    return m_openError;
}

QString ThreadDatabaseConnection::name() const
{
    return m_name;
}

void ThreadDatabaseConnection::writeSchemaScript(QTextStream*)
{
}

bool ThreadDatabaseConnection::tableExists(const QString& table)
{
    // Views and system tables do not count: tables() leaves them out by default.
    return connection().tables().contains(table, Qt::CaseInsensitive);
}

int ThreadDatabaseConnection::tableCount()
{
    int count = 0;
    for (const QString& table : DatabaseSchema::programTables())
        count += tableExists(table) ? 1 : 0;
    return count;
}
