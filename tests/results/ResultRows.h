#pragma once

// Result rows of a real database file for the detail widgets: each row is inserted with the
// columns given and read back with all of them, as the result viewer reads its rows.

#include "SchemaFixture.h"
#include "database/ResultRow.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QVariantMap>


class ResultRows
{
public:
    ResultRows()
    {
        const QString file = m_fixture.createCurrent();
        QVERIFY2(!file.isEmpty(), qPrintable(m_fixture.lastError()));
        static int serial = 0;
        m_name = QStringLiteral("resultrows%1").arg(++serial);
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(file);
        QVERIFY(m_db.open());
    }
    ~ResultRows()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }

    // A null QVariant of a column stores NULL.
    ResultRow row(const QVariantMap& columns)
    {
        QSqlQuery insert(m_db);
        QStringList names = columns.keys();
        QStringList marks;
        for (const QString& name : names)
            marks << QLatin1Char(':') + name;
        const bool prepared = insert.prepare(
            QStringLiteral("INSERT INTO Result (%1) VALUES (%2)").arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        if (!prepared)
            qWarning("%s", qPrintable(insert.lastError().text()));
        for (const QString& name : names)
            insert.bindValue(QLatin1Char(':') + name, columns.value(name));
        if (!insert.exec())
            qWarning("%s", qPrintable(insert.lastError().text()));
        QSqlQuery select(m_db);
        select.exec(QStringLiteral("SELECT * FROM Result WHERE Id = %1").arg(insert.lastInsertId().toInt()));
        select.next();
        return ResultRow::fromQuery(select);
    }

private:
    SchemaFixture m_fixture;
    QString m_name;
    QSqlDatabase m_db;
};
