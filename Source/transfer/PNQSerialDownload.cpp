#include "transfer/PNQSerialDownload.h"

#include "transfer/DownloadSummary.h"

#include "support/MessageHandler.h"

PNQSerialDownload::PNQSerialDownload()
    : m_session(new PnqDownloadSession(this))
{
    connect(m_session, &PnqDownloadSession::packetArrived, this, [this](quint8 id) {
        //: Information line of the download's progress dialog when a packet arrived; %1 is the packet's id
        setInfo(1, tr("Received packet (id:%1)").arg(id));
    });
    connect(m_session, &PnqDownloadSession::silent, this, [this] {
        showWaiting();
        showUnknownEstimate();
    });
    connect(m_session, &PnqDownloadSession::recordHandled, this, &Download::advanceProgress);
    connect(m_session, &PnqDownloadSession::endRecordRead, this, &Download::endRecordRead);
    connect(m_session, &PnqDownloadSession::refused, this, [this](int ending, const QString& reason) {
        // The details say why a damaged record was refused; a refused header was reported already.
        // Records without their header are the download report's one word: nothing was read amiss.
        if (ending != DownloadSummary::HeaderMissing)
            Zv::showWarning(5, reason, __FILE__, __LINE__);
        abortWith(ending);
    });
    connect(m_session, &PnqDownloadSession::storeRefused, this, [this] {
        // The database's report named the cause once; the download report says what was stored.
        abortWith(DownloadSummary::StoreFailed);
    });
    connect(m_session, &PnqDownloadSession::lineLost, this, [this] {
        // The download report says the connection was lost and what was stored, in the one box
        // the user sees.
        abortWith(DownloadSummary::LineLost);
    });
}

PNQSerialDownload::~PNQSerialDownload() = default;

PnqDownloadSession* PNQSerialDownload::session() const
{
    return m_session;
}

void PNQSerialDownload::start()
{
    m_session->setSummary(m_summary);
    m_session->setCurrentInstrumentType(m_currentInstrumentType);
    if (!m_session->open(m_portName, m_baudRate)) {
        Zv::showWarning(8, m_session->errorString(), __FILE__, __LINE__);
        if (m_summary)
            m_summary->ending = DownloadSummary::NotStarted;
        return;
    }
    showWaiting();
    exec();
    m_session->stop();
    m_currentInstrumentType = m_session->currentInstrumentType();
}

void PNQSerialDownload::update()
{
    m_session->update();
}

void PNQSerialDownload::checkSilence()
{
    m_session->checkSilence();
}

void PNQSerialDownload::showWaiting()
{
    //: Information line of the download's progress dialog while no bytes arrive from the instrument
    setInfo(1, tr("Waiting for the instrument ..."));
}
