// A tester data file as the file download reads it: the whole file, record after record, stored
// through the download worker's own database connection, with the summary counted as the
// download report shows it. The worker runs on this thread; its queued calls to the dialog (the
// bar, the end, an abort with its reason) run after each input, and the report's first line is
// built from the summary. The file is then downloaded a second time, which must find every row
// the first stored (an invalid test date and an empty or absent text finding themselves), store
// nothing and count every tested asset as held.

#include "FuzzSupport.h"

#include "SchemaFixture.h"
#include "database/SqliteTestDatabase.h"

#include "support/MessageHandler.h"
#include "testerdata/PnqTestElementDetails.h"
#include "transfer/DialogDownloadReport.h"
#include "transfer/DownloadSummary.h"
#include "transfer/FileDownload.h"
#include "transfer/FileDownloadWorker.h"
#include "transfer/ImportPnq.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>

namespace {

struct Setup
{
    SchemaFixture* fixture = nullptr;
    QString file;
    QString input;
    FileDownload* download = nullptr;
};

// One database for the whole process, never destroyed: its connection must not be closed after
// Qt's SQL drivers are gone at the process's end.
Setup& setup()
{
    static Setup made;
    if (!made.fixture) {
        Fuzz::guiApplication();
        made.fixture = new SchemaFixture;
        made.file = made.fixture->createCurrent();
        FUZZ_CHECK(!made.file.isEmpty());
        made.input = made.fixture->path(QStringLiteral("input.pnq"));
        setCurrentDatabase(new SqliteTestDatabase(made.file));
        Zv::setReportPresenter([](int, int, const QString&, const char*, int) {});
        Zv::PnqTestElementDetails::instance();
        // One dialog for every input: building widgets is not what is read here.
        made.download = new FileDownload(made.input, nullptr);
    }
    return made;
}

const char* const Tables[] = {"Result", "ResultSet", "TestSequence", "AppliedPart", "Asset", "Equipment",
                              "Location", "Site", "Client", "Instrument", "GlobalTestSequence"};

// The row count of every table.
QList<int> pnqTableCounts()
{
    QList<int> counts;
    QSqlQuery query(currentDatabase()->connection());
    for (const char* table : Tables) {
        FUZZ_CHECK(query.exec(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))) && query.next());
        counts << query.value(0).toInt();
    }
    return counts;
}

// Downloads the input file into the summary, as the dialog's worker does.
void pnqDownload(Setup& s, DownloadSummary& summary)
{
    ImportPnq::resetExpectedRecordCount();
    s.download->setSummary(&summary);
    s.download->setCurrentInstrumentType(0);
    {
        FileDownloadWorker worker(s.download);
        worker.process();
    }
    // What the worker queued on the dialog runs as the dialog's thread would run it.
    QCoreApplication::sendPostedEvents(s.download, QEvent::MetaCall);
    QCoreApplication::removePostedEvents(s.download);
    // A download that did not finish says so at the top of its report; one that finished does not.
    FUZZ_CHECK(DialogDownloadReport::outcomeText(summary).isEmpty() == (summary.ending == DownloadSummary::Finished));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Setup& s = setup();
    Fuzz::quietMessages();
    static int runs = 0;
    if (++runs % 200 == 0) {
        // Keep the database small so that every input is read at the same pace.
        QSqlQuery query(currentDatabase()->connection());
        for (const char* table : Tables)
            query.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    }
    {
        QFile file(s.input);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    DownloadSummary summary;
    pnqDownload(s, summary);

    // Every tested asset is listed once, and no more assets are counted than records fit the input.
    FUZZ_CHECK(summary.assetIds.size() ==
               summary.passCount + summary.failCount + summary.infoCount + summary.alertCount);
    const int assets = summary.passCount + summary.failCount + summary.infoCount + summary.alertCount +
                       summary.noNewResultsCount + summary.noResultsCount;
    FUZZ_CHECK(qint64(assets) * 7 <= qint64(size));

    // The same file again stores nothing: every tested asset is held, the rest counted as before.
    const QList<int> counts = pnqTableCounts();
    DownloadSummary again;
    pnqDownload(s, again);
    FUZZ_CHECK(pnqTableCounts() == counts);
    FUZZ_CHECK(again.passCount + again.failCount + again.infoCount + again.alertCount == 0);
    FUZZ_CHECK(again.noNewResultsCount + again.noResultsCount == assets);
    FUZZ_CHECK(again.noNewResultsCount >= assets - summary.noResultsCount);
    // Every sequence is counted once again, as held when the database holds it as it came (two
    // records of one name and other data replace each other).
    FUZZ_CHECK(again.globalSequenceCount + again.heldSequenceCount ==
               summary.globalSequenceCount + summary.heldSequenceCount);
    // The database refuses nothing: no sequence is rolled back.
    FUZZ_CHECK(summary.notStoredSequenceCount == 0 && again.notStoredSequenceCount == 0);
    return 0;
}
