#include "database/SqliteBusyWait.h"

#include "database/SqliteTableDump.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlDatabase>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>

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
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The wait of the statement this thread runs.
struct SqliteBusyWaitState
{
    long long startMs = 0;
    long long deadlineMs = NoDeadline; // of the Limit in force
    bool inWindow = false;             // the window's events are being run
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

// SQLite's busy handler: `tries` counts the earlier calls for the same statement. Non-zero to
// try again after the wait, zero to fail with SQLITE_BUSY.
int sqliteBusyWaitHandler(void*, int tries)
{
    SqliteBusyWaitState& state = sqliteBusyWaitState();
    const bool windowThread = onWindowThread();
    if (tries == 0) {
        state.startMs = sqliteBusyWaitNowMs();
        state.last = SqliteBusyWait::Refusal();
        // The user has been told already in this action: its other statements do not wait.
        if (windowThread && g_toldInThisAction)
            return 0;
        std::function<void()> hook;
        {
            QMutexLocker locker(&sqliteBusyWaitHookMutex());
            hook = sqliteBusyWaitHook();
        }
        if (hook)
            hook();
    }
    const int waited = int(sqliteBusyWaitNowMs() - state.startMs);
    const int allowed = sqliteBusyWaitAllowedFrom(state, state.startMs);
    if (waited >= allowed) {
        state.last.waitedMs = waited;
        return 0;
    }
    SqliteBusyWait::Window* window = g_window.load();
    // A statement run by an event the window's wait delivers does not open a second wait in it.
    if (windowThread && window && !state.inWindow) {
        // A statement an event runs meanwhile has a wait of its own, which does not count here.
        const long long startMs = state.startMs;
        state.inWindow = true;
        const bool goOn = window->wait(waited, allowed);
        state.inWindow = false;
        state.startMs = startMs;
        if (!goOn) {
            state.last.waitedMs = int(sqliteBusyWaitNowMs() - state.startMs);
            state.last.stoppedByUser = true;
            return 0;
        }
        return 1;
    }
    sqlite3_sleep(SqliteBusyWaitStepMs);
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
