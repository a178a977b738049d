#pragma once

#include "testerdata/DextanEnergyRecord.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class Database;
class QTimer;
struct DownloadSummary;
struct pcint_link;

// The older defibrillator analyser's download without its dialog: opens the link on the port,
// runs one receive step per tick of a poll timer, answers each record and stores it the moment
// it arrives, in a transaction of its own: the asset and its equipment (under a client, site and
// location with empty names), a result set with the sequence the instrument ran, one Result row
// holding the whole record, the asset's latest result set and the set's overall status. A record
// is stored only under the result set of its own asset and date; one that is not stored (a
// duplicate, a database failure) is dropped. A record whose asset holds a set of its date already
// is counted in the summary as no new test results.
//
// The session ends about six ticks after the last record (downloadComplete), on the instrument
// type's refusal (the tick after it) or on cancel(). It shows nothing itself: what the user is to
// be told goes out as a signal, and no tick runs a receive step until the receiver has returned,
// so a box it opens cannot let a receive step run inside its own event loop.
class DextanDownloadSession : public QObject
{
    Q_OBJECT
public:
    explicit DextanDownloadSession(int instrumentType, QObject* parent = nullptr);
    ~DextanDownloadSession() override;

    // The summary the stored records are counted in; not owned, may be null.
    void setSummary(DownloadSummary* summary);
    // Time between two polls of the link; 1000 ms unless a test shortens it.
    void setPollInterval(int ms);
    // Starts the poll timer; its ticks run receive steps once the link is open.
    void startPolling();
    // Opens the link on the port and begins the first receive. A port that does not open is told
    // by portNotOpened() and leaves the session not running (false). Throws std::runtime_error
    // when the link refuses to begin receiving.
    bool open(const QString& portName);
    // The user's abort: no further receive step, the receive under way cancelled.
    void cancel();

    bool isRunning() const;
    int resultCount() const;
    // Ticks that ran a receive step so far.
    int pollCount() const;

    std::shared_ptr<DextanEnergyRecord> currentRecord() const;
    // The newest record received and not yet stored, or none.
    std::shared_ptr<DextanEnergyRecord> firstPendingRecord() const;

    // The test element id of a record (the rule of Dextan::testElementId).
    static quint8 testElementId(const DextanEnergyRecord& record);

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
    // The port did not open; the session is not running.
    void portNotOpened();
    // The analyser's records do not fit the chosen instrument type; the next tick ends the
    // session.
    void wrongInstrumentType();
    // The database refused to store a record and refuses every record after it (the summary
    // names why); the session has stopped receiving.
    void storeRefused();
    // A receive step failed with this text; the next tick begins a new receive.
    void stepFailed(const QString& text);

private slots:
    void txReceive();

private:
    void receiveTick();
    // Tells the user through a signal while no tick may run a receive step.
    template <typename Emit>
    void tellPaused(Emit emitSignal);

    // Stores the record received; false when the database refused it and every record after
    // it, the session then stopped.
    bool persistResult();
    void persistLastResultsRun();
    int persistLastResultsRunDetails(const DextanEnergyRecord& record);
    void persistLastResultsRunData(int assetId);
    void updateOverallStatusForLastResultsRun();

    DownloadSummary* m_summary;
    QTimer* m_pollTimer;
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
    bool m_paused;
    int m_pollCount;
};
