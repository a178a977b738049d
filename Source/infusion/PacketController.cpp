/*
 * Cuts the analyser's byte stream into frames and acts on each through the host and signals.
 * Received bytes collect in m_pending, parseNext() finds the next frame and handle() carries it
 * out. Each data record is answered with a poll that the channel keeps, and a one-second timer
 * resends it until a new record comes or the retries run out. Once no channel is still retrying,
 * the host is asked whether to store the results of those that timed out.
 */
#include "infusion/PacketController.h"

#include "infusion/IrvenaDataPacket.h"
#include "infusion/IrvenaFrameType.h"
#include "infusion/IrvenaTimer.h"
#include "infusion/OrvalisDataPacket.h"
#include "infusion/PacketControllerHost.h"
#include "infusion/SleepInhibitor.h"

#include "support/OrvalisMsg.h"

#include <QtEndian>

// The waiting state of one channel. The timer exists only while the channel waits for a record,
// and ack is the last poll, kept so that a resend carries the same bytes and sequence number.
struct PacketController::Channel
{
    IrvenaTimer* timer = nullptr;
    int retries = 0;
    std::unique_ptr<OrvalisPacket::DataPacket> ack;
    // Seconds of the last record given to the host; a record with the same value counts as a
    // repeat.
    quint32 lastElapsed = 0;
    // While set, timeouts go on resending but do not count as retries.
    bool alarm = false;
    // Ran out of resends since the channel's last confirmation and not yet stored.
    bool timedOut = false;
};

PacketController::PacketController(PacketControllerHost* host)
    : m_host(host)
    , m_position(0)
    , m_passedOver(0)
    , m_parsing(false)
    , m_holdingSleep(false)
    , m_asking(false)
    , m_channels(new Channel[ChannelCount])
{
}

PacketController::~PacketController()
{
    stopAllChannels();
    if (m_holdingSleep)
        SleepInhibitor::letGo();
}

void PacketController::debug(const QString& text) const
{
    OrvalisMsg::instance()->debug(0, text, __FILE__, __LINE__);
}

void PacketController::read()
{
    // Taken once, at the first read, so that the single letGo() in the destructor balances it.
    if (!m_holdingSleep) {
        m_holdingSleep = true;
        SleepInhibitor::hold();
    }
    receive(m_host->readAll());
}

void PacketController::receive(const QByteArray& bytes)
{
    m_pending.append(bytes);
    // Bytes that arrive while a frame is handled (a nested event loop) join the running parse.
    if (m_parsing)
        return;
    m_parsing = true;
    while (parseNext()) {
    }
    // Handled bytes are removed only after the loop, because m_position indexes into m_pending
    // while frames are handled. What stays is the possible beginning of a frame.
    m_pending.remove(0, m_position);
    m_position = 0;
    m_parsing = false;
}

// Returns true when it has moved forward by at least one byte, and false when it has to wait for
// more, which ends the loop in receive().
bool PacketController::parseNext()
{
    if (m_position >= m_pending.size())
        return false;
    int size = 0;
    switch (candidateAt(m_position, &size)) {
    case NoFrame:
        passOver(1);
        return true;
    case DamagedFrame:
        debug(QStringLiteral("CRC Incorrect"));
        // Only one byte is skipped, not the whole size: the length itself may be damaged, and a
        // good frame can begin inside these bytes.
        passOver(1);
        return true;
    case PartFrame: {
        // The bytes may begin a frame whose rest is still on the line: they wait for it, unless a
        // whole frame further on shows that they do not.
        const int next = nextWholeFrame(m_position + 1);
        if (next < 0)
            return false;
        // With the part frame at 10 and a whole frame at 25, 15 bytes are passed over.
        passOver(next - m_position);
        return true;
    }
    case WholeFrame:
        break;
    }
    if (m_passedOver > 0) {
        debug(QStringLiteral("Packet Controller : %1 bytes passed over before the next frame").arg(m_passedOver));
        m_passedOver = 0;
    }

    IrvenaPacket::DataPacket frame;
    frame.setFrame(m_pending.mid(m_position, size));
    m_position += IrvenaFrameType::HeadSize;
    // A meta frame is stepped over by its head only; the search goes on in its payload bytes.
    if (frame.type() == IrvenaFrameType::DeviceMeta)
        return true;
    // Moves by the payload size of the type, not by the length field, and before handle(), so
    // pendingBytes() is already right while the frame is handled.
    m_position += IrvenaPacket::DataPacket::payloadSize(frame.type());
    handle(frame);
    return true;
}

