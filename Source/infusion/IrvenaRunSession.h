#pragma once

#include "infusion/IrvenaPort.h"
#include "infusion/PacketControllerHost.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class Database;
class IrvenaRunHost;
class IrvenaTestRun;
class IrvenaTimer;
class PacketController;
class QEventLoop;
struct IrvenaTestOutcome;

namespace Zv {
struct PnqTestSequenceElement;
}

// The live link to the infusion analyser and the tests run on its four channels, without a
// window. It owns the port (always 115200 baud) and the packet controller, connects by asking
// for each channel's identity, hands every record of an active channel to the channel's running
// test (IrvenaTestRun), and ends that test on the analyser's stop, on a time-out the user chose
// to keep or drop, on the user's stop or at the volume it was to deliver.
//
// An ended test is stored: a result set of its asset (the channel's set while its tests are for
// the same asset and no new sequence started; a new set takes the next second no set of the
// asset has) with the test's Result row, and, once the channel's sequence is over, the tests run
// on the channel since its last sequence start as the asset's test sequence of the analyser.
// Each is one filing, ended with DatabaseTransaction::end(): a test whose statement fails or
// whose commit the database refuses is rolled back whole, the host is not told it was stored,
// and a set made for it is not the channel's set.
//
// A measured test is kept until it is stored. When the database refuses its filing for a cause
// that refuses every change (another program holds the file past the wait, the disk is full, the
// file cannot be written), the test waits in the session with what it is to store (also across
// the channel's next tests, which join it in the order they ended), and the host is told once
// (testsWaiting) for all channels until none waits any more. The waiting tests are stored in
// that order when the user asks again (storeWaitingTests), when a later test of any channel
// ends, or when the hold ends: every RetryMs the session tries them once without waiting,
// silently. Each is stored once: a test whose earlier filing the database reported refused but
// kept is found again by its set's key (asset, date and tester text, Database::heldResultSets)
// and not filed a second time. A test refused for itself (a statement the database refuses for
// that change alone) or for an asset another copy deleted is reported and not kept.
// What the user sees and answers goes to the host (IrvenaRunHost): the remote-control window, or
// a test's stand-in. Channels are indexes 0 to 3.
class IrvenaRunSession : public QObject, public PacketControllerHost
{
    Q_OBJECT
public:
    enum { ChannelCount = 4, InstrumentType = 512, ConnectionWaitMs = 5000, RetryMs = 5000 };

    // A test the analyser measured whose filing waits: its channel, asset, test id and the time
    // it ended (its set's date when it makes one).
    struct WaitingTest
    {
        int channel = -1;
        int assetId = -1;
        int testId = 0;
        QDateTime ended;
    };

    explicit IrvenaRunSession(IrvenaRunHost* host, QObject* parent = nullptr);
    ~IrvenaRunSession() override;

    // Opens the port and begins receiving; false when the port does not open.
    bool open(const QString& portName);
    // Asks for the identity of channels 1 to 4 in turn and waits for each answer while the
    // events run, ConnectionWaitMs at the most; false when an answer did not come.
    bool connectToAnalyser();
    // Null until the port is open.
    PacketController* packetController() const { return m_controller.get(); }

    // A test starts on the channel for the asset: the run takes the channel's records until it is
    // released; it is not owned and outlives its time as the channel's test. The sequence step
    // (owned from here on; may be null) joins the channel's run list, which is saved under the
    // sequence name.
    void beginTest(int channel, IrvenaTestRun* run, int assetId, Zv::PnqTestSequenceElement* step,
                   const QString& sequenceName);
    // The channel's test takes no further part.
    void releaseTest(int channel);
    // The channel's run list emptied (a sequence starts).
    void clearRunList(int channel);
    // The channel's next stored test makes a new result set.
    void forgetResultSet(int channel);
    // The channel's result set, 0 when none.
    int resultSetOf(int channel) const;

