/*
 * Remembers which database was in use and opens it again. saveDatabaseSettings() writes the type
 * and the fields that type needs, and openLastDatabase() reads them back, connects, checks the
 * schema and returns the database, or null when a step fails. Both sides share the key names and
 * the type numbers, so a change to one needs the same change to the other.
 */
#include "database/RememberedDatabase.h"

#include "database/Database.h"
#include "database/DatabaseType.h"
#include "database/MsSqlDatabase.h"
#include "database/SqliteDatabase.h"
#include "core/Accessors.h"
#include "support/MessageHandler.h"
#include "support/SecretStore.h"
#include "support/Settings.h"

namespace {
const QString kPrefix = QStringLiteral("db");

// The suffix brings its own slash: "/current/host" gives "db/current/host".
QString key(const char* suffix)
{
    return kPrefix + QLatin1String(suffix);
}

// These numbers stand in the users' settings, so they must keep their meaning: renumbered, an
// existing setting would open the wrong kind of database.
enum RememberedType { RememberedSqlite = 0, RememberedMsSql = 1, RememberedNone = 2 };

// The SQL Server connection, type 1; the password is stored protected, and only with a user
// name (with integrated security there is none).
void rememberMsSqlDatabase(Zv::Settings& settings, const MsSqlConnectionDetails& details)
{
    settings.setValue(key("/current/type"), int(RememberedMsSql));
    settings.setValue(key("/current/host"), details.host);
    settings.setValue(key("/current/dbName"), details.databaseName);
    settings.setValue(key("/current/username"), details.userName);
    const QString password = details.userName.isEmpty() ? QString() : details.password;
    if (!Zv::SecretStore::writeSecret(settings, key("/current/password"), password))
        settings.setValue(key("/current/password"), QString()); // never the clear text, nor an older one
}

// The remembered connection, with the plain password; a password stored in the clear by an
// earlier version is rewritten protected.
MsSqlConnectionDetails rememberedMsSqlDetails(Zv::Settings& settings)
{
    MsSqlConnectionDetails details;
    details.host = settings.value(key("/current/host")).toString();
    details.databaseName = settings.value(key("/current/dbName")).toString();
    details.userName = settings.value(key("/current/username")).toString();
    details.password = Zv::SecretStore::readSecret(settings, key("/current/password"));
    // This choice is not among the remembered settings; a reopened connection gets false.
    details.createTables = false;
    return details;
}
} // namespace

Database* openLastDatabase()
{
    Zv::Settings settings;
    // A missing type reads as 0, SQLite; with no file name stored either, the branch below opens
    // nothing and the result is null.
    const int type = settings.value(key("/current/type"), 0).toInt();
    Database* database = nullptr;
    if (type == RememberedSqlite) {
        const QString fileName = settings.value(key("/current/fileName")).toString();
        if (!fileName.isEmpty()) {
            auto* sqlite = new SqliteDatabase;
            // Both open() here and connect() below return 0 on success. After any other result the
            // new object is deleted at once, so `database` is set only to a connected one.
            if (sqlite->open(fileName, false) == 0)
                database = sqlite;
            else
                delete sqlite;
        }
    } else if (type == RememberedMsSql) {
        auto* msSql = new MsSqlDatabase;
        if (msSql->connect(rememberedMsSqlDetails(settings)) == 0)
            database = msSql;
        else
            delete msSql;
    }
    // One check for both kinds. A database that fails it is deleted after the message, but the
    // settings are left as they are, so the next call tries the same one again.
    if (database && !database->checkSchema()) {
        Zv::showCritical(3, QString(), __FILE__, __LINE__);
        delete database;
        database = nullptr;
    }
    return database;
}

void saveDatabaseSettings(Database* database)
{
    Zv::Settings settings;
    if (!database) {
        // Type 2 matches neither branch of openLastDatabase(), so nothing is opened next time. The
        // SQLite file name stays stored, but it is not read while the type is 2.
        settings.setValue(key("/current/type"), int(RememberedNone));
        settings.setValue(key("/current/host"), QString());
        settings.setValue(key("/current/dbName"), QString());
        settings.setValue(key("/current/username"), QString());
        Zv::SecretStore::writeSecret(settings, key("/current/password"), QString());
    } else if (auto* sqlite = qobject_cast<SqliteDatabase*>(database)) {
        settings.setValue(key("/current/type"), int(RememberedSqlite));
        settings.setValue(key("/current/fileName"), sqlite->filePath());
    } else if (auto* msSql = qobject_cast<MsSqlDatabase*>(database)) {
        rememberMsSqlDatabase(settings, msSql->connectionDetails());
    }
    settings.sync();
}
