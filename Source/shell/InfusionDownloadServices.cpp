#include "shell/InfusionDownloadServices.h"

#include "infusion/IrvenaFileDownload.h"
#include "transfer/DownloadFactory.h"

namespace {

Download* createIrvenaFileDownload()
{
    return new IrvenaFileDownload;
}

} // namespace

void registerInfusionDownloadServices()
{
    DownloadFactory::instance().registerCreator(512, &createIrvenaFileDownload);
}
