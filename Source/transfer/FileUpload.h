#pragma once

#include "transfer/Upload.h"

#include <atomic>

class FileUploadInfo;

// Writes the assets or the global test sequences of an upload description into a tester data
// file: header, the records, end record. A worker builds the whole file on a thread of its own,
// reading through a database connection of its own, and the file is written whole or not at
// all. Abort stops the worker after the record in hand and leaves no file; start() returns only
// once the worker has finished.
class FileUpload : public Upload
{
    Q_OBJECT
public:
    // The description is not owned and must outlive the upload.
    explicit FileUpload(FileUploadInfo* info, QWidget* parent = nullptr);
    ~FileUpload() override;

    void start() override;

    FileUploadInfo* info() const;
    // True once the user pressed Abort or the dialog has ended. Safe from the worker's thread.
    bool stopRequested() const;

private slots:
    void requestStop();

private:
    FileUploadInfo* m_info;
    std::atomic<bool> m_stop;
};