void PacketController::passOver(int count)
{
    m_position += count;
    m_passedOver += count;
}

namespace {

// Whether the byte at the offset of a frame's head can be part of a frame: the length (12 to
// 198) and the type (one the analyser sends) are small numbers whose higher bytes are zero.
bool irvenaHeadByteFits(int offset, quint8 byte)
{
    switch (offset) {
    case 6:
        return byte >= 12 && byte <= PacketController::LargestFrame - 2;
    case 10:
        return IrvenaPacket::DataPacket::payloadSize(byte) > 0;
    case 7:
    case 8:
    case 9:
    case 11:
    case 12:
    case 13:
        return byte == 0;
    default:
        return true;
    }
}

} // namespace

// Judges the bytes at a position without consuming them. The size is written only once the whole
// head is there, so callers may use it only for a whole frame.
PacketController::Candidate PacketController::candidateAt(int position, int* size) const
{
    const int left = m_pending.size() - position;
    const char* at = m_pending.constData() + position;
    // Tests just the head bytes that have arrived, so a wrong start is ruled out before its head
    // is complete. With six bytes or fewer nothing can be tested and the answer is a part frame.
    for (int offset = 6; offset < qMin(left, int(IrvenaFrameType::HeadSize)); ++offset) {
        if (!irvenaHeadByteFits(offset, quint8(at[offset])))
            return NoFrame;
    }
    if (left < IrvenaFrameType::HeadSize)
        return PartFrame;
    // All the head bytes have passed by now, so the length is 12 to 198 and the sum below cannot
    // overflow.
    const quint32 length = qFromLittleEndian<quint32>(at + 6);
    const quint32 type = qFromLittleEndian<quint32>(at + 10);
    // The CRC covers `length` bytes; a handled type's payload is read whole even when the length
    // falls short of it.
    const int payload = type == IrvenaFrameType::DeviceMeta ? 0 : IrvenaPacket::DataPacket::payloadSize(type);
    *size = qMax(2 + int(length), IrvenaFrameType::HeadSize + payload);
    if (left < *size)
        return PartFrame;
    if (IrvenaPacket::DataPacket::computeCrc(at + 2, int(length)) != qFromLittleEndian<quint16>(at))
        return DamagedFrame;
    return WholeFrame;
}

// Only a frame that is complete and has a matching CRC counts; otherwise a chance pattern in the
// payload of an unfinished frame could make parseNext() throw that frame away.
int PacketController::nextWholeFrame(int from) const
{
    int size = 0;
    for (int position = from; position + IrvenaFrameType::HeadSize <= m_pending.size(); ++position) {
        if (candidateAt(position, &size) == WholeFrame)
            return position;
    }
    return -1;
}

// Guards the per-channel arrays against an index taken from the wire.
bool PacketController::channelInRange(int channel, const char* frameName) const
{
    if (channel >= 0 && channel < ChannelCount)
        return true;
    debug(QStringLiteral("Packet Controller : %1 frame for channel index %2 dropped")
              .arg(QLatin1String(frameName))
              .arg(channel));
    return false;
}

