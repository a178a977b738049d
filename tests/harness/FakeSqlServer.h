#pragma once

#include <QList>
#include <QMutex>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// A stand-in for a database server reached over ODBC. While an object lives, connections made
// with the driver "QODBC" reach it instead of the real ODBC driver. It records the connection
// strings opened and every statement run (bound values written into the text, runs of white
// space as one blank), and answers statements by the rules the test gives; a statement that
// no rule matches succeeds with no rows. Transactions are recorded as "BEGIN TRANSACTION",
// "COMMIT" and "ROLLBACK".
class FakeSqlServer
{
public:
    struct Answer
    {
        bool ok = true;
        QString error;
        QStringList columns;
        QList<QVariantList> rows;
    };
    using Rule = std::function<Answer(const QRegularExpressionMatch& match)>;

    FakeSqlServer();
    ~FakeSqlServer();
    FakeSqlServer(const FakeSqlServer&) = delete;
    FakeSqlServer& operator=(const FakeSqlServer&) = delete;

    // Opening fails with this error text; an empty text lets connections open again.
    void refuseConnections(const QString& error);
    // Statements matching the pattern (anchored, case-insensitive) are answered by the rule;
    // the rule given last wins.
    void on(const QString& pattern, Rule rule);
    void answer(const QString& pattern, const QList<QVariantList>& rows);
    void fail(const QString& pattern, const QString& error);
    // A table whose rows answer "SELECT * FROM <name>" and "SELECT COUNT(*) FROM <name>".
    void addTable(const QString& name, const QStringList& columns, const QList<QVariantList>& rows);

    QStringList statements() const;
    // Statements run since the last call of clearStatements, matching the pattern.
    QStringList statements(const QString& pattern) const;
    void clearStatements();
    // The database names (connection strings) of the connections opened, in order.
    QStringList openedConnections() const;
    // The user names and passwords the driver was given, in order.
    QStringList logins() const;

    // The installed server; null when none.
    static FakeSqlServer* current();

    // Used by the fake driver.
    Answer run(const QString& statement);
    bool open(const QString& databaseName, const QString& user, const QString& password, QString* error);

private:
    mutable QMutex m_lock;
    QString m_refusal;
    QList<QPair<QRegularExpression, Rule>> m_rules;
    QStringList m_statements;
    QStringList m_opened;
    QStringList m_logins;
};
