#include "transfer/FileUploadWorker.h"

#include "transfer/ExportPnq.h"
#include "transfer/UploadRecords.h"

#include "assets/FileUploadInfo.h"
#include "database/Database.h"
#include "database/ThreadDatabaseConnection.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"

#include <QDataStream>
#include <QMetaObject>

FileUploadWorker::FileUploadWorker(FileUploadJob* upload)
    : m_upload(upload)
    , m_database(currentDatabase())
{
    OrvalisMsg::instance()->debug(0, QStringLiteral("FileUploadWorker created ..."), __FILE__, __LINE__);
}

FileUploadWorker::~FileUploadWorker()
{
    OrvalisMsg::instance()->debug(0, QStringLiteral("FileUploadWorker destroyed ..."), __FILE__, __LINE__);
}

void FileUploadWorker::process()
{
    writeFile();
    emit finished();
}

void FileUploadWorker::writeFile()
{
    const FileUploadInfo* info = m_upload->info();
    //: Details of the warning when a tester data file cannot be written
    const QString openFailed = tr("Failed to open file.");
    if (!info || !m_database) {
        m_upload->failWith(openFailed);
        return;
    }
    // A Qt connection serves only the thread that opened it: the rows are read through a clone.
    ThreadDatabaseConnection connection(*m_database, QStringLiteral("FileUpload"));
    if (!connection.isOpen()) {
        m_upload->failWith(connection.openError());
        return;
    }

    // A description names assets or sequences; one that names both writes the assets only. Every
    // item is read once before the file is made: the header counts the records the file holds,
    // and what another copy of the program deleted is passed over, never written blank.
    const QList<int> assetIds = info->assetIds();
    const QList<int> sequenceIds = assetIds.isEmpty() ? info->sequenceIds() : QList<int>();
    UploadRecords records;
    const UploadRecords::Read read =
        records.read(connection, assetIds, sequenceIds, info->instrumentType(), [this](float done) {
            if (m_upload->stopRequested())
                return false;
            m_upload->postProgress(done);
            return true;
        });
    if (read == UploadRecords::Read::Stopped || m_upload->stopRequested())
        return;
    if (read == UploadRecords::Read::Failed) {
        //: Details of the warning when a tester data file is not written because the database could not be read
        m_upload->failWith(tr("The assets or test sequences could not be read from the database."));
        return;
    }
    m_upload->passOver(records.goneAssetIds(), records.goneSequenceIds());
    if (records.records().isEmpty() && !(assetIds.isEmpty() && sequenceIds.isEmpty())) {
        // Everything chosen is gone: no file.
        m_upload->finishWithoutFile();
        return;
    }

    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::LittleEndian);
    ExportPnq::exportHeader(nullptr, records.records().size(), &stream);
    for (const QByteArray& record : records.records())
        stream.writeRawData(record.constData(), record.size());
    ExportPnq::exportEnd(nullptr, &stream);
    if (m_upload->stopRequested())
        return;

    m_upload->finishWithFile(info->path(), bytes);
}
