#pragma once

class Database;

// Scope of one transaction: begins it when the database's SQL status is good, and ends it
// by commit (status good) or rollback (status bad). A scope made while the database already
// has a transaction open joins that one and leaves its ending to the scope that began it.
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

private:
    Database* m_database;
    bool m_began;
};
