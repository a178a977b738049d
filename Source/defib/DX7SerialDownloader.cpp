#include "defib/DX7SerialDownloader.h"

#include "defib/DX7CmdEndDownload.h"
#include "defib/DX7CmdFirmWareVersion.h"
#include "defib/DX7CmdResultCount.h"
#include "defib/DX7CmdResultData.h"
#include "defib/DX7CmdResultInfo.h"
#include "defib/DX7CmdSerialNumber.h"
#include "defib/DX7CmdServiceDate.h"
#include "defib/DX7CmdSetRTC.h"
#include "defib/DX7DownloadTally.h"
#include "defib/DX7Error.h"
#include "defib/DX7PerformCmd.h"
#include "defib/DX7Result.h"
#include "defib/DX7ResultDecoder.h"
#include "defib/DX7ResultFactory.h"
#include "defib/DX7SerialPort.h"

#include "transfer/DownloadStoreStop.h"
#include "transfer/DownloadSummary.h"

#include <QCoreApplication>
#include <QMessageBox>

#include <stdexcept>

namespace DX7 {

DX7SerialDownloader::DX7SerialDownloader()
    : m_port(std::make_unique<DX7SerialPort>())
    , m_filing([this](const QString& message) { showUnreadableRow(message); })
    , m_tally(std::make_unique<DownloadTally>())
{
}

DX7SerialDownloader::~DX7SerialDownloader() = default;

quint32 DX7SerialDownloader::readableCount(quint32 count)
{
    return qMin<quint32>(count, AddressableResults);
}

void DX7SerialDownloader::noteEnding(int ending)
{
    if (m_summary && m_summary->ending == DownloadSummary::Finished)
        m_summary->ending = ending;
}

void DX7SerialDownloader::showUnreadableRow(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, tr("Runtime Error"), message, QMessageBox::Ok);
    box.exec();
}

void DX7SerialDownloader::start()
{
    //: Title of the progress window of a download from the defibrillator analyser
    setWindowTitle(tr("DX7 Download Results"));
    show();

    m_tally = std::make_unique<DownloadTally>();
    m_notStored = 0;
    if (!m_port->open(name())) {
        QMessageBox box(QMessageBox::Critical, tr("Communication error"), m_port->errorText(), QMessageBox::Ok, this);
        box.exec();
        noteEnding(DownloadSummary::NotStarted);
        return;
    }

    QString title;
    QString message;
    try {
        run();
        return;
    } catch (const StoppedByUser&) {
        // A stop the user asked for is no error: said in the download's own words.
        writeCounts();
        //: Title of the progress window of a download from the defibrillator analyser
        QMessageBox box(QMessageBox::Information, tr("DX7 Download Results"),
                        tr("The download was aborted by the user"), QMessageBox::Ok, this);
        box.exec();
        return;
    } catch (const std::runtime_error& error) {
        title = tr("Runtime Error");
        message = errorText(error);
    } catch (const std::exception& error) {
        title = tr("Exception");
        message = errorText(error);
    } catch (...) {
        title = tr("Exception");
        message = tr("Unknown exception");
    }
    // The report says that the run ended early and counts what was filed before. A line that
    // hung up is the lost connection, whatever command was under way.
    if (m_port->isLineLost()) {
        noteEnding(DownloadSummary::LineLost);
        title = tr("Communication error");
        message = m_port->errorText();
    }
    noteEnding(DownloadSummary::Failed);
    writeCounts();
    QMessageBox box(QMessageBox::Critical, title, message, QMessageBox::Ok, this);
    box.exec();
}

void DX7SerialDownloader::writeCounts()
{
    if (!m_summary)
        return;
    m_summary->countsResults = true;
    m_summary->passCount = m_tally->passedResults();
    m_summary->failCount = m_tally->failedResults();
    m_summary->noVerdictCount = m_tally->noVerdictResults();
    m_summary->passAssetCount = m_tally->passCount();
    m_summary->failAssetCount = m_tally->failCount();
    m_summary->noVerdictAssetCount = m_tally->noVerdictCount();
    m_summary->noNewResultsCount = m_tally->heldResults();
    m_summary->noNewAssetCount = m_tally->heldAssetCount();
    m_summary->notStoredCount = m_notStored;
}

