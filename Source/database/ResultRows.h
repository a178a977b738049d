#pragma once

#include "database/ResultRow.h"

#include <QByteArray>
#include <QVector>

class Database;
class QSqlDatabase;

// Statements on the Result table. A failing statement is the query's report.
namespace ResultRows {

// Every column of the results shown with the result set, in Id order: those of the sets of the
// same asset with the same date, where on SQLite the older defibrillator analyser's sets
// (tester type 256) count by their day. Empty, with ran false and nothing run, on a database of
// another kind; ran false too when the statement failed.
QVector<ResultRow> shownWith(Database& database, int resultSetId, bool* ran = nullptr);

// The result rows a certificate of the result set lists, in the order of their Id, with every
// column but ResultSetId. For the older defibrillator analyser (tester type 256) these are the
// rows of every set of the asset and that type that the sequence-test table lists with the
// set's date. Empty, with ran false and nothing run, on a database of neither kind.
QVector<ResultRow> forCertificate(Database& database, int resultSetId, int testerType, bool* ran = nullptr);

// A result row's stored test.
struct StoredTest
{
    int id = 0;
    int testId = 0;
    QByteArray data;
};

// Id and Data of the results of the set with the test id and status that hold data, in the
// order stored; ran tells whether the statement ran. The statement is kept prepared by the
// database for the next result filed.
QVector<StoredTest> storedTestsLike(Database& database, int resultSetId, int testId, int status,
                                    bool* ran);

// The tests of a result set and the set's tester type.
struct SetTests
{
    bool ran = false;
    int testerType = 0; // of the set; 0 when it holds no result
    QVector<StoredTest> tests; // TestId and Data of every result, in Id order
};
SetTests testsOfSet(const QSqlDatabase& connection, int resultSetId);

} // namespace ResultRows
