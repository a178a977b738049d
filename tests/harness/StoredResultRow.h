#pragma once

// Test helpers for the stored infusion result views: a Result row of a real database file
// holding a record, and a builder of records written field by field from the format tables
// (big-endian; ints and u32 as 4 bytes, u16 as 2, every real as an 8-byte double).

#include "SchemaFixture.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QtEndian>

#include <cstring>
#include <memory>

class Blob
{
public:
    Blob& i32(qint32 v)
    {
        char b[4];
        qToBigEndian(v, b);
        m_bytes.append(b, 4);
        return *this;
    }
    Blob& u32(quint32 v) { return i32(qint32(v)); }
    Blob& u16(quint16 v)
    {
        char b[2];
        qToBigEndian(v, b);
        m_bytes.append(b, 2);
        return *this;
    }
    Blob& real(double v)
    {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        char b[8];
        qToBigEndian(bits, b);
        m_bytes.append(b, 8);
        return *this;
    }
    Blob& reals(std::initializer_list<double> values)
    {
        for (double v : values)
            real(v);
        return *this;
    }
    QByteArray bytes() const { return m_bytes; }
    int size() const { return m_bytes.size(); }

private:
    QByteArray m_bytes;
};

// One Result row of the test element id with the given Data in a database file made from the
// schema, selected with all its columns; a second row follows, which the view must not move to.
class StoredResultRow
{
public:
    StoredResultRow(int testId, const QVariant& data)
    {
        const QString file = m_fixture.createCurrent();
        QVERIFY2(!file.isEmpty(), qPrintable(m_fixture.lastError()));
        static int serial = 0;
        m_name = QStringLiteral("storedresult%1").arg(++serial);
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        m_db.setDatabaseName(file);
        QVERIFY(m_db.open());
        QSqlQuery insert(m_db);
        QVERIFY(insert.prepare(QStringLiteral("INSERT INTO Result (TestId, Status, Data) VALUES (:TestId, 1, :Data)")));
        insert.bindValue(QStringLiteral(":TestId"), testId);
        insert.bindValue(QStringLiteral(":Data"), data);
        QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
        insert.bindValue(QStringLiteral(":TestId"), testId);
        insert.bindValue(QStringLiteral(":Data"), QVariant(QVariant::ByteArray));
        QVERIFY(insert.exec());
        m_query = std::make_unique<QSqlQuery>(m_db);
        QVERIFY(m_query->exec(QStringLiteral("SELECT * FROM Result ORDER BY Id")));
        QVERIFY(m_query->next());
        m_ready = true;
    }
    ~StoredResultRow()
    {
        m_query.reset();
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool ready() const { return m_ready; }
    QSqlQuery& query() { return *m_query; }
    // The query still stands on the first row.
    bool onFirstRow() const { return m_query->at() == 0; }

private:
    SchemaFixture m_fixture;
    QString m_name;
    QSqlDatabase m_db;
    std::unique_ptr<QSqlQuery> m_query;
    bool m_ready = false;
};
