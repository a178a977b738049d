#pragma once

#include <functional>

class QSqlDatabase;

// How a SQLite connection waits for the file while another connection holds it (a download's
// worker, an import, a second copy of the program on a shared database): a statement that
// needs a lock another holds is tried again for a few seconds before it fails with "database is
// locked", which SqlQuery then reports as the database held by another program, nothing
// stored. Every connection the program opens on a SQLite file waits this way.
//
// On the window's thread the wait is handed to the wait window (setWindow): the windows are
// painted meanwhile, the wait window says that the program waits for another program, and the
// user can stop waiting. Every other thread sleeps between its tries.
class SqliteBusyWait
{
public:
    // The wait of every connection opened from now on, and of those open, in milliseconds.
    static const int DefaultTimeoutMs = 5000;
    static int timeoutMs();
    // For tests: a shorter wait (a value below 1 restores the default).
    static void setTimeoutMs(int milliseconds);
    // For tests: called on the waiting connection's thread whenever a statement begins to wait
    // for another connection (empty: nothing is called).
    static void setWaitHook(std::function<void()> hook);

    // Makes the open SQLite connection wait; nothing for any other.
    static void install(const QSqlDatabase& connection);

    // The window's thread's side of a wait, implemented above this layer (the wait window).
    class Window
    {
    public:
        virtual ~Window();
        // Called between the tries of a statement that waits on the window's thread, first
        // after `waitedMs` = 0; runs the window's events for a short while (about 10 ms) and
        // returns false when the user has stopped waiting. `allowedMs` is how long this wait may
        // last in all. No timer runs meanwhile.
        virtual bool wait(int waitedMs, int allowedMs) = 0;
    };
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
    // A new write transaction begins: what it does is a new action, told afresh.
    static void beginAction();
};
