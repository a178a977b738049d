#pragma once

#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

class QSqlQuery;
struct sqlite3_stmt;

// A statement that the SQLite driver has prepared, run straight through the driver's own
// statement handle: the values are bound, the rows stepped and the columns read as the driver
// binds, steps and reads them, without its per-run bookkeeping (the copies of the bound values,
// a record and an error object per run, a variant per value of every row). What is stored and
// what is read is what the driver's own run stores and reads. For the statements that row
// operations and searches run again and again; anything else runs through the query.
class SqliteStatementRun
{
public:
    // The query's statement when it is a prepared query of the SQLite driver with a value bound
    // to each of its parameters; otherwise isValid() is false and the query must be run as
    // usual.
    explicit SqliteStatementRun(const QSqlQuery& query);
    // The query's statement run with the values given (count of them, living until the run is
    // done) bound by position instead of the query's own (with a count below 0, the query's
    // own); not valid unless there is a value for each parameter.
    SqliteStatementRun(const QSqlQuery& query, const QVariant* values, int count);
    // A statement of the driver's, its values bound by bind().
    explicit SqliteStatementRun(sqlite3_stmt* statement);
    ~SqliteStatementRun();
    SqliteStatementRun(const SqliteStatementRun&) = delete;
    SqliteStatementRun& operator=(const SqliteStatementRun&) = delete;

    bool isValid() const { return m_statement != nullptr; }

    // The driver's statement of a SQLite query; null for a query of any other driver or one
    // not prepared.
    static sqlite3_stmt* statementOf(const QSqlQuery& query);

    // Binds the value to the parameter (counted from 0) as the driver binds it; false when
    // SQLite refused it.
    bool bind(int index, const QVariant& value);

    // Binds the query's values (when made from a query) and steps to the first row: true when
    // the statement ran, with hasRow() telling whether it gave a row; false, with error()
    // telling why, when it failed (the statement is reset, so that nothing stays locked).
    // Outside a transaction it waits for another program that holds the file as a query's run
    // does (SqliteBusyWait::runWaitingForHolder: on the window's thread outside SQLite, in the wait
    // window, where the user can stop waiting); inside one (a commit waiting for a reader) it
    // waits inside SQLite, where nothing of the program runs, so that no work the window's
    // events start joins the open transaction.
    bool execute();
    bool hasRow() const { return m_row; }
    // Steps to the next row; false at the end or on a failure (error() is then valid).
    bool next();
    // The names of the statement's columns, as the driver names them in a record.
    QStringList columnNames() const;
    // A column of the current row as the driver gives it.
    QVariant value(int column) const;
    int intValue(int column) const;
    double doubleValue(int column) const;

    // The row the last insert made (0 when none), and the rows the last statement changed, on
    // the statement's connection.
    qint64 lastInsertId() const;
    int rowsChanged() const;

    // Whether the last run, step or binding failed, and the failure as the driver reports it,
    // to be shown with the query's text.
    bool failed() const { return m_failed; }
    QSqlError error() const { return m_error ? *m_error : QSqlError(); }

    // Resets the statement, so that it holds no lock, keeping its bindings.
    void finish();

private:
    // One try of execute().
    bool runOnce();
    bool fail(int result, const char* driverText, QSqlError::ErrorType type);
    int bindText(int parameter, const QString& text, void (*destructor)(void*));

    sqlite3_stmt* m_statement = nullptr;
    const QSqlQuery* m_query = nullptr;
    const QVariant* m_values = nullptr;
    int m_valueCount = 0;
    bool m_row = false;
    bool m_failed = false;
    // SQLite's result code of the last failure.
    int m_result = 0;
    // Whether this run reset the statement since it last stepped it (at the end of its rows, on a
    // failure or by finish()); a statement handed over is reset once more before it runs.
    bool m_reset = false;
    // The UTF-8 bytes of the short ASCII texts bound since the statement was last reset, each
    // alive until the statement is reset and bound again or the run ends; SQLite reads them where
    // they are.
    char m_texts[1024];
    int m_textsUsed = 0;
    bool m_textsBound = false;
    // Made only on a failure: an error object costs an allocation, on every run of a statement.
    std::optional<QSqlError> m_error;
};
