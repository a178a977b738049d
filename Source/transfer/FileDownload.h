#pragma once

#include "transfer/Download.h"
#include "transfer/FileDownloadWorker.h"

#include <QString>

#include <atomic>

// Imports a tester data file (header, asset test or global sequence records, end record) into
// the current database. A worker on a thread of its own reads and stores the records through a
// database connection of its own while the progress dialog runs; after each stored record the
// dialog's thread is told what changed. Abort stops the worker after the record in hand, and
// start() returns only once the worker has finished.
class FileDownload : public Download, public FileDownloadJob
{
    Q_OBJECT
public:
    FileDownload();
    FileDownload(const QString& fileName, DownloadSummary* summary);
    ~FileDownload() override;

    // The file to read.
    virtual QString name() const;
    virtual void setName(const QString& fileName);

    void start() override;

    // True once the user pressed Abort or the dialog has ended; the worker then reads no
    // further record. Safe from the worker's thread.
    bool stopRequested() const override;

    // The worker's side.
    QObject* jobObject() override;
    QString fileName() const override;
    DownloadSummary* jobSummary() override;
    int jobInstrumentType() const override;
    void setJobInstrumentType(int type) override;
    void recordStepped() override;
    void endRecordReached() override;

signals:
    // A record was stored and committed: its type, and for an asset test record the asset's
    // id (0 otherwise). Emitted on the dialog's thread.
    void recordStored(int recordType, int assetId);

private slots:
    void requestStop();
    void storedByWorker(int recordType, int assetId);

private:
    QString m_fileName;
    std::atomic<bool> m_stop;
};
