#include "shell/TranslationFiles.h"

#include <QDir>
#include <QFileInfo>

QLocale localeOfTranslationFile(const QString& path)
{
    if (path.size() < 5)
        return QLocale::c();
    return QLocale(path.mid(path.size() - 5, 2));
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
