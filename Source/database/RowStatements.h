#pragma once

class Database;
class SqlQuery;

// Runs a prepared, bound statement of a row operation and leaves its outcome in the database's
// SQL status; each gives -1 when the statement failed.
namespace RowStatements {

// The first column of the first row as an id; -1 also when there is no row.
int firstId(Database& database, SqlQuery& query);
// The id of the row the insert made.
int insertedId(Database& database, SqlQuery& query);
// The number of rows the statement changed.
int rowsChanged(Database& database, SqlQuery& query);

} // namespace RowStatements