    // Stops the channel's test on the analyser: the stop frame, the channel's resends ended and
    // the channel idle.
    void stopChannel(int channel);
    // Ends the channel's test as the analyser's stop does, stored unless store is false and
    // tagged "[device serial][channel description]".
    void endTest(int channel, bool store, bool timedOut, bool stoppedByUser);

    // The tests that wait to be stored, in the order they ended.
    QList<WaitingTest> waitingTests() const;
    bool hasWaitingTests() const;
    // The user asks again: the waiting tests are stored in order, each waiting for another
    // program as every filing does; a refusal is told once again (testsWaiting). True when none
    // waits any more.
    bool storeWaitingTests();
    // The user lets the waiting tests go: they are dropped unstored.
    void dropWaitingTests();
    // What waits to be stored, one line each: a test by its channel, kind and end; the run lists
    // that wait beside the tests in one line.
    QStringList waitingLines() const;
    // What the user is told of the tests that wait, for a refusal of the kind (StoreRefusal::Kind):
    // why they are not stored, each test by its channel, kind and end, and what the program does.
    QString waitingText(int refusal) const;
    // The refusal that keeps the tests waiting (StoreRefusal::Kind), None when none waits.
    int waitingCause() const { return m_waitingCause; }

    // For tests: called once a test's rows were committed; false has the session take the filing
    // as refused after all (a commit the database reported refused though it stood), for the
    // refusal the hook hands the thread's StoreRefusal::Gathering. Empty: nothing is called.
    static void setCommittedHook(std::function<bool()> hook);

    // The packet controller's side.
    QByteArray readAll() override;
    void sendPacket(const OrvalisPacket::DataPacket& packet) override;
    bool isChannelActive(int channel) const override;
    void setChannelActive(int channel, bool active) override;
    void dispatchData(int channel, const IrvenaDataRecord& record) override;
    void setChannelStatus(int channelNumber, const QString& deviceSerial, const QString& deviceInfo,
                          const QString& channelInfo, const QString& channelExtra1,
                          const QString& channelExtra2) override;
    void storeTestResult(int channel, const QString& resultTag, bool store, bool timedOut,
                         bool stoppedByUser) override;
    void channelTimedOut(int channel) override;
    bool askStoreIncompleteData() override;

private slots:
    void connectionTimedOut();
    // The retry timer: the waiting tests are tried once, without waiting and silently.
    void retryWaitingTests();

private:
    struct Channel;
    struct ResultSetSlot;
    struct Waiting;

    bool waitForReply();
    void dropConnectionTimer();
    // Writes the rows of an ended test of the channel: the set (a new one, or the channel's),
    // the Result row and the asset's latest set. False at the first statement that failed
    // (reported once, the rest not run).
    bool storeRows(Database& db, Waiting& test);
    // Whether the rows of the test are found stored already in its set (a filing the database
    // reported refused but kept): the set is then taken as stored.
    bool foundStored(Database& db, Waiting& test);
    // The test's rows, then its run list when it carries one; false when a filing was refused
    // (the test keeps what is still to be stored).
    bool fileTest(Waiting& test);
    bool saveRunList(Waiting& test);
    // Files the waiting tests in order until one is refused; waitForOthers false: no statement
    // waits for another program. The refusal of every change met, StoreRefusal::None when none.
    int fileWaiting(bool waitForOthers);
    // After an attempt: tells the host of tests that are newly waiting (or waiting again after the
    // user's request), runs or stops the retry timer.
    void afterFiling(int refusal, bool tell);

    IrvenaRunHost* m_host;
    IrvenaPort m_port;
    std::unique_ptr<PacketController> m_controller;
    IrvenaTimer* m_connectionTimer;
    QEventLoop* m_waitLoop;
    bool m_replyReceived;
    bool m_connectionTimedOut;
    std::unique_ptr<Channel[]> m_channels;
    QList<std::shared_ptr<Waiting>> m_waiting;
    int m_waitingCause;
    IrvenaTimer* m_retryTimer;
    // True while the waiting tests are filed: what the events run meanwhile joins them.
    bool m_filing;
};
