// An infusion data file (".kvdn", either mode) as the infusion download reads it: the whole
// file, record after record, stored through the download worker's own database connection, with
// the summary counted as the download report shows it. The worker runs on this thread; its queued
// calls to the dialog run after each input, and the report's first line is built from the summary.
// Each stored result is then decoded as the result views read it.

#include "FuzzSupport.h"

#include "SchemaFixture.h"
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
    s.download->setSummary(&summary);
    {
        IrvenaFileDownloadWorker worker(s.download);
        worker.process();
    }
    QCoreApplication::sendPostedEvents(s.download, QEvent::MetaCall);
    QCoreApplication::removePostedEvents(s.download);
    FUZZ_CHECK(DialogDownloadReport::outcomeText(summary).isEmpty() == (summary.ending == DownloadSummary::Finished));

    // Every counted asset is stored, listed once, and took bytes of the input.
    QSqlQuery query(currentDatabase()->connection());
    FUZZ_CHECK(query.exec(QStringLiteral("SELECT count(*) FROM Asset")) && query.next());
    const int assets = summary.passCount + summary.failCount + summary.infoCount;
    FUZZ_CHECK(query.value(0).toInt() == assets);
    FUZZ_CHECK(summary.assetIds.size() == assets);
    FUZZ_CHECK(qint64(assets) * 60 <= qint64(size));
    FUZZ_CHECK(query.exec(QStringLiteral("SELECT TestId, Data FROM Result")));
    while (query.next()) {
        const int testId = query.value(0).toInt();
        IrvenaResultData result;
        if (testId >= 235 && testId <= 237)
            FUZZ_CHECK(IrvenaResultData::decode(query.value(1).toByteArray(), testId, result));
    }
    return 0;
}
