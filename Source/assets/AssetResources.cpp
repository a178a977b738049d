/*
 * Registers the compiled-in icon resources, once however often it is called.
 */
#include "assets/AssetResources.h"

#include <QtGlobal>

void initAssetResources()
{
    static const bool registered = []() {
        Q_INIT_RESOURCE(assets);
        return true;
    }();
    Q_UNUSED(registered)
}
