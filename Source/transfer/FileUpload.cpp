#include "transfer/FileUpload.h"

#include "transfer/FileUploadWorker.h"
#include "transfer/TransferThread.h"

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
    m_stop = false;
    connect(this, &DialogProgress::progressAbortRequest, this, &FileUpload::requestStop, Qt::UniqueConnection);
    TransferThread::run(new FileUploadWorker(this), this, m_stop);
}
