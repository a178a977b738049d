#include "infusion/IrvenaFileUploadWorker.h"

#include "infusion/IrvenaAssetExport.h"
#include "infusion/IrvenaFileFormat.h"

#include "assets/FileUploadInfo.h"
#include "database/Database.h"
#include "database/ThreadDatabaseConnection.h"
#include "support/OrvalisMsg.h"
#include "transfer/FileUploadWorker.h"

#include <QDataStream>
#include <QSqlRecord>

namespace {

void irvenaUploadHeader(QDataStream& stream, int mode)
{
    IrvenaFileFormat::prepareStream(stream);
    stream << quint16(IrvenaFileFormat::CurrentVersion) << quint16(mode);
}

} // namespace

IrvenaFileUploadWorker::IrvenaFileUploadWorker(FileUploadJob* upload)
    : m_upload(upload)
    , m_database(currentDatabase())
{
    OrvalisMsg::instance()->debug(0, QStringLiteral("IrvenaFileUploadWorker created ..."), __FILE__, __LINE__);
}

IrvenaFileUploadWorker::~IrvenaFileUploadWorker()
{
    OrvalisMsg::instance()->debug(0, QStringLiteral("IrvenaFileUploadWorker destroyed ..."), __FILE__, __LINE__);
}

void IrvenaFileUploadWorker::process()
{
    writeFile();
    emit finished();
}

void IrvenaFileUploadWorker::writeGlobalSequence(QDataStream& in, QDataStream& out, const QString& name)
{
    IrvenaSequence sequence;
    // An element the list does not know ends the sequence there; the tests before it go.
    readIrvenaSequenceElements(in, sequence);
    IrvenaFileSequence record;
    record.name = name;
    for (const IrvenaSequenceTest& test : qAsConst(sequence.tests))
        record.items.append(test.toFileItem());
    writeIrvenaFileSequence(out, record);
}

void IrvenaFileUploadWorker::writeFile()
{
    const FileUploadInfo* info = m_upload->info();
    if (!info || !m_database) {
        //: Details of the warning when an infusion data file cannot be written
        m_upload->failWith(tr("Failed to open file."));
        return;
    }
    if (info->assetIds().isEmpty() && info->sequenceIds().isEmpty()) {
        // Nothing to write.
        m_upload->finishWithoutFile();
        return;
    }
    // A Qt connection serves only the thread that opened it: the rows are read through a clone.
    ThreadDatabaseConnection connection(*m_database, QStringLiteral("IrvenaFileUpload"));
    if (!connection.isOpen()) {
        m_upload->failWith(connection.openError());
        return;
    }
    QByteArray bytes;
    const bool assets = !info->assetIds().isEmpty();
    if (!(assets ? assetFile(connection, bytes) : sequenceFile(connection, bytes)))
        return;
    m_upload->finishWithFile(IrvenaFileFormat::fileNameFor(info->path()), bytes);
}

bool IrvenaFileUploadWorker::assetFile(Database& database, QByteArray& bytes)
{
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    irvenaUploadHeader(stream, IrvenaFileFormat::AssetMode);
    const QList<int> ids = m_upload->info()->assetIds();
    QList<int> gone;
    QList<int> written;
    for (int index = 0; index < ids.size(); ++index) {
        if (m_upload->stopRequested())
            return false;
        const QVector<QSqlRecord> rows = database.newestResultSetTests(ids.at(index), IrvenaAssetExport::testIds());
        if (!rows.isEmpty()) {
            writeIrvenaAssetRecord(stream, IrvenaAssetExport::assetRecord(rows));
            written << ids.at(index);
        } else if (database.assetStanding(ids.at(index)) == Database::EditOutcome::Gone) {
            // Deleted by another copy of the program since it was chosen: told, not passed over
            // as one without results.
            gone << ids.at(index);
        }
        m_upload->postProgress(float(index + 1) / float(ids.size()));
    }
    if (m_upload->stopRequested())
        return false;
    m_upload->passOver(gone, {});
    // Assets without results are left out.
    m_upload->wroteOnly(written);
    if (written.isEmpty()) {
        // None of the assets has a result: no file.
        m_upload->finishWithoutFile();
        return false;
    }
    return true;
}

bool IrvenaFileUploadWorker::sequenceFile(Database& database, QByteArray& bytes)
{
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    irvenaUploadHeader(stream, IrvenaFileFormat::SequenceMode);
    const QList<int> ids = m_upload->info()->sequenceIds();
    QList<int> gone;
    for (int index = 0; index < ids.size(); ++index) {
        if (m_upload->stopRequested())
            return false;
        QString name;
        int instrumentType = 0;
        int equipmentClass = 0;
        Database::EditOutcome read = Database::EditOutcome::Failed;
        const QByteArray data = database.globalTestSequence(ids.at(index), name, instrumentType, equipmentClass, &read);
        if (read == Database::EditOutcome::Failed) {
            //: Details of the warning when an infusion data file is not written because the database could not be read
            m_upload->failWith(tr("The test sequences could not be read from the database."));
            return false;
        }
        // Deleted by another copy of the program since it was chosen: told once the dialog ends.
        if (read == Database::EditOutcome::Gone) {
            gone << ids.at(index);
        } else {
            QDataStream in(data);
            IrvenaFileFormat::prepareStream(in);
            writeGlobalSequence(in, stream, name);
        }
        m_upload->postProgress(float(index + 1) / float(ids.size()));
    }
    if (m_upload->stopRequested())
        return false;
    m_upload->passOver({}, gone);
    if (gone.size() == ids.size()) {
        // None of the sequences is left: no file.
        m_upload->finishWithoutFile();
        return false;
    }
    return true;
}