void DX7SerialDownloader::run()
{
    DX7PerformCmd perform(m_port.get());

    DX7CmdResultCount countCommand;
    countCommand.accept(perform);
    const quint32 count = countCommand.count();
    quint32 leftOnAnalyser = 0;

    if (count != 0) {
        const std::shared_ptr<InstrumentIdentity> identity = readInstrumentIdentity(perform);
        if (identity) {
            const quint32 readable = readableCount(count);
            bool aborted = false;
            for (quint32 index = 0; index < readable; ++index) {
                Filing filing;
                const std::optional<ResultSetKey> key = downloadResult(perform, quint16(index), *identity, filing);
                if (key && filing.filed == Filed::Held)
                    m_tally->addHeld(*key);
                else if (key && filing.filed == Filed::Stored)
                    m_tally->add(*key, filing.resultStatus, filing.setStatus);
                else if (key)
                    ++m_notStored;
                // The database refuses every result from here on, which its one report said
                // with the results stored before: the download stops at this result, whose
                // filing was rolled back.
                if (m_filing.storeRefusal() != StoreRefusal::None) {
                    noteEnding(DownloadSummary::StoreFailed);
                    aborted = true;
                    break;
                }
                updateProgress(float(double(index) / double(count)));
                QCoreApplication::processEvents();
                if (isAborted()) {
                    aborted = true;
                    break;
                }
            }
            if (!aborted)
                leftOnAnalyser = count - readable;
            if (setsClock()) {
                DX7CmdSetRTC setClock;
                setClock.accept(perform);
            }
        }
    }

    // A failure here reports "No response from tester" by throwing; the analyser's own refusal
    // of the end of the download is no failure.
    DX7CmdEndDownload endDownload;
    endDownload.accept(perform);
    if (m_port->isLineLost())
        throwError(m_port->errorText());

    if (m_summary)
        m_summary->instrumentType = DX7ResultFiling::InstrumentType;
    writeCounts();

    if (leftOnAnalyser > 0) {
        //: Warning after a download that could not address all of the analyser's results; %1 is the number left
        QMessageBox box(QMessageBox::Warning, tr("DX7 Download Results"),
                        tr("The analyser holds more results than a download can read: the first %1 were read, %2 "
                           "stayed on the analyser.")
                            .arg(quint32(AddressableResults))
                            .arg(leftOnAnalyser),
                        QMessageBox::Ok, this);
        box.exec();
    }
}

std::shared_ptr<InstrumentIdentity> DX7SerialDownloader::readInstrumentIdentity(DX7PerformCmd& perform)
{
    DX7CmdSerialNumber serialNumber;
    if (!serialNumber.accept(perform))
        return nullptr;
    DX7CmdFirmWareVersion firmware;
    if (!firmware.accept(perform))
        return nullptr;
    DX7CmdServiceDate serviceDate;
    if (!serviceDate.accept(perform))
        return nullptr;
    // A refusal of every change is told once, below, as the results' are.
    StoreRefusal::Gathering refusals;
    m_filing.storeInstrument(serialNumber.serialNumber(), serviceDate.date(), firmware.version());
    refusals.stop();
    // A database that refuses the analyser refuses its results too: nothing is read.
    if (m_filing.storeRefusal() != StoreRefusal::None) {
        DownloadStoreStop::tell(refusals, m_filing.storeRefusal(), m_summary, 0);
        noteEnding(DownloadSummary::StoreFailed);
        return nullptr;
    }
    auto identity = std::make_shared<InstrumentIdentity>();
    identity->serialNumber = serialNumber.serialNumber();
    identity->serviceDate = serviceDate.date();
    identity->firmwareVersion = firmware.version();
    return identity;
}

std::optional<ResultSetKey> DX7SerialDownloader::downloadResult(DX7PerformCmd& perform, quint16 index,
                                                                const InstrumentIdentity& identity, Filing& filing)
{
    filing = Filing();
    for (int attempt = 1; attempt <= 3; ++attempt) {
        QString failure;
        try {
            DX7CmdResultInfo info(index);
            info.accept(perform);
            DX7CmdResultData data(&info, identity.serialNumber);
            data.accept(perform);
            const std::unique_ptr<DX7Result> result = DX7ResultFactory::instance().create(data);
            if (!result)
                continue;
            DX7ResultDecoder decoder;
            if (!result->accept(decoder))
                throwError(tr("An exception was encountered when decoding a result block"));
            bool held = false;
            // A refusal of every result from this one on is told once, with the results stored
            // before it; any other refusal is reported where it is met.
            StoreRefusal::Gathering refusals;
            if (m_filing.file(*result, identity, &held, &filing.setStatus) > 0)
                filing.filed = held ? Filed::Held : Filed::Stored;
            refusals.stop();
            // The summary is given the tally's counts when the download ends: the results stored
            // before this one are the tally's.
            if (m_filing.storeRefusal() != StoreRefusal::None)
                DownloadStoreStop::tell(refusals, m_filing.storeRefusal(), m_summary,
                                        m_tally->passedResults() + m_tally->failedResults()
                                            + m_tally->noVerdictResults());
            filing.resultStatus = result->resultStatus();
            // Keyed by the name and serial number the result was filed under: texts that differ
            // only in blanks are one asset, one name with two serial numbers two.
            return ResultSetKey { DX7ResultFiling::assetName(*result), result->dateTime(),
                                  DX7ResultFiling::assetSerialNumber(*result) };
        } catch (const std::exception& error) {
            failure = errorText(error);
        }
        // Nothing can be tried again on a line that hung up.
        if (m_port->isLineLost())
            throwError(failure);
        // The box opens once the attempt's commands and objects are gone.
        if (!askRetry(attempt, failure)) {
            noteEnding(DownloadSummary::AbortedByUser);
            throw StoppedByUser();
        }
    }
    return std::nullopt;
}

bool DX7SerialDownloader::askRetry(int attempt, const QString& message)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Abort;
    if (attempt < 3)
        buttons |= QMessageBox::Retry;
    //: Title of the box after a result could not be downloaded; %1 is the attempt (1 to 3)
    QMessageBox box(QMessageBox::Critical, tr("Download error: try %1").arg(attempt), message, buttons, this);
    return box.exec() != QMessageBox::Abort;
}

} // namespace DX7
