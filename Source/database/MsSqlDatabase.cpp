/*
 * Drives a SQL Server database over Qt's ODBC driver, with two separate uses of the one inherited
 * connection. connect opens a named database, asks before its tables are dropped, then creates the
 * schema, updates it or refuses it according to what it finds. attachMdfFile instead opens the
 * local Express instance, attaches a data file under a fixed name and makes it the current
 * database, so that it can be read through this same object until detachMdfFile. The table export
 * wraps the base class's rows in statements that let Ids be inserted unchanged.
 */
#include "database/MsSqlDatabase.h"

#include "database/DatabaseSchema.h"
#include "database/OdbcConnectionString.h"

#include "core/Accessors.h"
#include "core/MainWindowObject.h"
#include "support/MessageHandler.h"
#include "support/UserQuestion.h"
#include "support/OrvalisMsg.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextStream>

#include <exception>

namespace {
const char* const OdbcDriver = "QODBC";
const char* const LocalServer = ".\\SQLEXPRESS";
// Goes into the USE and detach statements unquoted, so it must stay a plain identifier.
const char* const AttachedName = "__temp";

void msSqlLogDebug(const QString& text, const char* file, int line)
{
    OrvalisMsg::instance()->debug(1, text, file, line);
}

void showServerMessage(const QString& text)
{
    Zv::UserQuestion box;
    box.parent = mainWindowObject();
    box.icon = Zv::UserQuestion::Critical;
    box.text = text;
    Zv::askUser(box);
}
} // namespace

MsSqlDatabase::MsSqlDatabase()
    : Database(MsSqlDatabaseType)
{
}

const MsSqlConnectionDetails& MsSqlDatabase::connectionDetails() const
{
    return m_details;
}

QString MsSqlDatabase::name() const
{
    return m_displayName;
}

Database* MsSqlDatabase::attachedDatabase()
{
    return this;
}

// Returns 0 when the database is open with a usable schema and 1 otherwise. The order matters: the
// drop is confirmed before the script runs, and the version is checked before an update touches
// the tables.
int MsSqlDatabase::connect(const MsSqlConnectionDetails& details)
{
    QString connectionName = QStringLiteral("%1.%2").arg(details.host, details.databaseName);
    // addDatabase replaces a connection that already has the name, so a second connection to the
    // same database gets another one: "srv.Lab" becomes "srv.Lab_".
    while (QSqlDatabase::contains(connectionName))
        connectionName += QLatin1Char('_');
    setConnection(QSqlDatabase::addDatabase(QLatin1String(OdbcDriver), connectionName));
    // The login travels inside the connection string, where its values are quoted like the
    // names; the driver would append them unquoted.
    connection().setDatabaseName(
        OdbcConnectionString::build(details.host, details.databaseName, details.userName, details.password));
    connection().setHostName(details.host);
    if (!connection().open()) {
        const QString error = connection().lastError().text();
        msSqlLogDebug(error, __FILE__, __LINE__);
        Zv::showWarning(769, error, __FILE__, __LINE__);
        return 1;
    }

    if (details.createTables) {
        // The schema script drops the program's tables: ask whenever there is anything to lose,
        // whatever the server's list of databases said.
        const bool listed = listDatabases(details.host).contains(details.databaseName);
        const bool holdsTables = tableCount() > 0 || tableExists(QStringLiteral("MetaInfo"));
        // An empty database that the server lists also brings up the question. A refusal leaves
        // before the script has dropped anything.
        if ((listed || holdsTables) && !confirmDrop()) {
            connection().close();
            return 1;
        }
    }

    m_displayName = QStringLiteral("%1\\%2").arg(details.host, details.databaseName);
    m_details = details;

    if (details.createTables) {
        qDebug() << "Creating new Database ....";
        return runFullSchema() ? 0 : 1;
    }

    if (tableExists(QStringLiteral("MetaInfo"))) {
        // An empty MetaInfo counts as 2.0.0, as the update does.
        int major = 2, minor = 0, patch = 0;
        version(major, minor, patch);
        // Comes before the up-to-date test, so that a database with a newer schema is turned away
        // and no update script runs on it.
        if (DatabaseSchema::isTooNew(major, minor, patch)) {
            showVersionTooNewMessage(major, minor, patch);
            return 1;
        }
        // False can mean an outdated schema or a missing scripts folder; the folder test below
        // separates the two, so the update starts only with a scripts folder at hand.
        if (isSchemaUpToDate(major, minor, patch, DatabaseSchema::msSqlUpdatePattern()))
            return 0;
        if (DatabaseSchema::scriptsFolder().isEmpty())
            return 1; // reported by isSchemaUpToDate
        return applySchemaUpdates() ? 0 : 1;
    }

    // Without MetaInfo there is no version to read, so the state of the schema decides: none leads
    // to a full creation, a complete one is updated, and the rest is reported as partial and
    // refused.
    switch (schemaState()) {
    case SchemaNone:
        qDebug() << "Creating new Database ....";
        return runFullSchema() ? 0 : 1;
    case SchemaComplete:
        qDebug() << "Updating Database ....";
        return applySchemaUpdates() ? 0 : 1;
    default:
        qDebug() << "Error partial schema exists ...";
        DatabaseSchema::reportPartialSchema();
        return 1;
    }
}

