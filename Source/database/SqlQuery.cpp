/*
 * Runs SQL statements on a database connection and turns their failures into reports. A statement
 * is prepared, given its values and run; a refused preparation is kept in the query with its text,
 * and the later run reports that instead of running. Preparing and running both go through the
 * busy wait, which may try them again while another connection holds the file. A failure is sorted
 * by kind, offered to a gathering, and only then shown: as held by another program, as a refused
 * change, or as fatal.
 */
#include "database/SqlQuery.h"

#include "database/Database.h"
#include "database/SqliteBusyWait.h"
#include "database/StoreRefusal.h"

#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/ReportDetails.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <QThread>

SqlQuery::SqlQuery(const QSqlDatabase& connection)
    : QSqlQuery(connection)
{
}

SqlQuery::SqlQuery(const QString& statement, const QSqlDatabase& connection)
    : QSqlQuery(connection)
{
    // The base class is given only the connection, since its constructor taking a statement would
    // run it at once. Preparing here also keeps a refusal for execOrReport() to report.
    prepare(statement);
}

SqlQuery SqlQuery::runAgain(const QSqlQuery& query, const QString& statement)
{
    SqlQuery again(currentDatabase()->connection());
    again.prepare(statement.isEmpty() ? query.lastQuery() : statement);
    // Values are carried over by position, so the placeholders' names need not be known; the
    // statement given must take them in the same order as the query's own.
    const int values = query.boundValues().size();
    for (int i = 0; i < values; ++i)
        again.bindValue(i, query.boundValue(i));
    // The outcome is not passed on: the query comes back even when the run failed, and the caller
    // learns of that from runError().
    again.execOrReport();
    return again;
}

bool SqlQuery::prepare(const QString& statement)
{
    // Reading the schema to prepare it waits for another program as a run does.
    const bool prepared = SqliteBusyWait::runWaitingForHolder([this, &statement]() { return QSqlQuery::prepare(statement); },
                                                            [this]() { return isHeldByAnother(lastError(), driver()); });
    if (!prepared) {
        // Error and text are set together and cleared together, as execOrReport() reports the one
        // with the other.
        m_prepareError = lastError();
        m_unprepared = statement;
    } else if (m_prepareError) {
        // Without this, a query once refused would go on reporting the old refusal and never run
        // its new statement.
        m_prepareError.reset();
        m_unprepared.clear();
    }
    return prepared;
}

QSqlError SqlQuery::runError() const
{
    return m_prepareError ? *m_prepareError : lastError();
}

QString SqlQuery::insertStatement(const QString& table, const QStringList& columns, int databaseType)
{
    // The columns Name and Size in table T give "INSERT INTO T (Id,Name,Size) VALUES
    // (NULL,:Name,:Size)" on SQLite, and the same without Id and NULL elsewhere. Joining with ",:"
    // leaves the first name without its colon, so the templates supply that one. At least one
    // column is needed, and the names go in as given, unquoted.
    const QString columnList = columns.join(QLatin1Char(','));
    const QString placeholders = columns.join(QStringLiteral(",:"));
    return databaseType != SqliteDatabaseType
        ? QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)").arg(table, columnList, placeholders)
        : QStringLiteral("INSERT INTO %1 (Id,%2) VALUES (NULL,:%3)").arg(table, columnList, placeholders);
}

bool SqlQuery::prepareInsert(const QString& table, const QStringList& columns, int databaseType)
{
    return prepare(insertStatement(table, columns, databaseType));
}

bool SqlQuery::execOrReport(const QString& statement)
{
    // This statement replaces whatever was prepared before; an old refusal left here would be what
    // runError() gives and what the next execOrReport() without a statement reports.
    m_prepareError.reset();
    m_unprepared.clear();
    const bool ok = SqliteBusyWait::runWaitingForHolder([this, &statement]() { return QSqlQuery::exec(statement); },
                                                      [this]() { return isHeldByAnother(lastError(), driver()); });
    if (!ok)
        reportError();
    return ok;
}

bool SqlQuery::execOrReport()
{
    if (m_prepareError) {
        // Run without a statement, the driver would only complain of the values bound to it.
        reportError(m_unprepared, *m_prepareError, driver());
        return false;
    }
    // On the window's thread the attempt may run several times, so it holds the one run and
    // nothing else; the report comes after the last try.
    const bool ok = SqliteBusyWait::runWaitingForHolder([this]() { return QSqlQuery::exec(); },
                                                      [this]() { return isHeldByAnother(lastError(), driver()); });
    if (!ok)
        reportError();
    return ok;
}

