/*
 * Drives an upload as a chain of acknowledgements: begin() writes the header, and each
 * acknowledgement then makes writeNextPacket() send the next record or, after the last one, the
 * end record. The poll timer is what reads the port, so answers and overdue replies are noticed
 * only while it runs and the event loop turns. A refusal and an overdue reply both lead to
 * resendLastPacket(). The port has to be opened before begin(), which does not open it.
 */
#include "transfer/PnqUploadSession.h"

#include "transfer/ExportPnq.h"
#include "transfer/TransferCopies.h"

#include "support/OrvalisMsg.h"
#include "support/TransferPacket.h"

#include <QTimer>

#include <atomic>

namespace {
const int UploadReadChunk = 100;
const quint8 UploadFirstPacketId = 4;
const quint8 UploadLastPacketId = 126;
const int UploadResendsBeforeGivingUp = 2;

// Shared by all sessions. onPollPort() reads it on each poll, so a change reaches a running
// upload, while the poll interval below is taken up only by begin().
std::atomic<int>& uploadReplyTimeout()
{
    static std::atomic<int> ms{5000};
    return ms;
}

std::atomic<int>& uploadPollInterval()
{
    static std::atomic<int> ms{100};
    return ms;
}
} // namespace

PnqUploadSession::PnqUploadSession(QObject* parent)
    : QObject(parent)
    , m_packets(nullptr)
    , m_pollTimer(nullptr)
    , m_recordsSent(0)
    , m_nextPacketId(0)
    , m_recordTotal(0)
    , m_numResendAttempts(0)
{
}

PnqUploadSession::~PnqUploadSession()
{
    stop();
    // The packet layer was given a pointer to m_port, so it is deleted here, before the members
    // are destroyed.
    delete m_packets;
}

int PnqUploadSession::replyTimeoutMs()
{
    return uploadReplyTimeout();
}

void PnqUploadSession::setReplyTimeoutMs(int ms)
{
    uploadReplyTimeout() = ms;
}

int PnqUploadSession::pollIntervalMs()
{
    return uploadPollInterval();
}

void PnqUploadSession::setPollIntervalMs(int ms)
{
    uploadPollInterval() = ms;
}

bool PnqUploadSession::open(const QString& portName, int baudRate)
{
    return m_port.open(portName, baudRate);
}

QString PnqUploadSession::errorString() const
{
    return m_port.errorString();
}

void PnqUploadSession::stopPolling()
{
    if (m_pollTimer)
        m_pollTimer->stop();
}

void PnqUploadSession::stop()
{
    stopPolling();
    m_port.close();
}

void PnqUploadSession::begin(const QList<QByteArray>& records)
{
    m_records = records;
    // 0 marks the header as still to be sent; counting runs from 4 to 126 and so does not come
    // back to it.
    m_nextPacketId = 0;
    m_recordsSent = 0;
    // A repeated begin() gets a fresh packet layer, and the old one's connections go with it. The
    // timer is kept, so its timeout is connected once.
    delete m_packets;
    m_packets = new Zv::TransferPacket(&m_port, Zv::TransferPacket::SendMode);
    connect(m_packets, &Zv::TransferPacket::ackReceived, this, &PnqUploadSession::ackReceived);
    connect(m_packets, &Zv::TransferPacket::nckReceived, this, &PnqUploadSession::nckReceived);
    if (!m_pollTimer) {
        m_pollTimer = new QTimer(this);
        connect(m_pollTimer, &QTimer::timeout, this, &PnqUploadSession::onPollPort);
    }
    m_pollTimer->start(pollIntervalMs());
    writeNextPacket();
}

void PnqUploadSession::writeNextPacket()
{
    m_numResendAttempts = 0;
    QByteArray record;
    bool last = false;
    // With two records the packets are 4 (header), 5, 6 and 7 (end), and the progress told is 0,
    // 0.5, 1 and 1.
    if (m_nextPacketId == 0) {
        m_nextPacketId = UploadFirstPacketId;
        m_recordTotal = m_records.size();
        ExportPnq::exportHeader(&record, m_recordTotal);
    } else if (m_recordsSent < m_records.size()) {
        record = m_records.at(m_recordsSent++);
    } else {
        ExportPnq::exportEnd(&record);
        last = true;
    }

    TransferCopies::write(QStringLiteral("export"), m_nextPacketId, record);
    m_packets->send(m_nextPacketId, record);
    // After 126 the ids start over: the 123rd packet has id 126 and the 124th has 4 again, so its
    // copy takes the file name of the header's.
    m_nextPacketId = m_nextPacketId >= UploadLastPacketId ? UploadFirstPacketId : quint8(m_nextPacketId + 1);

    // Nothing to send but the header and the end: the upload is whole once they went.
    emit progress(m_recordTotal > 0 ? float(m_recordsSent) / float(m_recordTotal) : 1.0f);
    if (last) {
        // The acknowledgement of the end record is not waited for.
        stopPolling();
        emit sent();
    } else {
        m_replyClock.start();
    }
    OrvalisMsg::instance()->debug(0, QStringLiteral("end writeNextPacket"), __FILE__, __LINE__);
}

void PnqUploadSession::ackReceived(quint8 id)
{
    OrvalisMsg::instance()->debug(0, QStringLiteral("Upload::ackReceived(%1)").arg(id), __FILE__, __LINE__);
    m_replyClock.start();
    writeNextPacket();
}

void PnqUploadSession::nckReceived(quint8 id)
{
    OrvalisMsg::instance()->debug(0, QStringLiteral("Upload::nckReceived(%1)").arg(id), __FILE__, __LINE__);
    resendLastPacket();
}

void PnqUploadSession::onPollPort()
{
    m_port.read(UploadReadChunk);
    // The answer just read may have led to the end record, which stops the timer; checking it
    // keeps that packet from being sent again.
    if (m_pollTimer->isActive() && m_replyClock.isValid() && m_replyClock.elapsed() >= replyTimeoutMs())
        resendLastPacket();
}

void PnqUploadSession::resendLastPacket()
{
    m_replyClock.start();
    m_packets->resend();
    OrvalisMsg::instance()->debug(0, QStringLiteral("m_numResendAttempts = %1").arg(m_numResendAttempts), __FILE__,
                                  __LINE__);
    // The first resend makes the count 1, the second makes it 2 and gives up at once, without
    // another wait. At 5000 ms that is about 10 s after an unanswered packet first went out.
    if (++m_numResendAttempts >= UploadResendsBeforeGivingUp) {
        // The port is no longer read before the receiver tells the user: no resend runs inside
        // the box's event loop.
        stopPolling();
        emit gaveUp();
    }
}
