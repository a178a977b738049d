/*
 * Registers the built-in pictures, maps test states to their paths and puts them on tabs. The
 * functions that create an icon call init first; those that only return a path do not.
 */
#include "remote/RemoteResources.h"

#include <QTabBar>
#include <QTabWidget>

// Outside any namespace, as the resource initialiser's declaration must be.
static bool initRemoteResourcesOnce()
{
    Q_INIT_RESOURCE(remote);
    return true;
}

namespace RemoteResources {

void init()
{
    // A function-local static is initialised once, so later calls cost next to nothing.
    static const bool registered = initRemoteResourcesOnce();
    Q_UNUSED(registered)
}

QString testTabIconPath(int kind)
{
    switch (kind) {
    case 1:
        return progressIconPath(0);
    case 2:
        return QStringLiteral(":/icons/icons/flag_green_large.png");
    case 3:
        return QStringLiteral(":/icons/icons/cross_large.png");
    default:
        return QStringLiteral(":/icons/icons/tab_grey.png");
    }
}

QIcon testTabIcon(int kind)
{
    init();
    return QIcon(testTabIconPath(kind));
}

QString progressIconPath(int index)
{
    // File names count from 1: index 0 gives progress_1.png and index 7 progress_8.png.
    return QStringLiteral(":/icons/icons/progress_%1.png").arg(index + 1);
}

QString exclamationIconPath()
{
    return QStringLiteral(":/icons/icons/exclamation.png");
}

void setTabIcon(QTabWidget* tabs, int index, const QString& path)
{
    if (!tabs || index < 0 || index >= tabs->count())
        return;
    init();
    tabs->setTabIcon(index, QIcon(path));
    // A QIcon does not give back the path it was made from, so the path is kept separately.
    tabs->tabBar()->setTabData(index, path);
}

QString iconPath(const QTabWidget* tabs, int index)
{
    return tabs && index >= 0 && index < tabs->count() ? tabs->tabBar()->tabData(index).toString() : QString();
}

} // namespace RemoteResources
