#include "database/SqliteBusyWait.h"

#include "database/DatabaseWaitRecord.h"
#include "database/SqliteTableDump.h"
#include "database/WindowAction.h"

#include <QCoreApplication>
#include <QLocale>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>

namespace {

// Each wait between tries; the tries end once they add up to the timeout.
const int SqliteBusyWaitStepMs = 10;
const long long NoDeadline = std::numeric_limits<long long>::max();

std::atomic<int> g_timeoutMs{SqliteBusyWait::DefaultTimeoutMs};
std::atomic<SqliteBusyWait::Window*> g_window{nullptr};
// Touched on the window's thread only.
bool g_toldInThisAction = false;

long long sqliteBusyWaitNowMs()
{
    return DatabaseWaitRecord::nowMs();
}

// True while this thread is inside SQLite's busy handler: plain and trivially destroyed, so that
// it may be read at any moment of the thread's life.
thread_local bool t_insideBusyHandler = false;

// The wait of the statement this thread runs.
struct SqliteBusyWaitState
{
    long long startMs = 0;
    long long deadlineMs = NoDeadline; // of the Limit in force
    bool failFast = false;             // a statement of runWaitingForHolder: refused at once
    // Where this thread's waits are recorded for another thread to read (null: nowhere).
    std::shared_ptr<DatabaseWaitRecord> record;
    SqliteBusyWait::Refusal last;
};

SqliteBusyWaitState& sqliteBusyWaitState()
{
    thread_local SqliteBusyWaitState state;
    return state;
}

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

bool onWindowThread()
{
    const QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// How long the wait begun at startMs may last in all.
int sqliteBusyWaitAllowedFrom(const SqliteBusyWaitState& state, long long startMs)
{
    long long allowed = g_timeoutMs.load();
    if (state.deadlineMs != NoDeadline)
        allowed = std::min(allowed, std::max(0LL, state.deadlineMs - startMs));
    return int(allowed);
}

void runSqliteBusyWaitHook()
{
    std::function<void()> hook;
    {
        QMutexLocker locker(&sqliteBusyWaitHookMutex());
        hook = sqliteBusyWaitHook();
    }
    if (hook)
        hook();
}

// Marks the busy handler's span on its thread.
class InsideBusyHandler
{
public:
    InsideBusyHandler() { t_insideBusyHandler = true; }
    ~InsideBusyHandler() { t_insideBusyHandler = false; }
    InsideBusyHandler(const InsideBusyHandler&) = delete;
    InsideBusyHandler& operator=(const InsideBusyHandler&) = delete;
};

// SQLite's busy handler: `tries` counts the earlier calls for the same statement. Non-zero to
// try again after the wait, zero to fail with SQLITE_BUSY. It only sleeps, and notes the wait in
// the thread's record where one is set (atomics): nothing of the program runs in it, it takes no
// lock the program takes elsewhere and allocates nothing (the test hook aside).
int sqliteBusyWaitHandler(void*, int tries)
{
    const InsideBusyHandler inside;
    SqliteBusyWaitState& state = sqliteBusyWaitState();
    // The caller waits outside SQLite and tries again.
    if (state.failFast)
        return 0;
    const bool windowThread = onWindowThread();
    if (tries == 0) {
        state.startMs = sqliteBusyWaitNowMs();
        state.last = SqliteBusyWait::Refusal();
        // The user has been told already in this action: its other statements do not wait.
        if (windowThread && g_toldInThisAction)
            return 0;
        runSqliteBusyWaitHook();
    }
    const int waited = int(sqliteBusyWaitNowMs() - state.startMs);
    const int allowed = sqliteBusyWaitAllowedFrom(state, state.startMs);
    if (waited >= allowed) {
        state.last.waitedMs = waited;
        return 0;
    }
    DatabaseWaitRecord* record = state.record.get();
    if (record) {
        if (tries == 0)
            record->begin(state.startMs, allowed);
        record->setSleeping(true);
    }
    sqlite3_sleep(SqliteBusyWaitStepMs);
    if (record)
        record->setSleeping(false);
    return 1;
}

} // namespace

SqliteBusyWait::Window::~Window() = default;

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

void SqliteBusyWait::setWindow(Window* window)
{
    g_window.store(window);
}

int SqliteBusyWait::allowedMs()
{
    return sqliteBusyWaitAllowedFrom(sqliteBusyWaitState(), sqliteBusyWaitNowMs());
}

SqliteBusyWait::Limit::Limit(int milliseconds)
    : m_previousDeadline(sqliteBusyWaitState().deadlineMs)
{
    SqliteBusyWaitState& state = sqliteBusyWaitState();
    state.deadlineMs = std::min(state.deadlineMs, sqliteBusyWaitNowMs() + std::max(0, milliseconds));
}

SqliteBusyWait::Limit::~Limit()
{
    sqliteBusyWaitState().deadlineMs = m_previousDeadline;
}

SqliteBusyWait::Refusal SqliteBusyWait::takeLastRefusal()
{
    SqliteBusyWaitState& state = sqliteBusyWaitState();
    const Refusal last = state.last;
    state.last = Refusal();
    return last;
}

bool SqliteBusyWait::toldInThisAction()
{
    return onWindowThread() && g_toldInThisAction;
}

void SqliteBusyWait::noteTold()
{
    if (!onWindowThread() || g_toldInThisAction)
        return;
    g_toldInThisAction = true;
    // Cleared once the window's thread is back in an event loop: the action that was told is
    // over.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), []() { g_toldInThisAction = false; }, Qt::QueuedConnection);
}

void SqliteBusyWait::beginAction()
{
    if (onWindowThread())
        g_toldInThisAction = false;
}

QString SqliteBusyWait::waitingText(int waitedMs, int allowedMs)
{
    return QCoreApplication::translate(
               "DatabaseWaitWindow",
               "Another program holds the database. The program waits for it to finish: %1 of %2 seconds.",
               "Text of the window shown while the program waits for another program that holds the database; %1 is "
               "the seconds waited so far, %2 the seconds the program waits at most")
        .arg(QLocale().toString(std::max(0, waitedMs) / 1000), QLocale().toString((allowedMs + 999) / 1000));
}

bool SqliteBusyWait::insideBusyHandler()
{
    return t_insideBusyHandler;
}

void SqliteBusyWait::recordThreadWaits(std::shared_ptr<DatabaseWaitRecord> record)
{
    sqliteBusyWaitState().record = std::move(record);
}

bool SqliteBusyWait::runWaitingForHolder(const std::function<bool()>& attempt,
                                       const std::function<bool()>& heldByAnother)
{
    SqliteBusyWaitState& state = sqliteBusyWaitState();
    Window* window = g_window.load();
    // A statement run inside another's attempt (none should be) keeps the outer's way.
    if (!window || !onWindowThread() || state.failFast)
        return attempt();
    const long long startMs = sqliteBusyWaitNowMs();
    const int allowed = sqliteBusyWaitAllowedFrom(state, startMs);
    for (bool first = true;; first = false) {
        state.failFast = true;
        const bool ran = attempt();
        state.failFast = false;
        // What the refusal says counts: a statement's preparation (reading the schema) may be
        // refused for a held file without SQLite asking the handler.
        if (ran || !heldByAnother())
            return ran;
        const int waited = int(sqliteBusyWaitNowMs() - startMs);
        if (first) {
            state.last = SqliteBusyWait::Refusal();
            // The user has been told already in this action: its other statements do not wait.
            if (g_toldInThisAction)
                return false;
            runSqliteBusyWaitHook();
        }
        if (waited >= allowed) {
            state.last.waitedMs = waited;
            return false;
        }
        // Outside SQLite: what the window's events run may use the connection. They are other
        // actions than the one waiting here, each with an SQL status of its own.
        bool goOn = false;
        {
            const WindowAction::OthersRun others;
            goOn = window->wait(waited, allowed);
        }
        // The wait window may have been replaced or gone meanwhile.
        window = g_window.load();
        if (!goOn || !window) {
            state.last.waitedMs = int(sqliteBusyWaitNowMs() - startMs);
            state.last.stoppedByUser = !goOn;
            return false;
        }
    }
}
