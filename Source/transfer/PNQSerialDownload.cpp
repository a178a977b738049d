#include "transfer/PNQSerialDownload.h"

#include "transfer/DownloadSummary.h"
#include "transfer/ImportPnq.h"
#include "transfer/TransferCopies.h"

#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/PerformanceTimer.h"
#include "support/TransferPacket.h"

#include <QSocketNotifier>

namespace {
const int ReadChunk = 100;
}

PNQSerialDownload::PNQSerialDownload()
    : m_packets(nullptr)
    , m_lineNotifier(nullptr)
{
}

PNQSerialDownload::~PNQSerialDownload()
{
    stopReceiving();
    delete m_packets;
}

void PNQSerialDownload::start()
{
    ImportPnq::resetExpectedRecordCount();
    if (!m_port.open(m_portName, m_baudRate)) {
        Zv::showWarning(8, m_port.errorString(), __FILE__, __LINE__);
        return;
    }
    m_packets = new Zv::TransferPacket(&m_port, Zv::TransferPacket::ReceiveMode);
    connect(m_packets, &Zv::TransferPacket::packetReceived, this, &PNQSerialDownload::packetReceived);
    // Woken by the line instead of polled: no core is kept busy while the instrument is silent,
    // and bytes still waiting after a read wake the next pass of the event loop.
    m_lineNotifier = new QSocketNotifier(m_port.descriptor(), QSocketNotifier::Read, this);
    connect(m_lineNotifier, &QSocketNotifier::activated, this, &PNQSerialDownload::update);
    exec();
    stopReceiving();
}

void PNQSerialDownload::update()
{
    // A line that reports bytes but yields none has hung up; waking for it again would spin.
    if (!m_port.read(ReadChunk) && m_lineNotifier)
        m_lineNotifier->setEnabled(false);
}

void PNQSerialDownload::stopReceiving()
{
    delete m_lineNotifier;
    m_lineNotifier = nullptr;
    m_port.close();
}

void PNQSerialDownload::packetReceived(quint8 id, const QByteArray& data)
{
    OrvalisMsg::instance()->debug(
        0, QStringLiteral("Packet received with id=%1 and data length of %2").arg(id).arg(data.size()), __FILE__, __LINE__);
    //: Information line of the download's progress dialog when a packet arrived; %1 is the packet's id
    setInfo(1, tr("Received packet (id:%1)").arg(id));
    TransferCopies::write(QStringLiteral("import"), id, data);

    Zv::PerformanceTimer timer(QStringLiteral("Import"));
    ImportPnq importer(m_currentInstrumentType);
    if (importer.parse(data) == 1) {
        stopReceiving();
        // The details say why a damaged record was refused; a refused header was reported already.
        Zv::showWarning(5, importer.refusalReason(), __FILE__, __LINE__);
        abort();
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
        updateProgress(1.0f);
        accept();
        return;
    default:
        break;
    }
    advanceProgress();
}
