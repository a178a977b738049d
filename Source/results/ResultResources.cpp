/*
 * Runs the resource registration from a static's initialiser, so repeated calls do it once.
 */
#include "results/ResultResources.h"

#include "assets/AssetResources.h"

#include <QtGlobal>

void initResultResources()
{
    static const bool registered = []() {
        Q_INIT_RESOURCE(results);
        return true;
    }();
    Q_UNUSED(registered)
    // The small status flags.
    initAssetResources();
}
