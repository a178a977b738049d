/*
 * Builds the frames sent to the analyser. Each make function fills an opcode and, for a start, a
 * configuration, and hands them to build(), which writes header and parts into the buffer and puts
 * the CRC in front. The result can be sent repeatedly through frame() until the next build
 * overwrites it.
 */
#include "infusion/OrvalisDataPacket.h"

#include "infusion/IrvenaByteWriter.h"
#include "infusion/IrvenaCrc.h"
#include "infusion/IrvenaFrameType.h"
#include "infusion/OrvalisDataConfigFlowRate.h"
#include "infusion/OrvalisDataConfigOcclusion.h"
#include "infusion/OrvalisDataConfigPCA.h"
#include "infusion/OrvalisOpCodeChannel.h"
#include "infusion/OrvalisOpCodePoll.h"
#include "infusion/OrvalisOpCodeStart.h"

#include "support/OrvalisMsg.h"

#include <QtEndian>

#include <cmath>
#include <cstring>

namespace OrvalisPacket {

namespace {
// Shared by all packets, so constructing one also sets back the numbers that packets already in
// use take next.
quint32 orvalisPacketSequence = 0;
}

DataPacket::DataPacket()
    : m_buffer(new char[Capacity])
    , m_crc(0)
{
    std::memset(m_buffer.get(), 0, Capacity);
    orvalisPacketSequence = 0;
}

DataPacket::~DataPacket() = default;

quint32 DataPacket::sequenceCounter()
{
    return orvalisPacketSequence;
}

quint16 DataPacket::computeCrc(const char* bytes, int count)
{
    return IrvenaCrc::compute(bytes, count);
}

qint16 DataPacket::backPressureCode(double mmHg)
{
    // NaN and the infinities become 0. The bound comes before the cast, since casting a double
    // outside the range is undefined: 120.9 gives 120, -3.7 gives -3 and 40000 gives 32767.
    if (!std::isfinite(mmHg))
        return 0;
    return qint16(qBound(-32768.0, std::trunc(mmHg), 32767.0));
}

// Takes ownership of both parts, which must come from new. A null config also drops the one of an
// earlier build. The extraLength bytes are counted and covered by the CRC but not written, so they
// go out as the buffer holds them.
void DataPacket::build(quint32 type, OpCodeBase* opCode, OpCodeBase* config, quint32 extraLength)
{
    m_header.type = type;
    m_opCode.reset(opCode);
    m_config.reset(config);
    // Has to be set before the header is written. It leaves out the two CRC bytes, which is why
    // frame() adds 2.
    m_header.length = quint32(PacketHeader::size() + opCode->size() + (config ? config->size() : 0)) + extraLength;
    m_header.sequence = ++orvalisPacketSequence;

    IrvenaByteWriter out(m_buffer.get() + 2, Capacity - 2);
    m_header.serialize(out);
    opCode->serialize(out);
    if (config)
        config->serialize(out);
    // Computed last, once all the bytes it covers are in place, and stored in the two bytes kept
    // free in front.
    m_crc = computeCrc(m_buffer.get() + 2, int(m_header.length));
    qToLittleEndian<quint16>(m_crc, m_buffer.get());
}

void DataPacket::makePoll(quint8 channel, quint32 value)
{
    auto* poll = new OpCodePoll;
    poll->channel = channel;
    poll->value = value;
    build(IrvenaFrameType::Poll, poll, nullptr);
}

void DataPacket::buildStart(quint8 channel, quint32 configKind, OpCodeBase* config, quint32 extraLength)
{
    auto* start = new OpCodeStart;
    start->channel = channel;
    start->configKind = configKind;
    // The configuration's own size: an occlusion start gives 1 here, although its frame length
    // counts five bytes more.
    start->configSize = quint16(config->size());
    build(IrvenaFrameType::Start, start, config, extraLength);
}

void DataPacket::makeStartFlowRate(quint8 channel, quint32 durationSeconds, float flowRate, qint16 backPressure,
                                   quint16 samplingWindow)
{
    auto* config = new DataConfigFlowRate;
    config->flowRate = flowRate;
    config->backPressure = backPressure;
    config->samplingWindow = samplingWindow;
    config->durationSeconds = durationSeconds;
    buildStart(channel, OpCodeStart::FlowRate, config);
    OrvalisMsg::instance()->debug(0, QStringLiteral("OrvalisPacket : START CHANNEL %1").arg(channel), __FILE__,
                                  __LINE__);
}

void DataPacket::makeStartPCA(quint8 channel, quint32 durationSeconds, float basalFlowRate, float bolusVolume,
                              quint16 totalVolume)
{
    auto* config = new DataConfigPCA;
    config->durationSeconds = durationSeconds;
    config->basalFlowRate = basalFlowRate;
    config->bolusVolume = bolusVolume;
    config->totalVolume = totalVolume;
    buildStart(channel, OpCodeStart::Pca, config);
}

void DataPacket::makeStartOcclusion(quint8 channel, quint8 pumpType)
{
    auto* config = new DataConfigOcclusion;
    config->pumpType = pumpType;
    // The analyser expects the occlusion start five bytes longer than its fields; the buffer's
    // zeros fill them. Earlier builds of this packet may have left bytes there.
    std::memset(m_buffer.get() + 2, 0, 25);
    buildStart(channel, OpCodeStart::Occlusion, config, 5);
}

void DataPacket::makeStop(quint8 channel)
{
    auto* stop = new OpCodeStop;
    stop->channel = channel;
    build(IrvenaFrameType::Stop, stop, nullptr);
}

void DataPacket::makeRequestInfo(quint8 channel)
{
    auto* request = new OpCodeRequestInfo;
    request->channel = channel;
    build(IrvenaFrameType::RequestInfo, request, nullptr);
}

void DataPacket::makeAlarm(quint8 value)
{
    auto* alarm = new OpCodeAlarm;
    alarm->channel = value;
    build(IrvenaFrameType::Alarm, alarm, nullptr);
}

void DataPacket::makeRequestPacket(quint8 value, quint32 word)
{
    auto* request = new OpCodeRequestPacket;
    request->channel = value;
    request->value = word;
    build(IrvenaFrameType::RequestPacket, request, nullptr);
}

QByteArray DataPacket::frame() const
{
    // A length of 0 gives an empty array, and a length beyond the buffer is cut to its capacity.
    const int size = m_header.length == 0 ? 0 : int(qMin<quint32>(m_header.length + 2, Capacity));
    return QByteArray(m_buffer.get(), size);
}

} // namespace OrvalisPacket
