/*
 * Keeps one path string and returns it exactly as it was set, unchecked.
 */
#include "assets/FileUploadInfo.h"

FileUploadInfo::FileUploadInfo() = default;

FileUploadInfo::~FileUploadInfo() = default;

QString FileUploadInfo::path() const
{
    return m_path;
}

void FileUploadInfo::setPath(const QString& path)
{
    m_path = path;
}
