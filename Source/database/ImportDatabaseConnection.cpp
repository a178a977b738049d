/*
 * Gives the constructing thread a database connection of its own, cloned from another database's
 * connection, and closes it on destruction. The constructor does all the opening; when that fails
 * it keeps the driver's text, from which isOpen() and openError() answer, so callers check
 * isOpen() before using the connection.
 */
#include "database/ImportDatabaseConnection.h"

#include "database/DatabaseSchema.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

ImportDatabaseConnection::ImportDatabaseConnection(Database& original, const QString& role)
    : Database(original.type())
    , m_name(original.name())
{
    // The thread id is written in hexadecimal: role "Import" on thread 255 gives "Import thread
    // ff".
    const QString base = QStringLiteral("%1 thread %2")
                             .arg(role)
                             .arg(quintptr(QThread::currentThreadId()), 0, 16);
    // The clone by name is safe from any thread; the original stays with its own thread.
    setConnection(QSqlDatabase::cloneDatabase(original.connectionName(), connectionNameFor(base)));
    if (!connection().open()) {
        m_openError = connection().lastError().text();
        return;
    }
    // SQLite enforces foreign keys per connection only, as the original does.
    if (type() == SqliteDatabaseType)
        QSqlQuery(connection()).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
}

ImportDatabaseConnection::~ImportDatabaseConnection()
{
    connection().close();
}

bool ImportDatabaseConnection::isOpen() const
{
    return m_openError.isNull();
}

QString ImportDatabaseConnection::openError() const
{
    return m_openError;
}

QString ImportDatabaseConnection::name() const
{
    return m_name;
}

// Deliberately empty in effect: calling it writes nothing to the stream.
void ImportDatabaseConnection::writeSchemaScript(QTextStream*)
{
}

bool ImportDatabaseConnection::tableExists(const QString& table)
{
    return connection().tables().contains(table, Qt::CaseInsensitive);
}

// Counts only tables listed by programTables(); other tables in the database do not add to the
// number.
int ImportDatabaseConnection::tableCount()
{
    int count = 0;
    for (const QString& table : DatabaseSchema::programTables())
        count += tableExists(table) ? 1 : 0;
    return count;
}
