/*
 * Runs a worker that builds a tester data file while the dialog shows its progress, then tells the
 * user what was written, left out or gone. The worker calls the job functions here on its own
 * thread: they store its outcome in plain members and end the dialog through queued calls.
 * runWorker() reads those members only after TransferThread::run() has returned, so the stop flag
 * alone is atomic.
 */
#include "transfer/FileUpload.h"

#include "transfer/FileUploadWorker.h"
#include "transfer/TransferThread.h"

#include "assets/FileUploadInfo.h"
#include "support/MessageHandler.h"
#include "support/SaveFile.h"

#include <QMetaObject>
#include <QSet>

FileUpload::FileUpload(FileUploadInfo* info, QWidget* parent)
    : Upload(parent)
    , m_info(info)
    , m_stop(false)
{
}

FileUpload::~FileUpload() = default;

FileUploadInfo* FileUpload::info() const
{
    return m_info;
}

bool FileUpload::stopRequested() const
{
    return m_stop;
}

void FileUpload::requestStop()
{
    m_stop = true;
}

void FileUpload::start()
{
    runWorker(new FileUploadWorker(this));
}

void FileUpload::runWorker(QObject* worker)
{
    // The outcome of an earlier run is cleared before the worker starts, since the same upload can
    // be started again and a worker need not set every member.
    m_stop = false;
    m_goneAssetIds.clear();
    m_goneSequenceIds.clear();
    m_wroteFile = false;
    m_writtenPath.clear();
    m_writtenIds.clear();
    m_wroteOnly = false;
    connect(this, &DialogProgress::progressAbortRequest, this, &FileUpload::requestStop, Qt::UniqueConnection);
    TransferThread::run(worker, this, [this] { exec(); }, m_stop);
    // An aborted run gets no notice here; where failWith() ended it, the warning was already
    // shown.
    if (isAborted())
        return;
    tellGone(*m_info, m_goneAssetIds, m_goneSequenceIds, !m_wroteFile);
    if (!m_wroteFile)
        return;
    Written written = keptItems(*m_info, m_goneAssetIds, m_goneSequenceIds, true);
    // Kept assets the worker did not write move to the left-out list: with 4, 7 and 9 kept and 4
    // and 9 written, 7 moves. The separate flag tells an empty list of written ids, which moves
    // them all, from a worker that named none.
    if (m_wroteOnly && !written.assetIds.isEmpty()) {
        const QList<int> kept = written.assetIds;
        const QSet<int> wrote(m_writtenIds.cbegin(), m_writtenIds.cend());
        written.assetIds.clear();
        for (int id : kept)
            (wrote.contains(id) ? written.assetIds : written.leftOutAssetIds) << id;
    }
    tellWritten(*m_info, written, fileWhere(m_writtenPath));
}

void FileUpload::wroteOnly(const QList<int>& ids)
{
    m_writtenIds = ids;
    m_wroteOnly = true;
}

void FileUpload::passOver(const QList<int>& goneAssetIds, const QList<int>& goneSequenceIds)
{
    m_goneAssetIds = goneAssetIds;
    m_goneSequenceIds = goneSequenceIds;
}

void FileUpload::failWith(const QString& details)
{
    Zv::showWarning(13, details, __FILE__, __LINE__);
    // The dialog ends after the warning instead of waiting for an Abort with nothing behind it.
    QMetaObject::invokeMethod(this, "abort", Qt::QueuedConnection);
}

void FileUpload::finishWithoutFile()
{
    QMetaObject::invokeMethod(this, "accept", Qt::QueuedConnection);
}

void FileUpload::postProgress(float done)
{
    QMetaObject::invokeMethod(this, "updateProgress", Qt::QueuedConnection, Q_ARG(float, done));
}

void FileUpload::finishWithFile(const QString& path, const QByteArray& bytes)
{
    // Written whole or not at all; a file that cannot be made or written is told with its folder
    // and the system's reason, in the save-file helper's words.
    Zv::SaveFile file(path);
    file.setReportsFailures(false);
    // A short write counts as a failure: 300 of 512 bytes passes false to commit(), and failWith()
    // reports it.
    if (!file.open() || !file.commit(file.device()->write(bytes) == bytes.size())) {
        failWith(file.failureReport());
        return;
    }
    m_wroteFile = true;
    m_writtenPath = path;
    QMetaObject::invokeMethod(this, "accept", Qt::QueuedConnection);
}
