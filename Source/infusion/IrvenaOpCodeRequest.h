#pragma once

#include "infusion/IrvenaByteReader.h"
#include "infusion/IrvenaOpCodeBase.h"

#include <QMetaType>
#include <QString>

namespace IrvenaPacket {

// The answer to a request for a channel's identity; the channel is named by its number 1 to 4.
// The payload's last 29 bytes are not read.
class OpCodeRequest : public OpCodeBase
{
public:
    quint8 leadByte = 0;
    quint32 leadValue = 0;
    quint8 channelNumber = 0;
    quint8 extraByte = 0;
    QString deviceSerial;
    QString deviceInfo;
    QString channelInfo;
    QString channelExtra1;
    QString channelExtra2;

    int deserialize(IrvenaByteReader& in) override
    {
        leadByte = in.readU8();
        leadValue = in.readU32();
        channelNumber = in.readU8();
        extraByte = in.readU8();
        deviceSerial = in.readText30();
        deviceInfo = in.readText30();
        channelInfo = in.readText30();
        channelExtra1 = in.readText30();
        channelExtra2 = in.readText30();
        return 186;
    }
    int size() const override { return 186; }
};

} // namespace IrvenaPacket

Q_DECLARE_METATYPE(IrvenaPacket::OpCodeRequest)
