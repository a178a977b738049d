#include "remote/RemoteResources.h"

#include <QString>

// Outside any namespace, as the resource initialiser's declaration must be.
static bool initRemoteResourcesOnce()
{
    Q_INIT_RESOURCE(remote);
    return true;
}

namespace RemoteResources {

void init()
{
    static const bool registered = initRemoteResourcesOnce();
    Q_UNUSED(registered)
}

QIcon testTabIcon(int kind)
{
    init();
    switch (kind) {
    case 1:
        return QIcon(QStringLiteral(":/icons/icons/progress_1.png"));
    case 2:
        return QIcon(QStringLiteral(":/icons/icons/flag_green_large.png"));
    case 3:
        return QIcon(QStringLiteral(":/icons/icons/cross_large.png"));
    default:
        return QIcon(QStringLiteral(":/icons/icons/tab_grey.png"));
    }
}

} // namespace RemoteResources
