#include "core/CertificateTemplateCategories.h"

#include "core/Accessors.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

void certificateTemplateCategories(QStringList& names, QStringList& languages)
{
    names.clear();
    languages.clear();

    const QString root = dataFolderPath() + QStringLiteral("/Certificates/Templates");
    const QDir rootDir(root);
    // The name runs to the last opening parenthesis; the language is the last pair's text.
    static const QRegularExpression variant(QRegularExpression::anchoredPattern(QStringLiteral("(.+)\\((.+)\\)")));

    QDirIterator files(root, {QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString relative = rootDir.relativeFilePath(files.next());
        if (relative.isEmpty())
            continue;
        const QStringList parts = relative.split(QLatin1Char('/'));
        if (parts.size() != 3)
            continue;
        const QRegularExpressionMatch match = variant.match(parts.at(1));
        if (!match.hasMatch())
            continue;
        const QString name = match.captured(1).trimmed();
        const QString language = match.captured(2).trimmed();
        if (!names.contains(name))
            names << name;
        if (!languages.contains(language))
            languages << language;
    }
}
