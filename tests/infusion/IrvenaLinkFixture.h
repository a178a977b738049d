/*
 * Captures the program's debug log and plays the controller's host for tests over a
 * pseudo-terminal. The host passes reads and packet frames straight through its port, while
 * reports such as dispatched records, statuses and stored results are only appended to public
 * lists for a test to inspect. The run flags are shared state: the controller reads and sets the
 * same array a test can preset.
 */
#pragma once

#include "PtyInstrument.h"

#include "infusion/IrvenaDataRecord.h"
#include "infusion/IrvenaPort.h"
#include "infusion/OrvalisDataPacket.h"
#include "infusion/PacketController.h"
#include "infusion/PacketControllerHost.h"

#include "support/OrvalisMsg.h"

#include <QStringList>
#include <QTextStream>

// Debug lines of the program's log while alive.
class DebugLines
{
public:
    DebugLines()
        : m_stream(&m_text)
    {
        // Kept before the switch, so the destructor can put the earlier setting back.
        m_wasOn = OrvalisMsg::instance()->debugMessagesEnabled();
        OrvalisMsg::instance()->enableDebugMessages(true);
        OrvalisMsg::instance()->addStream(&m_stream, Zv::Message::PlainStream);
    }
    ~DebugLines()
    {
        OrvalisMsg::instance()->removeStream(&m_stream, Zv::Message::PlainStream);
        OrvalisMsg::instance()->enableDebugMessages(m_wasOn);
    }
    int count(const QString& part)
    {
        // QTextStream buffers, so without the flush the newest lines could be missing from m_text.
        m_stream.flush();
        return m_text.count(part);
    }

private:
    // Declared before m_stream, which writes into it, so it is destroyed after the stream.
    QString m_text;
    QTextStream m_stream;
    bool m_wasOn;
};

// The window's part of the link, as the controller sees it: the port on the pseudo-terminal,
// the channels' run flags, and a record of every call.
class StandInLinkHost : public PacketControllerHost
{
public:
    struct Stored
    {
        int channel;
        QString tag;
        bool store;
        bool timedOut;
        bool stoppedByUser;
    };

    explicit StandInLinkHost(const QString& portName)
    {
        opened = port.open(portName);
    }

    QByteArray readAll() override { return port.readAll(); }
    void sendPacket(const OrvalisPacket::DataPacket& packet) override { port.write(packet.frame()); }
    // The index must be 0 to 3, the size of active.
    bool isChannelActive(int channel) const override { return active[channel]; }
    void setChannelActive(int channel, bool on) override { active[channel] = on; }
    void dispatchData(int channel, const IrvenaDataRecord& record) override
    {
        // Keeps only the channel and the time: channel 2 at 15 s becomes "2:15".
        dispatched << QStringLiteral("%1:%2").arg(channel).arg(record.elapsedSeconds);
    }
    void setChannelStatus(int channelNumber, const QString& deviceSerial, const QString& deviceInfo,
                          const QString& channelInfo, const QString& extra1, const QString& extra2) override
    {
        statuses << QStringList{QString::number(channelNumber), deviceSerial, deviceInfo, channelInfo, extra1, extra2}
                        .join(QLatin1Char('|'));
    }
    void storeTestResult(int channel, const QString& tag, bool store, bool timedOut, bool stoppedByUser) override
    {
        stored.append({channel, tag, store, timedOut, stoppedByUser});
    }
    void channelTimedOut(int channel) override { timedOutChannels << channel; }
    bool askStoreIncompleteData() override
    {
        // Answers at once from the preset flag, so no dialog holds up the test.
        ++storeQuestions;
        return storeIncompleteData;
    }

    IrvenaPort port;
    bool opened = false;
    bool active[4] = {false, false, false, false};
    QStringList dispatched;
    QStringList statuses;
    QList<Stored> stored;
    QList<int> timedOutChannels;
    // The answer to the question whether incomplete data is stored, and how often it was asked.
    bool storeIncompleteData = true;
    int storeQuestions = 0;
};
