#include "infusion/IrvenaFileDownloadWorker.h"

#include "infusion/IrvenaCompatibility.h"
#include "infusion/IrvenaFileFormat.h"

#include "database/Database.h"
#include "database/StoreRefusal.h"
#include "database/ThreadDatabaseConnection.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "transfer/DataFileOpening.h"
#include "transfer/DownloadStoreStop.h"
#include "transfer/DownloadSummary.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QMetaObject>

namespace {

std::function<void(int)>& irvenaDownloadRecordHook()
{
    static std::function<void(int)> hook;
    return hook;
}

} // namespace

IrvenaFileDownloadWorker::IrvenaFileDownloadWorker(IrvenaFileDownloadJob* download)
    : m_download(download)
    , m_database(currentDatabase())
{
    OrvalisMsg::instance()->debug(0, QStringLiteral("IrvenaFileDownloadWorker created ..."), __FILE__, __LINE__);
}

IrvenaFileDownloadWorker::~IrvenaFileDownloadWorker()
{
    OrvalisMsg::instance()->debug(0, QStringLiteral("IrvenaFileDownloadWorker destroyed ..."), __FILE__, __LINE__);
}

void IrvenaFileDownloadWorker::setRecordHook(std::function<void(int)> hook)
{
    irvenaDownloadRecordHook() = std::move(hook);
}

void IrvenaFileDownloadWorker::process()
{
    readFile();
    emit finished();
}

void IrvenaFileDownloadWorker::abortWith(int ending)
{
    QMetaObject::invokeMethod(m_download->jobObject(), "abortWith", Qt::QueuedConnection, Q_ARG(int, ending));
}

QString IrvenaFileDownloadWorker::damagedRecordText(const QString& fileName, int record, const DownloadSummary* summary)
{
    const int stored = summary ? summary->storedRecordCount() : 0;
    //: Details of the warning when a record of an infusion data file cannot be read; %1 is the file, %2 the
    //: record's number counted from 1, %3 the number of records stored before it
    return tr("The file \"%1\" is damaged at record %2: the record is cut short or holds data of an unknown kind. "
              "Records stored before it: %3. Nothing from record %2 on was stored.")
        .arg(fileName)
        .arg(record)
        .arg(stored);
}

void IrvenaFileDownloadWorker::readFile()
{
    QFile file(m_download->fileName());
    QString failure = DataFileOpening::noDatabaseText();
    if (!m_database || !DataFileOpening::openForReading(file, &failure)) {
        Zv::showWarning(13, failure, __FILE__, __LINE__);
        abortWith(DownloadSummary::NotStarted);
        return;
    }
    const QString fileName = QDir::toNativeSeparators(file.fileName());
    QString tester;
    if (DataFileOpening::kindOf(file, &tester) == DataFileOpening::TesterData) {
        // The tester data of a safety tester or simulator, chosen for this analyser: said once,
        // with the choice that reads it, and nothing is read from it.
        Zv::showWarning(1, DataFileOpening::wrongChoiceText(fileName, DataFileOpening::TesterData, tester), __FILE__,
                        __LINE__);
        abortWith(DownloadSummary::NotStarted);
        return;
    }
    QDataStream stream(&file);
    IrvenaFileFormat::prepareStream(stream);
    quint16 version = 0;
    quint16 mode = 0;
    stream >> version;
    if (version >= 2) {
        //: Details of the warning when an infusion data file is of a newer version; %1 is the file, %2 the version
        Zv::showWarning(5,
                        tr("The file \"%1\" holds data of version %2, which this version of Orvalis cannot read; "
                           "please check for updates. Nothing was stored.")
                            .arg(fileName)
                            .arg(version),
                        __FILE__, __LINE__);
        abortWith(DownloadSummary::Refused);
        return;
    }
    stream >> mode;
    const IrvenaCompatibility::Reader reader = IrvenaCompatibility::readerFor(version);
    if (!reader || stream.status() != QDataStream::Ok) {
        //: Details of the warning when a file's first bytes are not those of an infusion data file; %1 is the file
        Zv::showWarning(5,
                        tr("The file \"%1\" is not an infusion analyser data file, or its start is damaged. Nothing "
                           "was stored.")
                            .arg(fileName),
                        __FILE__, __LINE__);
        abortWith(DownloadSummary::Damaged);
        return;
    }

    // A Qt connection serves only the thread that opened it: the records are stored through a
    // clone made here.
    ThreadDatabaseConnection connection(*m_database, QStringLiteral("IrvenaFileDownload"));
    if (!connection.isOpen()) {
        Zv::showWarning(13, connection.openError(), __FILE__, __LINE__);
        abortWith(DownloadSummary::NotStarted);
        return;
    }

    const double size = double(qMax<qint64>(file.size(), 1));
    qint64 consumed = 4;
    int index = 0;
    IrvenaCompatibility::Hooks hooks;
    hooks.stopRequested = [this]() { return m_download->stopRequested(); };
    hooks.assetStored = [this](int assetId) { emit assetStored(assetId); };
    hooks.placeStored = [this](const AssetPlace& place) { emit assetPlaceStored(place); };
    hooks.recordRead = [&](qint64 bytes) {
        consumed += bytes;
        m_download->recordRead(float(qMin(1.0, double(consumed) / size)));
        if (const std::function<void(int)>& hook = irvenaDownloadRecordHook())
            hook(index);
        ++index;
    };
    IrvenaCompatibility compatibility(connection, m_download->jobSummary(), hooks);
    // A refusal of every record from one on is told once, below, with what was stored before it.
    StoreRefusal::Gathering refusals;
    const IrvenaCompatibility::Outcome outcome = (compatibility.*reader)(stream, mode);
    refusals.stop();
    switch (outcome) {
    case IrvenaCompatibility::Completed:
        QMetaObject::invokeMethod(m_download->jobObject(), "updateProgress", Qt::QueuedConnection, Q_ARG(float, 1.0f));
        QMetaObject::invokeMethod(m_download->jobObject(), "accept", Qt::QueuedConnection);
        break;
    case IrvenaCompatibility::Stopped:
        break;
    case IrvenaCompatibility::Damaged:
        // The records before the damaged one stay stored.
        Zv::showWarning(5, damagedRecordText(fileName, index + 1, m_download->jobSummary()), __FILE__, __LINE__);
        abortWith(DownloadSummary::Damaged);
        break;
    case IrvenaCompatibility::StoreFailed: {
        // A database that refuses every record from here on (a full disk, a file that cannot be
        // written, another program holding it) is told once, with the records stored before it,
        // and the download report's cause repeats it; any other refusal is the record's own, named
        // here.
        const StoreRefusal::Kind refusal = StoreRefusal::last(connection.connection());
        if (StoreRefusal::refusesEveryChange(refusal))
            DownloadStoreStop::tell(refusals, refusal, m_download->jobSummary());
        else
            Zv::showWarning(768, compatibility.failure(), __FILE__, __LINE__);
        abortWith(DownloadSummary::StoreFailed);
        break;
    }
    }
}
