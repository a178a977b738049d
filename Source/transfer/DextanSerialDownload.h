#pragma once

#include "transfer/DextanDownloadSession.h"
#include "transfer/SerialDownload.h"

#include <QString>

#include <memory>

// The download dialog of the older defibrillator analyser: a busy dialog with the count of
// received results and an Abort button, and the boxes that tell of a port that does not open, of
// records that do not fit the instrument type and of a failed receive step. The link, the
// exchange and the storing of each record are DextanDownloadSession's; this dialog runs it.
//
// start() shows the busy dialog; a 1000 ms timer drives the link. The download ends about six
// seconds after the last record.
class DextanSerialDownload : public SerialDownload
{
    Q_OBJECT
public:
    explicit DextanSerialDownload(int instrumentType);
    ~DextanSerialDownload() override;

    void start() override;
    // Opens the link on the port and begins the first receive; a port that does not open
    // shows "Comms Port Error" and leaves the download not running.
    void init(const QString& portName);

    // The test element id of a record (the rule of Dextan::testElementId).
    static quint8 testElementId(const DextanEnergyRecord& record);

    std::shared_ptr<DextanEnergyRecord> currentRecord() const;
    // The newest record received and not yet stored, or none.
    std::shared_ptr<DextanEnergyRecord> firstPendingRecord() const;

    // Time between two polls of the link; 1000 ms unless a test shortens it.
    void setPollInterval(int ms);
    int resultCount() const;
    // Ticks that ran a receive step so far.
    int pollCount() const;

    DextanDownloadSession* session() const;

signals:
    void resultsDownloaded(int count);
    void downloadComplete();

private:
    void showBox(const QString& text, const QString& informativeText);

    DextanDownloadSession* m_session;
};