void PacketController::handle(const IrvenaPacket::DataPacket& frame)
{
    switch (frame.type()) {
    case IrvenaFrameType::DeviceData: {
        const IrvenaPacket::OpCodeData data = frame.getData();
        const int ch = data.channel;
        if (!channelInRange(ch, "Data"))
            return;
        if (!m_host->isChannelActive(ch)) {
            debug(QStringLiteral("Packet Controller : Channel ") + QString::number(ch + 1)
                  + QStringLiteral(" is not active but it is receiving data!?"));
            return;
        }
        Channel& c = m_channels[ch];
        if (!c.ack)
            c.ack.reset(new OrvalisPacket::DataPacket);
        const quint32 elapsed = data.record.elapsedSeconds;
        // A repeated record is acknowledged too, before the test for a new one: records at 5, 5
        // and 6 seconds give three polls but two dispatches.
        c.ack->makePoll(quint8(ch), elapsed);
        m_host->sendPacket(*c.ack);
        // A repeat leaves timer and retries alone. As lastElapsed is 0 after a confirmation, a
        // first record at 0 seconds counts as a repeat and is not dispatched.
        if (elapsed != c.lastElapsed) {
            startChannelTimer(ch, 1);
            c.retries = 0;
            c.timedOut = false;
            // 0xFFFFFFFF restarts the waiting but is no measurement, so it is neither remembered
            // nor dispatched.
            if (elapsed != 0xFFFFFFFFu) {
                c.lastElapsed = elapsed;
                m_host->dispatchData(ch, data.record);
            }
        }
        return;
    }
    case IrvenaFrameType::DeviceAlarm: {
        const int ch = frame.getAlarm().channel;
        if (!channelInRange(ch, "Alarm"))
            return;
        m_channels[ch].alarm = true;
        emit alarm(ch);
        return;
    }
    case IrvenaFrameType::DeviceStop: {
        const int ch = frame.getStop().channel;
        // Once the host reports the channel inactive, a repeated stop ends here and does not store
        // the result again.
        if (!channelInRange(ch, "Stop") || !m_host->isChannelActive(ch))
            return;
        m_host->setChannelActive(ch, false);
        emit stopped(ch);
        m_host->storeTestResult(ch, resultTag(ch), true, false, false);
        m_channels[ch].alarm = false;
        return;
    }
    case IrvenaFrameType::DeviceRequest: {
        const IrvenaPacket::OpCodeRequest answer = frame.getRequest();
        const int n = answer.channelNumber;
        // This frame numbers channels from 1, so number 0 becomes index -1 and is dropped. The
        // arrays use n - 1, while the host gets n.
        if (!channelInRange(n - 1, "Request"))
            return;
        // Serial and device information are held once for all channels, so the latest answer
        // replaces them whichever channel it names.
        m_deviceSerial = answer.deviceSerial;
        m_deviceInfo = answer.deviceInfo;
        m_channelInfo[n - 1] = answer.channelInfo;
        m_channelExtra1[n - 1] = answer.channelExtra1;
        m_channelExtra2[n - 1] = answer.channelExtra2;
        m_host->setChannelStatus(n, m_deviceSerial, m_deviceInfo, m_channelInfo[n - 1], m_channelExtra1[n - 1],
                                 m_channelExtra2[n - 1]);
        emit request(answer);
        return;
    }
    case IrvenaFrameType::DeviceConfirm: {
        const int ch = frame.getConfirm().channel;
        if (!channelInRange(ch, "Confirm"))
            return;
        emit confirm(ch);
        // A local packet, not the channel's ack, so the timer does not resend it.
        OrvalisPacket::DataPacket poll;
        poll.makePoll(quint8(ch), 0xFFFFFFFFu);
        m_host->sendPacket(poll);
        Channel& c = m_channels[ch];
        // Without this, a new test's record with the same seconds as the last one of the test
        // before would be taken for a repeat.
        c.lastElapsed = 0;
        c.timedOut = false;
        m_host->setChannelActive(ch, true);
        c.alarm = false;
        return;
    }
    default:
        // Retry: nothing beyond stepping over it.
        return;
    }
}

void PacketController::dropTimer(Channel& channel)
{
    if (!channel.timer)
        return;
    channel.timer->stop();
    disconnect(channel.timer, nullptr, this, nullptr);
    // The timer may be the one whose timeout is running.
    channel.timer->deleteLater();
    channel.timer = nullptr;
}

// Leaves timedOut, alarm and lastElapsed as they are; checkAllChannelsTimedOut() relies on
// timedOut surviving this call.
void PacketController::stopChannelTimer(int channel)
{
    if (channel < 0 || channel >= ChannelCount)
        return;
    Channel& c = m_channels[channel];
    dropTimer(c);
    c.ack.reset();
    c.retries = 0;
}

void PacketController::startChannelTimer(int channel, int seconds)
{
    if (channel < 0 || channel >= ChannelCount)
        return;
    Channel& c = m_channels[channel];
    if (!c.timer) {
        c.timer = new IrvenaTimer(this);
        // One slot for each channel, in index order, because the timeout signal is connected
        // without a channel number.
        static void (PacketController::*const channelSlots[ChannelCount])() = {
            &PacketController::timeoutChannel1, &PacketController::timeoutChannel2,
            &PacketController::timeoutChannel3, &PacketController::timeoutChannel4};
        connect(c.timer, &IrvenaTimer::timeout, this, channelSlots[channel]);
    }
    c.timer->start(seconds * 1000);
}

