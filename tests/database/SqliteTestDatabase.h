#pragma once

#include "database/Database.h"
#include "database/DatabaseSchema.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

// A database object on a SQLite file, opened plainly (no schema decisions), for the tests of
// the database core.
class SqliteTestDatabase : public Database
{
public:
    explicit SqliteTestDatabase(const QString& file)
        : Database(SqliteDatabaseType)
    {
        connection() = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionNameFor(file));
        connection().setDatabaseName(file);
        connection().open();
        QSqlQuery(connection()).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }

    QString name() const override { return QStringLiteral("test"); }
    void writeSchemaScript(QTextStream*) override {}
    bool tableExists(const QString& table) override
    {
        QSqlQuery query(connection());
        query.prepare(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name=:Name"));
        query.bindValue(QStringLiteral(":Name"), table);
        return query.exec() && query.next() && query.value(0).toInt() == 1;
    }
    int tableCount() override
    {
        int count = 0;
        for (const QString& table : DatabaseSchema::programTables())
            count += tableExists(table) ? 1 : 0;
        return count;
    }
};
