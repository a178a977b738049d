#pragma once

#include "infusion/IrvenaPort.h"
#include "infusion/PacketControllerHost.h"

#include <QObject>
#include <QString>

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
// whose commit the database refuses is rolled back whole (reported), the host is not told it was
// stored, and a set made for it is not the channel's set.
// What the user sees and answers goes to the host (IrvenaRunHost): the remote-control window, or
// a test's stand-in. Channels are indexes 0 to 3.
class IrvenaRunSession : public QObject, public PacketControllerHost
{
    Q_OBJECT
public:
    enum { ChannelCount = 4, InstrumentType = 512, ConnectionWaitMs = 5000 };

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

private:
    struct Channel;

    bool waitForReply();
    void dropConnectionTimer();
    // Writes the rows of an ended test of the channel: the set (a new one, or the channel's),
    // the Result row and the asset's latest set. False at the first statement that failed
    // (reported once, the rest not run).
    bool storeRows(Database& db, int channel, int assetId, int testId, const IrvenaTestOutcome& outcome,
                   const QString& resultTag, bool timedOut, bool stoppedByUser);
    void saveRunList(int channel, int assetId);

    IrvenaRunHost* m_host;
    IrvenaPort m_port;
    std::unique_ptr<PacketController> m_controller;
    IrvenaTimer* m_connectionTimer;
    QEventLoop* m_waitLoop;
    bool m_replyReceived;
    bool m_connectionTimedOut;
    std::unique_ptr<Channel[]> m_channels;
};
