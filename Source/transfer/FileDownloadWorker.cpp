#include "transfer/FileDownloadWorker.h"

#include "transfer/DataFileOpening.h"
#include "transfer/DownloadStoreStop.h"
#include "transfer/DownloadSummary.h"
#include "transfer/ImportPnq.h"

#include "database/Database.h"
#include "database/ThreadDatabaseConnection.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"

#include <QDataStream>
#include <QFile>
#include <QMetaObject>

#include <atomic>
#include <memory>

namespace {
std::atomic<int> liveWorkers{0};

std::function<void(int)>& recordHook()
{
    static std::function<void(int)> hook;
    return hook;
}

const int TypeHeader = 0x55;
const int TypeTest = 0x02;
const int TypeSequence = 0x10;
const int TypeEnd = 0xAA;
} // namespace

FileDownloadWorker::FileDownloadWorker(FileDownloadJob* download)
    : m_download(download)
    , m_database(currentDatabase())
{
    ++liveWorkers;
    OrvalisMsg::instance()->debug(0, QStringLiteral("FileDownloadWorker created ..."), __FILE__, __LINE__);
}

FileDownloadWorker::~FileDownloadWorker()
{
    --liveWorkers;
    OrvalisMsg::instance()->debug(0, QStringLiteral("FileDownloadWorker destroyed ..."), __FILE__, __LINE__);
}

int FileDownloadWorker::liveCount()
{
    return liveWorkers;
}

void FileDownloadWorker::setRecordHook(std::function<void(int)> hook)
{
    recordHook() = std::move(hook);
}

void FileDownloadWorker::process()
{
    readRecords();
    emit finished();
}

void FileDownloadWorker::readRecords()
{
    QFile file(m_download->fileName());
    Database* current = m_database;
    QString failure = DataFileOpening::noDatabaseText();
    if (!current || !DataFileOpening::openForReading(file, &failure)) {
        Zv::showWarning(13, failure, __FILE__, __LINE__);
        QMetaObject::invokeMethod(m_download->jobObject(), "abortWith", Qt::QueuedConnection,
                                  Q_ARG(int, DownloadSummary::NotStarted));
        return;
    }
    // A file of another kind is told for what it is, and which choice reads it, before anything
    // of it is read.
    const DataFileOpening::Kind kind = DataFileOpening::kindOf(file);
    if (kind == DataFileOpening::InfusionData) {
        Zv::showWarning(1, DataFileOpening::wrongChoiceText(file.fileName(), DataFileOpening::InfusionData), __FILE__,
                        __LINE__);
        QMetaObject::invokeMethod(m_download->jobObject(), "abortWith", Qt::QueuedConnection,
                                  Q_ARG(int, DownloadSummary::NotStarted));
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();

    // A Qt connection serves only the thread that opened it: the records are stored through a
    // clone made here.
    ThreadDatabaseConnection connection(*current, QStringLiteral("FileDownload"));
    if (!connection.isOpen()) {
        Zv::showWarning(13, connection.openError(), __FILE__, __LINE__);
        QMetaObject::invokeMethod(m_download->jobObject(), "abortWith", Qt::QueuedConnection,
                                  Q_ARG(int, DownloadSummary::NotStarted));
        return;
    }

    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::LittleEndian);
    DownloadSummary* summary = m_download->jobSummary();
    // A refusal of every record from one on is told once, below, with what was stored before it.
    StoreRefusal::Gathering refusals;
    for (int index = 0; !stream.atEnd(); ++index) {
        if (m_download->stopRequested())
            return;
        ImportPnq importer(m_download->jobInstrumentType(), connection);
        // A file has no check of its own: a record whose checksum is off is a damaged one.
        importer.setChecksumRequired(true);
        // The tree of the dialog's thread is given the asset's place as read here: reading it
        // there would wait for the file, and report, while another program holds it.
        importer.setReadsPlace(true);
        if (importer.parse(stream) == ImportPnq::Refused) {
            const int ending = importer.refusalEnding();
            const bool headerMissing = ending == DownloadSummary::HeaderMissing;
            if (index == 0 && (headerMissing || kind == DataFileOpening::Unknown)) {
                // Nothing of the file can be read: one message says what the file is, and no
                // report of nothing follows.
                Zv::showWarning(1,
                                headerMissing
                                    ? DataFileOpening::headerMissingText(file.fileName())
                                    : DataFileOpening::notTesterDataText(file.fileName(), importer.refusalReason()),
                                __FILE__, __LINE__);
                QMetaObject::invokeMethod(m_download->jobObject(), "abortWith", Qt::QueuedConnection,
                                          Q_ARG(int, DownloadSummary::NotStarted));
                return;
            }
            // The details say why a damaged record was refused; a refused header was reported
            // already. The records stored before it stay.
            if (ending != DownloadSummary::HeaderMissing)
                Zv::showWarning(5, importer.refusalReason(), __FILE__, __LINE__);
            QMetaObject::invokeMethod(m_download->jobObject(), "abortWith", Qt::QueuedConnection, Q_ARG(int, ending));
            return;
        }
        int assetId = 0;
        bool stored = true;
        switch (importer.recordType()) {
        case TypeHeader:
            m_download->setJobInstrumentType(importer.instrumentType());
            break;
        case TypeTest:
            assetId = importer.assetId();
            if (summary) {
                summary->instrumentType = importer.instrumentType();
                summary->countAsset(importer.assetStatus(), assetId);
            }
            break;
        case TypeSequence:
            if (summary)
                summary->countSequence(importer.sequenceFiling());
            break;
        case TypeEnd:
            break;
        default:
            // Passed over by the import: neither stored nor a step of the bar.
            stored = false;
            break;
        }
        if (importer.storeRefusal() != StoreRefusal::None) {
            // The database refuses every record from here on (a full disk, a file that cannot
            // be written): the download stops at this record, whose filing was rolled back, and the
            // records before it stay stored, which its one report says.
            DownloadStoreStop::tell(refusals, importer.storeRefusal(), summary);
            QMetaObject::invokeMethod(m_download->jobObject(), "abortWith", Qt::QueuedConnection,
                                      Q_ARG(int, DownloadSummary::StoreFailed));
            return;
        }
        if (stored && importer.assetPlace())
            emit assetPlaceStored(*importer.assetPlace());
        if (stored)
            emit recordStored(importer.recordType(), assetId);
        const bool end = importer.recordType() == TypeEnd;
        if (end)
            m_download->endRecordReached();
        else if (stored)
            m_download->recordStepped();
        if (const std::function<void(int)>& hook = recordHook())
            hook(index);
        if (end) {
            // The download ends here: whatever follows the end record is not read.
            const qint64 left = stream.device()->bytesAvailable();
            if (left > 0)
                OrvalisMsg::instance()->info(
                    0, QStringLiteral("%1 bytes after the end record were left unread").arg(left), __FILE__, __LINE__);
            return;
        }
    }
    if (!m_download->stopRequested()) {
        // A cut-off file: what was read stays stored, and the user learns that the rest is
        // missing instead of facing a dialog that waits for nothing.
        //: Details of the warning when a tester data file ends before its end record
        Zv::showWarning(5, tr("The tester data ends without an end record."), __FILE__, __LINE__);
        QMetaObject::invokeMethod(m_download->jobObject(), "abortWith", Qt::QueuedConnection,
                                  Q_ARG(int, DownloadSummary::Damaged));
    }
}
