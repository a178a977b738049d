/*
 * Compares schema versions, supplies the names of the SQL scripts for SQLite and SQL Server, finds
 * those scripts on disk and shows two error boxes about them. File lookups go through
 * scriptsFolder(), which searches afresh on each call, so a folder set with setScriptsFolder()
 * takes effect at once. That override is the one piece of changeable state here, and it has no
 * lock. For an update, updateScripts() lists the matching files in name order and scriptVersion()
 * reads the target version out of a file name. A missing folder or script shows up as an empty
 * string or list, and the caller decides whether to report it.
 */
#include "database/DatabaseSchema.h"

#include "core/MainWindowObject.h"
#include "support/MessageHandler.h"
#include "support/UserQuestion.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace DatabaseSchema {

namespace {
QString& scriptsFolderOverride()
{
    // Built at the first call and handed out by reference, so setScriptsFolder() writes to the
    // same string that scriptsFolder() reads.
    static QString folder;
    return folder;
}

// Two characters read as a decimal number; a character that is not a digit counts as 0.
int twoDigits(const QString& name, int from)
{
    int value = 0;
    for (int i = from; i < from + 2; ++i) {
        // A position past the end of the name yields a null character, which counts as 0. So "06"
        // gives 6, "x5" gives 5 and "5x" gives 50.
        const QChar c = i < name.size() ? name.at(i) : QChar();
        value = value * 10 + (c >= QLatin1Char('0') && c <= QLatin1Char('9') ? c.unicode() - '0' : 0);
    }
    return value;
}
} // namespace

int versionWeight(int major, int minor, int patch)
{
    // Weights keep the order of versions as long as minor stays below 10 and patch below 100;
    // 2.10.0 would weigh 3000, the same as 3.0.0. isLater() compares field by field and has no
    // such limit.
    return major * 1000 + minor * 100 + patch;
}

bool isTooNew(int major, int minor, int patch)
{
    // This program weighs 2605, so a database of 2.6.5 is accepted and one of 2.6.6, at 2606, is
    // too new.
    return versionWeight(major, minor, patch) > versionWeight(VersionMajor, VersionMinor, VersionPatch);
}

bool isLater(int majorA, int minorA, int patchA, int majorB, int minorB, int patchB)
{
    if (majorA != majorB)
        return majorA > majorB;
    if (minorA != minorB)
        return minorA > minorB;
    return patchA > patchB;
}

QStringList programTables()
{
    return {QStringLiteral("AppliedPart"), QStringLiteral("Asset"), QStringLiteral("Client"),
            QStringLiteral("Equipment"), QStringLiteral("GlobalTestSequence"), QStringLiteral("Instrument"),
            QStringLiteral("Location"), QStringLiteral("Result"), QStringLiteral("ResultSet"),
            QStringLiteral("Site"), QStringLiteral("TestSequence")};
}

QString sqliteSchemaScript()
{
    return QStringLiteral("schema.sqlite.sql");
}

QString msSqlSchemaScript()
{
    return QStringLiteral("schema.mssql.sql");
}

QString sqliteUpdatePattern()
{
    return QStringLiteral("update.??.??.??.sqlite.sql");
}

QString msSqlUpdatePattern()
{
    return QStringLiteral("update.??.??.??.mssql.sql");
}

QString scriptsFolder()
{
    QStringList candidates;
    // An override replaces both usual places. If it is not an existing folder the result is empty,
    // with no fall back to them.
    if (!scriptsFolderOverride().isEmpty())
        candidates << scriptsFolderOverride();
    else
        candidates << QCoreApplication::applicationDirPath() + QStringLiteral("/Schemas")
                   << QDir::current().absoluteFilePath(QStringLiteral("Schemas"));
    for (const QString& folder : candidates) {
        if (QFileInfo(folder).isDir())
            return QDir(folder).absolutePath();
    }
    return QString();
}

void setScriptsFolder(const QString& folder)
{
    scriptsFolderOverride() = folder;
}

QString scriptPath(const QString& fileName)
{
    const QString folder = scriptsFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + fileName;
}

QString scriptForExport(const QString& fileName)
{
    QFile script(scriptPath(fileName));
    // Text mode turns Windows line ends into a plain newline, which the search below depends on.
    // An empty path, from a missing folder, fails to open and ends here too.
    if (!script.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QString text = QString::fromUtf8(script.readAll());
    int start = 0;
    // Skips whole lines while they begin with "--", stopping at the first other line, so later
    // comments stay in the text. A last comment line without a newline means there are no
    // statements at all.
    while (text.midRef(start, 2) == QLatin1String("--")) {
        const int end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            return QString();
        start = end + 1;
    }
    // The blank line after the comment goes with it.
    if (start > 0 && text.midRef(start, 1) == QLatin1String("\n"))
        ++start;
    return text.mid(start);
}

QFileInfoList updateScripts(const QString& pattern)
{
    const QString folder = scriptsFolder();
    if (folder.isEmpty())
        return QFileInfoList();
    // Name order is version order because the fields have two digits: update.02.06.02 sorts before
    // update.02.10.00.
    return QDir(folder).entryInfoList(QStringList() << pattern, QDir::Files | QDir::Hidden | QDir::NoSymLinks,
                                      QDir::Name);
}

void scriptVersion(const QString& fileName, int& major, int& minor, int& patch)
{
    // "update." takes positions 0 to 6, so the three fields start at 7, 10 and 13, with a dot
    // between them.
    major = twoDigits(fileName, 7);
    minor = twoDigits(fileName, 10);
    patch = twoDigits(fileName, 13);
}

void reportMissingScriptsFolder()
{
    // Both folders go into a single arg() call, so a "%2" inside the first path is not taken for a
    // place marker.
    const QString text = QCoreApplication::translate(
        "Database", "The database scripts were not found. Looked for the folder \"Schemas\" in %1 and in %2.",
        "User report: the folder of schema and update scripts is missing; %1 and %2 are folders")
        .arg(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()),
             QDir::toNativeSeparators(QDir::currentPath()));
    Zv::showCritical(513, text, __FILE__, __LINE__);
}

void reportPartialSchema()
{
    Zv::UserQuestion box;
    box.parent = mainWindowObject();
    box.icon = Zv::UserQuestion::Critical;
    box.title = QCoreApplication::translate(
        "Database", "Incomplete database",
        "Title of the error box shown when an opened database holds only part of the program's tables");
    box.text = QCoreApplication::translate(
        "Database", "Orvalis tables are corrupted or are only partially installed.",
        "Error box shown when an opened database holds only part of the program's tables");
    Zv::askUser(box);
}

} // namespace DatabaseSchema
