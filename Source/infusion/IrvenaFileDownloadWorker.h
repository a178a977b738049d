#pragma once

#include "database/AssetPlace.h"

#include <QCoreApplication>
#include <QObject>

#include <functional>

class Database;
class QIODevice;
struct DownloadSummary;

// What the worker needs of the download it reads a file for (IrvenaFileDownload, the dialog).
// Every call but object() is made on the worker's thread.
class IrvenaFileDownloadJob
{
public:
    virtual ~IrvenaFileDownloadJob() = default;

    // The dialog, reached only through queued calls by name ("abortWith", "updateProgress",
    // "accept").
    virtual QObject* jobObject() = 0;
    virtual QString fileName() const = 0;
    virtual DownloadSummary* jobSummary() = 0;
    // True once the user pressed Abort or the dialog has ended.
    virtual bool stopRequested() const = 0;
    // A record has been read: the share of the file read so far.
    virtual void recordRead(float fraction) = 0;
};

// Reads the file of a download job on the download's worker thread and stores its records
// through a database connection of its own. It reaches the dialog only through queued calls.
class IrvenaFileDownloadWorker : public QObject
{
    Q_OBJECT
public:
    // The download is not owned and outlives the worker. Made on the dialog's thread, which
    // gives it the current database to clone.
    explicit IrvenaFileDownloadWorker(IrvenaFileDownloadJob* download);
    ~IrvenaFileDownloadWorker() override;

    // Called on the worker's thread after each record has been handled, with the record's index
    // from 0; for tests that act while the download runs. Null for none.
    static void setRecordHook(std::function<void(int index)> hook);

signals:
    void finished();
    // Queued to the download's thread after the asset's transaction was committed.
    void assetStored(int assetId);
    // Where a new asset stands, read inside its record's transaction; just before assetStored.
    void assetPlaceStored(const AssetPlace& place);

public slots:
    void process();

private:
    void readFile();
    void abortWith(int ending);
    // The details of the warning about a damaged record: the file, the record's number counted
    // from 1 and the records the summary counts as stored before it.
    static QString damagedRecordText(const QString& fileName, int record, const DownloadSummary* summary);

    IrvenaFileDownloadJob* m_download;
    Database* m_database;
};
