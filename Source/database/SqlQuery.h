#pragma once

#include "database/SqliteBusyWait.h"
#include "database/StoreRefusal.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <optional>

// A query on the database connection given. Its two reporting execute operations turn a failed
// statement into the fatal database report (code 768); code that must survive a failing statement
// calls QSqlQuery::exec by its qualified name. SqlQuery has no exec of its own, so which of the two
// runs never depends on the static type of the variable it is called on.
class QSqlDriver;

class SqlQuery : public QSqlQuery
{
public:
    explicit SqlQuery(const QSqlDatabase& connection);
    // Prepared with the statement.
    SqlQuery(const QString& statement, const QSqlDatabase& connection);

    // Prepares the statement as QSqlQuery does; a statement the database refused to prepare (the
    // file held by another program while its tables were read, a wrong text) keeps that refusal,
    // which its runs report and runError() gives, rather than running without a statement.
    bool prepare(const QString& statement);
    // The failure of the last run, or of the preparing when the statement was not prepared.
    QSqlError runError() const;

    // Prepares the insert of one row whose Id the database assigns; bind ":" + column after.
    bool prepareInsert(const QString& table, const QStringList& columns, int databaseType);
    // The statement prepareInsert prepares.
    static QString insertStatement(const QString& table, const QStringList& columns, int databaseType);

    bool execOrReport(const QString& statement);
    bool execOrReport();
    // QSqlQuery's exec, which reports nothing, is not reachable through a SqlQuery.
    bool exec(const QString&) = delete;
    bool exec() = delete;

    // The statement (the query's own when empty) run again on the current database with the
    // values bound to the query, for a query model to show again.
    static SqlQuery runAgain(const QSqlQuery& query, const QString& statement = QString());

    // The Id of the row just inserted.
    int insertId(int databaseType);

    // The fatal report of the last failure: "Last query:\n%1\n\nError message:\n%2". A
    // statement a SQLite database refused for every change (StoreRefusal: a full disk, a file
    // that cannot be written or fails) is a critical report instead, its text beginning with the
    // refusal's opening: the program goes on; so is one refused because another program holds
    // the database (reportHeldByAnother). The refusal is noted on the connection; while a
    // StoreRefusal::Gathering lives on this thread, a refusal of every change is handed to it
    // and not reported here.
    void reportError();
    // The same report of a failure of the statement on a connection of the driver.
    static void reportError(const QString& statement, const QSqlError& error, const QSqlDriver* driver);
    // The report of a failure already sorted (StoreRefusal::kindOf), as reportError makes it.
    static void reportError(StoreRefusal::Kind kind, const QString& statement, const QSqlError& error);
    // True for SQLite's refusal of a statement because another connection (another program on
    // the same file) held the database for longer than the connection waits (SqliteBusyWait).
    static bool isHeldByAnother(const QSqlError& error, const QSqlDriver* driver);
    // Whether the statement only reads (SELECT, VALUES, a pragma that sets nothing, WITH without a
    // write): a refusal of it is told as a read that could not be done, not as a change not
    // stored.
    static bool isReadingStatement(const QString& statement);
    // The critical report of a statement, or a transaction's begin or commit, that such a
    // refusal stopped: another program holds the database, nothing was stored, and how long the
    // program waited for it (only when it did) or that the user stopped waiting. The statement
    // and the database's own text go to the log. Shown once per action on the window's thread
    // (SqliteBusyWait::toldInThisAction).
    static void reportHeldByAnother(const QString& statement, const QSqlError& error);
    // The same report with the wait given (one a StoreRefusal::Gathering took).
    static void reportHeldByAnother(const QString& statement, const QSqlError& error,
                                    const SqliteBusyWait::Refusal& wait);
    // Logs, as a warning of code 768, that another connection held the database: the opening
    // given, how long the program waited and whether the user stopped waiting (the wait given),
    // the database's words and the statement.
    static void logHeldByAnother(const QString& opening, const SqliteBusyWait::Refusal& wait, const QString& statement,
                                 const QSqlError& error);

    // Binds a date-time in the one text form stored by every version of the program,
    // "yyyy-MM-ddTHH:mm:ss"; an invalid date-time binds NULL. Binding the value itself would
    // add milliseconds on SQLite, and then equality with stored rows never holds.
    void bindDateTime(const QString& placeholder, const QDateTime& value);
    static QString dateTimeText(const QDateTime& value);

private:
    // The refusal of the last prepare, with its statement; none once one was prepared.
    std::optional<QSqlError> m_prepareError;
    QString m_unprepared;
};
