// The schema update run that both back ends share.

#include "database/Database.h"

#include "database/DatabaseSchema.h"
#include "database/DatabaseType.h"
#include "database/ExecSqlScriptThread.h"
#include "database/StoreRefusal.h"
#include "database/StoredKeyTexts.h"
#include "database/UpdateV20Database.h"

#include "core/Accessors.h"
#include "core/MainWindowObject.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/UserQuestion.h"

#include <QDebug>
#include <QFileInfo>
#include <QSqlQuery>

void Database::readNewestVersion(const QString& newestVersionStatement, int& major, int& minor, int& patch)
{
    QSqlQuery query(connection());
    major = 2;
    minor = 0;
    patch = 0;
    if (query.exec(newestVersionStatement) && query.next()) {
        major = query.value(0).toInt();
        minor = query.value(1).toInt();
        patch = query.value(2).toInt();
        qDebug() << "MetaInfo table: Found ....";
    } else {
        qDebug() << "MetaInfo table: Not Found ....";
    }
    qDebug().nospace() << "MetaInfo Version: " << major << "." << minor << "." << patch;
}

QStringList Database::versionTableStatements() const
{
    const QString table = type() == MsSqlDatabaseType
        ? QStringLiteral("IF OBJECT_ID('MetaInfo', 'U') IS NULL CREATE TABLE MetaInfo (Id INT IDENTITY(1,1) NOT NULL "
                         "PRIMARY KEY, VersionMajor INT NULL, VersionMinor INT NULL, VersionPatch INT NULL)")
        : QStringLiteral("CREATE TABLE IF NOT EXISTS MetaInfo (Id integer PRIMARY KEY AUTOINCREMENT, "
                         "VersionMajor INTEGER, VersionMinor INTEGER, VersionPatch INTEGER)");
    return {table, QStringLiteral("INSERT INTO MetaInfo (VersionMajor, VersionMinor, VersionPatch) SELECT 2, 0, 0 "
                                  "WHERE NOT EXISTS (SELECT 1 FROM MetaInfo)")};
}

bool Database::updateSchemaFrom(int major, int minor, int patch, const QString& updatePattern)
{
    if (DatabaseSchema::scriptsFolder().isEmpty()) {
        DatabaseSchema::reportMissingScriptsFolder();
        return false;
    }
    QStringList newer;
    for (const QFileInfo& script : DatabaseSchema::updateScripts(updatePattern)) {
        int scriptMajor = 0, scriptMinor = 0, scriptPatch = 0;
        DatabaseSchema::scriptVersion(script.fileName(), scriptMajor, scriptMinor, scriptPatch);
        if (DatabaseSchema::isLater(scriptMajor, scriptMinor, scriptPatch, major, minor, patch))
            newer << script.absoluteFilePath();
    }
    const QString version = QStringLiteral("%1.%2.%3").arg(major).arg(minor).arg(patch);
    if (!newer.isEmpty()) {
        // An update that could not be stored is not offered.
        const QString refusal = writeRefusal();
        if (!refusal.isEmpty()) {
            reportNotUpdatable(version, refusal);
            return false;
        }
        if (!askToUpdateSchema(major, minor, patch))
            return false;
    }
    // Key texts are stored in their key form from 2.6.3 on.
    const bool keyTexts = DatabaseSchema::isLater(2, 6, 3, major, minor, patch);
    return runUpdate(newer, major == 2 && minor == 0, keyTexts && !newer.isEmpty(), version);
}

QString Database::writeRefusal()
{
    return QString();
}

void Database::reportNotUpdatable(const QString& version, const QString& refusal)
{
    OrvalisMsg::instance()->debug(1, QStringLiteral("%1 cannot be updated: %2").arg(name(), refusal), __FILE__, __LINE__);
    Zv::UserQuestion box;
    box.parent = mainWindowObject();
    box.objectName = QStringLiteral("notUpdatableMsgBox");
    box.icon = Zv::UserQuestion::Critical;
    //: Title of the box shown when a database that must be updated cannot be written
    box.title = tr("Read-only database");
    //: Shown instead of the question to update the database when its file cannot be written; %1 is the database,
    //: %2 its version, %3 the version it must be updated to, %4 what to do (as "make the database's file and its
    //: folder writable")
    box.text = tr("The database %1 is at version %2 and must be updated to version %3 before it can be opened, but its "
                  "file cannot be written.\n\nIt was not opened and is left as it was. To update it, %4, then open it "
                  "again.")
                   .arg(name(), version,
                        QStringLiteral("%1.%2.%3")
                            .arg(DatabaseSchema::VersionMajor)
                            .arg(DatabaseSchema::VersionMinor)
                            .arg(DatabaseSchema::VersionPatch),
                        StoreRefusal::remedyText(StoreRefusal::ReadOnly));
    // The database's own words are for whoever looks further.
    box.details = refusal;
    Zv::askUser(box);
}

