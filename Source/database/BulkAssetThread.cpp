#include "database/BulkAssetThread.h"

#include "core/Accessors.h"

BulkAssetThread::BulkAssetThread(BulkAssetChange::Kind kind, const QList<int>& assetIds, Database* database,
                                 QObject* parent)
    : ProgressThread(BulkAssetChange::title(kind), parent)
    , m_kind(kind)
    , m_assetIds(assetIds)
    , m_database(database)
    , m_locale(*applicationLocale())
{
}

ThreadObject* BulkAssetThread::createJob()
{
    return new BulkAssetChange(m_kind, m_assetIds, m_database, m_locale);
}

void BulkAssetThread::deleteJob(ThreadObject* job)
{
    delete job;
}
