#pragma once

#include "SchemaFixture.h"
#include "SqliteTestDatabase.h"

#include "support/OrvalisMsg.h"

#include <QFile>
#include <QTest>
#include <QTextStream>

#include <memory>

// A fresh database file of the current schema for each test function, with a database object
// on it, and reads of the file over the fixture's own connection.
class RowsTestDatabase
{
public:
    bool open(const QString& fileName)
    {
        m_db.reset();
        QFile::remove(m_fixture.path(fileName));
        m_file = m_fixture.createCurrent(fileName);
        if (m_file.isEmpty())
            return false;
        m_db.reset(new SqliteTestDatabase(m_file));
        return m_db->connection().isOpen();
    }
    void close() { m_db.reset(); }

    Database* db() const { return m_db.get(); }
    const QString& file() const { return m_file; }

    // Statements run outside the code under test, on the fixture's own connection.
    bool execute(const QStringList& statements) { return m_fixture.execute(m_file, statements); }
    QVariant value(const QString& statement) { return m_fixture.value(m_file, statement); }
    QList<QVariantList> rows(const QString& statement) { return m_fixture.rows(m_file, statement); }
    int count(const QString& table) { return value(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(); }
    QString lastError() const { return m_fixture.lastError(); }

private:
    SchemaFixture m_fixture;
    QString m_file;
    std::unique_ptr<SqliteTestDatabase> m_db;
};

// Collects what the product logger writes while alive.
class LogCapture
{
public:
    LogCapture()
        : m_stream(&m_text)
    {
        OrvalisMsg::instance()->addStream(&m_stream, Zv::Message::PlainStream);
    }
    ~LogCapture() { OrvalisMsg::instance()->removeStream(&m_stream, Zv::Message::PlainStream); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList lines() const { return m_text.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
    bool contains(const QString& text) const { return m_text.contains(text); }

private:
    QString m_text;
    QTextStream m_stream;
};
