#include "database/RowStatements.h"

#include "database/Database.h"
#include "database/SqlQuery.h"
#include "database/SqliteStatementRun.h"

namespace RowStatements {

namespace {

// Runs the statement straight through SQLite's handle when the driver is SQLite's, reporting a
// failure as the query's run would; whether it ran.
bool runDirect(Database& database, SqlQuery& query, SqliteStatementRun& run)
{
    const bool ran = run.run();
    if (!ran)
        SqlQuery::reportError(query.lastQuery(), run.error(), query.driver());
    database.setSqlStatus(ran);
    return ran;
}

} // namespace

int firstId(Database& database, SqlQuery& query)
{
    SqliteStatementRun run(query);
    if (run.isValid()) {
        const int id = runDirect(database, query, run) && run.hasRow() ? run.intValue(0) : -1;
        // A statement still reading would keep the file locked for other connections.
        run.finish();
        return id;
    }
    database.setSqlStatus(query.execOrReport());
    const int id = database.sqlStatus() && query.next() ? query.value(0).toInt() : -1;
    query.finish();
    return id;
}

int insertedId(Database& database, SqlQuery& query)
{
    SqliteStatementRun run(query);
    if (run.isValid()) {
        if (!runDirect(database, query, run))
            return -1;
        const int id = int(run.lastInsertId());
        run.finish();
        return id;
    }
    database.setSqlStatus(query.execOrReport());
    return database.sqlStatus() ? query.insertId(database.type()) : -1;
}

int rowsChanged(Database& database, SqlQuery& query)
{
    SqliteStatementRun run(query);
    if (run.isValid()) {
        if (!runDirect(database, query, run))
            return -1;
        const int rows = run.rowsChanged();
        run.finish();
        return rows;
    }
    database.setSqlStatus(query.execOrReport());
    return database.sqlStatus() ? query.numRowsAffected() : -1;
}

} // namespace RowStatements
