#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

class QSqlDriver;

// A value written as a literal of an SQL statement for one kind of database. Byte arrays are
// binary literals (X'0102ff' on SQLite, 0x0102ff on SQL Server), so that they restore as the
// same bytes; text on SQL Server is a Unicode literal (N'...'); numbers are the shortest text
// that reads back as the same number; everything else is written as the connection's driver
// writes it. The form follows the value itself, not the column's declared type, since a
// SQLite column may hold any kind of value.
//
// On SQLite, a carriage return or line feed inside a text is written as char(13) or char(10)
// joined to the quoted parts with ||, since the sqlite3 tool drops the CR of a CR LF in a
// script it reads. The SQLite driver hands an empty blob over as a null byte array (a NULL
// arrives as a null text), so a null byte array is written as the empty blob X''.
class SqlLiteral
{
public:
    static QString of(const QVariant& value, const QSqlDriver* driver, int databaseType);
    // Appends the literal to a statement being built.
    static void append(QString& statement, const QVariant& value, const QSqlDriver* driver, int databaseType);

    // The pieces of the SQLite literals, appended as UTF-8 to a statement being built.
    static void appendSqliteText(QByteArray& statement, const char* utf8, int size);
    static void appendBlob(QByteArray& statement, const char* bytes, int size, int databaseType);
    static void appendInteger(QByteArray& statement, qint64 value);
    // The shortest text that reads back as the same double; the infinities, which have no
    // literal, as 1e999 and -1e999, which read back as them.
    static void appendReal(QByteArray& statement, double value);
};
