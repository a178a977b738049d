#pragma once

#include <QCoreApplication>
#include <QString>

class QSqlDatabase;
class QSqlDriver;
class QSqlError;

// Why the database refused to store a change, sorted by whether the refusal holds for that
// change alone (a key or a check it breaks: the next change may well be stored) or for every
// change after it (the disk is full, the file cannot be written, another program holds it, the
// file fails): a loop that files record after record stops at the first refusal of the second
// kind, where every later record would be refused the same way.
//
// Each connection keeps its last refusal: every failed statement and commit reported through the
// data layer notes it, and a transaction's beginning clears it.
class StoreRefusal
{
    Q_DECLARE_TR_FUNCTIONS(StoreRefusal)

public:
    enum Kind {
        None,
        // The change itself was refused; later changes may be stored.
        OfTheChange,
        // SQLite's "database or disk is full".
        DiskFull,
        // The file or its journal cannot be written.
        ReadOnly,
        // Another connection or program holds the file.
        Busy,
        // The file fails: an input/output error, a damaged or vanished file, no memory left.
        Failing,
    };

    // The kind of a failure of a statement or commit on a connection of the driver: None for no
    // error, OfTheChange for any database other than SQLite.
    static Kind kindOf(const QSqlError& error, const QSqlDriver* driver);
    // True for the kinds that refuse every later change as well.
    static bool refusesEveryChange(Kind kind);

    // Remembers the failure as the last refusal of the driver's connection.
    static void note(const QSqlError& error, const QSqlDriver* driver);
    // Forgets the connection's last refusal.
    static void clear(const QSqlDatabase& connection);
    // The connection's last refusal since it was last cleared; None when there was none.
    static Kind last(const QSqlDatabase& connection);

    // What the user is told of a refusal of every change, as the cause of a stop, in a sentence
    // that can follow "because": "the disk that holds the database is full". Empty for the
    // other kinds.
    static QString causeText(Kind kind);
};
