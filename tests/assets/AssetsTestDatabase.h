#pragma once

#include "SchemaFixture.h"
#include "database/SqliteTestDatabase.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

// A fresh database file of the current schema made the current database, with statements run
// on the fixture's own connection to set up and read back the rows outside the code under test.
class AssetsTestDatabase
{
public:
    ~AssetsTestDatabase() { close(); }

    bool open(const QString& fileName = QStringLiteral("assets.db"))
    {
        close();
        QFile::remove(m_fixture.path(fileName));
        m_file = m_fixture.createCurrent(fileName);
        if (m_file.isEmpty())
            return false;
        auto* db = new SqliteTestDatabase(m_file);
        setCurrentDatabase(db);
        return db->connection().isOpen();
    }
    void close()
    {
        if (currentDatabase())
            setCurrentDatabase(nullptr);
    }

    const QString& file() const { return m_file; }
    // Statements on the current database's own connection (so that they see its transaction).
    bool run(const QString& statement)
    {
        QSqlQuery query(currentDatabase()->connection());
        if (!query.exec(statement)) {
            qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
            return false;
        }
        return true;
    }
    // In one transaction of their own unless one is open already (one commit, not one each).
    bool run(const QStringList& statements)
    {
        QSqlDatabase db = currentDatabase()->connection();
        const bool own = !currentDatabase()->inTransaction() && db.transaction();
        for (const QString& statement : statements) {
            if (!run(statement)) {
                if (own)
                    db.rollback();
                return false;
            }
        }
        return !own || db.commit();
    }
    QVariant value(const QString& statement)
    {
        QSqlQuery query(currentDatabase()->connection());
        if (!query.exec(statement) || !query.next())
            return QVariant();
        return query.value(0);
    }
    // The first column of every row, as text, joined by "|".
    QString column(const QString& statement)
    {
        QSqlQuery query(currentDatabase()->connection());
        QStringList values;
        if (query.exec(statement)) {
            while (query.next())
                values << query.value(0).toString();
        }
        return values.join(QLatin1Char('|'));
    }

private:
    SchemaFixture m_fixture;
    QString m_file;
};
