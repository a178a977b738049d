#pragma once

#include <QString>

#include <functional>

class QSqlDatabase;

// A read that fills a window or a model of it: a list, a form, an editor. On a SQLite file it
// first takes the file's read lock in a transaction of its own, so that the read itself is never
// refused halfway (a model's schema read and its rows, a form's row and its list all see one
// state of the file) and never waits inside SQLite: the lock is asked for as every statement of
// the window's thread is (SqliteBusyWait::runWaitingForHolder), refused at once while another
// program holds the whole file and waited for outside SQLite, in the wait window, for as long as
// the program waits. Refused past the wait (or the user stopped waiting), the read does not run:
// what the window shows stays as it was, and the user is told once, by what the window calls
// what it reads ("the reference graphs"), that it could not be read. A read inside a transaction
// already open (a model read again after its submit) runs as it is; so does one on any other
// database.
class WindowRead
{
public:
    enum Outcome {
        Read,    // the read ran and said it was done
        Failed,  // the read ran and failed (it reports its own failures)
        Refused  // the lock was refused: the read did not run, and the user was told (once per action)
    };
    // Runs the read (true when done) with the file's read lock held.
    static Outcome run(const QSqlDatabase& connection, const QString& what, const std::function<bool()>& read);

    // The report of a read refused because another program holds the database: the user is told
    // once per action on the window's thread that `what` could not be read, whether the user
    // stopped waiting, and the log has the statement and the database's words.
    static void tellHeld(const QString& what, const QString& statement, const QString& databaseText);
};
