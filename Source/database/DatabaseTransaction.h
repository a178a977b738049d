#pragma once

#include <functional>

class Database;

// Scope of one transaction: begins it when the database's SQL status is good, and ends it
// by commit (status good) or rollback (status bad). A scope made while the database already
// has a transaction open joins that one and leaves its ending to the scope that began it.
//
// A write transaction the database refuses to begin (another program holds it past the wait,
// the file cannot be written) has been reported; the scope's work should not run (isOpen() is
// false), and where it runs anyway it runs in a transaction of its own that the scope rolls
// back, whatever its statements do: what the user was told was not stored is never stored.
class DatabaseTransaction
{
public:
    // On the given database.
    explicit DatabaseTransaction(Database* database);
    virtual ~DatabaseTransaction();

    DatabaseTransaction(const DatabaseTransaction&) = delete;
    DatabaseTransaction& operator=(const DatabaseTransaction&) = delete;

    // True when this scope began the transaction it will end.
    bool began() const;
    // True when the scope's work can stand: it began a transaction or joined an open one.
    bool isOpen() const;
    // Ends the transaction now, as the scope's end would: commit when the status is good and no
    // statement since the begin was refused for every change (StoreRefusal), rollback
    // otherwise. True when the work stands: committed, or, in a transaction this scope
    // joined, the status still good (the scope that began it ends it). A commit the database
    // refuses reports itself and is rolled back: false, like a statement that failed. The end
    // of the scope then does nothing more.
    bool end();

    // Runs a filing in a scope of its own and ends it with end(): whether the work stands. A
    // filing that gives false is rolled back as one whose statement failed. The filing does not
    // run when no transaction could be begun or joined (the SQL status was bad, or the database
    // refused to begin, which reports itself).
    static bool runAndEnd(Database* database, const std::function<bool()>& filing);

private:
    Database* m_database;
    bool m_began;
    bool m_joined;
    // The begin was refused: the work runs aside and is rolled back.
    bool m_refused;
    bool m_ended;
};
