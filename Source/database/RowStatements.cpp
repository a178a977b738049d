#include "database/RowStatements.h"

#include "database/Database.h"
#include "database/SqlQuery.h"

namespace RowStatements {

int firstId(Database& database, SqlQuery& query)
{
    database.setSqlStatus(query.execOrReport());
    const int id = database.sqlStatus() && query.next() ? query.value(0).toInt() : -1;
    // A statement still reading would keep the file locked for other connections.
    query.finish();
    return id;
}

int insertedId(Database& database, SqlQuery& query)
{
    database.setSqlStatus(query.execOrReport());
    return database.sqlStatus() ? query.insertId(database.type()) : -1;
}

int rowsChanged(Database& database, SqlQuery& query)
{
    database.setSqlStatus(query.execOrReport());
    return database.sqlStatus() ? query.numRowsAffected() : -1;
}

} // namespace RowStatements
