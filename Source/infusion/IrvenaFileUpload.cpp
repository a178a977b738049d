/*
 * Hands the whole upload to a worker, which gets this dialog as its upload job.
 */
#include "infusion/IrvenaFileUpload.h"

#include "infusion/IrvenaFileUploadWorker.h"

IrvenaFileUpload::IrvenaFileUpload(FileUploadInfo* info, QWidget* parent)
    : FileUpload(info, parent)
{
}

IrvenaFileUpload::~IrvenaFileUpload() = default;

void IrvenaFileUpload::start()
{
    runWorker(new IrvenaFileUploadWorker(this));
}
