/*
 * Builds checksummed frames and sends them, or parses received ones and answers with ACK or NCK;
 * the mode given at construction connects one of the two parsers to the unescaped bytes. A sender
 * calls send(), waits for ackReceived or nckReceived, and can repeat the frame kept in m_buffer
 * with resend(). The receiving parser is a state machine whose position and partial payload last
 * between deliveries, so a frame may arrive in pieces. Comparing m_currentId with m_lastAckId
 * tells a repeated packet from a new one.
 */
#include "support/TransferPacket.h"

#include "support/Escaping.h"
#include "support/SerialPort.h"

#include <QDebug>
#include <QLoggingCategory>
#include <QPointer>

namespace Zv {

namespace {

const char kStx = 0x02;
const char kEtx = 0x03;
const quint8 kAck = 0x06;
const quint8 kNck = 0x15;
const int kReplySize = 4;

bool debugEnabled()
{
    return QLoggingCategory::defaultCategory()->isDebugEnabled();
}

} // namespace

// Both ids start at 0, which no accepted packet carries, so the first packet is not taken for a
// repeat.
TransferPacket::TransferPacket(SerialPort* port, int mode)
    : TransferEscaped(port)
    , m_currentId(0)
    , m_lastAckId(0)
    , m_state(WaitStart)
    , m_length(0)
    , m_receivedChecksum(0)
    , m_computedChecksum(0)
{
    if (mode == ReceiveMode)
        connect(this, &TransferEscaped::readUnescaped, this, &TransferPacket::readPacket);
    else if (mode == SendMode)
        connect(this, &TransferEscaped::readUnescaped, this, &TransferPacket::readAckNck);
}

// Consecutive packets need different ids: a receiver takes one with the id it last acknowledged
// for a repeat and drops its payload.
void TransferPacket::send(quint8 id, const QByteArray& payload)
{
    if (payload.size() > 0xFFFF) {
        qWarning() << "TransferPacket::send: payload of" << payload.size() << "bytes does not fit a packet";
        return;
    }
    const quint16 length = quint16(payload.size());
    QByteArray body;
    body.reserve(payload.size() + 5);
    body.append(char(id)).append(char(length & 0xFF)).append(char(length >> 8)).append(payload);
    // For id 5 and payload bytes 10 and 20 the sum is 1 + 5 + 2 + 0 + 10 + 20 = 38, sent as 0x26
    // 0x00.
    quint16 checksum = 1;
    for (const char c : body)
        checksum = quint16(checksum + quint8(c));
    body.append(char(checksum & 0xFF)).append(char(checksum >> 8));

    m_buffer.clear();
    m_buffer.reserve(body.size() + body.size() / 8 + 2);
    // The checksum is taken before stuffing, and STX and ETX are added after it, so they stay the
    // only bare frame bytes.
    m_buffer.append(kStx).append(escape(body)).append(kEtx);
    // Reply bytes still waiting belong to an earlier packet.
    m_reply.clear();
    m_port->write(m_buffer);
}

int TransferPacket::resend()
{
    m_reply.clear();
    return m_port->write(m_buffer);
}

void TransferPacket::sendAck(quint8 id)
{
    qDebug().nospace() << "TransferPacket::sendAck(" << int(id) << ")";
    sendReply(kAck, id);
}

void TransferPacket::setAcknowledgeWhenKept(bool on)
{
    m_acknowledgeWhenKept = on;
}

// Works once per packet: clearing m_handingOver makes a second call do nothing. Recording the id
// lets a later repeat be answered without handing it over again.
void TransferPacket::acknowledge()
{
    if (!m_acknowledgeWhenKept || !m_handingOver)
        return;
    m_handingOver = false;
    m_lastAckId = m_currentId;
    sendAck(m_currentId);
}

void TransferPacket::sendNck(quint8 id)
{
    qDebug().nospace() << "TransferPacket::sendNck(" << int(id) << ")";
    sendReply(kNck, id);
}

void TransferPacket::sendReply(quint8 kind, quint8 id)
{
    if (!m_port->isOpen())
        return;
    // Ids accepted by readPacket() start at 4, above STX and ETX, so a reply needs no stuffing.
    const char reply[kReplySize] = { kStx, char(kind), char(id), kEtx };
    m_port->write(reply, kReplySize);
}

// The NCK names the last acknowledged packet, or 0 before there is one. The signal comes last
// because a slot may delete this object; callers return or check for that before touching a
// member.
void TransferPacket::refuse(int error)
{
    sendNck(m_lastAckId);
    m_buffer.clear();
    m_state = WaitStart;
    emit packetError(error);
}

void TransferPacket::readPacket(const QByteArray& bytes)
{
    // A slot connected to one of the signals may end the transfer and delete this link.
    const QPointer<TransferPacket> alive(this);
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    while (p < end) {
        const quint8 b = quint8(*p++);
        switch (m_state) {
        case WaitStart:
            if (b == quint8(kStx)) {
                m_computedChecksum = 1;
                m_state = WaitId;
            } else if (m_currentId != 0 && m_currentId != m_lastAckId) {
                // A packet failed: every byte until the next start asks for it again.
                refuse(StrayByte);
                if (!alive)
                    return;
            }
            break;
        case WaitId:
            m_currentId = b;
            if (b < 4 || b > 126) {
                refuse(InvalidPacketId);
                // The rest of this delivery is dropped with the refused packet, here and at the
                // other refusals that return.
                return;
            }
            m_computedChecksum = quint16(m_computedChecksum + b);
            m_state = WaitLengthLow;
            break;
        case WaitLengthLow:
            m_length = b;
            m_computedChecksum = quint16(m_computedChecksum + b);
            m_state = WaitLengthHigh;
            break;
        case WaitLengthHigh:
            // Low byte first: 0x2C then 0x01 gives 44 + 256 = 300.
            m_length = quint16(m_length + 256 * b);
            m_computedChecksum = quint16(m_computedChecksum + b);
            m_buffer.clear();
            if (m_length == 0) {
                m_state = WaitChecksumLow;
            } else {
                m_buffer.reserve(m_length);
                m_state = InPayload;
            }
            break;
        case InPayload: {
            // Take as much of the payload as this delivery holds in one go.
            --p;
            // The byte read at the top of the loop has been put back and counts here. With 100 of
            // 300 bytes held and 50 left in the delivery, 50 are taken and the state stays
            // InPayload.
            const int wanted = int(m_length) - m_buffer.size();
            const int take = int(qMin<qint64>(wanted, end - p));
            quint16 sum = m_computedChecksum;
            for (int i = 0; i < take; ++i)
                sum = quint16(sum + quint8(p[i]));
            m_computedChecksum = sum;
            m_buffer.append(p, take);
            p += take;
            if (m_buffer.size() == int(m_length))
                m_state = WaitChecksumLow;
            break;
        }
        case WaitChecksumLow:
            m_receivedChecksum = b;
            m_state = WaitChecksumHigh;
            break;
        case WaitChecksumHigh:
            m_receivedChecksum = quint16(m_receivedChecksum + 256 * b);
            m_state = WaitEnd;
            break;
        case WaitEnd:
            if (b != quint8(kEtx)) {
                refuse(MissingEtx);
                return;
            }
            if (m_receivedChecksum != m_computedChecksum) {
                refuse(ChecksumMismatch);
                return;
            }
            // Reset before any signal goes out, so the parser is ready for the next frame whatever
            // a slot does.
            m_state = WaitStart;
            // A repeat is answered even when acknowledging is left to the receiver, since
            // acknowledge() already accepted that id.
            if (!m_acknowledgeWhenKept || m_currentId == m_lastAckId)
                sendAck(m_currentId);
            if (m_currentId == m_lastAckId) {
                // The sender did not hear our ACK and sent the packet again: it has the ACK
                // now, and the payload was delivered the first time.
                qDebug() << "TransferPacket: repeated packet" << int(m_currentId) << "acknowledged again";
                m_buffer.clear();
                break;
            }
            if (!m_acknowledgeWhenKept)
                m_lastAckId = m_currentId;
            {
                QByteArray payload;
                // The swap leaves m_buffer empty and gives the slot a payload that outlives this
                // object if the slot deletes it.
                payload.swap(m_buffer);
                m_handingOver = true;
                emit packetReceived(m_currentId, payload);
            }
            if (!alive)
                return;
            // Ends the time in which acknowledge() has an effect; a packet not acknowledged by now
            // stays unanswered.
            m_handingOver = false;
            break;
        }
    }
}

// From 41 02 06 05 03 02, the 41 is dropped, an ACK for id 5 is emitted, and the last 02 waits for
// the rest of its reply.
void TransferPacket::readAckNck(const QByteArray& bytes)
{
    if (debugEnabled())
        qDebug().noquote() << QStringLiteral("TransferPacket::readAckNck(%1)").arg(QString::fromLatin1(bytes.toHex()));
    const QPointer<TransferPacket> alive(this);
    m_reply.append(bytes);
    for (;;) {
        // A reply begins with STX; anything before it is line noise.
        const int start = m_reply.indexOf(kStx);
        if (start < 0) {
            m_reply.clear();
            return;
        }
        m_reply.remove(0, start);
        if (m_reply.size() < kReplySize)
            return;
        const quint8 kind = quint8(m_reply.at(1));
        const quint8 id = quint8(m_reply.at(2));
        // Taken out before the signal, because a slot may call send() or resend(), which clear
        // m_reply.
        m_reply.remove(0, kReplySize);
        if (kind == kAck) {
            qDebug().nospace() << "TransferPacket: ACK received for packet id " << int(id);
            emit ackReceived(id);
        } else if (kind == kNck) {
            qDebug().nospace() << "TransferPacket: NCK received for packet id " << int(id);
            emit nckReceived(id);
        } else {
            qDebug() << "Unknown message received";
        }
        if (!alive)
            return;
    }
}

} // namespace Zv
