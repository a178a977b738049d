#pragma once

#include <QString>
#include <QVariant>

class QSqlDriver;

// A value written as a literal of an SQL statement for one kind of database. Byte arrays are
// binary literals (X'0102ff' on SQLite, 0x0102ff on SQL Server), so that they restore as the
// same bytes; text on SQL Server is a Unicode literal (N'...'); numbers are the shortest text
// that reads back as the same number; everything else is written as the connection's driver
// writes it. The form follows the value itself, not the column's declared type, since a
// SQLite column may hold any kind of value.
class SqlLiteral
{
public:
    static QString of(const QVariant& value, const QSqlDriver* driver, int databaseType);
    // Appends the literal to a statement being built.
    static void append(QString& statement, const QVariant& value, const QSqlDriver* driver, int databaseType);
};
