#include "transfer/FileUploadWorker.h"

#include "transfer/ExportPnq.h"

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

    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::LittleEndian);
    const QList<int> assetIds = info->assetIds();
    const QList<int> sequenceIds = info->sequenceIds();
    const int total = assetIds.size() + sequenceIds.size();
    ExportPnq::exportHeader(nullptr, total, &stream);
    // A description names assets or sequences; one that names both writes the assets only.
    const bool assets = !assetIds.isEmpty();
    const QList<int>& ids = assets ? assetIds : sequenceIds;
    for (int index = 0; index < ids.size(); ++index) {
        if (m_upload->stopRequested())
            return;
        if (assets)
            ExportPnq::exportAsset(connection, nullptr, ids.at(index), info->instrumentType(), &stream);
        else
            ExportPnq::exportGlobalTestSequence(connection, nullptr, ids.at(index), &stream);
        m_upload->postProgress(float(index + 1) / float(total));
    }
    ExportPnq::exportEnd(nullptr, &stream);
    if (m_upload->stopRequested())
        return;

    m_upload->finishWithFile(info->path(), bytes);
}
