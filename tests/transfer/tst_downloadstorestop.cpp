// The one place where a download stopped by the database's refusal of every record from one on is
// noted and told: the refusal its gathering took is the one the summary notes and the one told,
// told once, with the records stored before the stop, and the gathering no longer takes refusals
// meant for whatever the program does next.

#include "ReportCapture.h"
#include "TestHarness.h"

#include "database/SqliteBusyWait.h"
#include "database/StoreRefusal.h"
#include "support/Message.h"
#include "transfer/DownloadStoreStop.h"
#include "transfer/DownloadSummary.h"

#include <QSqlError>
#include <QTest>

Q_DECLARE_METATYPE(StoreRefusal::Kind)

class TestDownloadStoreStop : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void notesAndTellsTheGatheredRefusal_data();
    void notesAndTellsTheGatheredRefusal();
};

void TestDownloadStoreStop::init()
{
    // Each case is an action of its own: the report of another program's hold is made once per
    // action.
    SqliteBusyWait::beginAction();
}

void TestDownloadStoreStop::notesAndTellsTheGatheredRefusal_data()
{
    QTest::addColumn<StoreRefusal::Kind>("gathered");
    QTest::addColumn<bool>("withSummary");
    QTest::addColumn<int>("summaryStored");
    // -1: the count is the summary's; otherwise the count the download gives.
    QTest::addColumn<int>("givenStored");
    // The report's code and a part of its text; code 0: nothing is told.
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("told");

    const QString nothingStored = QStringLiteral("so nothing was stored");
    QTest::newRow("held, the summary's records") << StoreRefusal::Busy << true << 3 << -1 << 773
                                                 << QStringLiteral("The 3 record(s) before it were stored");
    QTest::newRow("held, before any record") << StoreRefusal::Busy << true << 0 << -1 << 773 << nothingStored;
    QTest::newRow("held, no summary") << StoreRefusal::Busy << false << 0 << -1 << 773 << nothingStored;
    QTest::newRow("held, the count given") << StoreRefusal::Busy << true << 0 << 4 << 773
                                           << QStringLiteral("The 4 record(s) before it were stored");
    QTest::newRow("held, none given though the summary counts") << StoreRefusal::Busy << true << 5 << 0 << 773
                                                                << nothingStored;
    QTest::newRow("held, the count given, no summary") << StoreRefusal::Busy << false << 0 << 2 << 773
                                                       << QStringLiteral("The 2 record(s) before it were stored");
    QTest::newRow("disk full") << StoreRefusal::DiskFull << true << 6 << -1 << 768 << QStringLiteral("INSERT INTO Asset");
    QTest::newRow("nothing gathered") << StoreRefusal::None << true << 2 << -1 << 0 << QString();
}

void TestDownloadStoreStop::notesAndTellsTheGatheredRefusal()
{
    QFETCH(StoreRefusal::Kind, gathered);
    QFETCH(bool, withSummary);
    QFETCH(int, summaryStored);
    QFETCH(int, givenStored);
    QFETCH(int, code);
    QFETCH(QString, told);

    DownloadSummary summary;
    summary.passCount = summaryStored;
    DownloadSummary* const given = withSummary ? &summary : nullptr;
    // The kind the record's filing met; the gathering holds what the database said.
    const StoreRefusal::Kind met = gathered == StoreRefusal::None ? StoreRefusal::DiskFull : gathered;

    ReportCapture reports;
    StoreRefusal::Gathering refusals;
    if (gathered != StoreRefusal::None)
        QVERIFY(StoreRefusal::gather(gathered, QStringLiteral("INSERT INTO Asset (Name) VALUES (?)"),
                                     QSqlError(QStringLiteral("database is locked"), QString(),
                                               QSqlError::StatementError)));
    if (givenStored < 0)
        DownloadStoreStop::tell(refusals, met, given);
    else
        DownloadStoreStop::tell(refusals, met, given, givenStored);

    if (code == 0) {
        QCOMPARE(reports.count(), 0);
    } else {
        QCOMPARE(reports.count(), 1);
        const CapturedReport report = reports.reports().first();
        QCOMPARE(report.level, int(Zv::Message::Critical));
        QCOMPARE(report.code, code);
        QVERIFY2(report.text.contains(told), qPrintable(report.text));
    }
    if (withSummary) {
        QCOMPARE(summary.storeRefusal, met);
        QCOMPARE(summary.waitStoppedByUser, false);
        // Noting changes no count.
        QCOMPARE(summary.storedRecordCount(), summaryStored);
    }
    // Taken and stopped: a refusal met afterwards on this thread is reported where it is met, not
    // kept by a gathering nobody takes again.
    QCOMPARE(refusals.kind(), StoreRefusal::None);
    QVERIFY(!StoreRefusal::gather(StoreRefusal::DiskFull, QStringLiteral("INSERT INTO Asset (Name) VALUES (?)"),
                                  QSqlError()));
}

ORVALIS_TEST_MAIN(TestDownloadStoreStop)
#include "tst_downloadstorestop.moc"
