#pragma once

#include <functional>

class QSqlDatabase;

// How a SQLite connection waits for the file while another connection holds it (a download's
// worker, an import, a second copy of the program on a shared database): a statement that
// needs a lock another holds is tried again for a few seconds before it fails with "database is
// locked", which SqlQuery then reports as the database held by another program, nothing
// stored. Every connection the program opens on a SQLite file waits this way.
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
};