// Call it straight after the insert, before anything else inserts on the same connection. 0 means
// that no Id was found.
int SqlQuery::insertId(int databaseType)
{
    if (databaseType != MsSqlDatabaseType)
        return lastInsertId().toInt();
    // The identity generated last on this query's own connection.
    QSqlQuery identity(driver()->createResult());
    identity.exec(QStringLiteral("SELECT @@IDENTITY"));
    OrvalisMsg::instance()->debug(1, identity.lastError().text(), __FILE__, __LINE__);
    return identity.next() ? identity.value(0).toInt() : 0;
}

bool SqlQuery::isHeldByAnother(const QSqlError& error, const QSqlDriver* driver)
{
    // This is the test that decides on another try in prepare() and both runs: any failure of
    // another kind ends the wait at once.
    return StoreRefusal::kindOf(error, driver) == StoreRefusal::Busy;
}

void SqlQuery::logHeldByAnother(const QString& opening, const SqliteBusyWait::Refusal& wait, const QString& statement,
                                const QSqlError& error)
{
    // The database's words and the statement are filled in by one call, so a "%5" within the words
    // is not taken for the statement's place.
    OrvalisMsg::instance()->warning(768,
                                    QStringLiteral("%1 (waited %2 ms%3): %4\n%5")
                                        .arg(opening)
                                        .arg(wait.waitedMs)
                                        .arg(wait.stoppedByUser ? QStringLiteral(", stopped by the user") : QString())
                                        .arg(error.text(), statement),
                                    __FILE__, __LINE__);
}

void SqlQuery::reportHeldByAnother(const QString& statement, const QSqlError& error)
{
    // The wait is kept per thread and taken once, so this must run on the thread whose statement
    // was refused, before another wait there replaces it.
    reportHeldByAnother(statement, error, SqliteBusyWait::takeLastRefusal());
}

void SqlQuery::reportHeldByAnother(const QString& statement, const QSqlError& error,
                                   const SqliteBusyWait::Refusal& wait)
{
    // Logged before the test below, so a statement whose report is left out still leaves its trace
    // in the log.
    logHeldByAnother(QStringLiteral("The database was held by another connection"), wait, statement, error);
    // One report for what the user did, however many of its statements were refused.
    if (SqliteBusyWait::toldInThisAction())
        return;
    // A wait of 100 ms or more is told in seconds, with the decimal left out just after a whole
    // second: 5010 ms reads as 5, 2340 ms as 2.3 and 2960 ms as 3.0. A shorter wait is not
    // mentioned.
    QString text;
    const QCoreApplication* application = QCoreApplication::instance();
    // On any other thread, a refused read gets the wording for changes below.
    if (isReadingStatement(statement) && application && QThread::currentThread() == application->thread()) {
        // A read on the window's thread: it could not be done, and nothing was changed (whether
        // the user only looked, or the read came before a change).
        if (wait.stoppedByUser)
            text = QCoreApplication::translate("Database", "Another program holds the database, so it could not be "
                                                           "read and nothing was changed. You stopped waiting for it; "
                                                           "try again once the other program has finished.");
        else
            text = QCoreApplication::translate("Database", "Another program holds the database, so it could not be "
                                                           "read and nothing was changed. Try again once the other "
                                                           "program has finished.");
    } else if (wait.stoppedByUser)
        text = QCoreApplication::translate("Database", "Another program holds the database, so nothing was stored. You "
                                                       "stopped waiting for it; try again once the other program has "
                                                       "finished.");
    else if (wait.waitedMs >= 100)
        text = QCoreApplication::translate("Database",
                                           "Another program holds the database, so nothing was stored. The "
                                           "program waited %1 seconds for it; try again once the other "
                                           "program has finished.",
                                           "%%1 is the number of seconds waited")
                   .arg(QLocale().toString(wait.waitedMs / 1000.0, 'f', wait.waitedMs % 1000 < 50 ? 0 : 1));
    else
        text = QCoreApplication::translate("Database", "Another program holds the database, so nothing was stored. Try "
                                                       "again once the other program has finished.");
    // A code without a text of its own: the report's text is the message the user reads.
    Zv::showCritical(773, text, __FILE__, __LINE__);
    // Noted after the report, because noteTold() queues its own clearing: noted earlier, an event
    // loop run by the report would clear it, and the action's next refused statement would wait
    // and report again.
    SqliteBusyWait::noteTold();
}

