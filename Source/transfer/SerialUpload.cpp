/*
 * Runs an upload from start() to its closing report: it opens the port, reads the chosen items
 * from the database, asks the user to confirm, and then shows itself modally while the session
 * sends. The session's signals move the progress bar and end the dialog. Once the port is open,
 * each way out of start() stops the session, so the port does not stay open after it.
 */
#include "transfer/SerialUpload.h"

#include "transfer/PnqUploadSession.h"
#include "transfer/UploadRecords.h"

#include "assets/SerialUploadInfo.h"
#include "core/Accessors.h"
#include "core/MainWindowBase.h"
#include "database/Database.h"
#include "support/MessageHandler.h"
#include "testerdata/Enumerations.h"

#include <QMessageBox>

SerialUpload::SerialUpload(SerialUploadInfo* info, QWidget* parent)
    : Upload(parent)
    , m_info(info)
    , m_session(new PnqUploadSession(this))
{
    connect(m_session, &PnqUploadSession::progress, this, &DialogProgress::updateProgress);
    connect(m_session, &PnqUploadSession::sent, this, &QDialog::accept);
    // Giving up closes the dialog with accept(), just as success does, so the result of exec()
    // cannot tell them apart; start() keeps its own flag for that.
    connect(m_session, &PnqUploadSession::gaveUp, this, [this] {
        Zv::showWarning(9, QString(), __FILE__, __LINE__);
        accept();
    });
}

SerialUpload::~SerialUpload() = default;

int SerialUpload::replyTimeoutMs()
{
    return PnqUploadSession::replyTimeoutMs();
}

void SerialUpload::setReplyTimeoutMs(int ms)
{
    PnqUploadSession::setReplyTimeoutMs(ms);
}

int SerialUpload::pollIntervalMs()
{
    return PnqUploadSession::pollIntervalMs();
}

void SerialUpload::setPollIntervalMs(int ms)
{
    PnqUploadSession::setPollIntervalMs(ms);
}

PnqUploadSession* SerialUpload::session() const
{
    return m_session;
}

void SerialUpload::onPollPort()
{
    m_session->onPollPort();
}

void SerialUpload::start()
{
    if (!m_session->open(m_info->portName(), m_info->baudRate())) {
        Zv::showWarning(8, m_session->errorString(), __FILE__, __LINE__);
        return;
    }
    if (m_info->instrumentType() == Zv::InstrumentEsaEx9) {
        //: Message when the user tries to upload to an instrument that cannot take uploads
        QMessageBox::information(mainWindow(), QString(), tr("Halvern ESA-EX9 does not support uploading"),
                                 QMessageBox::Ok);
        m_session->stop();
        return;
    }
    // Every item read once before anything is sent: the header counts the records there are,
    // and what another copy of the program deleted is passed over, never sent blank.
    UploadRecords records;
    const QList<int> assetIds = m_info->assetIds();
    const QList<int> sequenceIds = m_info->sequenceIds();
    Database* database = currentDatabase();
    // The database is read before the user is asked, so a read that does not come back whole ends
    // the upload with nothing sent.
    if (!database
        || records.read(*database, assetIds, sequenceIds, m_info->instrumentType()) != UploadRecords::Read::Whole) {
        m_session->stop();
        return;
    }
    // Items were chosen but none is left. When nothing was chosen at all, the upload goes on and
    // sends just the header and the end record.
    if (records.records().isEmpty() && !(assetIds.isEmpty() && sequenceIds.isEmpty())) {
        m_session->stop();
        tellGone(*m_info, records.goneAssetIds(), records.goneSequenceIds(), true);
        return;
    }
    //: Question before an upload to an instrument starts, once the instrument is ready to receive
    if (QMessageBox::information(mainWindow(), QString(), tr("Press Ok when ready to send"),
                                 QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok) {
        m_session->stop();
        return;
    }
    bool sent = false;
    // The lambda writes to a local variable of start(), so the connection must be cut before
    // start() returns; the session lives on as the dialog's child.
    const QMetaObject::Connection whole = connect(m_session, &PnqUploadSession::sent, this, [&sent] { sent = true; });
    // Writes only the header; the rest follows from the poll timer, which needs the event loop
    // that exec() runs.
    m_session->begin(records.records());
    exec();
    disconnect(whole);
    m_session->stop();
    // Told after a failed or aborted upload too; with both lists empty it shows nothing.
    tellGone(*m_info, records.goneAssetIds(), records.goneSequenceIds(), false);
    // The instrument took every record.
    if (sent && !isAborted()) {
        // Names the chosen items less the deleted ones: assets 3, 5 and 8 with 5 gone are told as
        // 3 and 8.
        tellWritten(*m_info, keptItems(*m_info, records.goneAssetIds(), records.goneSequenceIds(), false),
                    testerWhere(m_info->instrumentType(), m_info->portName()));
    }
}
