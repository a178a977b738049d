#pragma once

#include "transfer/FileUploadWorker.h"
#include "transfer/Upload.h"

#include <atomic>

// Writes the assets or the global test sequences of an upload description into a tester data
// file: header, the records, end record. A worker builds the whole file on a thread of its own,
// reading through a database connection of its own, and the file is written whole or not at
// all. Abort stops the worker after the record in hand and leaves no file; start() returns only
// once the worker has finished.
class FileUpload : public Upload, public FileUploadJob
{
    Q_OBJECT
public:
    // The description is not owned and must outlive the upload.
    explicit FileUpload(FileUploadInfo* info, QWidget* parent = nullptr);
    ~FileUpload() override;

    void start() override;

    FileUploadInfo* info() const override;
    // True once the user pressed Abort or the dialog has ended. Safe from the worker's thread.
    bool stopRequested() const override;

    // For the worker, on its thread: writes the bytes whole into the file and ends the dialog
    // through accept(); when the file cannot be made or written (a full or read-only disk),
    // reports warning 13 naming the file with its folder and the system's reason, and ends it
    // through abort(), leaving no file.
    void finishWithFile(const QString& path, const QByteArray& bytes) override;
    // For the worker, on its thread: ends the dialog through accept().
    void finishWithoutFile() override;
    // For the worker, on its thread: reports warning 13 with the details and ends the dialog
    // through abort().
    void failWith(const QString& details) override;
    // For the worker, on its thread: posts the part done (0 to 1) to the progress bar.
    void postProgress(float done) override;
    // For the worker, on its thread: the items told once the dialog has ended.
    void passOver(const QList<int>& goneAssetIds, const QList<int>& goneSequenceIds) override;
    void wroteOnly(const QList<int>& ids) override;

protected:
    // Runs the worker (slot process(), signal finished()) on a thread of its own while the
    // dialog runs; Abort sets the stop flag. Then tells what the worker passed over as gone, and
    // what it wrote where.
    void runWorker(QObject* worker);

private slots:
    void requestStop();

private:
    FileUploadInfo* m_info;
    std::atomic<bool> m_stop;
    // Set by the worker before it finishes, read once its thread has ended.
    QList<int> m_goneAssetIds;
    QList<int> m_goneSequenceIds;
    bool m_wroteFile = false;
    // The file written and, where the worker told them, the ids of the items it holds (else every
    // item not gone).
    QString m_writtenPath;
    QList<int> m_writtenIds;
    bool m_wroteOnly = false;
};
