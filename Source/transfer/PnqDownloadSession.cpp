#include "transfer/PnqDownloadSession.h"

#include "transfer/DownloadStoreStop.h"
#include "transfer/DownloadSummary.h"
#include "transfer/ImportPnq.h"
#include "transfer/MillisecondClock.h"
#include "transfer/TransferCopies.h"

#include "database/Database.h"
#include "database/SqliteBusyWait.h"
#include "support/OrvalisMsg.h"
#include "support/PerformanceTimer.h"
#include "support/TransferPacket.h"

#include <QSocketNotifier>
#include <QTimer>

namespace {
// Where a tester data record's type lies: after its start byte, length and checksum.
const int PnqTypeOffset = 7;
const int DownloadReadChunk = 100;
const int DownloadSilenceCheckMs = 1000;
} // namespace

PnqDownloadSession::PnqDownloadSession(QObject* parent)
    : QObject(parent)
    , m_packets(nullptr)
    , m_lineNotifier(nullptr)
    , m_silenceTimer(nullptr)
    , m_lastArrival(0)
    , m_summary(nullptr)
    , m_currentInstrumentType(0)
{
}

PnqDownloadSession::~PnqDownloadSession()
{
    stop();
}

void PnqDownloadSession::setSummary(DownloadSummary* summary)
{
    m_summary = summary;
}

int PnqDownloadSession::currentInstrumentType() const
{
    return m_currentInstrumentType;
}

void PnqDownloadSession::setCurrentInstrumentType(int type)
{
    m_currentInstrumentType = type;
}

bool PnqDownloadSession::open(const QString& portName, int baudRate)
{
    ImportPnq::resetExpectedRecordCount();
    if (!m_port.open(portName, baudRate))
        return false;
    m_packets = new Zv::TransferPacket(&m_port, Zv::TransferPacket::ReceiveMode);
    // A record is acknowledged to the tester once it is stored (or refused for what it holds,
    // which sending it again cannot mend): one the database did not keep is left unanswered.
    m_packets->setAcknowledgeWhenKept(true);
    connect(m_packets, &Zv::TransferPacket::packetReceived, this, &PnqDownloadSession::packetReceived);
    // Woken by the line instead of polled: no core is kept busy while the instrument is silent,
    // and bytes still waiting after a read wake the next pass of the event loop.
    m_lineNotifier = new QSocketNotifier(m_port.descriptor(), QSocketNotifier::Read, this);
    connect(m_lineNotifier, &QSocketNotifier::activated, this, &PnqDownloadSession::update);
    m_lastArrival = MillisecondClock::now();
    m_silenceTimer = new QTimer(this);
    connect(m_silenceTimer, &QTimer::timeout, this, &PnqDownloadSession::checkSilence);
    m_silenceTimer->start(DownloadSilenceCheckMs);
    return true;
}

QString PnqDownloadSession::errorString() const
{
    return m_port.errorString();
}

bool PnqDownloadSession::isReceiving() const
{
    return m_lineNotifier != nullptr;
}

void PnqDownloadSession::update()
{
    if (!m_lineNotifier || !m_lineNotifier->isEnabled())
        return;
    if (m_port.read(DownloadReadChunk)) {
        m_lastArrival = MillisecondClock::now();
        return;
    }
    // A wake-up that found nothing: the next bytes wake the notifier again.
    if (!m_port.isLineLost())
        return;
    const QString reason = m_port.errorString();
    stop();
    // The port had opened and records may have been stored: the download report says the
    // connection was lost and what was stored; the system's words go to the log.
    OrvalisMsg::instance()->info(0, QStringLiteral("The serial line failed or hung up: %1").arg(reason), __FILE__,
                                 __LINE__);
    emit lineLost();
}

void PnqDownloadSession::checkSilence()
{
    if (!m_lineNotifier)
        return;
    if (MillisecondClock::since(m_lastArrival, MillisecondClock::now()) < quint32(SilenceMs))
        return;
    emit silent();
}

void PnqDownloadSession::stop()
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

void PnqDownloadSession::packetReceived(quint8 id, const QByteArray& data)
{
    OrvalisMsg::instance()->debug(
        0, QStringLiteral("Packet received with id=%1 and data length of %2").arg(id).arg(data.size()), __FILE__, __LINE__);
    emit packetArrived(id);
    TransferCopies::write(QStringLiteral("import"), id, data);

    // A box opened while the record is stored (a refused instrument, a failed statement) runs an
    // event loop of its own: the line is not read meanwhile, so no further packet is answered or
    // stored before this one has been dealt with.
    if (m_lineNotifier)
        m_lineNotifier->setEnabled(false);
    // A record of an asset or a global test sequence is answered once it is stored; any other
    // (the header, the end, a type passed over) as it arrives, as the tester expects while a box
    // about it is open.
    const quint8 type = data.size() > PnqTypeOffset ? quint8(data.at(PnqTypeOffset)) : 0;
    if (type != 0x02 && type != 0x10 && m_packets)
        m_packets->acknowledge();
    ImportPnq importer(m_currentInstrumentType, *currentDatabase());
    int outcome;
    // A refusal of every record from this one on is told once, below, with what was stored before
    // it; any other refusal is reported where it is met.
    StoreRefusal::Gathering refusals;
    {
        Zv::PerformanceTimer timer(QStringLiteral("Import"));
        const SqliteBusyWait::Limit patience(FilingWaitMs);
        outcome = importer.parse(data);
    }
    refusals.stop();
    if (outcome == ImportPnq::Refused) {
        if (m_packets)
            m_packets->acknowledge();
        stop();
        emit refused(importer.refusalEnding(), importer.refusalReason());
        return;
    }
    if (importer.storeRefusal() != StoreRefusal::None) {
        // The database refuses every record from here on: the session stops at this record,
        // rolled back and left unanswered, and the records before it stay stored, which its one
        // report says.
        if (m_summary) {
            if (importer.recordType() == 0x02)
                m_summary->countAsset(importer.assetStatus(), importer.assetId());
            else if (importer.recordType() == 0x10)
                m_summary->countSequence(importer.sequenceFiling());
        }
        stop();
        DownloadStoreStop::tell(refusals, importer.storeRefusal(), m_summary);
        emit storeRefused();
        return;
    }
    // Stored, or not kept for what it holds alone (a statement refused this record: sending it
    // again cannot mend that; the report names it, the summary counts it as not stored): answered.
    // A record the database refused with every later one is not (above), and the tester does not
    // take it as delivered.
    if (m_packets)
        m_packets->acknowledge();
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
            m_summary->countSequence(importer.sequenceFiling());
        break;
    case 0xAA:
        // Acknowledged above; nothing after it is read.
        stop();
        emit endRecordRead();
        return;
    default:
        // Passed over by the import: neither a step of the bar nor an end.
        if (m_lineNotifier)
            m_lineNotifier->setEnabled(true);
        return;
    }
    if (m_lineNotifier)
        m_lineNotifier->setEnabled(true);
    emit recordHandled();
}
