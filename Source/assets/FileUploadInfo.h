#pragma once

#include "assets/UploadInfo.h"

#include <QString>

// An upload into a file or folder.
class FileUploadInfo : public UploadInfo
{
public:
    FileUploadInfo();
    ~FileUploadInfo() override;

    QString path() const;
    void setPath(const QString& path);

private:
    QString m_path;
};
