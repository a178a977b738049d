#pragma once

#include "database/SqliteDatabase.h"
#include "database/SqliteWriteTrace.h"

#include <QSqlQuery>

// A SQLite database object on a file, connected plainly (without the decisions of opening), for
// the tests of the database core on files of any content.
class SqliteTestDatabase : public SqliteDatabase
{
public:
    explicit SqliteTestDatabase(const QString& file)
    {
        SqliteWriteTrace::install();
        setConnection(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionNameFor(file)));
        connection().setDatabaseName(file);
        connection().open();
        QSqlQuery(connection()).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }

    QString name() const override { return QStringLiteral("test"); }
};
