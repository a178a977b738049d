#include "database/RowStatements.h"

#include "database/Database.h"
#include "database/SqlQuery.h"
#include "database/SqliteStatementRun.h"

namespace RowStatements {

namespace {

// The values of a run: the query's own (none given), or those given.
struct Given
{
    const QVariant* values = nullptr;
    int count = -1;
};

Given given(Values values)
{
    Given made;
    made.values = values.begin();
    made.count = int(values.size());
    return made;
}

// The run straight through SQLite's handle, with the values to bind; when it cannot run so, the
// given values are bound to the query, which runs as usual.
class RowStatementRun
{
public:
    RowStatementRun(SqlQuery& query, const Given& given)
        : m_query(query)
        , m_direct(query, given.values, given.count)
    {
        if (!m_direct.isValid())
            for (int i = 0; i < given.count; ++i)
                query.bindValue(i, given.values[i]);
    }

    bool isDirect() const { return m_direct.isValid(); }
    SqliteStatementRun& direct() { return m_direct; }

    // Runs the statement, reporting a failure as the query's run would; whether it ran.
    bool execOrReport()
    {
        if (!m_direct.isValid())
            return m_query.execOrReport();
        const bool ran = m_direct.execute();
        if (!ran)
            SqlQuery::reportError(m_query.lastQuery(), m_direct.error(), m_query.driver());
        return ran;
    }

private:
    SqlQuery& m_query;
    SqliteStatementRun m_direct;
};

bool firstValueOf(SqlQuery& query, const Given& given, bool& ran, int& value)
{
    RowStatementRun run(query, given);
    ran = run.execOrReport();
    bool row = false;
    if (run.isDirect()) {
        row = ran && run.direct().hasRow();
        if (row)
            value = run.direct().intValue(0);
        // A statement still reading would keep the file locked for other connections.
        run.direct().finish();
        return row;
    }
    row = ran && query.next();
    if (row)
        value = query.value(0).toInt();
    query.finish();
    return row;
}

int firstIdOf(Database& database, SqlQuery& query, const Given& given)
{
    bool ran = false;
    int id = -1;
    if (!firstValueOf(query, given, ran, id))
        id = -1;
    database.setSqlStatus(ran);
    return id;
}

// Runs a writing statement: what came of it, read by direct() from the direct run or by
// byQuery() from the query's, or -1 when it failed.
template <typename Direct, typename ByQuery>
int writeOf(Database& database, SqlQuery& query, const Given& given, Direct direct, ByQuery byQuery)
{
    RowStatementRun run(query, given);
    database.setSqlStatus(run.execOrReport());
    if (!database.sqlStatus())
        return -1;
    if (!run.isDirect())
        return byQuery();
    const int outcome = direct(run.direct());
    run.direct().finish();
    return outcome;
}

int insertedIdOf(Database& database, SqlQuery& query, const Given& given)
{
    return writeOf(
        database, query, given, [](const SqliteStatementRun& run) { return int(run.lastInsertId()); },
        [&]() { return query.insertId(database.type()); });
}

int rowsChangedOf(Database& database, SqlQuery& query, const Given& given)
{
    return writeOf(
        database, query, given, [](const SqliteStatementRun& run) { return run.rowsChanged(); },
        [&]() { return query.numRowsAffected(); });
}

} // namespace

bool firstValue(SqlQuery& query, bool& ran, int& value)
{
    return firstValueOf(query, Given(), ran, value);
}

bool firstValue(SqlQuery& query, bool& ran, int& value, Values values)
{
    return firstValueOf(query, given(values), ran, value);
}

int firstId(SqlQuery& query, bool& ran)
{
    int id = -1;
    return firstValueOf(query, Given(), ran, id) ? id : -1;
}

int firstId(SqlQuery& query, bool& ran, Values values)
{
    int id = -1;
    return firstValueOf(query, given(values), ran, id) ? id : -1;
}

int firstId(Database& database, SqlQuery& query)
{
    return firstIdOf(database, query, Given());
}

int firstId(Database& database, SqlQuery& query, Values values)
{
    return firstIdOf(database, query, given(values));
}

int firstId(Database& database, SqlQuery& query, const QVariant* values, int count)
{
    Given made;
    made.values = values;
    made.count = count;
    return firstIdOf(database, query, made);
}

int insertedId(Database& database, SqlQuery& query)
{
    return insertedIdOf(database, query, Given());
}

int insertedId(Database& database, SqlQuery& query, Values values)
{
    return insertedIdOf(database, query, given(values));
}

int rowsChanged(Database& database, SqlQuery& query)
{
    return rowsChangedOf(database, query, Given());
}

int rowsChanged(Database& database, SqlQuery& query, Values values)
{
    return rowsChangedOf(database, query, given(values));
}

} // namespace RowStatements
