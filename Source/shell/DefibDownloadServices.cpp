/*
 * Registers a function that makes a new DX7SerialDownloader under the number 8192 with the
 * download factory.
 */
#include "shell/DefibDownloadServices.h"

#include "defib/DX7SerialDownloader.h"
#include "transfer/DownloadFactory.h"

namespace {

Download* defibDownloadServicesCreate()
{
    return new DX7::DX7SerialDownloader;
}

} // namespace

void registerDefibDownloadServices()
{
    DownloadFactory::instance().registerCreator(8192, &defibDownloadServicesCreate);
}
