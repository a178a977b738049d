/*
 * Builds SQLite files by running SQL scripts and reads them back for checks. The create functions
 * remove an old file, then go through runScript(), which splits a script with statements() and
 * hands the list to execute(); value(), columns() and indexes() rest on rows(). Each execute() and
 * rows() call uses a connection of its own and drops it before returning, so only the file carries
 * data from call to call. m_lastError tells of a failure and is not cleared by a success.
 */
#include "SchemaFixture.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include <atomic>

namespace {
// One connection for the length of one fixture call, with its own name.
class FixtureConnection
{
public:
    explicit FixtureConnection(const QString& file)
        : m_name(QStringLiteral("schema-fixture-%1").arg(++s_serial))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        if (db.open())
            QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    // The QSqlDatabase copies and queries of this connection must be gone by now, so callers
    // declare them after the FixtureConnection, which has them destroyed first.
    ~FixtureConnection() { QSqlDatabase::removeDatabase(m_name); }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    static std::atomic<int> s_serial;
    QString m_name;
};
std::atomic<int> FixtureConnection::s_serial{0};
} // namespace

SchemaFixture::SchemaFixture() = default;
SchemaFixture::~SchemaFixture() = default;

QString SchemaFixture::folder() const
{
    return m_dir.path();
}

QString SchemaFixture::path(const QString& fileName) const
{
    return m_dir.filePath(fileName);
}

QString SchemaFixture::schemasFolder()
{
    return QStringLiteral(ORVALIS_SOURCE_DIR "/Schemas");
}

QString SchemaFixture::fixturesFolder()
{
    return QStringLiteral(ORVALIS_SOURCE_DIR "/tests/database");
}

// Lines are gathered until one ends in a semicolon: "CREATE TABLE A (", "Id INTEGER" and ");"
// become one statement of three lines. A semicolon followed by a comment or a blank does not end a
// statement, and text after the last end is dropped.
QStringList SchemaFixture::statements(const QString& scriptText)
{
    QStringList result;
    QString statement;
    QString text = scriptText;
    QTextStream stream(&text);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        if (line.isEmpty())
            continue;
        statement += line + QLatin1Char('\n');
        if (line.endsWith(QLatin1Char(';'))) {
            result << statement;
            statement.clear();
        }
    }
    return result;
}

QString SchemaFixture::createCurrent(const QString& fileName)
{
    const QString file = path(fileName);
    // An old file would keep its tables and rows; a missing one is no error, as the result is
    // ignored.
    QFile::remove(file);
    return runScript(file, schemasFolder() + QStringLiteral("/schema.sqlite.sql")) ? file : QString();
}

QString SchemaFixture::createVersion200(const QString& fileName)
{
    const QString file = path(fileName);
    QFile::remove(file);
    return runScript(file, fixturesFolder() + QStringLiteral("/schema.2.0.0.sqlite.sql")) ? file : QString();
}

QString SchemaFixture::createVersion262(const QString& fileName)
{
    const QString file = createVersion200(fileName);
    // MetaInfo and its first row are made before the update scripts, which run in version order.
    // Each step commits on its own: a failure stops the chain and leaves the earlier steps in the
    // file, but the caller gets an empty path.
    const bool made = !file.isEmpty()
        && execute(file, {QStringLiteral("CREATE TABLE MetaInfo (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                         "VersionMajor INTEGER, VersionMinor INTEGER, VersionPatch INTEGER)"),
                          QStringLiteral("INSERT INTO MetaInfo (VersionMajor, VersionMinor, VersionPatch) VALUES (2, 0, 0)")})
        && runScript(file, schemasFolder() + QStringLiteral("/update.02.01.00.sqlite.sql"))
        && runScript(file, schemasFolder() + QStringLiteral("/update.02.06.02.sqlite.sql"));
    return made ? file : QString();
}

bool SchemaFixture::runScript(const QString& dbFile, const QString& scriptPath)
{
    QFile script(scriptPath);
    if (!script.open(QIODevice::ReadOnly | QIODevice::Text)) {
        m_lastError = scriptPath + QStringLiteral(": ") + script.errorString();
        return false;
    }
    return execute(dbFile, statements(QString::fromUtf8(script.readAll())));
}

bool SchemaFixture::execute(const QString& dbFile, const QStringList& statementList)
{
    FixtureConnection connection(dbFile);
    QSqlDatabase db = connection.db();
    if (!db.isOpen()) {
        m_lastError = db.lastError().text();
        return false;
    }
    // One transaction covers the whole list, so a failing statement also undoes the ones before
    // it.
    db.transaction();
    for (const QString& statement : statementList) {
        QSqlQuery query(db);
        if (!query.exec(statement)) {
            m_lastError = statement + QStringLiteral(": ") + query.lastError().text();
            query.finish();
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

// An empty list means either no rows or a failed query; only the latter sets m_lastError.
QList<QVariantList> SchemaFixture::rows(const QString& dbFile, const QString& statement)
{
    QList<QVariantList> result;
    FixtureConnection connection(dbFile);
    QSqlQuery query(connection.db());
    if (!query.exec(statement)) {
        m_lastError = statement + QStringLiteral(": ") + query.lastError().text();
        return result;
    }
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        result << row;
    }
    return result;
}

QVariant SchemaFixture::value(const QString& dbFile, const QString& statement)
{
    const QList<QVariantList> found = rows(dbFile, statement);
    return found.isEmpty() || found.first().isEmpty() ? QVariant() : found.first().first();
}

QStringList SchemaFixture::columns(const QString& dbFile, const QString& table)
{
    QStringList names;
    for (const QVariantList& row : rows(dbFile, QStringLiteral("PRAGMA table_info(%1)").arg(table)))
        names << row.value(1).toString();
    return names;
}

QStringList SchemaFixture::indexes(const QString& dbFile, const QString& table)
{
    QStringList result;
    for (const QVariantList& index : rows(dbFile, QStringLiteral("PRAGMA index_list(%1)").arg(table))) {
        const QString name = index.value(1).toString();
        // SQLite makes these itself for UNIQUE and PRIMARY KEY constraints; no script names them.
        if (name.startsWith(QStringLiteral("sqlite_autoindex")))
            continue;
        QStringList cols;
        for (const QVariantList& col : rows(dbFile, QStringLiteral("PRAGMA index_info(%1)").arg(name)))
            cols << col.value(2).toString();
        result << QStringLiteral("%1(%2)").arg(name, cols.join(QLatin1Char(',')));
    }
    // Sorted so that a comparison does not depend on the order in which SQLite lists the indexes.
    result.sort();
    return result;
}

QString SchemaFixture::lastError() const
{
    return m_lastError;
}
