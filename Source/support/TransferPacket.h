#pragma once

#include "support/TransferEscaped.h"

namespace Zv {

// Framed, checksummed and acknowledged packets of the tester link over a serial port.
//
// Frame: STX 0x02, packet id (4..126), 16-bit payload length, payload, 16-bit checksum, ETX 0x03;
// multi-byte fields little-endian; everything between STX and ETX is byte-stuffed. The checksum
// is 1 + id + both length bytes + every payload byte, modulo 65536. Replies are never stuffed:
// ACK 02 06 id 03 for a packet received, NCK 02 15 id 03 with the last id acknowledged.
//
// A link either receives (mode 0: packets in, ACK/NCK out) or sends (mode 1: packets out,
// ACK/NCK in) for its whole life.
class TransferPacket : public TransferEscaped
{
    Q_OBJECT
public:
    enum Mode { ReceiveMode = 0, SendMode = 1 };
    enum Error { StrayByte = 0, InvalidPacketId = 1, MissingEtx = 2, ChecksumMismatch = 3 };

    TransferPacket(SerialPort* port, int mode);

    // Sends one packet and keeps its frame for resend(). Payloads above 65535 bytes do not fit
    // the length field and are not sent.
    void send(quint8 id, const QByteArray& payload);
    // Sends the kept frame again; returns the number of bytes written.
    int resend();

    void sendAck(quint8 id);
    void sendNck(quint8 id);

    // Receiving side: when on, a whole packet is handed over (packetReceived) before it is
    // acknowledged, and only acknowledge() called from the receiver's slot answers it: a packet
    // the receiver did not keep is left unanswered, and the sender sends it again (and it is
    // handed over again). Off (as made): every whole packet is acknowledged as it arrives.
    void setAcknowledgeWhenKept(bool on);
    // Acknowledges the packet being handed over; nothing outside packetReceived's handling.
    void acknowledge();

signals:
    void packetReceived(quint8 id, const QByteArray& payload);
    void ackReceived(quint8 id);
    void nckReceived(quint8 id);
    void packetError(int error);

public slots:
    // Receiving side: feeds unescaped bytes through the frame state machine.
    void readPacket(const QByteArray& bytes);
    // Sending side: collects reply bytes and classifies each whole four-byte reply.
    void readAckNck(const QByteArray& bytes);

private:
    enum State {
        WaitStart = 0,
        WaitId = 1,
        WaitLengthLow = 2,
        WaitLengthHigh = 3,
        InPayload = 4,
        WaitChecksumLow = 5,
        WaitChecksumHigh = 6,
        WaitEnd = 7,
    };

    void sendReply(quint8 kind, quint8 id);
    void refuse(int error);

    quint8 m_currentId;
    quint8 m_lastAckId;
    bool m_acknowledgeWhenKept = false;
    bool m_handingOver = false;
    int m_state;
    QByteArray m_buffer;   // receiving: the payload so far; sending: the last frame sent
    quint16 m_length;
    quint16 m_receivedChecksum;
    quint16 m_computedChecksum;
    QByteArray m_reply;    // sending: reply bytes not yet classified
};

} // namespace Zv
