/*
 * Numbers statement texts and picks the prepared insert that suits the connection's kind of
 * database.
 */
#include "database/KeptStatement.h"

#include "database/Database.h"
#include "database/SqlQuery.h"

#include <atomic>

namespace {
// Atomic, so statements constructed on different threads still get different numbers.
std::atomic<int> g_nextNumber{0};
} // namespace

KeptStatement::KeptStatement(QString text)
    : m_text(std::move(text))
    , m_number(g_nextNumber.fetch_add(1))
{
}

// Builds the SQLite text at once, which also uses up a statement number.
KeptInsert::KeptInsert(const QString& table, const QStringList& columns)
    : m_table(table)
    , m_columns(columns)
    , m_onSqlite(SqlQuery::insertStatement(table, columns, SqliteDatabaseType))
{
}

SqlQuery& KeptInsert::query(Database& database) const
{
    // The text differs by kind of database; SQLite's is made once.
    return database.type() == SqliteDatabaseType ? database.reusableQuery(m_onSqlite)
                                                 : database.reusableInsert(m_table, m_columns);
}
