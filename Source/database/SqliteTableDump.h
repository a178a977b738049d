#pragma once

#include <QByteArray>
#include <QString>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

// The rows of one table of a SQLite connection as INSERT lines, stepped straight through the
// driver's SQLite handle and written as UTF-8, with the literals of SqlLiteral: the same
// script the driver's records give, without a QVariant per value.
class SqliteTableDump
{
public:
    // Prepares "SELECT * FROM <table>" on the connection, which must be a SQLite one used on
    // this thread; see errorText().
    SqliteTableDump(const QSqlDatabase& connection, const QString& table);
    ~SqliteTableDump();

    SqliteTableDump(const SqliteTableDump&) = delete;
    SqliteTableDump& operator=(const SqliteTableDump&) = delete;

    // The SQLite handle of a connection of the SQLite driver; null for any other.
    static sqlite3* handleOf(const QSqlDatabase& connection);

    // Appends the next row's line ("INSERT INTO T (a,b) VALUES (1,'x');\n"); false after the
    // last row and when stepping failed (errorText() then says why).
    bool appendNextRow(QByteArray& out);

    // Empty while all is well.
    QString errorText() const;

private:
    void fail();

    sqlite3* m_handle;
    sqlite3_stmt* m_statement;
    QByteArray m_prefix;
    int m_columns;
    QString m_error;
};