bool MsSqlDatabase::confirmDrop()
{
    //: Title of the warning boxes that ask or tell the user about the opened database
    Zv::UserQuestion box;
    box.parent = mainWindowObject();
    box.icon = Zv::UserQuestion::Warning;
    box.title = QCoreApplication::translate("Database", "Orvalis Warning");
    //: Question shown before all program tables of an SQL Server database are dropped to create
    //: the database anew
    box.text = QCoreApplication::translate("Database",
                                           "This operation will drop all existing Orvalis tables from this database "
                                           "and all existing data will be lost. Are you sure you want to do this?");
    box.answers = Zv::UserQuestion::Yes | Zv::UserQuestion::No;
    // Enter on the untouched box must not drop the data; an answer other than Yes counts as a
    // refusal.
    box.defaultAnswer = Zv::UserQuestion::No;
    return Zv::askUser(box) == Zv::UserQuestion::Yes;
}

bool MsSqlDatabase::runFullSchema()
{
    const QString script = DatabaseSchema::scriptPath(DatabaseSchema::msSqlSchemaScript());
    if (script.isEmpty()) {
        DatabaseSchema::reportMissingScriptsFolder();
        return false;
    }
    return runUpdate(QStringList() << script, false);
}

// A failure to connect or to query is shown to the user and gives an empty list, the same as
// finding nothing. connect therefore also looks at the tables themselves before it decides that no
// question is needed.
QStringList MsSqlDatabase::listDatabases(const QString& host)
{
    const QString connectionName = QStringLiteral("%1.%2").arg(host, QStringLiteral("__master__"));
    QStringList names;
    {
        // Lives in its own block together with the query: Qt requires that no copy of the
        // connection and no query on it remains when removeDatabase is called, or it warns and
        // those objects stop working.
        QSqlDatabase master = QSqlDatabase::addDatabase(QLatin1String(OdbcDriver), connectionName);
        master.setDatabaseName(OdbcConnectionString::build(host));
        if (!master.open()) {
            showServerMessage(QStringLiteral("Cannot connect to server. Error:\n\n%1").arg(master.lastError().text()));
        } else {
            QSqlQuery query(master);
            query.setForwardOnly(true);
            if (!query.exec(QStringLiteral("SELECT name FROM master..sysdatabases"))) {
                showServerMessage(
                    QStringLiteral("Unable to list databases from server. Error:\n\n%1").arg(query.lastError().text()));
            } else {
                while (query.next())
                    names << query.value(0).toString();
            }
        }
        master.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
    return names;
}

bool MsSqlDatabase::applySchemaUpdates()
{
    int major = 2, minor = 0, patch = 0;
    readNewestVersion(QStringLiteral("SELECT TOP 1 VersionMajor,VersionMinor,VersionPatch FROM MetaInfo ORDER BY "
                                       "VersionMajor DESC,VersionMinor DESC,VersionPatch DESC"),
                        major, minor, patch);
    return updateSchemaFrom(major, minor, patch, DatabaseSchema::msSqlUpdatePattern());
}

bool MsSqlDatabase::tableExists(const QString& table)
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT count(*) FROM sysobjects WHERE xtype = 'U' AND name=:name"));
    query.bindValue(QStringLiteral(":name"), table);
    return query.exec() && query.next() && query.value(0).toInt() == 1;
}

