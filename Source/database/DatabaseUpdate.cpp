// The schema update run that both back ends share.

#include "database/Database.h"

#include "database/DatabaseSchema.h"
#include "database/ExecSqlScriptThread.h"
#include "database/StoredKeyTexts.h"
#include "database/UpdateV20Database.h"

#include "core/Accessors.h"
#include "core/MainWindowObject.h"
#include "support/OrvalisMsg.h"
#include "support/UserQuestion.h"

#include <QDebug>
#include <QFileInfo>
#include <QSqlQuery>

void Database::readOrRecordVersion(const QString& newestVersionStatement, int& major, int& minor, int& patch)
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
        query.exec(QStringLiteral("INSERT INTO MetaInfo (VersionMajor, VersionMinor, VersionPatch) VALUES (2, 0, 0)"));
        qDebug() << "MetaInfo table: Not Found ....";
    }
    qDebug().nospace() << "MetaInfo Version: " << major << "." << minor << "." << patch;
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
    if (!newer.isEmpty() && !askToUpdateSchema(major, minor, patch))
        return false;
    // Key texts are stored in their key form from 2.6.3 on.
    const bool keyTexts = DatabaseSchema::isLater(2, 6, 3, major, minor, patch);
    return runUpdate(newer, major == 2 && minor == 0, keyTexts && !newer.isEmpty());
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

bool Database::runUpdate(const QStringList& scripts, bool migrate, bool keyTexts)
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
    bool completed = true;
    if (migrate) {
        // A 2.0 database's texts are brought to their key form after the migration.
        UpdateV20Database update(this, scripts, mainWindowObject());
        update.exec(2000);
        completed = update.succeeded();
    } else if (!scripts.isEmpty()) {
        ExecSqlScriptThread thread(this, scripts, mainWindowObject());
        if (keyTexts)
            thread.setLastStep(&StoredKeyTexts::bringToKeyForm, StoredKeyTexts::stepLabel());
        completed = thread.exec() == 1;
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
