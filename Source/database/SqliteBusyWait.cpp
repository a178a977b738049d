#include "database/SqliteBusyWait.h"

#include "database/SqliteTableDump.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSqlDatabase>

#include <sqlite3.h>

#include <atomic>

namespace {

// Each wait between tries; the tries end once they add up to the timeout.
const int SqliteBusyWaitStepMs = 10;

std::atomic<int> g_timeoutMs{SqliteBusyWait::DefaultTimeoutMs};

QMutex& sqliteBusyWaitHookMutex()
{
    static QMutex mutex;
    return mutex;
}

std::function<void()>& sqliteBusyWaitHook()
{
    static std::function<void()> hook;
    return hook;
}

// SQLite's busy handler: `tries` counts the earlier calls for the same statement. Non-zero to
// try again after the wait, zero to fail with SQLITE_BUSY.
int sqliteBusyWaitHandler(void*, int tries)
{
    if (tries == 0) {
        std::function<void()> hook;
        {
            QMutexLocker locker(&sqliteBusyWaitHookMutex());
            hook = sqliteBusyWaitHook();
        }
        if (hook)
            hook();
    }
    if (qint64(tries) * SqliteBusyWaitStepMs >= g_timeoutMs.load())
        return 0;
    sqlite3_sleep(SqliteBusyWaitStepMs);
    return 1;
}

} // namespace

int SqliteBusyWait::timeoutMs()
{
    return g_timeoutMs.load();
}

void SqliteBusyWait::setTimeoutMs(int milliseconds)
{
    g_timeoutMs.store(milliseconds > 0 ? milliseconds : DefaultTimeoutMs);
}

void SqliteBusyWait::setWaitHook(std::function<void()> hook)
{
    QMutexLocker locker(&sqliteBusyWaitHookMutex());
    sqliteBusyWaitHook() = std::move(hook);
}

void SqliteBusyWait::install(const QSqlDatabase& connection)
{
    if (sqlite3* handle = SqliteTableDump::handleOf(connection))
        sqlite3_busy_handler(handle, &sqliteBusyWaitHandler, nullptr);
}
