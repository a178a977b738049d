#pragma once

#include <QString>
#include <QStringList>

// The text of a statement that connections keep prepared (Database::reusableQuery), numbered
// once for the program's run, so that a connection finds its kept query by the number instead
// of comparing texts. Made once, as a static of the code that runs the statement; its
// placeholders are bound by position, in the order they first appear in the text.
class KeptStatement
{
public:
    explicit KeptStatement(QString text);

    const QString& text() const { return m_text; }
    int number() const { return m_number; }

private:
    QString m_text;
    int m_number;
};

class Database;
class SqlQuery;

// The insert of one row whose Id the database assigns (SqlQuery::insertStatement), kept by the
// connection likewise; its values are bound by position in the order of the columns.
class KeptInsert
{
public:
    KeptInsert(const QString& table, const QStringList& columns);

    // The connection's kept insert.
    SqlQuery& query(Database& database) const;

private:
    QString m_table;
    QStringList m_columns;
    KeptStatement m_onSqlite;
};