void PacketController::stopAllChannels()
{
    for (int ch = 0; ch < ChannelCount; ++ch) {
        stopChannelTimer(ch);
        m_channels[ch].alarm = false;
    }
}

void PacketController::timeoutChannel1()
{
    timeoutChannel(0);
}

void PacketController::timeoutChannel2()
{
    timeoutChannel(1);
}

void PacketController::timeoutChannel3()
{
    timeoutChannel(2);
}

void PacketController::timeoutChannel4()
{
    timeoutChannel(3);
}

// Retries start at 0, so the poll is resent on each timeout before the one that brings the count
// to RetryLimit; that one gives the channel up instead.
void PacketController::timeoutChannel(int channel)
{
    Channel& c = m_channels[channel];
    if (c.timer) {
        startChannelTimer(channel, 1);
        if (!c.alarm)
            ++c.retries;
        if (c.retries >= RetryLimit) {
            // Without a timer the channel no longer counts as waiting, while timedOut keeps it
            // marked until the question about storing is answered.
            dropTimer(c);
            c.ack.reset();
            c.timedOut = true;
            m_host->channelTimedOut(channel);
        } else if (c.ack) {
            m_host->sendPacket(*c.ack);
        }
    }
    checkAllChannelsTimedOut();
}

void PacketController::checkAllChannelsTimedOut()
{
    // Channels that time out while the question is open are stored with its answer.
    if (m_asking)
        return;
    bool anyTimedOut = false;
    for (int ch = 0; ch < ChannelCount; ++ch) {
        const Channel& c = m_channels[ch];
        // One channel still retrying holds the question back for all. That includes a channel with
        // its alarm set, whose count stands still.
        if (c.timer && c.retries < RetryLimit)
            return;
        anyTimedOut = anyTimedOut || c.timedOut;
    }
    // Only the channels that ran out of resends are ended: a channel just confirmed (no record
    // yet) or one that is not waiting for the analyser goes on as it is.
    if (!anyTimedOut)
        return;
    for (int ch = 0; ch < ChannelCount; ++ch) {
        if (m_channels[ch].timedOut) {
            stopChannelTimer(ch);
            m_channels[ch].alarm = false;
        }
    }

    m_asking = true;
    const bool store = m_host->askStoreIncompleteData();
    m_asking = false;

    // Collected after the answer, since events may run while the question is open: a channel
    // confirmed meanwhile has lost its mark and goes on, and one that ran out meanwhile is
    // included.
    QList<int> ended;
    for (int ch = 0; ch < ChannelCount; ++ch) {
        if (m_channels[ch].timedOut) {
            m_channels[ch].timedOut = false;
            ended << ch;
        }
    }
    // The marks are already cleared here, and all results are stored before the first channel is
    // set inactive.
    for (int ch : qAsConst(ended))
        m_host->storeTestResult(ch, resultTag(ch), store, true, false);
    for (int ch : qAsConst(ended))
        m_host->setChannelActive(ch, false);
}

QString PacketController::resultTag(int channel) const
{
    const QString info = channel >= 0 && channel < ChannelCount ? m_channelInfo[channel] : QString();
    // Serial A1 and information B2 give [A1][B2]. Both are filled in by one arg() call, so a %2
    // inside the serial would not be replaced.
    return QStringLiteral("[%1][%2]").arg(m_deviceSerial, info);
}

int PacketController::retryCount(int channel) const
{
    // An index out of range reads like an idle channel, here and in the getters below.
    return channel >= 0 && channel < ChannelCount ? m_channels[channel].retries : 0;
}

bool PacketController::hasChannelTimer(int channel) const
{
    return channel >= 0 && channel < ChannelCount && m_channels[channel].timer;
}

bool PacketController::alarmFlag(int channel) const
{
    return channel >= 0 && channel < ChannelCount && m_channels[channel].alarm;
}

bool PacketController::timedOut(int channel) const
{
    return channel >= 0 && channel < ChannelCount && m_channels[channel].timedOut;
}

quint32 PacketController::lastElapsed(int channel) const
{
    return channel >= 0 && channel < ChannelCount ? m_channels[channel].lastElapsed : 0;
}

int PacketController::pendingBytes() const
{
    // While a parse runs, m_pending still holds bytes already handled, so the position is taken
    // off.
    return m_pending.size() - m_position;
}
