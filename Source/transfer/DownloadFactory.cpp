#include "transfer/DownloadFactory.h"

#include "transfer/DextanSerialDownload.h"

namespace {

Download* createDextanSerialDownload()
{
    return new DextanSerialDownload(256);
}

} // namespace

DownloadFactory& DownloadFactory::instance()
{
    static DownloadFactory factory;
    return factory;
}

DownloadFactory::DownloadFactory()
{
    registerCreator(256, &createDextanSerialDownload);
}

DownloadFactory::~DownloadFactory()
{
    m_creators.clear();
}

Download* DownloadFactory::create(int instrumentType) const
{
    const auto it = m_creators.find(instrumentType);
    if (it == m_creators.end() || !it->second)
        return nullptr;
    return it->second();
}

void DownloadFactory::registerCreator(int instrumentType, Creator creator)
{
    m_creators[instrumentType] = creator;
}
