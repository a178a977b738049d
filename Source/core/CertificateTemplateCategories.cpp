#include "core/CertificateTemplateCategories.h"

#include "core/Accessors.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Every template file below the folder, at any depth: the scan keeps those at the depth of a
// template.
QDirIterator templateFilesBelow(const QString& folder)
{
    return QDirIterator(folder, {QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files,
                        QDirIterator::Subdirectories);
}

// The name and language of a variant folder "<name> (<language>)": the name runs to the last
// opening parenthesis, the language is the last pair's text; false for a folder without them.
bool templateVariant(const QString& folderName, QString& name, QString& language)
{
    static const QRegularExpression variant(QRegularExpression::anchoredPattern(QStringLiteral("(.+)\\((.+)\\)")));
    const QRegularExpressionMatch match = variant.match(folderName);
    if (!match.hasMatch())
        return false;
    name = match.captured(1).trimmed();
    language = match.captured(2).trimmed();
    return true;
}

// The list in the order the form offers it: the starting template's value first (with no choice
// kept, the form opens on it), the others alphabetically, whatever order the file system gives.
void offeredOrder(QStringList& values, const QString& starting)
{
    std::sort(values.begin(), values.end(), [&starting](const QString& a, const QString& b) {
        if ((a == starting) != (b == starting))
            return a == starting;
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
}

} // namespace

void certificateTemplateCategories(QStringList& names, QStringList& languages)
{
    names.clear();
    languages.clear();

    const QString root = dataFolderPath() + QStringLiteral("/Certificates/Templates");
    const QDir rootDir(root);
    QDirIterator files = templateFilesBelow(root);
    while (files.hasNext()) {
        const QString relative = rootDir.relativeFilePath(files.next());
        if (relative.isEmpty())
            continue;
        const QStringList parts = relative.split(QLatin1Char('/'));
        QString name;
        QString language;
        if (parts.size() != 3 || !templateVariant(parts.at(1), name, language))
            continue;
        if (!names.contains(name))
            names << name;
        if (!languages.contains(language))
            languages << language;
    }
    offeredOrder(names, QStringLiteral("Standard"));
    offeredOrder(languages, QStringLiteral("English"));
}

bool certificateFamilyHoldsTemplate(const QString& familyFolder)
{
    const QDir familyDir(familyFolder);
    QDirIterator files = templateFilesBelow(familyFolder);
    while (files.hasNext()) {
        const QStringList parts = familyDir.relativeFilePath(files.next()).split(QLatin1Char('/'));
        QString name;
        QString language;
        if (parts.size() == 2 && templateVariant(parts.at(0), name, language))
            return true;
    }
    return false;
}
