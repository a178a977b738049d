#pragma once

#include "database/SqliteBusyWait.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QString>

class QSqlDatabase;
class QSqlDriver;

// Why the database refused a statement, sorted by whether the refusal holds for that change
// alone (a key or a check it breaks: the next change may well be stored) or for every change
// after it (the disk is full, the file cannot be written, another program holds it, the file
// fails): a loop that files record after record stops at the first refusal of the second kind,
// where every later record would be refused the same way. This is the one reading of SQLite's
// result codes: every failed statement, commit or transaction's begin is sorted by it, whether it
// ran through a query or straight through SQLite.
//
// Each connection keeps its last refusal: every failed statement and commit notes it where it
// failed, and a transaction's beginning clears it.
class StoreRefusal
{
    Q_DECLARE_TR_FUNCTIONS(StoreRefusal)

public:
    enum Kind {
        None,
        // The change itself was refused; later changes may be stored. So is a conflict between
        // two statements of this program on one connection (a table still being read).
        OfTheChange,
        // The disk that holds the database is full, or the database reached the size it may have.
        DiskFull,
        // The disk that holds SQLite's temporary files (a sort or a temporary table too large for
        // memory) is full, and it is not the database's own disk.
        TemporaryStoreFull,
        // The file or its journal cannot be written.
        ReadOnly,
        // Another connection or program holds the file.
        Busy,
        // The file fails: an input/output error, a damaged or vanished file, no memory left.
        Failing,
        // The disk that holds the database or the one that holds its temporary files is full, and
        // which cannot be told: the connection's writes do not go through SqliteWriteTrace.
        EitherDiskFull,
    };

    // The kind of a failure of a statement or commit on a connection of the driver: None for no
    // error, OfTheChange for any database other than SQLite. A full disk is told from where the
    // failing write went (SqliteWriteTrace): the database's file or journal, or a temporary file
    // on a file system of its own.
    static Kind kindOf(const QSqlError& error, const QSqlDriver* driver);
    // True for the kinds that refuse every later change as well.
    static bool refusesEveryChange(Kind kind);
    // True for SQLite's result code of a statement refused because another connection holds the
    // file (Busy).
    static bool isHeldByAnother(int sqliteResult);

    // Remembers the failure as the last refusal of the driver's connection; its kind.
    static Kind note(const QSqlError& error, const QSqlDriver* driver);
    // Forgets the connection's last refusal.
    static void clear(const QSqlDatabase& connection);
    // The connection's last refusal since it was last cleared; None when there was none.
    static Kind last(const QSqlDatabase& connection);

    // What the user is told of a refusal of every change, as the cause of a stop, in a sentence
    // that can follow "because": "the disk that holds the database is full". Empty for the
    // other kinds.
    static QString causeText(Kind kind);
    // The opening of the report of a statement or commit refused so, ahead of the statement and
    // the database's message: "The disk that holds the database is full: the change was not
    // stored. …", with the database's reason where it says more than the kind. Empty for
    // None, OfTheChange and Busy (which has a report of its own).
    static QString reportOpening(Kind kind, const QString& databaseText);
    // What the user does about a refusal of every change, in a clause that can stand before
    // ", then try again": "make room on the disk that holds the database". Empty for the other
    // kinds.
    static QString remedyText(Kind kind);

    // The first refusal of every change a Gathering took in: the statement and the database's
    // error.
    struct Gathered
    {
        Kind kind = None;
        QString statement;
        QSqlError error;
        // Of another program holding the file: how the wait for it went (taken from the thread,
        // so that no later report of the thread tells it).
        SqliteBusyWait::Refusal wait;

        // Reports the refusal as where it was met: another program's hold with its wait, any other
        // with its cause.
        void report() const;
    };

    // While it lives on a thread, a refusal of every change met there by a statement, a
    // transaction's begin or its commit is handed to it (gather()) instead of being reported
    // where it was met: the work it spans stops and tells the user once, in its own words (what
    // it stored, what it left as it was). A refusal that nobody took is reported when the
    // gathering ends, as where it was met (or handed to a gathering around it).
    class Gathering
    {
    public:
        Gathering();
        ~Gathering();
        Gathering(const Gathering&) = delete;
        Gathering& operator=(const Gathering&) = delete;

        // Stops gathering on this thread; called on the thread that made it. What was gathered
        // stays, for whoever takes it afterwards on any thread.
        void stop();
        // The kind of the refusal gathered; None when there was none (or it was taken).
        Kind kind() const;
        // Takes what was gathered: the caller tells the user.
        Gathered take();

    private:
        friend class StoreRefusal;
        Gathering* m_outer;
        bool m_gathering;
        Gathered m_gathered;
    };
    // Hands a refusal of every change to the Gathering living on this thread: true when it took
    // it, and the caller then reports nothing.
    static bool gather(Kind kind, const QString& statement, const QSqlError& error);
};
