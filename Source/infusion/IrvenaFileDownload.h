#pragma once

#include "infusion/IrvenaFileDownloadWorker.h"
#include "transfer/SerialDownload.h"

#include <atomic>

// Imports an infusion analyser data file (".kvdn"): asset records become new assets with their
// results, global test sequence records replace or add infusion sequences. A worker on a thread
// of its own reads and stores the records through a database connection of its own while the
// progress dialog runs; after each stored asset the dialog's thread tells the asset tree. Abort
// stops the worker after the record in hand; start() returns only once the worker has finished.
class IrvenaFileDownload : public SerialDownload, public IrvenaFileDownloadJob
{
    Q_OBJECT
public:
    IrvenaFileDownload();
    ~IrvenaFileDownload() override;

    void start() override;

    // True once the user pressed Abort or the dialog has ended. Safe from the worker's thread.
    bool stopRequested() const override;

    // The worker's side.
    QObject* jobObject() override;
    QString fileName() const override;
    DownloadSummary* jobSummary() override;
    void recordRead(float fraction) override;

signals:
    // An asset was stored and committed; emitted on the dialog's thread.
    void assetStored(int assetId);

private slots:
    void requestStop();
    void storedByWorker(int assetId);

private:
    std::atomic<bool> m_stop;
};
