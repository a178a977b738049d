#pragma once

#include "transfer/SerialDownload.h"

#include "testerdata/DextanEnergyRecord.h"

#include <QList>
#include <QString>

#include <memory>

class Database;
struct pcint_link;

// Downloads the results of the older defibrillator analyser over its own serial link and
// stores each record the moment it arrives, in a transaction of its own: the asset and its
// equipment (under a client, site and location with empty names), a result set with the
// sequence the instrument ran, one Result row holding the whole record, the asset's latest
// result set and the set's overall status. A record is stored only under the result set of
// its own asset and date; one that is not stored (a duplicate, a database failure) is dropped.
//
// start() shows a busy dialog with the count of received results and an Abort button; a 1000 ms
// timer drives the link. The download ends about six seconds after the last record.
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

    // The storage steps, each on the given database.
    static int persistTraceVariables(Database* db, const DextanEnergyRecord& record, int instrumentType,
                                     int* equipmentId);
    static int persistAssetDetails(Database* db, const DextanEnergyRecord& record, int locationId, int equipmentId);
    static bool persistTestSequence(Database* db, int assetId, const DextanEnergyRecord& record, int instrumentType);
    static int persistResultSet(Database* db, int assetId, const DextanEnergyRecord& record, int instrumentType);
    static int persistEnergyResult(Database* db, int resultSetId, const DextanEnergyRecord& record);
    // The element list of one defibrillator energy step built from the record's stored
    // sequence slot.
    static QByteArray testSequenceBlob(const DextanEnergyRecord& record);
    // The record's date and time (its seconds since 1970).
    static QDateTime recordDateTime(const DextanEnergyRecord& record);

signals:
    void resultsDownloaded(int count);
    void downloadComplete();

private slots:
    void txReceive();

private:
    void receiveTick();
    void startPolling();
    // Shows a box while no tick may run a receive step.
    void showBox(const QString& text, const QString& informativeText);
    void showExceptionText(const QString& text);

    void persistResult();
    void persistLastResultsRun();
    int persistLastResultsRunDetails(const DextanEnergyRecord& record);
    void persistLastResultsRunData(int assetId);
    void updateOverallStatusForLastResultsRun();

    int m_overallStatus;
    int m_timerId;
    int m_resultCount;
    int m_running;
    std::unique_ptr<DextanEnergyRecord> m_record;
    bool m_dataReceived;
    int m_idleTicks;
    bool m_stopRequested;
    QList<std::shared_ptr<DextanEnergyRecord>> m_pendingRecords;
    int m_resultSetId;
    int m_instrumentType;
    std::unique_ptr<pcint_link> m_link;
    int m_pollInterval;
    bool m_boxOpen;
    int m_pollCount;
};
