// An infusion data file (".kvdn", either mode) as the infusion download reads it: the whole
// file, record after record, stored through the download worker's own database connection, with
// the summary counted as the download report shows it. The worker runs on this thread; its queued
// calls to the dialog run after each input, and the report's first line is built from the summary.
// Each stored result is then decoded as the result views read it, and every text the import
// compares a stored set and asset by is in the form the database keeps texts. The file is then
// imported a second time, which must find every asset and result set it stored and store nothing.

#include "FuzzSupport.h"

#include "SchemaFixture.h"
#include "database/RowValues.h"
#include "database/SqliteTestDatabase.h"

#include "infusion/IrvenaFileDownload.h"
#include "infusion/IrvenaFileDownloadWorker.h"
#include "infusion/IrvenaResultData.h"
#include "support/MessageHandler.h"
#include "transfer/DialogDownloadReport.h"
#include "transfer/DownloadSummary.h"

#include <QCoreApplication>
#include <QFile>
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KvdnSetup& s = kvdnSetup();
    Fuzz::quietMessages();
    {
        QSqlQuery query(currentDatabase()->connection());
        for (const char* table : {"Result", "ResultSet", "TestSequence", "Asset", "Equipment", "Location", "Site",
                                  "Client", "GlobalTestSequence"})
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

    // The same file again finds what the first import stored, up to the same record.
    const int assets = kvdnCount("Asset");
    DownloadSummary again;
    kvdnImport(s, again);
    FUZZ_CHECK(again.passCount + again.failCount + again.infoCount == 0);
    FUZZ_CHECK(again.noNewResultsCount == sets + summary.noNewResultsCount);
    FUZZ_CHECK(kvdnCount("ResultSet") == sets);
    FUZZ_CHECK(kvdnCount("Asset") == assets);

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
