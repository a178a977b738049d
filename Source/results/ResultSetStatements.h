#pragma once

class SqlQuery;

// The statements of the result viewer. Each prepares and runs its statement on the query (a
// failure is the query's fatal report) and gives whether it ran.
namespace ResultSetStatements {

// AssetId, Date, TestMode, OverallResult, UserName, Comments, TesterType and TesterSerialNo of
// the result set.
bool selectHeader(int resultSetId, SqlQuery& query);

// Every column of the results shown with the result set, in Id order: those of the sets of the
// same asset with the same date, where on SQLite the older defibrillator analyser's sets
// (tester type 256) count by their day. False, with nothing run, for a database of another kind.
bool selectResults(int databaseType, int resultSetId, SqlQuery& query);

// Every column of the results of the one result set, in Id order.
bool selectSetResults(int resultSetId, SqlQuery& query);

} // namespace ResultSetStatements