// Counts the program's own tables by name, so other tables in the database do not add to the
// number. A failing query counts as 0.
int MsSqlDatabase::tableCount()
{
    QSqlQuery query(connection());
    query.setForwardOnly(true);
    const QString names =
        QLatin1Char('\'') + DatabaseSchema::programTables().join(QStringLiteral("', '")) + QLatin1Char('\'');
    if (!query.exec(QStringLiteral("SELECT count(*) FROM sysobjects WHERE xtype = 'U' AND name IN (%1)").arg(names))
        || !query.next())
        return 0;
    return query.value(0).toInt();
}

void MsSqlDatabase::writeSchemaScript(QTextStream* stream)
{
    *stream << DatabaseSchema::scriptForExport(DatabaseSchema::msSqlSchemaScript());
}

// SQL Server rejects explicit values in an identity column unless this setting is on. A session
// can have it on for one table at a time, so endTableExport must switch it off before the next
// table begins.
void MsSqlDatabase::beginTableExport(const QString& table, QTextStream* stream)
{
    *stream << "SET IDENTITY_INSERT " << table << " ON;\n";
}

// After rows with explicit Ids, the reseed raises an identity counter that lags behind the highest
// Id. With a highest Id of 40 and a step of 1, the next insert gets 41.
void MsSqlDatabase::endTableExport(const QString& table, QTextStream* stream)
{
    *stream << "SET IDENTITY_INSERT " << table << " OFF;\n";
    *stream << "DBCC CHECKIDENT (" << table << ", RESEED);\n";
}

bool MsSqlDatabase::exportTableRows(const QString& table, QTextStream* stream)
{
    OrvalisMsg::instance()->trace(0, QStringLiteral("MsSqlDatabase::exportRowAsSQL"), __FILE__, __LINE__);
    if (!sqlStatus())
        return false;
    *stream << "/* '" << table << "' Table Data */\n";
    beginTableExport(table, stream);
    const bool written = Database::exportTableRows(table, stream);
    // Written even when the rows failed, so the script does not leave the setting on for this
    // table.
    endTableExport(table, stream);
    *stream << "\n";
    return written;
}

int MsSqlDatabase::attachMdfFile(const QString& path)
{
    // Keeps exceptions from reaching the caller: one thrown in attach becomes a report and the
    // result 1, like the failures that attach reports itself.
    try {
        return attach(path);
    } catch (const std::exception&) {
    } catch (...) {
    }
    const QSqlError error = connection().lastError();
    Zv::showFatal(768, error.driverText() + QLatin1Char('\n') + error.databaseText(), __FILE__, __LINE__);
    return 1;
}

