/*
 * Maps an instrument-type value to a plain function that makes the matching download with new. The
 * constructor fills the map when instance() is first called; create() looks the value up and runs
 * the function it finds, so each successful call gives a fresh object.
 */
#include "transfer/DownloadFactory.h"

#include "transfer/DextanSerialDownload.h"
#include "transfer/FileDownload.h"
#include "transfer/PNQSerialDownload.h"

namespace {

Download* createPnqSerialDownload()
{
    return new PNQSerialDownload;
}

Download* createFileDownload()
{
    return new FileDownload;
}

Download* createDextanSerialDownload()
{
    return new DextanSerialDownload(256);
}

} // namespace

DownloadFactory& DownloadFactory::instance()
{
    // Built once, on the first call, even when several threads arrive together.
    static DownloadFactory factory;
    return factory;
}

DownloadFactory::DownloadFactory()
{
    // The electrical-safety analysers and simulators send tester data records over the link.
    for (int type : {1, 2, 4, 8, 16})
        registerCreator(type, &createPnqSerialDownload);
    registerCreator(256, &createDextanSerialDownload);
    registerCreator(32, &createPnqSerialDownload);
    // These analysers exchange tester data files instead.
    registerCreator(128, &createFileDownload);
    registerCreator(64, &createFileDownload);
    registerCreator(1024, &createPnqSerialDownload);
    registerCreator(2048, &createPnqSerialDownload);
}

DownloadFactory::~DownloadFactory()
{
    m_creators.clear();
}

Download* DownloadFactory::create(int instrumentType) const
{
    // find() leaves the map as it is, where operator[] would insert an empty entry. The value 3
    // (bits 1 and 2) matches neither entry and gives null.
    const auto it = m_creators.find(instrumentType);
    if (it == m_creators.end() || !it->second)
        return nullptr;
    return it->second();
}

void DownloadFactory::registerCreator(int instrumentType, Creator creator)
{
    m_creators[instrumentType] = creator;
}
