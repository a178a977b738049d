#pragma once

#include <QByteArray>
#include <QString>

struct IrvenaDataRecord;

namespace OrvalisPacket {
class DataPacket;
}

// What the infusion link's packet controller needs of the run session that owns it
// (IrvenaRunSession): the port's bytes, the channels' run state and the places records,
// identities and test ends go to. Channels are given by their index 0 to 3 unless a parameter
// says number (1 to 4).
class PacketControllerHost
{
public:
    virtual ~PacketControllerHost() = default;

    // Everything the port has received since the last call.
    virtual QByteArray readAll() = 0;
    // Writes the packet's frame to the port.
    virtual void sendPacket(const OrvalisPacket::DataPacket& packet) = 0;

    virtual bool isChannelActive(int channel) const = 0;
    virtual void setChannelActive(int channel, bool active) = 0;
    virtual void dispatchData(int channel, const IrvenaDataRecord& record) = 0;
    virtual void setChannelStatus(int channelNumber, const QString& deviceSerial, const QString& deviceInfo,
                                  const QString& channelInfo, const QString& channelExtra1,
                                  const QString& channelExtra2) = 0;
    // Stores the channel's test (nothing when store is false); resultTag is "[serial][channel]".
    virtual void storeTestResult(int channel, const QString& resultTag, bool store, bool timedOut,
                                 bool stoppedByUser) = 0;
    virtual void channelTimedOut(int channel) = 0;
    // Asks the user whether the records of channels that stopped answering are stored; true for
    // yes. Called once for all channels that ran out of resends together.
    virtual bool askStoreIncompleteData() = 0;
};
