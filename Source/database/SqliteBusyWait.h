#pragma once

#include <QString>

#include <functional>
#include <memory>

class DatabaseWaitRecord;
class QSqlDatabase;

// How a SQLite connection waits for the file while another connection holds it (a download's
// worker, an import, a second copy of the program on a shared database): a statement that
// needs a lock another holds is tried again for a few seconds before it fails with "database is
// locked", which SqlQuery then reports as the database held by another program, nothing
// stored. Every connection the program opens on a SQLite file waits this way.
//
// Nothing of the program runs inside SQLite's busy handler: every thread only sleeps there
// between its tries, and a thread whose waits are watched (recordThreadWaits) notes in its record
// when the wait began, what it may last and whether it sleeps now (atomics: no call, no lock, no
// allocation); the watch reads it on the window's thread. On the window's thread, a statement run
// through runWaitingForHolder (every query's execOrReport, every transaction's begin) does not wait
// inside SQLite at all while a wait window is set (setWindow): it is refused at once, and the wait
// happens outside SQLite, in the wait window (the windows are painted meanwhile, it says that the
// program waits for another program, the user can stop waiting), before the statement is tried
// again.
class SqliteBusyWait
{
public:
    // The wait of every connection opened from now on, and of those open, in milliseconds.
    static const int DefaultTimeoutMs = 5000;
    static int timeoutMs();
    // For tests: a shorter wait (a value below 1 restores the default).
    static void setTimeoutMs(int milliseconds);
    // For tests: called on the waiting connection's thread whenever a statement begins to wait
    // for another connection (empty: nothing is called). It is the one call a statement waiting
    // inside SQLite makes from the busy handler, and no code of the program sets it.
    static void setWaitHook(std::function<void()> hook);

    // Makes the open SQLite connection wait; nothing for any other.
    static void install(const QSqlDatabase& connection);

    // The window's thread's side of a wait, implemented above this layer (the wait window).
    class Window
    {
    public:
        virtual ~Window();
        // Called between the tries of a statement that waits on the window's thread, outside
        // SQLite, first after `waitedMs` = 0; runs the window's events for a short while (about
        // 10 ms) and returns false when the user has stopped waiting. `allowedMs` is how long
        // this wait may last in all.
        virtual bool wait(int waitedMs, int allowedMs) = 0;
    };

    // Runs the attempt (one statement, or a transaction's begin) on the window's thread with a
    // wait window set so that it never waits inside SQLite: it is refused at once when another
    // program holds the file, and while `heldByAnother` says that was why, the wait window waits
    // outside SQLite and the attempt runs again, until it runs, fails otherwise, the wait is spent
    // (allowedMs) or the user stops it (takeLastRefusal tells which). Elsewhere the attempt runs
    // once, its statement waiting inside SQLite by sleeping. The attempt's outcome.
    static bool runWaitingForHolder(const std::function<bool()>& attempt, const std::function<bool()>& heldByAnother);
    // True while this thread is inside SQLite's busy handler, from its start to its return (for
    // tests: nothing of the program runs there).
    static bool insideBusyHandler();

    // Set on a thread other than the window's: while one of its statements waits for another
    // program inside SQLite, the busy handler notes the wait in the record (DatabaseWaitRecord),
    // which another thread reads (WorkerWaitWatch); null: nothing is noted. Nothing is called.
    static void recordThreadWaits(std::shared_ptr<DatabaseWaitRecord> record);
    // The window the window's thread waits in; null: it sleeps as every other thread does.
    static void setWindow(Window* window);

    // How long the statements of this thread may wait now, in milliseconds: the wait, or less
    // while a Limit is in force.
    static int allowedMs();

    // While it lives, the waits of this thread's statements all end by the time given, counted
    // from its making (a shorter limit made inside a longer one wins): for work that must be
    // done before an instrument's patience runs out.
    class Limit
    {
    public:
        explicit Limit(int milliseconds);
        ~Limit();
        Limit(const Limit&) = delete;
        Limit& operator=(const Limit&) = delete;

    private:
        long long m_previousDeadline;
    };

    // How the last wait of this thread that ended in a refusal went: how long it waited, and
    // whether the user stopped it. Taken once: a second call, or a refusal that came without
    // any wait, gives {0, false}.
    struct Refusal
    {
        int waitedMs = 0;
        bool stoppedByUser = false;
    };
    static Refusal takeLastRefusal();

    // One report per action on the window's thread: once the user has been told that another
    // program holds the database, the window's thread neither waits again nor is told again
    // until it is back in its event loop (the action is over). Both false on other threads.
    static bool toldInThisAction();
    static void noteTold();
    // What a window says while the program waits for another program: the whole seconds waited
    // (none before the first has passed) of those allowed.
    static QString waitingText(int waitedMs, int allowedMs);

    // A new write transaction begins: what it does is a new action, told afresh.
    static void beginAction();
};
