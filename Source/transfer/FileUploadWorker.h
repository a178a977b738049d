#pragma once

#include <QCoreApplication>
#include <QList>
#include <QObject>

class Database;
class FileUploadInfo;

// What a worker needs of the upload it builds a file for (FileUpload, the dialog). Every call is
// made on the worker's thread; the dialog is reached only through queued calls.
class FileUploadJob
{
public:
    virtual ~FileUploadJob() = default;

    // The description of what to upload; null for none.
    virtual FileUploadInfo* info() const = 0;
    // True once the user pressed Abort or the dialog has ended.
    virtual bool stopRequested() const = 0;
    // Writes the bytes whole into the file and ends the dialog as accepted; when the file cannot
    // be made or written, reports warning 13 with the file, its folder and the system's reason
    // and ends it as aborted, leaving no file.
    virtual void finishWithFile(const QString& path, const QByteArray& bytes) = 0;
    // Nothing is to be written: ends the dialog as accepted, leaving no file.
    virtual void finishWithoutFile() = 0;
    // Reports warning 13 with the details and ends the dialog as aborted.
    virtual void failWith(const QString& details) = 0;
    // The part done (0 to 1), for the progress bar.
    virtual void postProgress(float done) = 0;
    // The ids of the assets and global test sequences passed over as no longer stored (another
    // copy of the program deleted them), told to the user once the dialog has ended.
    virtual void passOver(const QList<int>& goneAssetIds, const QList<int>& goneSequenceIds) = 0;
    // The ids of the assets the file holds, where the worker leaves out more than those gone
    // (assets without results), for the notice of what was written.
    virtual void wroteOnly(const QList<int>& ids) { Q_UNUSED(ids) }
};

// Builds the tester data file of an upload job on the upload's worker thread and writes it. It
// reaches the dialog only through the job.
class FileUploadWorker : public QObject
{
    Q_OBJECT
public:
    // The upload is not owned; it outlives the worker. Made on the dialog's thread, which gives
    // it the current database to clone.
    explicit FileUploadWorker(FileUploadJob* upload);
    ~FileUploadWorker() override;

signals:
    void finished();

public slots:
    void process();

private:
    void writeFile();

    FileUploadJob* m_upload;
    Database* m_database;
};
