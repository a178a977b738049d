#include "shell/UserManual.h"

#include "support/MessageHandler.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QUrl>

QString UserManual::filePath()
{
    return QStringLiteral("%1/Docs/Orvalis User Manual.pdf").arg(QCoreApplication::applicationDirPath());
}

bool UserManual::open()
{
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(filePath())))
        return true;
    Zv::showWarning(6, QString(), __FILE__, __LINE__);
    return false;
}
