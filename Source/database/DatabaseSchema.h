#pragma once

#include <QFileInfoList>
#include <QString>
#include <QStringList>

// The schema version of this program, the names of the schema and update scripts, and where
// the scripts are found.
namespace DatabaseSchema {

constexpr int VersionMajor = 2;
constexpr int VersionMinor = 6;
constexpr int VersionPatch = 5;

// major * 1000 + minor * 100 + patch: 2.6.2 weighs 2602.
int versionWeight(int major, int minor, int patch);
// True when a database of that version is newer than this program can use.
bool isTooNew(int major, int minor, int patch);
// True when a is a later version than b, compared by major, then minor, then patch.
bool isLater(int majorA, int minorA, int patchA, int majorB, int minorB, int patchB);

// The eleven program tables, in alphabetical order.
QStringList programTables();

QString sqliteSchemaScript();   // "schema.sqlite.sql"
QString msSqlSchemaScript();    // "schema.mssql.sql"
QString sqliteUpdatePattern();  // "update.??.??.??.sqlite.sql"
QString msSqlUpdatePattern();   // "update.??.??.??.mssql.sql"

// The "Schemas" folder beside the program, else the one in the working folder; empty when
// neither exists.
QString scriptsFolder();
// Where scriptsFolder() looks first; empty restores the folder beside the program (tests).
void setScriptsFolder(const QString& folder);
// Absolute path of a script in the scripts folder; empty when the folder is missing.
QString scriptPath(const QString& fileName);
// The statements of a script in the scripts folder without its opening comment (which speaks
// of how the program runs the script), as a database export copies them; empty when the
// script cannot be read.
QString scriptForExport(const QString& fileName);
// The update scripts of the scripts folder whose names match the pattern: plain files,
// hidden ones included, no symbolic links, sorted by name.
QFileInfoList updateScripts(const QString& pattern);
// The version an update script brings a database to, read from the two-digit fields of its
// name ("update.02.06.02.sqlite.sql" is 2.6.2); a field that is not a number reads as 0.
void scriptVersion(const QString& fileName, int& major, int& minor, int& patch);

// Reports the missing scripts folder to the user.
void reportMissingScriptsFolder();
// Tells the user, in an error box on the main window, that the database holds only part of the
// program's tables (it is not opened).
void reportPartialSchema();

} // namespace DatabaseSchema
