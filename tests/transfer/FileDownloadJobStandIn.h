#pragma once

#include "transfer/DownloadSummary.h"
#include "transfer/FileDownloadWorker.h"

#include <QList>
#include <QObject>
#include <QString>

// The tester data file's download as its worker meets it, without the dialog: records what the
// worker asked of it.
class FileDownloadJobStandIn : public QObject, public FileDownloadJob
{
    Q_OBJECT
public:
    QObject* jobObject() override { return this; }
    QString fileName() const override { return path; }
    DownloadSummary* jobSummary() override { return &summary; }
    bool stopRequested() const override { return false; }
    int jobInstrumentType() const override { return instrumentType; }
    void setJobInstrumentType(int type) override { instrumentType = type; }
    void recordStepped() override { ++steps; }
    void endRecordReached() override { ++ends; }

    Q_INVOKABLE void abortWith(int ending) { endings << ending; }

    QString path;
    DownloadSummary summary;
    int instrumentType = 0;
    int steps = 0;
    int ends = 0;
    QList<int> endings;
};
