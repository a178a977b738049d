#pragma once

#include <QString>

struct IrvenaDataRecord;

// What the infusion analyser's run session (IrvenaRunSession) needs of the window it runs under:
// showing what happens on the channels and asking the user. Channels are given by their index
// 0 to 3 unless a parameter says number (1 to 4).
class IrvenaRunHost
{
public:
    virtual ~IrvenaRunHost() = default;

    // The analyser answered the request for a channel's identity; an empty channel description:
    // the channel is not fitted.
    virtual void showChannelStatus(int channelNumber, const QString& deviceSerial, const QString& channelInfo) = 0;
    // The channel's running test has taken the record.
    virtual void showRecord(int channel, const IrvenaDataRecord& record) = 0;
    // The analyser stopped answering on the channel; its test goes on until it is stopped.
    virtual void channelTimedOut(int channel) = 0;
    // Asks whether the records of the channels that stopped answering are stored; true for yes.
    // Asked once for all channels that ran out of resends together.
    virtual bool askStoreIncompleteData() = 0;
    // The channel's test has ended with the status (0 when the channel ran none), before it is
    // stored: the host shows it and ends the test, releasing it (IrvenaRunSession::releaseTest)
    // unless the test's sequence goes on with it.
    virtual void testEnded(int channel, int status) = 0;
    // The channel's test has been stored.
    virtual void testStored(int channel) = 0;
    // What waits to be stored changed (IrvenaRunSession::waitingTests; none when all are stored or
    // let go). `tell`: the database has just refused them for a cause that refuses every change,
    // and the user is told once for all channels (IrvenaRunSession::waitingText), on the first
    // refusal of a stretch and on each refusal of the user's own request to store them; otherwise
    // the host only shows what waits.
    virtual void testsWaiting(bool tell) = 0;
    // After a test's end: whether the channel's sequence still runs (the host readies its next
    // test when there is one). When it does not, the session saves the channel's run list.
    virtual bool sequenceGoesOn(int channel) = 0;
    // The channel's test delivered the volume it was to deliver: the session stopped and stored
    // it, and the test's sequence ends here.
    virtual void testReachedTarget(int channel) = 0;
};
