/*
 * Finds the program's translation files and converts between the short relative paths kept in the
 * settings and full paths on disk. The folder beside the program takes precedence over the working
 * folder in both directions. A file's locale is read from its name alone; the file is not opened.
 */
#include "shell/TranslationFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QLocale localeOfTranslationFile(const QString& path)
{
    // Two letters and ".qm" make five characters; a shorter path would give mid() a negative
    // start.
    if (path.size() < 5)
        return QLocale::c();
    // For "orvalis_en.qm", 13 characters long, this takes two characters from index 8: "en".
    return QLocale(path.mid(path.size() - 5, 2));
}

QString translationName(const QLocale& locale)
{
    // Handled first because Qt would name this language just "C".
    if (locale.language() == QLocale::C && locale.country() == QLocale::AnyCountry)
        return QStringLiteral("English (American)");
    return QLocale::languageToString(locale.language());
}

void translationFiles(const QString& folder, QList<TranslationEntry>& entries)
{
    const QDir dir(folder);
    const QFileInfoList files = dir.entryInfoList(QStringList() << QStringLiteral("*.qm"), QDir::Files,
                                                  QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& file : files) {
        const QString path = file.filePath();
        entries.append(TranslationEntry(localeOfTranslationFile(path), path));
    }
}

namespace {
const char* const kFolderName = "Translations";
} // namespace

QString translationsFolder()
{
    const QString besideProgram = QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kFolderName);
    if (QFileInfo(besideProgram).isDir())
        return besideProgram;
    return QDir::current().absoluteFilePath(QLatin1String(kFolderName));
}

void availableTranslations(QList<TranslationEntry>& entries)
{
    // Collected in a list of its own so that entries the caller already has keep their paths; only
    // the new ones are shortened to the relative form.
    QList<TranslationEntry> found;
    translationFiles(translationsFolder(), found);
    for (const TranslationEntry& entry : qAsConst(found))
        entries.append(TranslationEntry(entry.first, QLatin1String(kFolderName) + QLatin1Char('/') + QFileInfo(entry.second).fileName()));
}

QString translationFilePath(const QString& path)
{
    // An empty path stays empty; joined with a folder it would name the folder itself.
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    const QString besideProgram = QDir(QCoreApplication::applicationDirPath()).filePath(path);
    if (QFileInfo(besideProgram).isFile())
        return besideProgram;
    // Returned without a check that the file exists, so the caller may get a path to nothing.
    return QDir::current().absoluteFilePath(path);
}
