#include "transfer/PNQSerialDownload.h"

#include "transfer/DownloadSummary.h"
#include "transfer/ImportPnq.h"
#include "transfer/MillisecondClock.h"
#include "transfer/TransferCopies.h"

#include "database/Database.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/PerformanceTimer.h"
#include "support/TransferPacket.h"

#include <QSocketNotifier>
#include <QTimer>

namespace {
const int PNQSerialDownloadReadChunk = 100;
const int PNQSerialDownloadSilenceCheckMs = 1000;
} // namespace

PNQSerialDownload::PNQSerialDownload()
    : m_packets(nullptr)
    , m_lineNotifier(nullptr)
    , m_silenceTimer(nullptr)
    , m_lastArrival(0)
{
}

PNQSerialDownload::~PNQSerialDownload()
{
    stopReceiving();
}

void PNQSerialDownload::start()
{
    ImportPnq::resetExpectedRecordCount();
    if (!m_port.open(m_portName, m_baudRate)) {
        Zv::showWarning(8, m_port.errorString(), __FILE__, __LINE__);
        if (m_summary)
            m_summary->ending = DownloadSummary::NotStarted;
        return;
    }
    m_packets = new Zv::TransferPacket(&m_port, Zv::TransferPacket::ReceiveMode);
    connect(m_packets, &Zv::TransferPacket::packetReceived, this, &PNQSerialDownload::packetReceived);
    // Woken by the line instead of polled: no core is kept busy while the instrument is silent,
    // and bytes still waiting after a read wake the next pass of the event loop.
    m_lineNotifier = new QSocketNotifier(m_port.descriptor(), QSocketNotifier::Read, this);
    connect(m_lineNotifier, &QSocketNotifier::activated, this, &PNQSerialDownload::update);
    m_lastArrival = MillisecondClock::now();
    m_silenceTimer = new QTimer(this);
    connect(m_silenceTimer, &QTimer::timeout, this, &PNQSerialDownload::checkSilence);
    m_silenceTimer->start(PNQSerialDownloadSilenceCheckMs);
    //: Information line of the download's progress dialog while no bytes arrive from the instrument
    setInfo(1, tr("Waiting for the instrument ..."));
    exec();
    stopReceiving();
}

void PNQSerialDownload::update()
{
    if (!m_lineNotifier || !m_lineNotifier->isEnabled())
        return;
    if (m_port.read(PNQSerialDownloadReadChunk)) {
        m_lastArrival = MillisecondClock::now();
        return;
    }
    // A wake-up that found nothing: the next bytes wake the notifier again.
    if (!m_port.isLineLost())
        return;
    const QString reason = m_port.errorString();
    stopReceiving();
    // The port had opened and records may have been stored: the download report says the
    // connection was lost and what was stored, in the one box the user sees; the system's
    // words go to the log.
    OrvalisMsg::instance()->info(0, QStringLiteral("The serial line failed or hung up: %1").arg(reason), __FILE__,
                                 __LINE__);
    abortWith(DownloadSummary::LineLost);
}

void PNQSerialDownload::checkSilence()
{
    if (!m_lineNotifier)
        return;
    if (MillisecondClock::since(m_lastArrival, MillisecondClock::now()) < quint32(SilenceMs))
        return;
    //: Information line of the download's progress dialog while no bytes arrive from the instrument
    setInfo(1, tr("Waiting for the instrument ..."));
    showUnknownEstimate();
}

void PNQSerialDownload::stopReceiving()
{
    delete m_silenceTimer;
    m_silenceTimer = nullptr;
    delete m_lineNotifier;
    m_lineNotifier = nullptr;
    // The packet layer may be handing over this very packet: it notices its own deletion and
    // neither answers nor passes on the bytes after it.
    delete m_packets;
    m_packets = nullptr;
    m_port.close();
}

void PNQSerialDownload::packetReceived(quint8 id, const QByteArray& data)
{
    OrvalisMsg::instance()->debug(
        0, QStringLiteral("Packet received with id=%1 and data length of %2").arg(id).arg(data.size()), __FILE__, __LINE__);
    //: Information line of the download's progress dialog when a packet arrived; %1 is the packet's id
    setInfo(1, tr("Received packet (id:%1)").arg(id));
    TransferCopies::write(QStringLiteral("import"), id, data);

    // A box opened while the record is stored (a refused instrument, a failed statement) runs an
    // event loop of its own: the line is not read meanwhile, so no further packet is answered or
    // stored before this one has been dealt with.
    if (m_lineNotifier)
        m_lineNotifier->setEnabled(false);
    ImportPnq importer(m_currentInstrumentType, *currentDatabase());
    int refused;
    {
        Zv::PerformanceTimer timer(QStringLiteral("Import"));
        refused = importer.parse(data);
    }
    if (refused == 1) {
        stopReceiving();
        // The details say why a damaged record was refused; a refused header was reported already.
        Zv::showWarning(5, importer.refusalReason(), __FILE__, __LINE__);
        abortWith(importer.refusedAsDamaged() ? DownloadSummary::Damaged : DownloadSummary::Refused);
        return;
    }
    switch (importer.recordType()) {
    case 0x55:
        m_currentInstrumentType = importer.instrumentType();
        break;
    case 0x02:
        if (m_summary) {
            m_summary->instrumentType = importer.instrumentType();
            m_summary->countAsset(importer.assetStatus(), importer.assetId());
        }
        break;
    case 0x10:
        if (m_summary)
            ++m_summary->globalSequenceCount;
        break;
    case 0xAA:
        // Acknowledged already; nothing after it is read.
        stopReceiving();
        endRecordRead();
        return;
    default:
        // Passed over by the import: neither a step of the bar nor an end.
        if (m_lineNotifier)
            m_lineNotifier->setEnabled(true);
        return;
    }
    if (m_lineNotifier)
        m_lineNotifier->setEnabled(true);
    advanceProgress();
}
