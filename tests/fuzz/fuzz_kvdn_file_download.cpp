// An infusion data file (".kvdn", either mode) as the infusion download reads it: the whole
// file, record after record, stored through the download worker's own database connection, with
// the summary counted as the download report shows it. The worker runs on this thread; its queued
// calls to the dialog run after each input, and the report's first line is built from the summary.
// Each stored result is then decoded as the result views read it, and every text the import
// compares a stored set and asset by is in the form the database keeps texts, each text a set, an
// asset, its place and equipment or a global test sequence is found again by in its key form
// (RowKey), and every asset key the records read bring (padded or not) is one asset. The file is
// then imported a second time, which must find every row it stored and store nothing.

#include "FuzzSupport.h"

#include "SchemaFixture.h"
#include "database/AssetKey.h"
#include "database/RowKey.h"
#include "database/RowValues.h"
#include "database/SqliteTestDatabase.h"

#include "infusion/IrvenaFileDownload.h"
#include "infusion/IrvenaFileDownloadWorker.h"
#include "infusion/IrvenaFileFormat.h"
#include "infusion/IrvenaResultData.h"
#include "support/MessageHandler.h"
#include "transfer/DialogDownloadReport.h"
#include "transfer/DownloadSummary.h"

#include <QCoreApplication>
#include <QFile>
#include <QSet>
#include <QSqlQuery>

namespace {

struct KvdnSetup
{
    SchemaFixture* fixture = nullptr;
    QString file;
    QString input;
    IrvenaFileDownload* download = nullptr;
};

// One database for the whole process, never destroyed: its connection must not be closed after
// Qt's SQL drivers are gone at the process's end.
KvdnSetup& kvdnSetup()
{
    static KvdnSetup made;
    if (!made.fixture) {
        Fuzz::guiApplication();
        made.fixture = new SchemaFixture;
        made.file = made.fixture->createCurrent();
        FUZZ_CHECK(!made.file.isEmpty());
        made.input = made.fixture->path(QStringLiteral("input.kvdn"));
        setCurrentDatabase(new SqliteTestDatabase(made.file));
        Zv::setReportPresenter([](int, int, const QString&, const char*, int) {});
        made.download = new IrvenaFileDownload;
        made.download->setName(made.input);
    }
    return made;
}

// Runs the download of the input file into the summary, as the dialog's worker does.
void kvdnImport(KvdnSetup& s, DownloadSummary& summary)
{
    s.download->setSummary(&summary);
    {
        IrvenaFileDownloadWorker worker(s.download);
        worker.process();
    }
    QCoreApplication::sendPostedEvents(s.download, QEvent::MetaCall);
    QCoreApplication::removePostedEvents(s.download);
    FUZZ_CHECK(DialogDownloadReport::outcomeText(summary).isEmpty() == (summary.ending == DownloadSummary::Finished));
}

int kvdnCount(const char* table)
{
    QSqlQuery query(currentDatabase()->connection());
    FUZZ_CHECK(query.exec(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))) && query.next());
    return query.value(0).toInt();
}

const char* const KvdnTables[] = {"Result", "ResultSet", "TestSequence", "Asset", "Equipment", "Location",
                                  "Site", "Client", "GlobalTestSequence"};

QList<int> kvdnTableCounts()
{
    QList<int> counts;
    for (const char* table : KvdnTables)
        counts << kvdnCount(table);
    return counts;
}

// The asset keys (name and serial number as an asset stores them) of the first records of an
// asset file.
QSet<QPair<QString, QString>> kvdnAssetKeys(const QByteArray& bytes, int records)
{
    QSet<QPair<QString, QString>> keys;
    QDataStream stream(bytes);
    IrvenaFileFormat::prepareStream(stream);
    quint16 version = 0;
    quint16 mode = 0;
    stream >> version >> mode;
    if (mode != IrvenaFileFormat::AssetMode)
        return keys;
    for (int i = 0; i < records; ++i) {
        IrvenaAssetRecord record;
        readIrvenaAssetRecord(stream, record);
        FUZZ_CHECK(stream.status() == QDataStream::Ok);
        keys.insert(qMakePair(AssetKey::storedText(record.assetName), AssetKey::storedText(record.assetSerialNo)));
    }
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KvdnSetup& s = kvdnSetup();
    Fuzz::quietMessages();
    {
        QSqlQuery query(currentDatabase()->connection());
        for (const char* table : KvdnTables)
            query.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
    {
        QFile file(s.input);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    DownloadSummary summary;
    kvdnImport(s, summary);

    // Every result set counted by its status is stored and listed once, every record counted took
    // bytes of the input, and no asset is stored twice.
    const int sets = summary.passCount + summary.failCount + summary.infoCount;
    FUZZ_CHECK(kvdnCount("ResultSet") == sets);
    FUZZ_CHECK(summary.assetIds.size() == sets);
    FUZZ_CHECK(kvdnCount("Asset") <= sets);
    FUZZ_CHECK(qint64(sets + summary.noNewResultsCount) * 60 <= qint64(size));

    // What the held sets and assets are compared by reads back as it was stored, in the form
    // that storing again keeps.
    QSqlQuery texts(currentDatabase()->connection());
    FUZZ_CHECK(texts.exec(QStringLiteral("SELECT CustomName, CustomUnits FROM Result UNION ALL "
                                         "SELECT Name, SerialNo FROM Asset UNION ALL "
                                         "SELECT TesterSerialNo, NULL FROM ResultSet")));
    while (texts.next())
        for (int column = 0; column < 2; ++column) {
            const QString text = texts.value(column).toString();
            FUZZ_CHECK(RowValues::stored(text) == text);
        }
    FUZZ_CHECK(texts.exec(QStringLiteral("SELECT Name FROM Asset UNION ALL SELECT SerialNo FROM Asset UNION ALL "
                                         "SELECT TesterSerialNo FROM ResultSet UNION ALL "
                                         "SELECT AssetSerialNo FROM ResultSet UNION ALL "
                                         "SELECT Manufacturer FROM Equipment UNION ALL SELECT Model FROM Equipment "
                                         "UNION ALL SELECT SerialNo FROM Equipment UNION ALL SELECT Name FROM Client "
                                         "UNION ALL SELECT Name FROM Site UNION ALL SELECT Name FROM Location "
                                         "UNION ALL SELECT Name FROM GlobalTestSequence")));
    while (texts.next()) {
        const QString text = texts.value(0).toString();
        FUZZ_CHECK(RowKey::keyText(text) == text);
    }
    // One asset for each key the records brought, whatever blanks were around its texts.
    FUZZ_CHECK(kvdnCount("Asset") ==
               kvdnAssetKeys(Fuzz::bytes(data, size), sets + summary.noNewResultsCount + summary.noResultsCount).size());

    // The same file again finds every row the first import stored, up to the same record.
    const QList<int> counts = kvdnTableCounts();
    DownloadSummary again;
    kvdnImport(s, again);
    FUZZ_CHECK(again.passCount + again.failCount + again.infoCount == 0);
    FUZZ_CHECK(again.noNewResultsCount == sets + summary.noNewResultsCount);
    FUZZ_CHECK(kvdnTableCounts() == counts);

    QSqlQuery query(currentDatabase()->connection());
    FUZZ_CHECK(query.exec(QStringLiteral("SELECT TestId, Data FROM Result")));
    while (query.next()) {
        const int testId = query.value(0).toInt();
        IrvenaResultData result;
        if (testId >= 235 && testId <= 237)
            FUZZ_CHECK(IrvenaResultData::decode(query.value(1).toByteArray(), testId, result));
    }
    return 0;
}
