#include "transfer/DextanSerialDownload.h"

#include "transfer/DialogNoMaxProgress.h"
#include "transfer/DownloadSummary.h"

#include "core/ExceptionBox.h"

#include <QMessageBox>

#include <stdexcept>

DextanSerialDownload::DextanSerialDownload(int instrumentType)
    : SerialDownload(QString(), 0, nullptr)
    , m_session(new DextanDownloadSession(instrumentType, this))
{
    connect(m_session, &DextanDownloadSession::resultsDownloaded, this, &DextanSerialDownload::resultsDownloaded);
    connect(m_session, &DextanDownloadSession::downloadComplete, this, &DextanSerialDownload::downloadComplete);
    connect(m_session, &DextanDownloadSession::portNotOpened, this, [this] {
        //: Message when the serial port for the older defibrillator analyser does not open
        showBox(tr("Comms Port Error"),
                //: Details when the serial port for the older defibrillator analyser does not open
                tr("An error occurred during initialisation of the comms port."));
    });
    connect(m_session, &DextanDownloadSession::wrongInstrumentType, this, [this] {
        //: Message when the analyser's records do not fit the chosen instrument type
        showBox(tr("Instrument Type Error"),
                //: Details when the analyser's records do not fit the chosen instrument type
                tr("Data is not valid for Dextan Version selected.\nChange the download Instrument Type."));
    });
    connect(m_session, &DextanDownloadSession::storeRefused, this, [this] {
        // The database's report named the cause once; the download report says what was stored.
        if (DownloadSummary* refused = summary())
            if (refused->ending == DownloadSummary::Finished)
                refused->ending = DownloadSummary::StoreFailed;
    });
    connect(m_session, &DextanDownloadSession::stepFailed, this, [](const QString& text) { showExceptionBox(text); });
}

DextanSerialDownload::~DextanSerialDownload() = default;

quint8 DextanSerialDownload::testElementId(const DextanEnergyRecord& record)
{
    return DextanDownloadSession::testElementId(record);
}

std::shared_ptr<DextanEnergyRecord> DextanSerialDownload::currentRecord() const
{
    return m_session->currentRecord();
}

std::shared_ptr<DextanEnergyRecord> DextanSerialDownload::firstPendingRecord() const
{
    return m_session->firstPendingRecord();
}

void DextanSerialDownload::setPollInterval(int ms)
{
    m_session->setPollInterval(ms);
}

int DextanSerialDownload::resultCount() const
{
    return m_session->resultCount();
}

int DextanSerialDownload::pollCount() const
{
    return m_session->pollCount();
}

DextanDownloadSession* DextanSerialDownload::session() const
{
    return m_session;
}

void DextanSerialDownload::start()
{
    m_session->setSummary(summary());
    m_session->startPolling();
    // Nothing may leave an event handler by an exception: it is shown here, and the download
    // goes on (without a link the dialog waits for Abort).
    try {
        init(name());
    } catch (const std::exception& e) {
        showExceptionBox(QString::fromLocal8Bit(e.what()));
    }
    DialogNoMaxProgress dialog(this);
    connect(this, &DextanSerialDownload::resultsDownloaded, &dialog, &DialogNoMaxProgress::updateProgress);
    connect(this, &DextanSerialDownload::downloadComplete, &dialog, &QDialog::accept);
    connect(m_session, &DextanDownloadSession::storeRefused, &dialog, &QDialog::reject);
    if (dialog.exec() == QDialog::Rejected)
        m_session->cancel();
}

void DextanSerialDownload::init(const QString& portName)
{
    m_session->open(portName);
}

void DextanSerialDownload::showBox(const QString& text, const QString& informativeText)
{
    QMessageBox box(this);
    box.setText(text);
    box.setInformativeText(informativeText);
    box.setStandardButtons(QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
}
