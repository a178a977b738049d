#pragma once

#include "database/AssetPlace.h"

#include <QCoreApplication>
#include <QObject>

#include <functional>

class Database;
struct DownloadSummary;

// What the worker needs of the download it reads a tester data file for (FileDownload, the
// dialog). Every call but jobObject() is made on the worker's thread.
class FileDownloadJob
{
public:
    virtual ~FileDownloadJob() = default;

    // The dialog, reached only through queued calls by name ("abortWith").
    virtual QObject* jobObject() = 0;
    virtual QString fileName() const = 0;
    // The summary the records are counted in; null for none.
    virtual DownloadSummary* jobSummary() = 0;
    // True once the user pressed Abort or the dialog has ended.
    virtual bool stopRequested() const = 0;
    // The instrument type of the last header record, kept between records.
    virtual int jobInstrumentType() const = 0;
    virtual void setJobInstrumentType(int type) = 0;
    // A header or a record has been stored: one step of the bar.
    virtual void recordStepped() = 0;
    // The end record has been read: the bar shows the whole and the dialog is accepted.
    virtual void endRecordReached() = 0;
};

// Reads the file of a download job on the download's worker thread and stores its records one
// after another through a database connection of its own. It reaches the dialog only through
// queued calls.
class FileDownloadWorker : public QObject
{
    Q_OBJECT
public:
    // The download is not owned; it outlives the worker. Made on the dialog's thread, which
    // gives it the current database to clone.
    explicit FileDownloadWorker(FileDownloadJob* download);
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
    // Where the asset of a stored asset record stands, read inside the record's transaction;
    // just before its recordStored.
    void assetPlaceStored(const AssetPlace& place);

public slots:
    void process();

private:
    void readRecords();

    FileDownloadJob* m_download;
    Database* m_database;
};
