/*
 * Fills a Qt query model with statements the database supplies, for one asset or for none.
 */
#include "database/ResultSetListModel.h"

#include "database/Database.h"
#include "database/SqlQuery.h"

ResultSetListModel::ResultSetListModel(QObject* parent)
    : QSqlQueryModel(parent)
{
}

void ResultSetListModel::load(Database& database, int assetId)
{
    SqlQuery query(database.connection());
    database.selectResultSetList(assetId, query);
    setQuery(query);
    // QSqlQueryModel may fetch rows in batches, so without this loop rowCount could fall short of
    // the full list.
    while (canFetchMore())
        fetchMore();
}

void ResultSetListModel::showNone(Database& database)
{
    SqlQuery query(database.connection());
    database.selectEmptyResultSetList(query);
    setQuery(query);
}
