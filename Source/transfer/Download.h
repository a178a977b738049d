#pragma once

#include "transfer/DialogProgress.h"

struct DownloadSummary;

// The base of every download from an instrument or a data file: a progress dialog that carries
// the summary the download fills, counts the records it has processed to drive the bar, and
// keeps the instrument type of the last header record between records. Abort ends it at once.
//
// A download ends on its end record, on a record it refuses or on the user's Abort, never on the
// number of records its header announced: that number only moves the bar.
class Download : public DialogProgress
{
    Q_OBJECT
public:
    explicit Download(DownloadSummary* summary = nullptr);
    ~Download() override;

    virtual DownloadSummary* summary();
    virtual void setSummary(DownloadSummary* summary);
    // Runs the whole transfer and returns when the dialog has ended. The concrete downloads
    // override it; this base only takes one progress step.
    virtual void start();

    // One step of the bar after a header or a stored record; see the implementation. Only counts
    // and queues calls to the dialog, so a download's worker thread may call it. It never ends
    // the dialog.
    void advanceProgress();
    // The end record has been read: the bar shows the whole and the dialog is accepted, both
    // through queued calls, so a worker thread may call it.
    void endRecordRead();
    // From now on the steps report this fraction instead of counting records.
    void setProgress(float fraction);

    int processedRecordCount() const;
    int currentInstrumentType() const;
    void setCurrentInstrumentType(int type);

public slots:
    // Ends the dialog as aborted, noting in the summary how the download ended (a
    // DownloadSummary::Ending; the first one noted stands). Workers queue it by name.
    void abortWith(int ending);

private slots:
    void abortByUser();

protected:
    bool m_explicitProgress;
    float m_progress;
    DownloadSummary* m_summary;
    int m_processedRecords;
    int m_currentInstrumentType;

private:
    bool m_beyondAnnouncedLogged;
};
