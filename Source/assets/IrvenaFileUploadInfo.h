#pragma once

#include "assets/FileUploadInfo.h"

// An upload into an infusion analyser's data file. It has the shape of every file request, so
// the file upload jobs read its path as they read any other.
class IrvenaFileUploadInfo : public FileUploadInfo
{
public:
    IrvenaFileUploadInfo();
    ~IrvenaFileUploadInfo() override;
};
