#pragma once

#include <QCoreApplication>
#include <QObject>

#include <functional>

class Database;
class FileDownload;

// Reads the file of a FileDownload on the download's worker thread and stores its records one
// after another through a database connection of its own. It reaches the dialog only through
// queued calls.
class FileDownloadWorker : public QObject
{
    Q_OBJECT
public:
    // The download is not owned; it outlives the worker. Made on the dialog's thread, which
    // gives it the current database to clone.
    explicit FileDownloadWorker(FileDownload* download);
    ~FileDownloadWorker() override;

    // Workers alive in the process.
    static int liveCount();

    // Called on the worker's thread after each record has been handled, with the record's index
    // from 0; for tests that act while the download runs. Null for none.
    static void setRecordHook(std::function<void(int index)> hook);

signals:
    void finished();
    // Queued to the download's thread after the record's transaction ended.
    void recordStored(int recordType, int assetId);

public slots:
    void process();

private:
    void readRecords();

    FileDownload* m_download;
    Database* m_database;
};
