#include "database/WindowRead.h"

#include "database/SqlQuery.h"
#include "database/SqliteBusyWait.h"
#include "database/SqliteTableDump.h"
#include "database/StoreRefusal.h"

#include "support/MessageHandler.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>

#include <sqlite3.h>

namespace {

// The statement that takes the file's read lock: a read of the schema inside a transaction of
// its own, which keeps the lock until it ends.
const char* const ReadLockStatement = "BEGIN; SELECT count(*) FROM sqlite_master;";

// Begins the read transaction and takes the lock; on a refusal the connection is left as it was
// (no transaction open), with SQLite's result and words.
bool takeReadLock(sqlite3* handle, int* result, QString* words)
{
    *result = sqlite3_exec(handle, ReadLockStatement, nullptr, nullptr, nullptr);
    if (*result == SQLITE_OK)
        return true;
    *words = QString::fromUtf8(sqlite3_errmsg(handle));
    if (sqlite3_get_autocommit(handle) == 0)
        sqlite3_exec(handle, "ROLLBACK;", nullptr, nullptr, nullptr);
    return false;
}

} // namespace

WindowRead::Outcome WindowRead::run(const QSqlDatabase& connection, const QString& what, const std::function<bool()>& read)
{
    sqlite3* handle = SqliteTableDump::handleOf(connection);
    // Another database, or a transaction already open: the read runs in it.
    if (!handle || sqlite3_get_autocommit(handle) == 0)
        return read() ? Read : Failed;
    int result = SQLITE_OK;
    QString words;
    const bool locked = SqliteBusyWait::runWaitingForHolder([&]() { return takeReadLock(handle, &result, &words); },
                                                          [&]() { return StoreRefusal::isHeldByAnother(result); });
    if (!locked) {
        if (StoreRefusal::isHeldByAnother(result)) {
            tellHeld(what, QString::fromLatin1(ReadLockStatement), words);
            return Refused;
        }
        SqlQuery::reportError(QString::fromLatin1(ReadLockStatement),
                              QSqlError(words, words, QSqlError::StatementError, QString::number(result)),
                              connection.driver());
        return Failed;
    }
    const bool ok = read();
    // Nothing was written: the end of the transaction only lets go of the lock. A read that
    // failed may have ended it already.
    if (sqlite3_get_autocommit(handle) == 0)
        sqlite3_exec(handle, "COMMIT;", nullptr, nullptr, nullptr);
    return ok ? Read : Failed;
}

void WindowRead::tellHeld(const QString& what, const QString& statement, const QString& databaseText)
{
    const SqliteBusyWait::Refusal wait = SqliteBusyWait::takeLastRefusal();
    SqlQuery::logHeldByAnother(QStringLiteral("A read of %1 was refused, the database held by another connection").arg(what),
                               wait, statement, QSqlError(databaseText, databaseText, QSqlError::StatementError));
    // One report for what the user did.
    if (SqliteBusyWait::toldInThisAction())
        return;
    const QString text = wait.stoppedByUser
        ? QCoreApplication::translate("Database",
                                      "Another program holds the database, so %1 could not be read and nothing was "
                                      "changed. You stopped waiting for it; try again once the other program has "
                                      "finished.",
                                      "%1 names what a window reads, e.g. \"the reference graphs\"")
              .arg(what)
        : QCoreApplication::translate("Database",
                                      "Another program holds the database, so %1 could not be read and nothing was "
                                      "changed. Try again once the other program has finished.",
                                      "%1 names what a window reads, e.g. \"the reference graphs\"")
              .arg(what);
    // A code without a text of its own: the report's text is the message the user reads.
    Zv::showCritical(773, text, __FILE__, __LINE__);
    SqliteBusyWait::noteTold();
}
