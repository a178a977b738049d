#pragma once

#include <QCoreApplication>
#include <QObject>

#include <functional>

class Database;
struct DownloadSummary;
class IrvenaFileDownload;

// Reads the file of an IrvenaFileDownload on the download's worker thread and stores its records
// through a database connection of its own. It reaches the dialog only through queued calls.
class IrvenaFileDownloadWorker : public QObject
{
    Q_OBJECT
public:
    // The download is not owned and outlives the worker. Made on the dialog's thread, which
    // gives it the current database to clone.
    explicit IrvenaFileDownloadWorker(IrvenaFileDownload* download);
    ~IrvenaFileDownloadWorker() override;

    // Called on the worker's thread after each record has been handled, with the record's index
    // from 0; for tests that act while the download runs. Null for none.
    static void setRecordHook(std::function<void(int index)> hook);

signals:
    void finished();
    // Queued to the download's thread after the asset's transaction was committed.
    void assetStored(int assetId);

public slots:
    void process();

private:
    void readFile();
    void abortWith(int ending);
    // The details of the warning about a damaged record: the file, the record's number counted
    // from 1 and the records the summary counts as stored before it.
    static QString damagedRecordText(const QString& fileName, int record, const DownloadSummary* summary);

    IrvenaFileDownload* m_download;
    Database* m_database;
};
