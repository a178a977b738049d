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

QString IrvenaFileUpload::fileNameFor(const QString& path)
{
    const QString suffix = QStringLiteral(".kvdn");
    return path.contains(suffix, Qt::CaseSensitive) ? path : path + suffix;
}
