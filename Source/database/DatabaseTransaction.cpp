#include "database/DatabaseTransaction.h"

#include "database/Database.h"
#include "database/SqliteBusyWait.h"
#include "database/StoreRefusal.h"

#include "support/OrvalisMsg.h"

DatabaseTransaction::DatabaseTransaction(Database* database)
    : m_database(database)
    , m_began(false)
    , m_joined(false)
    , m_refused(false)
    , m_ended(false)
{
    if (!m_database)
        qFatal("DatabaseTransaction without a database");
    if (m_database->inTransaction()) {
        OrvalisMsg::instance()->debug(1, QStringLiteral("JOIN TRANSACTION"), __FILE__, __LINE__);
        m_joined = true;
        return;
    }
    if (m_database->sqlStatus()) {
        OrvalisMsg::instance()->debug(1, QStringLiteral("BEGIN TRANSACTION"), __FILE__, __LINE__);
        // Whatever refuses this transaction's work is noted, and told, afresh.
        StoreRefusal::clear(m_database->connection());
        SqliteBusyWait::beginAction();
        m_began = m_database->transaction();
        if (!m_began) {
            // Reported already. Work that goes on regardless must not be stored by its own
            // statements once the other program lets go: it runs in a transaction rolled back at
            // the end of the scope.
            m_refused = m_database->beginToDiscard();
            if (m_refused)
                m_database->setSqlStatus(false);
        }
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
    if (m_refused) {
        m_database->rollback();
        OrvalisMsg::instance()->debug(1, QStringLiteral("ROLLBACK REFUSED TRANSACTION"), __FILE__, __LINE__);
        return false;
    }
    if (m_began) {
        // A statement of the work that the database refused for every change (a full disk, a
        // file that cannot be written) was reported where it was refused; the work does not
        // stand even where its caller went on, and nothing of it is committed (SQLite may have
        // ended the transaction itself, and a commit would then be refused a second time).
        if (StoreRefusal::refusesEveryChange(StoreRefusal::last(m_database->connection())))
            m_database->setSqlStatus(false);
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

bool DatabaseTransaction::isOpen() const
{
    return (m_began || m_joined) && !m_ended;
}

bool DatabaseTransaction::runAndEnd(Database* database, const std::function<bool()>& filing)
{
    DatabaseTransaction transaction(database);
    if (transaction.isOpen()) {
        if (!filing())
            database->setSqlStatus(false);
    }
    return transaction.end();
}
