#include "transfer/SerialUpload.h"

#include "transfer/ExportPnq.h"
#include "transfer/TransferCopies.h"

#include "assets/SerialUploadInfo.h"
#include "core/Accessors.h"
#include "core/MainWindowBase.h"
#include "database/Database.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/TransferPacket.h"
#include "testerdata/Enumerations.h"

#include <QMessageBox>
#include <QTimer>

#include <atomic>

namespace {
const int SerialUploadReadChunk = 100;
const quint8 FirstPacketId = 4;
const quint8 LastPacketId = 126;
const int ResendsBeforeGivingUp = 2;

std::atomic<int>& replyTimeout()
{
    static std::atomic<int> ms{5000};
    return ms;
}

std::atomic<int>& serialUploadPollInterval()
{
    static std::atomic<int> ms{100};
    return ms;
}
} // namespace

SerialUpload::SerialUpload(SerialUploadInfo* info, QWidget* parent)
    : Upload(parent)
    , m_info(info)
    , m_assetsSent(0)
    , m_sequencesSent(0)
    , m_packets(nullptr)
    , m_nextPacketId(0)
    , m_recordTotal(0)
    , m_pollTimer(nullptr)
    , m_numResendAttempts(0)
{
}

SerialUpload::~SerialUpload()
{
    stop();
    delete m_packets;
}

int SerialUpload::replyTimeoutMs()
{
    return replyTimeout();
}

void SerialUpload::setReplyTimeoutMs(int ms)
{
    replyTimeout() = ms;
}

int SerialUpload::pollIntervalMs()
{
    return serialUploadPollInterval();
}

void SerialUpload::setPollIntervalMs(int ms)
{
    serialUploadPollInterval() = ms;
}

void SerialUpload::stop()
{
    if (m_pollTimer)
        m_pollTimer->stop();
    m_port.close();
}

void SerialUpload::start()
{
    if (!m_port.open(m_info->portName(), m_info->baudRate())) {
        Zv::showWarning(8, m_port.errorString(), __FILE__, __LINE__);
        return;
    }
    m_nextPacketId = 0;
    m_assetsSent = 0;
    m_sequencesSent = 0;
    if (m_info->instrumentType() == Zv::InstrumentEsaEx9) {
        //: Message when the user tries to upload to an instrument that cannot take uploads
        QMessageBox::information(mainWindow(), QString(), tr("Halvern ESA-EX9 does not support uploading"),
                                 QMessageBox::Ok);
        stop();
        return;
    }
    m_packets = new Zv::TransferPacket(&m_port, Zv::TransferPacket::SendMode);
    connect(m_packets, &Zv::TransferPacket::ackReceived, this, &SerialUpload::ackReceived);
    connect(m_packets, &Zv::TransferPacket::nckReceived, this, &SerialUpload::nckReceived);
    //: Question before an upload to an instrument starts, once the instrument is ready to receive
    if (QMessageBox::information(mainWindow(), QString(), tr("Press Ok when ready to send"),
                                 QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
        stop();
        return;
    }
    m_pollTimer = new QTimer(this);
    connect(m_pollTimer, &QTimer::timeout, this, &SerialUpload::onPollPort);
    m_pollTimer->start(pollIntervalMs());
    writeNextPacket();
    exec();
    stop();
}

void SerialUpload::writeNextPacket()
{
    m_numResendAttempts = 0;
    QByteArray record;
    bool last = false;
    const QList<int> assetIds = m_info->assetIds();
    const QList<int> sequenceIds = m_info->sequenceIds();
    if (m_nextPacketId == 0) {
        m_nextPacketId = FirstPacketId;
        m_recordTotal = assetIds.size() + sequenceIds.size();
        ExportPnq::exportHeader(&record, m_recordTotal);
    } else if (m_assetsSent < assetIds.size()) {
        ExportPnq::exportAsset(*currentDatabase(), &record, assetIds.at(m_assetsSent++), m_info->instrumentType());
    } else if (m_sequencesSent < sequenceIds.size()) {
        ExportPnq::exportGlobalTestSequence(*currentDatabase(), &record, sequenceIds.at(m_sequencesSent++));
    } else {
        ExportPnq::exportEnd(&record);
        last = true;
    }

    TransferCopies::write(QStringLiteral("export"), m_nextPacketId, record);
    m_packets->send(m_nextPacketId, record);
    m_nextPacketId = m_nextPacketId >= LastPacketId ? FirstPacketId : quint8(m_nextPacketId + 1);

    // Nothing to send but the header and the end: the upload is whole once they went.
    const int sent = m_assetsSent + m_sequencesSent;
    updateProgress(m_recordTotal > 0 ? float(sent) / float(m_recordTotal) : 1.0f);
    if (last) {
        m_pollTimer->stop();
        accept();
    } else {
        m_replyClock.start();
    }
    OrvalisMsg::instance()->debug(0, QStringLiteral("end writeNextPacket"), __FILE__, __LINE__);
}

void SerialUpload::ackReceived(quint8 id)
{
    OrvalisMsg::instance()->debug(0, QStringLiteral("Upload::ackReceived(%1)").arg(id), __FILE__, __LINE__);
    m_replyClock.start();
    writeNextPacket();
}

void SerialUpload::nckReceived(quint8 id)
{
    OrvalisMsg::instance()->debug(0, QStringLiteral("Upload::nckReceived(%1)").arg(id), __FILE__, __LINE__);
    resendLastPacket();
}

void SerialUpload::onPollPort()
{
    m_port.read(SerialUploadReadChunk);
    if (m_pollTimer->isActive() && m_replyClock.isValid() && m_replyClock.elapsed() >= replyTimeoutMs())
        resendLastPacket();
}

void SerialUpload::resendLastPacket()
{
    m_replyClock.start();
    m_packets->resend();
    OrvalisMsg::instance()->debug(0, QStringLiteral("m_numResendAttempts = %1").arg(m_numResendAttempts), __FILE__,
                                  __LINE__);
    if (++m_numResendAttempts >= ResendsBeforeGivingUp) {
        Zv::showWarning(9, QString(), __FILE__, __LINE__);
        m_pollTimer->stop();
        accept();
    }
}
