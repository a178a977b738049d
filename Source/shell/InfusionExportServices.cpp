#include "shell/InfusionExportServices.h"

#include "assets/AssetManager.h"
#include "infusion/ExportCSV.h"

void registerInfusionExportServices()
{
    AssetManager::setCommandHandler(AssetManager::ResultsExportCommand, [](AssetManager* manager) {
        QList<int> ids;
        manager->selectedAssetIds(ids);
        ExportCSV exporter(manager);
        exporter.exportResults(ids);
    });
}
