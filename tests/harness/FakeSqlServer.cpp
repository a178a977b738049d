/*
 * Registers an in-process driver under Qt's name "QODBC" and answers its SQL from rules held in
 * memory. Opening a connection or executing a statement goes from Qt to FakeDriver or FakeResult,
 * then through g_server to the FakeSqlServer object, which logs the call and picks the answer. The
 * rules, the logs and the refusal text share one mutex, so connections on several threads can use
 * them. The pointer g_server is outside that mutex, so the server has to be built before
 * connections are opened and outlive their use.
 */
#include "FakeSqlServer.h"

#include <QMutexLocker>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlDriverCreator>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QSqlResult>

namespace {
// Qt creates the driver objects itself and hands them no context, so this pointer is how they find
// the server.
FakeSqlServer* g_server = nullptr;

class FakeResult : public QSqlResult
{
public:
    explicit FakeResult(const QSqlDriver* driver)
        : QSqlResult(driver)
    {
    }

protected:
    // value() yields an invalid QVariant for a row or column out of range, so a row shorter than
    // the column list reads as NULL in its missing cells.
    QVariant data(int i) override { return m_answer.rows.value(at()).value(i); }
    bool isNull(int i) override { return data(i).isNull(); }
    bool reset(const QString& query) override
    {
        // The answer is kept whole in the result, so later fetches never go back to the server.
        m_answer = g_server ? g_server->run(query) : FakeSqlServer::Answer{false, QStringLiteral("no server"), {}, {}};
        setAt(QSql::BeforeFirstRow);
        if (!m_answer.ok) {
            setLastError(QSqlError(m_answer.error, QString(), QSqlError::StatementError));
            setActive(false);
            return false;
        }
        // Columns, not rows, make an answer a SELECT: one with columns and no rows is an empty
        // result set, one without columns counts as a plain command and size() gives -1.
        setSelect(!m_answer.columns.isEmpty());
        setActive(true);
        return true;
    }
    bool fetch(int i) override
    {
        // Also covers fetchLast() on an empty answer, which asks for row -1.
        if (i < 0 || i >= m_answer.rows.size())
            return false;
        setAt(i);
        return true;
    }
    bool fetchFirst() override { return fetch(0); }
    bool fetchLast() override { return fetch(m_answer.rows.size() - 1); }
    int size() override { return isSelect() ? m_answer.rows.size() : -1; }
    int numRowsAffected() override { return 0; }
    QSqlRecord record() const override
    {
        QSqlRecord record;
        for (int i = 0; i < m_answer.columns.size(); ++i) {
            // A column takes its type from the first row alone. If that row is {7, QVariant()},
            // the columns are int and String, whatever later rows hold.
            const QVariant first = m_answer.rows.isEmpty() ? QVariant() : m_answer.rows.first().value(i);
            record.append(QSqlField(m_answer.columns.at(i), first.isValid() ? first.type() : QVariant::String));
        }
        return record;
    }

private:
    FakeSqlServer::Answer m_answer;
};

class FakeDriver : public QSqlDriver
{
public:
    bool hasFeature(DriverFeature feature) const override
    {
        // PreparedQueries is left out on purpose: Qt then writes bound values into the statement
        // text and passes the result to reset(), which is what lets rules match on values.
        return feature == Transactions || feature == QuerySize || feature == BLOB || feature == Unicode;
    }
    bool open(const QString& db, const QString& user, const QString& password, const QString&, int,
              const QString&) override
    {
        // This text stands only when there is no server; a refusing server overwrites it with its
        // own.
        QString error = QStringLiteral("no server");
        if (!g_server || !g_server->open(db, user, password, &error)) {
            setLastError(QSqlError(error, QString(), QSqlError::ConnectionError));
            setOpenError(true);
            return false;
        }
        setOpen(true);
        setOpenError(false);
        return true;
    }
    void close() override
    {
        setOpen(false);
        setOpenError(false);
    }
    QSqlResult* createResult() const override { return new FakeResult(this); }
    bool beginTransaction() override { return note(QStringLiteral("BEGIN TRANSACTION")); }
    bool commitTransaction() override { return note(QStringLiteral("COMMIT")); }
    bool rollbackTransaction() override { return note(QStringLiteral("ROLLBACK")); }

private:
    // Transactions pass through the same rules as SQL, so a fail() rule on "COMMIT" makes the
    // commit return false.
    static bool note(const QString& statement) { return g_server && g_server->run(statement).ok; }
};

// Turns "SELECT *\n  FROM t" into "SELECT * FROM t". White space inside quoted values is collapsed
// too, so patterns need single blanks there as well.
QString simplified(const QString& statement)
{
    return statement.simplified();
}
} // namespace