int MsSqlDatabase::attach(const QString& path)
{
    setConnection(QSqlDatabase::addDatabase(QLatin1String(OdbcDriver), path));
    QString serverPath = path;
    // The statements sent to the server use this Windows form, while the file test below uses the
    // path as given: D:/old/lab.mdf becomes D:\old\lab.mdf.
    serverPath.replace(QLatin1Char('/'), QLatin1Char('\\'));
    connection().setDatabaseName(OdbcConnectionString::build(QLatin1String(LocalServer)));
    if (!connection().open()) {
        const QString error = connection().lastError().text();
        //: Error report shown when the SQL Server master database cannot be opened while attaching an MDF file; %1 is
        //: the database error
        Zv::showFatal(4, tr("Cannot open master database\n\n%1%1").arg(error), __FILE__, __LINE__);
        return 1;
    }

    QSqlQuery query(connection());
    const QString useMaster = QStringLiteral("USE master");
    if (!query.exec(useMaster)) {
        //: Error report shown when the SQL Server master database cannot be selected while attaching an MDF file; %1 is
        //: the statement, %2 the database error
        Zv::showFatal(4, tr("Could not use master database (%1)\n\n%2").arg(useMaster, query.lastError().text()),
                      __FILE__, __LINE__);
        return 1;
    }

    const auto attachFailed = [&](const QString& error) {
        Zv::showFatal(770,
                      //: Error report shown when an MDF file cannot be attached to SQL Server; %1 is the database error
                      tr("Error opening database:\n%1\nIs your mdf file on a shared driver? Does the mdf file reference a "
                         "log file not associated with this MDF file?")
                          .arg(error),
                      __FILE__, __LINE__);
        return 1;
    };

    // A "__temp" left attached by an interrupted import would be read in place of this file.
    query.prepare(QStringLiteral("SELECT count(*) FROM master..sysdatabases WHERE name = :name"));
    query.bindValue(QStringLiteral(":name"), QLatin1String(AttachedName));
    if (query.exec() && query.next() && query.value(0).toInt() > 0) {
        query.finish();
        msSqlLogDebug(QStringLiteral("Detaching %1 left by an earlier import").arg(QLatin1String(AttachedName)), __FILE__,
                 __LINE__);
        if (!query.exec(QStringLiteral("sp_detach_db %1").arg(QLatin1String(AttachedName))))
            return attachFailed(query.lastError().text());
    }
    query.finish();

    // Cuts the four characters of ".mdf" and adds the log's ending, so lab.mdf gives lab_log.LDF.
    // The path must therefore end in a three-letter extension.
    const QString logFile = path.left(path.size() - 4) + QStringLiteral("_log.LDF");
    const QString serverLogFile = serverPath.left(serverPath.size() - 4) + QStringLiteral("_log.LDF");
    const QString attachData = QStringLiteral("EXEC sp_attach_db @dbname = N'%1', @filename1 = :data")
                                   .arg(QLatin1String(AttachedName));
    bool attached = false;
    // A failure with the log file is just logged, because the attach is tried once more with the
    // data file alone.
    if (QFile::exists(logFile)) {
        query.prepare(attachData + QStringLiteral(", @filename2 = :log"));
        query.bindValue(QStringLiteral(":data"), serverPath);
        query.bindValue(QStringLiteral(":log"), serverLogFile);
        attached = query.exec();
        if (!attached)
            msSqlLogDebug(query.lastError().text(), __FILE__, __LINE__);
    }
    if (!attached) {
        query.prepare(attachData);
        query.bindValue(QStringLiteral(":data"), serverPath);
        msSqlLogDebug(query.lastQuery(), __FILE__, __LINE__);
        attached = query.exec();
        if (!attached) {
            msSqlLogDebug(query.lastError().text(), __FILE__, __LINE__);
            return attachFailed(query.lastError().text());
        }
    }

    // Makes the attached database current, so that later statements on this connection reach its
    // tables without naming the database.
    if (!query.exec(QStringLiteral("USE %1").arg(QLatin1String(AttachedName))))
        return attachFailed(query.lastError().text());
    return 0;
}

void MsSqlDatabase::detachMdfFile()
{
    QSqlQuery query(connection());
    // A database cannot be detached while a connection is using it, and attach left this one
    // inside it, so it moves to master first.
    query.exec(QStringLiteral("Use Master"));
    query.exec(QStringLiteral("sp_detach_db %1").arg(QLatin1String(AttachedName)));
}