void Database::reportSchemaRefused(const StoreRefusal::Gathered& refusal, const QString& fromVersion)
{
    OrvalisMsg::instance()->warning(768,
                                    QStringLiteral("The database's layout was not changed: %1\n%2")
                                        .arg(refusal.error.text(), refusal.statement),
                                    __FILE__, __LINE__);
    const QString cause = StoreRefusal::causeText(refusal.kind);
    const QString remedy = StoreRefusal::remedyText(refusal.kind);
    QString text;
    if (fromVersion.isEmpty())
        //: Report when the tables of a new database could not be stored; %1 is the cause (as "the disk that holds
        //: the database is full"), %2 what to do (as "make room on the disk that holds the database")
        text = tr("The database's tables were not made because %1; nothing of them was stored. To make them, %2, "
                  "then try again.")
                   .arg(cause, remedy);
    else
        //: Report when the update of a database could not be stored; %1 is the database, %2 the version it was to
        //: be brought to, %3 the cause (as "the disk that holds the database is full"), %4 its version, %5 what to
        //: do (as "make room on the disk that holds the database")
        text = tr("The database %1 was not updated to version %2 because %3.\n\nIt is left as it was, at version %4, "
                  "and was not opened. To update it, %5, then open it again.")
                   .arg(name(),
                        QStringLiteral("%1.%2.%3")
                            .arg(DatabaseSchema::VersionMajor)
                            .arg(DatabaseSchema::VersionMinor)
                            .arg(DatabaseSchema::VersionPatch),
                        cause, fromVersion, remedy);
    // A code without a text of its own: the report's text is the message the user reads.
    Zv::showCritical(773, text, __FILE__, __LINE__);
}

void Database::tellRowsSharingAKey()
{
    const QString text = StoredKeyTexts::rowsSharingAKey(*this);
    if (text.isEmpty())
        return;
    Zv::UserQuestion box;
    box.parent = mainWindowObject();
    box.objectName = QStringLiteral("sharedKeysMsgBox");
    //: Title of the box that names the rows sharing a key after the database update
    box.title = tr("Orvalis Database Update");
    box.text = text;
    box.icon = Zv::UserQuestion::Information;
    box.answers = Zv::UserQuestion::Ok;
    Zv::askUser(box);
}

bool Database::runUpdate(const QStringList& scripts, bool migrate, bool keyTexts, const QString& fromVersion)
{
    for (const QString& script : scripts) {
        const QString fileName = QFileInfo(script).fileName();
        if (fileName != DatabaseSchema::sqliteSchemaScript() && fileName != DatabaseSchema::msSqlSchemaScript()) {
            int major = 0, minor = 0, patch = 0;
            DatabaseSchema::scriptVersion(fileName, major, minor, patch);
            qDebug().nospace() << "Updating schema to " << major << "." << minor << "." << patch;
            qDebug().nospace() << "File: " << script;
        }
    }
    // The whole update runs on one worker thread, on a connection of its own, in one
    // transaction: the scripts and the migration stand or fall together.
    // A refusal of every change the work met (a full disk, a file that cannot be written, another
    // program holding it) is told once, below, in the update's words.
    bool completed = true;
    const auto tellRefusal = [this, &fromVersion](StoreRefusal::Gathering* refusals) {
        if (refusals && refusals->kind() != StoreRefusal::None)
            reportSchemaRefused(refusals->take(), fromVersion);
    };
    if (migrate) {
        // A 2.0 database's texts are brought to their key form after the migration.
        UpdateV20Database update(this, scripts, mainWindowObject());
        update.exec(2000);
        completed = update.succeeded();
        if (!completed)
            tellRefusal(update.refusals());
    } else if (!scripts.isEmpty()) {
        ExecSqlScriptThread thread(this, scripts, mainWindowObject());
        if (keyTexts)
            thread.setLastStep(&StoredKeyTexts::bringToKeyForm, StoredKeyTexts::stepLabel());
        completed = thread.exec() == 1;
        if (!completed)
            tellRefusal(thread.refusals());
    }
    // Rows that a find can no longer tell apart are named, with how they are joined.
    if (completed && keyTexts)
        tellRowsSharingAKey();
    if (!completed)
        OrvalisMsg::instance()->debug(
            1, QStringLiteral("%1 : the database was left as it was").arg(QLatin1String(metaObject()->className())),
            __FILE__, __LINE__);
    return completed;
}
