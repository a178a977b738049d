#include "database/RowStatements.h"

#include "database/Database.h"
#include "database/SqlQuery.h"

namespace RowStatements {

int firstId(Database& database, SqlQuery& query)
{
    database.setSqlStatus(query.exec());
    return database.sqlStatus() && query.next() ? query.value(0).toInt() : -1;
}

int insertedId(Database& database, SqlQuery& query)
{
    database.setSqlStatus(query.exec());
    return database.sqlStatus() ? query.insertId(database.type()) : -1;
}

int rowsChanged(Database& database, SqlQuery& query)
{
    database.setSqlStatus(query.exec());
    return database.sqlStatus() ? query.numRowsAffected() : -1;
}

} // namespace RowStatements
