#include "infusion/IrvenaFileDownload.h"

#include "infusion/IrvenaFileDownloadWorker.h"

#include "database/Database.h"
#include "support/OrvalisMsg.h"
#include "transfer/TransferThread.h"

IrvenaFileDownload::IrvenaFileDownload()
    : m_stop(false)
{
}

IrvenaFileDownload::~IrvenaFileDownload()
{
    OrvalisMsg::instance()->debug(0, QStringLiteral("IrvenaFileDownload destroyed ..."), __FILE__, __LINE__);
}

bool IrvenaFileDownload::stopRequested() const
{
    return m_stop;
}

QObject* IrvenaFileDownload::jobObject()
{
    return this;
}

QString IrvenaFileDownload::fileName() const
{
    return name();
}

DownloadSummary* IrvenaFileDownload::jobSummary()
{
    return summary();
}

void IrvenaFileDownload::recordRead(float fraction)
{
    setProgress(fraction);
    advanceProgress();
}

void IrvenaFileDownload::requestStop()
{
    m_stop = true;
}

void IrvenaFileDownload::start()
{
    m_stop = false;
    // The base's own connection ends the dialog on Abort; the worker stops before its next record.
    connect(this, &DialogProgress::progressAbortRequest, this, &IrvenaFileDownload::requestStop,
            Qt::UniqueConnection);
    auto* worker = new IrvenaFileDownloadWorker(this);
    qRegisterMetaType<AssetPlace>();
    // The worker read the new asset's place on its own connection: the tree shows it without
    // reading the database on this thread.
    connect(worker, &IrvenaFileDownloadWorker::assetPlaceStored, this, &Database::notifyCurrentAssetAdded, Qt::QueuedConnection);
    connect(worker, &IrvenaFileDownloadWorker::assetStored, this, &IrvenaFileDownload::storedByWorker,
            Qt::QueuedConnection);
    TransferThread::run(worker, this, [this] { exec(); }, m_stop);
}

void IrvenaFileDownload::storedByWorker(int assetId)
{
    emit assetStored(assetId);
}
