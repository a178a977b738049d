#include "shell/UserManual.h"

#include "support/MessageHandler.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
// Message codes of the user reports.
const int kNoPdfViewer = 6;
const int kManualNotInstalled = 14;

QString& programFolderOverride()
{
    static QString folder;
    return folder;
}
} // namespace

QString UserManual::filePath()
{
    const QString& folder = programFolderOverride();
    return QStringLiteral("%1/Docs/Orvalis User Manual.pdf")
        .arg(folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder);
}

void UserManual::setProgramFolder(const QString& folder)
{
    programFolderOverride() = folder;
}

bool UserManual::open()
{
    const QString path = filePath();
    // A viewer cannot say that the file is missing: the desktop may start one for a file that is
    // not there, or refuse it as if it had no viewer.
    if (!QFileInfo(path).isFile()) {
        Zv::showWarning(kManualNotInstalled, QDir::toNativeSeparators(path), __FILE__, __LINE__);
        return false;
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        return true;
    Zv::showWarning(kNoPdfViewer, QString(), __FILE__, __LINE__);
    return false;
}
