#include "database/DatabaseTransaction.h"

#include "database/Database.h"
#include "database/StoreRefusal.h"

#include "support/OrvalisMsg.h"

DatabaseTransaction::DatabaseTransaction(Database* database)
    : m_database(database)
    , m_began(false)
    , m_ended(false)
{
    if (!m_database)
        qFatal("DatabaseTransaction without a database");
    if (m_database->inTransaction()) {
        OrvalisMsg::instance()->debug(1, QStringLiteral("JOIN TRANSACTION"), __FILE__, __LINE__);
        return;
    }
    if (m_database->sqlStatus()) {
        OrvalisMsg::instance()->debug(1, QStringLiteral("BEGIN TRANSACTION"), __FILE__, __LINE__);
        m_began = m_database->transaction();
        // Whatever refuses this transaction's work is noted afresh.
        if (m_began)
            StoreRefusal::clear(m_database->connection());
    }
}

DatabaseTransaction::~DatabaseTransaction()
{
    if (!m_ended)
        end();
}

bool DatabaseTransaction::end()
{
    m_ended = true;
    if (m_began) {
        if (m_database->sqlStatus()) {
            const bool committed = m_database->commit();
            OrvalisMsg::instance()->debug(
                1, QStringLiteral("COMMIT TRANSACTION : ") + (committed ? QStringLiteral("SUCCESS") : QStringLiteral("FAILURE")),
                __FILE__, __LINE__);
            return committed;
        }
        m_database->rollback();
        OrvalisMsg::instance()->debug(1, QStringLiteral("ROLLBACK TRANSACTION"), __FILE__, __LINE__);
        return false;
    }
    // Nothing was begun here. Inside an open transaction the failure is left for the scope that
    // will roll it back; outside one there is nothing to roll back, only the status to clear.
    const bool stands = m_database->sqlStatus();
    if (!m_database->inTransaction() && !stands)
        m_database->resetSqlStatus();
    return stands;
}

bool DatabaseTransaction::began() const
{
    return m_began;
}

bool DatabaseTransaction::run(Database* database, const std::function<bool()>& filing)
{
    DatabaseTransaction transaction(database);
    if (transaction.began() || database->inTransaction()) {
        if (!filing())
            database->setSqlStatus(false);
    }
    return transaction.end();
}