FakeSqlServer::FakeSqlServer()
{
    g_server = this;
    // Qt takes ownership of the creator and drops any earlier one of that name.
    QSqlDatabase::registerSqlDriver(QStringLiteral("QODBC"), new QSqlDriverCreator<FakeDriver>);
}

FakeSqlServer::~FakeSqlServer()
{
    // A null creator takes the name out of Qt's registry, so no new fake driver can be made once
    // the server is gone.
    QSqlDatabase::registerSqlDriver(QStringLiteral("QODBC"), nullptr);
    g_server = nullptr;
}

FakeSqlServer* FakeSqlServer::current()
{
    return g_server;
}

void FakeSqlServer::refuseConnections(const QString& error)
{
    QMutexLocker locker(&m_lock);
    m_refusal = error;
}

void FakeSqlServer::on(const QString& pattern, Rule rule)
{
    QMutexLocker locker(&m_lock);
    // run() takes the first match, so putting new rules in front lets a test override an earlier,
    // broader one.
    m_rules.prepend(qMakePair(
        QRegularExpression(QRegularExpression::anchoredPattern(pattern), QRegularExpression::CaseInsensitiveOption),
        std::move(rule)));
}

void FakeSqlServer::answer(const QString& pattern, const QList<QVariantList>& rows)
{
    QStringList columns;
    // With no rows there is still one column, "c0", so the statement counts as a SELECT that found
    // nothing rather than as a command.
    const int count = rows.isEmpty() ? 1 : rows.first().size();
    for (int i = 0; i < count; ++i)
        columns << QStringLiteral("c%1").arg(i);
    on(pattern, [columns, rows](const QRegularExpressionMatch&) { return Answer{true, QString(), columns, rows}; });
}

void FakeSqlServer::fail(const QString& pattern, const QString& error)
{
    on(pattern, [error](const QRegularExpressionMatch&) { return Answer{false, error, {}, {}}; });
}

void FakeSqlServer::addTable(const QString& name, const QStringList& columns, const QList<QVariantList>& rows)
{
    // The name becomes part of the pattern unescaped, so special characters in it must be written
    // as a regular expression needs them. The rows are captured by value: changing the table later
    // takes another addTable() call.
    on(QStringLiteral("SELECT \\* FROM %1").arg(name),
       [columns, rows](const QRegularExpressionMatch&) { return Answer{true, QString(), columns, rows}; });
    on(QStringLiteral("SELECT COUNT\\(\\*\\) FROM %1").arg(name), [rows](const QRegularExpressionMatch&) {
        return Answer{true, QString(), {QStringLiteral("count")}, {{rows.size()}}};
    });
}

FakeSqlServer::Answer FakeSqlServer::run(const QString& statement)
{
    const QString text = simplified(statement);
    QList<QPair<QRegularExpression, Rule>> rules;
    {
        // The lock covers only the log entry and a copy of the rules. The rule itself runs
        // unlocked, so it may call on() or statements() without deadlocking on the non-recursive
        // mutex. Logging comes first, so failing statements are recorded too.
        QMutexLocker locker(&m_lock);
        m_statements << text;
        rules = m_rules;
    }
    for (const auto& rule : rules) {
        const QRegularExpressionMatch match = rule.first.match(text);
        if (match.hasMatch())
            return rule.second(match);
    }
    return Answer();
}

bool FakeSqlServer::open(const QString& databaseName, const QString& user, const QString& password, QString* error)
{
    QMutexLocker locker(&m_lock);
    // Attempts are logged before the refusal is looked at, so refused ones appear as well. Each
    // adds two entries to m_logins: attempt n, counted from 0, has its user at 2n and its password
    // at 2n + 1.
    m_opened << databaseName;
    m_logins << user << password;
    if (m_refusal.isEmpty())
        return true;
    *error = m_refusal;
    return false;
}

QStringList FakeSqlServer::statements() const
{
    QMutexLocker locker(&m_lock);
    return m_statements;
}

QStringList FakeSqlServer::statements(const QString& pattern) const
{
    const QRegularExpression expression(QRegularExpression::anchoredPattern(pattern),
                                        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    // statements() locks and returns a copy, so this method must not hold m_lock itself.
    for (const QString& statement : statements()) {
        if (expression.match(statement).hasMatch())
            found << statement;
    }
    return found;
}

void FakeSqlServer::clearStatements()
{
    QMutexLocker locker(&m_lock);
    // The lists of opened connections and logins are kept.
    m_statements.clear();
}

QStringList FakeSqlServer::openedConnections() const
{
    QMutexLocker locker(&m_lock);
    return m_opened;
}

QStringList FakeSqlServer::logins() const
{
    QMutexLocker locker(&m_lock);
    return m_logins;
}
