#pragma once

#include <QVariant>

#include <initializer_list>

class Database;
class SqlQuery;

// Runs a prepared statement of a row operation and leaves its outcome in the database's SQL
// status; each gives -1 when the statement failed. The values are those bound to the query, or
// those given, bound by position in the order the placeholders first appear in the statement's
// text (each placeholder named once).
namespace RowStatements {

using Values = std::initializer_list<QVariant>;

// The first column of the first row as an id; -1 also when there is no row.
int firstId(Database& database, SqlQuery& query);
int firstId(Database& database, SqlQuery& query, Values values);
// The same with count values (living until the statement has run).
int firstId(Database& database, SqlQuery& query, const QVariant* values, int count);
// The same without touching the SQL status: ran tells whether the statement ran (a failure is
// reported all the same). A NULL reads as 0.
int firstId(SqlQuery& query, bool& ran);
int firstId(SqlQuery& query, bool& ran, Values values);
// Whether the statement gave a row, with its first column in value (0 for NULL); ran as above.
bool firstValue(SqlQuery& query, bool& ran, int& value);
bool firstValue(SqlQuery& query, bool& ran, int& value, Values values);
// The id of the row the insert made.
int insertedId(Database& database, SqlQuery& query);
int insertedId(Database& database, SqlQuery& query, Values values);
// The number of rows the statement changed.
int rowsChanged(Database& database, SqlQuery& query);
int rowsChanged(Database& database, SqlQuery& query, Values values);

} // namespace RowStatements
