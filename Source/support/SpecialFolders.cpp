/*
 * Looks up the documents and application-data folders on first use and keeps both in file-wide
 * strings until resetFolderCache() clears them.
 */
#include "support/SpecialFolders.h"

#include <QDir>

namespace Zv {

namespace {
QString g_documents;
QString g_commonAppData;
} // namespace

QString specialFolderPath(QStandardPaths::StandardLocation location)
{
    QString path = QStandardPaths::writableLocation(location);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

QString documentsFolder()
{
    // Empty means not looked up yet, so an empty result is asked for again on the next call.
    if (g_documents.isEmpty())
        g_documents = specialFolderPath(QStandardPaths::DocumentsLocation);
    return g_documents;
}

QString commonAppDataFolder()
{
    if (g_commonAppData.isEmpty()) {
        // Read only while the cache is empty; an unset and an empty variable both lead to the
        // standard location.
        const QByteArray override = qgetenv("ORVALIS_DATA_HOME");
        if (!override.isEmpty())
            g_commonAppData = QDir::fromNativeSeparators(QString::fromLocal8Bit(override));
        else
            g_commonAppData = specialFolderPath(QStandardPaths::GenericDataLocation);
    }
    return g_commonAppData;
}

QString productDataFolder()
{
    return QStringLiteral("%1/Halvern/Orvalis V2").arg(commonAppDataFolder());
}

void resetFolderCache()
{
    g_documents.clear();
    g_commonAppData.clear();
}

} // namespace Zv
