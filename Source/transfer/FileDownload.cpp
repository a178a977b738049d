/*
 * Imports a tester data file while the progress dialog runs. start() clears the state left by an
 * earlier download, then hands a new worker and the dialog's exec() to TransferThread. The worker
 * asks this object for the file, summary and stop flag, and reports each step through the job
 * functions, which pass on to the Download base. Stored records come back as queued signals.
 */
#include "transfer/FileDownload.h"

#include "transfer/FileDownloadWorker.h"
#include "transfer/ImportPnq.h"
#include "transfer/TransferThread.h"

#include "database/Database.h"
#include "support/OrvalisMsg.h"

FileDownload::FileDownload()
    : m_stop(false)
{
}

FileDownload::FileDownload(const QString& fileName, DownloadSummary* summary)
    : Download(summary)
    , m_fileName(fileName)
    , m_stop(false)
{
    OrvalisMsg::instance()->debug(0, QStringLiteral("FileDownload created ..."), __FILE__, __LINE__);
}

FileDownload::~FileDownload()
{
    OrvalisMsg::instance()->debug(0, QStringLiteral("FileDownload destroyed ..."), __FILE__, __LINE__);
}

QString FileDownload::name() const
{
    return m_fileName;
}

void FileDownload::setName(const QString& fileName)
{
    m_fileName = fileName;
}

bool FileDownload::stopRequested() const
{
    return m_stop;
}

QObject* FileDownload::jobObject()
{
    return this;
}

QString FileDownload::fileName() const
{
    return name();
}

DownloadSummary* FileDownload::jobSummary()
{
    return summary();
}

int FileDownload::jobInstrumentType() const
{
    return currentInstrumentType();
}

void FileDownload::setJobInstrumentType(int type)
{
    setCurrentInstrumentType(type);
}

void FileDownload::recordStepped()
{
    advanceProgress();
}

void FileDownload::endRecordReached()
{
    endRecordRead();
}

void FileDownload::requestStop()
{
    m_stop = true;
}

void FileDownload::start()
{
    // The last header and the expected count are static in ImportPnq, so those of an earlier
    // download would stand until this file's header is parsed.
    ImportPnq::resetExpectedRecordCount();
    // The worker tests the flag before each record: left set by an earlier Abort, it would end
    // this run before the first one.
    m_stop = false;
    // The base's own connection ends the dialog on Abort; the worker must stop as well.
    connect(this, &DialogProgress::progressAbortRequest, this, &FileDownload::requestStop, Qt::UniqueConnection);
    auto* worker = new FileDownloadWorker(this);
    // A queued signal carries its arguments as meta-types, so AssetPlace is registered before the
    // worker can emit one.
    qRegisterMetaType<AssetPlace>();
    // The worker read the stored asset's place on its own connection: the tree shows it without
    // reading the database on this thread.
    connect(worker, &FileDownloadWorker::assetPlaceStored, this, &Database::notifyCurrentAssetAdded, Qt::QueuedConnection);
    connect(worker, &FileDownloadWorker::recordStored, this, &FileDownload::storedByWorker, Qt::QueuedConnection);
    TransferThread::run(worker, this, [this] { exec(); }, m_stop);
}

void FileDownload::storedByWorker(int recordType, int assetId)
{
    emit recordStored(recordType, assetId);
}