bool SqlQuery::isReadingStatement(const QString& statement)
{
    const QString text = statement.trimmed();
    // Matches a whole word in any case: "select 1" and "SELECT*" begin with SELECT, "SELECTED"
    // does not. The size is compared first, so that a text of the bare word is not read past its
    // end.
    const auto startsWith = [&text](const char* word) {
        return text.startsWith(QLatin1String(word), Qt::CaseInsensitive)
            && (text.size() == int(qstrlen(word)) || !text.at(int(qstrlen(word))).isLetterOrNumber());
    };
    if (startsWith("SELECT") || startsWith("VALUES"))
        return true;
    // A pragma that sets a value writes.
    if (startsWith("PRAGMA"))
        return !text.contains(QLatin1Char('='));
    if (startsWith("WITH")) {
        static const QRegularExpression writing(QStringLiteral("\\b(INSERT|UPDATE|DELETE|REPLACE)\\b"),
                                                QRegularExpression::CaseInsensitiveOption);
        return !writing.match(text).hasMatch();
    }
    // Whatever is not recognised counts as a change, BEGIN and COMMIT included.
    return false;
}

void SqlQuery::reportError()
{
    reportError(lastQuery(), lastError(), driver());
}

void SqlQuery::reportError(const QString& statement, const QSqlError& error, const QSqlDriver* driver)
{
    // Noted before it is offered to the gathering, so the connection has the refusal whether or
    // not it is reported here.
    const StoreRefusal::Kind kind = StoreRefusal::note(error, driver);
    if (!StoreRefusal::gather(kind, statement, error))
        reportError(kind, statement, error);
}

void SqlQuery::reportError(StoreRefusal::Kind kind, const QString& statement, const QSqlError& error)
{
    if (kind == StoreRefusal::Busy) {
        reportHeldByAnother(statement, error);
        return;
    }
    const QString text = QCoreApplication::translate("Database", "Last query:\n%1\n\nError message:\n%2",
                                                     "%%1 is the query and %%2 is the message from the database system")
                             .arg(statement, error.text());
    // A database that refuses every change (its disk is full, it cannot be written, its file
    // fails) refuses the change, not the program: nothing of it is stored, and the program goes
    // on with what it shows.
    const QString opening = StoreRefusal::reportOpening(kind, error.databaseText());
    // An empty opening means that the kind is no refusal of every change; the failure then goes on
    // to the fatal report.
    if (!opening.isEmpty()) {
        // The program's sentence is the message; the statement and the database's words are
        // the details.
        Zv::showCritical(768, Zv::reportWithDetails(opening, text), __FILE__, __LINE__);
        return;
    }
    Zv::showFatal(768, text, __FILE__, __LINE__);
}

void SqlQuery::bindDateTime(const QString& placeholder, const QDateTime& value)
{
    // The NULL is typed as text, like the value bound otherwise.
    if (value.isValid())
        bindValue(placeholder, dateTimeText(value));
    else
        bindValue(placeholder, QVariant(QVariant::String));
}

QString SqlQuery::dateTimeText(const QDateTime& value)
{
    // Date and time are taken as the value holds them, without conversion or zone, and
    // milliseconds are cut off, not rounded: 12:30:59.999 ends in 59.
    const QDate date = value.date();
    const QTime time = value.time();
    // Written digit by digit: the format string's parser costs more than the statement the
    // text is bound to. Years of other than four digits are left to it.
    if (!date.isValid() || !time.isValid() || date.year() < 1000 || date.year() > 9999)
        return value.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    QChar text[19];
    // Fills the digits from the right and pads with zeros: put(5, 3, 2) writes '3' at 6, then '0'
    // at 5, giving "03".
    const auto put = [&text](int at, int number, int digits) {
        for (int i = digits - 1; i >= 0; --i, number /= 10)
            text[at + i] = QLatin1Char(char('0' + number % 10));
    };
    put(0, date.year(), 4);
    text[4] = QLatin1Char('-');
    put(5, date.month(), 2);
    text[7] = QLatin1Char('-');
    put(8, date.day(), 2);
    text[10] = QLatin1Char('T');
    put(11, time.hour(), 2);
    text[13] = QLatin1Char(':');
    put(14, time.minute(), 2);
    text[16] = QLatin1Char(':');
    put(17, time.second(), 2);
    // The array has no terminator, so the length is given; the calls and separators above fill all
    // 19 places.
    return QString(text, 19);
}
