/*
 * Hands the progress thread a bulk change as its job and keeps the job's list of missing assets
 * once the job is gone.
 */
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
    // Copied before the delete below, because the list is a member of the job.
    if (auto* change = qobject_cast<BulkAssetChange*>(job))
        m_gone = change->goneIds();
    delete job;
}

QList<int> BulkAssetThread::goneIds() const
{
    return m_gone;
}
