#pragma once

// Ways a SQLite database made from the schema refuses to keep some rows, for the tests of what a
// filing does with a record it cannot store. Each refusal is a list of statements that a test
// runs on the database before the filing; a test table takes them in a column "refusal"
// (QStringList) with a word of the report the refusal makes in a column "reported" (QString).

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QTest>

namespace StoreRefusals {

inline void addColumns()
{
    QTest::addColumn<QStringList>("refusal");
    QTest::addColumn<QString>("reported");
}

// The insert of a row of the table for which the condition (on NEW) holds fails.
inline void addInsertRefused(const char* tag, const QString& table, const QString& condition)
{
    QTest::newRow(tag) << QStringList{QStringLiteral("CREATE TRIGGER refuseInsert BEFORE INSERT ON %1 WHEN %2 "
                                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                          .arg(table, condition)}
                       << QStringLiteral("refused");
}

// Every statement runs, but a row of the table inserted for which the condition (on NEW) holds
// leaves a key that is checked at the end of the transaction and found missing: the commit fails.
inline void addCommitRefused(const char* tag, const QString& table, const QString& condition)
{
    QTest::newRow(tag) << QStringList{QStringLiteral("CREATE TABLE CommitGuard (AssetId INTEGER REFERENCES Asset (Id) "
                                                     "DEFERRABLE INITIALLY DEFERRED)"),
                                      QStringLiteral("CREATE TRIGGER refuseCommit AFTER INSERT ON %1 WHEN %2 "
                                                     "BEGIN INSERT INTO CommitGuard VALUES (0); END")
                                          .arg(table, condition)}
                       << QStringLiteral("Failed to commit database transaction");
}

// The columns, and a row for each way the database refuses a row of the table for which the
// condition (on NEW) holds: "statement_refused" (its insert) and "commit_refused".
inline void addBoth(const QString& table, const QString& condition)
{
    addColumns();
    addInsertRefused("statement_refused", table, condition);
    addCommitRefused("commit_refused", table, condition);
}

// Runs the refusal's statements; the error of the first that fails, empty when all ran.
inline QString apply(const QSqlDatabase& connection, const QStringList& refusal)
{
    QSqlQuery query(connection);
    for (const QString& statement : refusal)
        if (!query.exec(statement))
            return query.lastError().text();
    return QString();
}

// Runs the statements of the current test row's refusal (its column "refusal"), as apply does.
inline QString applyCurrent(const QSqlDatabase& connection)
{
    return apply(connection, *static_cast<QStringList*>(QTest::qData("refusal", qMetaTypeId<QStringList>())));
}

} // namespace StoreRefusals
