#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

// Real SQLite database files for tests, made from the project's Schemas/ scripts (and the
// fixtures of older versions) in a temporary folder that lives as long as the fixture. The
// files are written over connections of the fixture's own, independent of the code under test.
class SchemaFixture
{
public:
    SchemaFixture();
    ~SchemaFixture();
    SchemaFixture(const SchemaFixture&) = delete;
    SchemaFixture& operator=(const SchemaFixture&) = delete;

    QString folder() const;
    // A path in the fixture's folder.
    QString path(const QString& fileName) const;

    // A new file with the current full schema (Schemas/schema.sqlite.sql); empty on failure
    // (see lastError()).
    QString createCurrent(const QString& fileName = QStringLiteral("current.db"));
    // A new file as version 2.0.0 of the program made it: all program tables, no MetaInfo.
    QString createVersion200(const QString& fileName = QStringLiteral("v200.db"));
    // A new file as version 2.6.2 left it: the 2.0.0 file brought up by the update scripts to
    // 2.1.0 and 2.6.2, MetaInfo holding 2.0.0, 2.1.0 and 2.6.2.
    QString createVersion262(const QString& fileName = QStringLiteral("v262.db"));

    // Runs a script's statements on a database file, creating the file when missing.
    bool runScript(const QString& dbFile, const QString& scriptPath);
    // Runs the statements one by one; false at the first that fails.
    bool execute(const QString& dbFile, const QStringList& statements);
    // Rows of a query, each row a list of its column values.
    QList<QVariantList> rows(const QString& dbFile, const QString& statement);
    // The first column of the first row; invalid when there is none.
    QVariant value(const QString& dbFile, const QString& statement);
    // Column names of a table, in order.
    QStringList columns(const QString& dbFile, const QString& table);
    // Names of the indexes of a table and their columns: "name(col1,col2)".
    QStringList indexes(const QString& dbFile, const QString& table);

    QString lastError() const;

    // The project's Schemas folder and the folder of the older-version fixtures.
    static QString schemasFolder();
    static QString fixturesFolder();
    // A script's statements: each ends on a line whose last character is ";"; empty lines
    // are skipped.
    static QStringList statements(const QString& scriptText);

private:
    QTemporaryDir m_dir;
    QString m_lastError;
};
