#pragma once

#include "transfer/FileUpload.h"

// Writes an infusion analyser data file (".kvdn") from an upload description: the global test
// sequences of its sequence ids as sequence records, or the assets of its asset ids as asset
// records, all in the one file the description names. A worker builds the file on a thread of
// its own through a database connection of its own; the file is written whole or not at all,
// and a file that cannot be written is reported and ends the dialog through abort().
class IrvenaFileUpload : public FileUpload
{
    Q_OBJECT
public:
    // The description is not owned and must outlive the upload.
    explicit IrvenaFileUpload(FileUploadInfo* info, QWidget* parent = nullptr);
    ~IrvenaFileUpload() override;

    void start() override;
};
