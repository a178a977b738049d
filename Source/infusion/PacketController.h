#pragma once

#include "infusion/IrvenaOpCodeRequest.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class IrvenaTimer;
class PacketControllerHost;

namespace IrvenaPacket {
class DataPacket;
}
namespace OrvalisPacket {
class DataPacket;
}

// The receiving side of the infusion analyser link. It cuts the frames out of the bytes the port
// delivers (keeping an unfinished frame for the next read), checks their CRC (after damage it
// searches on byte by byte for the next whole frame with a known head), acknowledges every
// measurement record of a running channel with a poll and resends the last poll once a second
// until a newer record comes; 20 counted resends time the channel out. It hands records, test
// ends and channel identities to its host, the run session. From the first bytes on it keeps the
// computer from sleeping, until it is destroyed.
class PacketController : public QObject
{
    Q_OBJECT
public:
    enum {
        ChannelCount = 4,
        RetryLimit = 20,
        // CRC, header and the largest payload (a request answer).
        LargestFrame = 2 + 12 + 186,
    };

    explicit PacketController(PacketControllerHost* host);
    ~PacketController() override;

    // Parses the bytes after those kept from earlier reads.
    void receive(const QByteArray& bytes);

    // Stops and drops the channel's resend timer and its acknowledgement; retries back to 0.
    void stopChannelTimer(int channel);
    // Creates the channel's resend timer if needed and (re)starts it, repeating.
    void startChannelTimer(int channel, int seconds);
    // Every channel back to idle, alarms cleared.
    void stopAllChannels();
    // When no channel is waiting for data any more, asks whether the tests of the channels that
    // timed out shall be stored, stores them accordingly and marks them inactive.
    void checkAllChannelsTimedOut();

    // "[device serial][channel description]" of the channel index.
    QString resultTag(int channel) const;

    // State, for the window and for tests.
    int retryCount(int channel) const;
    bool hasChannelTimer(int channel) const;
    bool alarmFlag(int channel) const;
    bool timedOut(int channel) const;
    quint32 lastElapsed(int channel) const;
    // Bytes kept for the next read.
    int pendingBytes() const;

signals:
    void stopped(int channel);
    void alarm(int channel);
    void confirm(int channel);
    void request(IrvenaPacket::OpCodeRequest answer);

public slots:
    void timeoutChannel1();
    void timeoutChannel2();
    void timeoutChannel3();
    void timeoutChannel4();
    // Takes what the port holds and parses it.
    void read();

private:
    struct Channel;

    // What the bytes at a position are: not a frame's beginning, the beginning of one whose rest
    // has not arrived, a whole frame whose CRC does not match, or a whole frame (its size set).
    enum Candidate { NoFrame, PartFrame, DamagedFrame, WholeFrame };

    bool parseNext();
    Candidate candidateAt(int position, int* size) const;
    // Position of the first whole frame at or after `from`, or -1.
    int nextWholeFrame(int from) const;
    // Steps over bytes that begin no frame.
    void passOver(int count);
    void handle(const IrvenaPacket::DataPacket& frame);
    bool channelInRange(int channel, const char* frameName) const;
    void timeoutChannel(int channel);
    void dropTimer(Channel& channel);
    void debug(const QString& text) const;

    PacketControllerHost* m_host;
    QByteArray m_pending;
    int m_position;
    // Bytes stepped over since the last frame.
    int m_passedOver;
    bool m_parsing;
    bool m_holdingSleep;
    bool m_asking;
    QString m_deviceSerial;
    QString m_deviceInfo;
    QString m_channelInfo[ChannelCount];
    QString m_channelExtra1[ChannelCount];
    QString m_channelExtra2[ChannelCount];
    std::unique_ptr<Channel[]> m_channels;
};
