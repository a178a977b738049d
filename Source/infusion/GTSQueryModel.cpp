/*
 * Holds a query's rows fully loaded; loading and sorting both end in showQuery().
 */
#include "infusion/GTSQueryModel.h"

#include "database/Database.h"
#include "database/SqlQuery.h"

GTSQueryModel::GTSQueryModel()
    : QSqlQueryModel(nullptr)
    , m_sortColumn(-1)
    , m_sortOrder(Qt::AscendingOrder)
{
}

GTSQueryModel::~GTSQueryModel() = default;

void GTSQueryModel::sort(int column, Qt::SortOrder order)
{
    m_sortColumn = column;
    m_sortOrder = order;
    // Column and order are stored first, so a directly connected slot already reads the new
    // values, though the rows are still the old ones.
    emit refresh();
    const QSqlQuery current = query();
    if (current.lastQuery().isEmpty())
        return;
    // The same statement on the current database, with the same values bound.
    showQuery(SqlQuery::runAgain(current));
}

void GTSQueryModel::loadSequences(Database& database, int instrumentType)
{
    showQuery(database.globalTestSequenceList(instrumentType));
}

void GTSQueryModel::showQuery(const QSqlQuery& query)
{
    setQuery(query);
    // QSqlQueryModel may fetch in batches, and rowCount() would then cover only the rows read so
    // far.
    while (canFetchMore())
        fetchMore();
}

int GTSQueryModel::sortColumn() const
{
    return m_sortColumn;
}

Qt::SortOrder GTSQueryModel::sortOrder() const
{
    return m_sortOrder;
}
