#include "DX7Analyser.h"
#include "DX7Records.h"
#include "ModalAnswerer.h"
#include "PtyInstrument.h"
#include "ReportCapture.h"
#include "SchemaFixture.h"
#include "StoreRefusals.h"
#include "TestHarness.h"
#include "TesterFrames.h"
#include "database/SqliteTestDatabase.h"

#include "assets/AssetTabs.h"
#include "assets/AssetTreeItem.h"

#include "defib/DX7DownloadTally.h"
#include "defib/DX7LinkClock.h"
#include "defib/DX7SerialDownloader.h"
#include "support/SerialLine.h"
#include "transfer/DialogDownloadReport.h"
#include "transfer/DownloadSummary.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMetaObject>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <atomic>
#include <memory>

using TesterFrames::hex;

Q_DECLARE_METATYPE(DX7Analyser::StoredResult)

namespace {

// One result as the analyser holds it: criteria with asset, maker "Acme", model "Shock 2", the
// asset serial, the date-time, test type 1 (general observation) and the status byte.
DX7Analyser::StoredResult storedResult(const QByteArray& asset, quint8 status, const QDateTime& when,
                                       const QByteArray& serial = "SN-99", quint8 testType = 1)
{
    DX7Analyser::StoredResult result;
    result.info = 0x00010000u + quint32(quint8(asset.isEmpty() ? 0 : asset.at(asset.size() - 1))) * 16 + status;
    result.criteria = DX7Records::criteria(testType, status, asset, "Acme", "Shock 2", serial, when);
    result.raw = DX7Records::element(17, "ok " + asset);
    return result;
}

const QDateTime kMorning(QDate(2014, 3, 5), QTime(9, 30, 0));
const QDateTime kAfternoon(QDate(2014, 3, 5), QTime(14, 7, 9));

enum : quint16 {
    Count = 0x2820,
    Identity = 0x2900,
    Firmware = 0x2807,
    Info = 0x2821,
    Data = 0x2822,
    Clock = 0x2804,
    End = 0x2823
};

QVector<quint16> identityCodes()
{
    return { Count, Identity, Firmware, Identity };
}

// The commands one run sends for results fetched at the first try.
QVector<quint16> fullRun(int results, bool clock = false)
{
    QVector<quint16> codes = identityCodes();
    for (int i = 0; i < results; ++i)
        codes << Info << Data;
    if (clock)
        codes << Clock;
    codes << End;
    return codes;
}

QByteArray be32(quint32 value)
{
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xFF));
    return bytes;
}

// The report's lines of the counts of results: passed, failed, held already.
QStringList reportLines(const DownloadSummary& summary)
{
    DialogDownloadReport report(&summary, nullptr);
    QStringList lines;
    for (const char* name : { "passLabel", "failLabel", "skippedLabel" })
        lines << report.findChild<QLabel*>(QLatin1String(name))->text();
    return lines;
}

} // namespace

class TestDX7Download : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void noResults();
    void filesOneResultWhole();
    void sameAnalyserTwice();
    void newResultBesideHeldOnes();
    void abortAfterHeldResultCountsNothingStored();
    void verdictOfOneSet_data();
    void verdictOfOneSet();
    void counts_data();
    void counts();
    void reportCountsWhatIsStored_data();
    void reportCountsWhatIsStored();
    void filingFailureNotCounted_data();
    void filingFailureNotCounted();
    void storeRefusedStopsDownload_data();
    void storeRefusedStopsDownload();
    void noResultObjectIsSkippedSilently();
    void linkErrorThenRetry();
    void threeFailuresOfferAbortOnly();
    void userAbortAfterFirstResult();
    void emptySerialFoundAgain();
    void assetMadeOnTheAssetPageFoundAgain();
    void lineHungUpKeepsWhatWasFiled();
    void paddedAssetTextsFoundAgain();
    void noAssetTextNorDateFoundAgain();
    void storedBlobThatCannotBeRebuilt();
    void portHeldElsewhere();
    void readableCount_data();
    void readableCount();
    void tallyOrder();
    void tallyHeld();

private:
    // Runs one download against the analyser's results; the analyser serves the requests
    // expected and the run's requests are compared with them by command code.
    DownloadSummary run(const QVector<DX7Analyser::StoredResult>& results, const QVector<quint16>& expected,
                        bool setClock = false, std::function<void(DX7Analyser::Exchange&)> tamper = nullptr,
                        std::function<void(DX7::DX7SerialDownloader&)> beforeStart = nullptr,
                        bool hangUpAfter = false);
    QList<QVariantList> rows(const QString& statement) { return m_fixture->rows(m_file, statement); }
    int count(const QString& table)
    {
        return m_fixture->value(m_file, QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    }

    std::unique_ptr<SchemaFixture> m_fixture;
    QString m_file;
    std::unique_ptr<ModalAnswerer> m_answerer;
    QVector<quint16> m_codes;
    std::atomic<bool> m_hungUp { false };
};

void TestDX7Download::init()
{
    DX7::DX7LinkClock::reset();
    // Replies may take what a loaded machine needs.
    DX7::DX7LinkClock::setReplyMarginMs(120000);
    m_fixture.reset(new SchemaFixture);
    m_file = m_fixture->createCurrent();
    QVERIFY2(!m_file.isEmpty(), qPrintable(m_fixture->lastError()));
    setCurrentDatabase(new SqliteTestDatabase(m_file));
    m_answerer.reset(new ModalAnswerer);
    m_codes.clear();
    m_hungUp = false;
}

void TestDX7Download::cleanup()
{
    QVERIFY(!m_answerer || m_answerer->unanswered() == 0);
    m_answerer.reset();
    setCurrentDatabase(nullptr);
    m_fixture.reset();
    DX7::DX7LinkClock::reset();
}

DownloadSummary TestDX7Download::run(const QVector<DX7Analyser::StoredResult>& results,
                                     const QVector<quint16>& expected, bool setClock,
                                     std::function<void(DX7Analyser::Exchange&)> tamper,
                                     std::function<void(DX7::DX7SerialDownloader&)> beforeStart,
                                     bool hangUpAfter)
{
    PtyInstrument instrument;
    DX7Analyser analyser;
    analyser.results = results;
    analyser.tamper = tamper;
    DownloadSummary summary;
    DX7::DX7SerialDownloader download;
    download.setSummary(&summary);
    download.setName(instrument.portName());
    download.setBaudRate(57600);
    download.setSetClock(setClock);
    const int requests = expected.size();
    instrument.startScript([&analyser, requests, hangUpAfter, this](PtyInstrument& self) {
        analyser.serve(self, requests, 120000);
        if (hangUpAfter) {
            self.hangUp();
            m_hungUp = true;
        }
    });
    if (beforeStart)
        beforeStart(download);
    download.start();
    const bool finished = instrument.waitScript(240000);
    const QStringList failures = instrument.failures();
    if (!finished || !failures.isEmpty())
        qWarning("%s", qPrintable(failures.join(QLatin1Char('\n'))));
    m_codes.clear();
    for (const QByteArray& request : analyser.requests())
        m_codes << quint16(quint8(request[2]) | quint8(request[3]) << 8);
    if (m_codes != expected) {
        QStringList sent;
        for (quint16 code : m_codes)
            sent << QString::number(code, 16);
        qWarning("sent: %s", qPrintable(sent.join(QLatin1Char(' '))));
    }
    return summary;
}

void TestDX7Download::noResults()
{
    // The clock is not set without results, even when chosen.
    const DownloadSummary summary = run({}, { Count, End }, true);
    QCOMPARE(m_codes, (QVector<quint16> { Count, End }));
    QCOMPARE(count(QStringLiteral("Instrument")), 0);
    QCOMPARE(count(QStringLiteral("ResultSet")), 0);
    QCOMPARE(summary.passCount, 0);
    QCOMPARE(summary.failCount, 0);
    QCOMPARE(summary.instrumentType, 8192);
    QCOMPARE(summary.ending, int(DownloadSummary::Finished));
    QVERIFY(summary.assetIds.isEmpty());
    QCOMPARE(m_answerer->answered(), 0);
}

void TestDX7Download::filesOneResultWhole()
{
    const DX7Analyser::StoredResult stored = storedResult("A-17", 1, kAfternoon);
    const DownloadSummary summary = run({ stored }, fullRun(1, true), true);
    QCOMPARE(m_codes, fullRun(1, true));

    QCOMPARE(rows(QStringLiteral("SELECT InstrumentType, SerialNo, CalibrationDate, FirmwareVersion, BaudRate, DataBits, "
                                 "Parity, StopBits FROM Instrument")),
             (QList<QVariantList> { { 8192, "DX7-004711", "2014-01-15T00:00:00", "rev. 12 2013-05-06", 57600, 8, 0, 0 } }));
    QCOMPARE(rows(QStringLiteral("SELECT Name FROM Client UNION ALL SELECT Name FROM Site UNION ALL SELECT Name FROM Location")),
             (QList<QVariantList> { { "" }, { "" }, { "" } }));
    QCOMPARE(rows(QStringLiteral("SELECT Manufacturer, Model, SerialNo, EquipmentClass FROM Equipment")),
             (QList<QVariantList> { { "Acme", "Shock 2", "SN-99", 0 } }));
    const QList<QVariantList> assets = rows(QStringLiteral(
        "SELECT a.Id, a.Name, a.Description, a.ServiceCode, a.SerialNo, a.RetestPeriod, l.Name, a.EquipmentId = e.Id, "
        "a.LatestResultSetId FROM Asset a JOIN Location l ON l.Id = a.LocationId JOIN Equipment e"));
    QCOMPARE(assets.size(), 1);
    QCOMPARE(assets[0].mid(1, 7), (QVariantList { "A-17", "", "", "SN-99", 0, "", 1 }));

    const QList<QVariantList> sets = rows(QStringLiteral(
        "SELECT Id, OverallResult, Date, RetestPeriod, TestType, TestMode, AssetId, SiteName, LocationName, ClientName, "
        "UserName, ServiceCode, Comments, TestCode IS NULL, APModulesData IS NULL, TestSequenceName IS NULL, "
        "TestSequenceData IS NULL, AssetMake, AssetModel, AssetSerialNo, AssetDescription, TesterType, TesterSerialNo, "
        "CalibrationDate, FirmwareVersion, BaudRate, DataBits, Parity, StopBits FROM ResultSet"));
    QCOMPARE(sets.size(), 1);
    QCOMPARE(sets[0].mid(1), (QVariantList { 1, "2014-03-05T14:07:09", 0, 0, 2, assets[0][0], "", "", "", "", "", "", 1, 1,
                                             1, 1, "Acme", "Shock 2", "SN-99", "", 8192, "DX7-004711",
                                             "2014-01-15T00:00:00", "rev. 12 2013-05-06", 921600, 0, 0, 0 }));
    QCOMPARE(assets[0][8], sets[0][0]);

    const QList<QVariantList> results = rows(QStringLiteral(
        "SELECT ResultSetId, TestId, Status, ResultLimit, Result, ResultACDC, ResultGreaterThan, SingleFaultCondition, "
        "MainsPolarity, PatientConnection, PatientAuxConnection, CustomName, CustomUnits, Data FROM Result"));
    QCOMPARE(results.size(), 1);
    // The stored form, big-endian: the analyser's serial (UTF-16), info, criteria CRC, criteria
    // count and bytes, raw CRC, raw count and bytes.
    const QByteArray serial = hex("00 44 00 58 00 37 00 2D 00 30 00 30 00 34 00 37 00 31 00 31");
    const QByteArray blob = be32(20) + serial + be32(stored.info) + be32(DX7Analyser::crc32(stored.criteria))
        + be32(quint32(stored.criteria.size())) + stored.criteria + be32(DX7Analyser::crc32(stored.raw))
        + be32(quint32(stored.raw.size())) + stored.raw;
    QCOMPARE(results[0], (QVariantList { sets[0][0], 1, 1, 0.0, 0.0, 0, -1, 0, 0, 0, 0, "", "", blob }));

    QCOMPARE(summary.passCount, 1);
    QCOMPARE(summary.failCount, 0);
    QCOMPARE(summary.instrumentType, 8192);
    QVERIFY(summary.assetIds.isEmpty());
    QCOMPARE(m_answerer->answered(), 0);
}

void TestDX7Download::sameAnalyserTwice()
{
    const QVector<DX7Analyser::StoredResult> results = { storedResult("A-17", 1, kMorning),
                                                         storedResult("A-17", 0, kAfternoon),
                                                         storedResult("B-2", 1, kMorning) };
    const DownloadSummary first = run(results, fullRun(3));
    QCOMPARE(m_codes, fullRun(3));
    const QList<QVariantList> before = rows(QStringLiteral("SELECT * FROM Result ORDER BY Id"));
    QCOMPARE(before.size(), 3);
    QCOMPARE(count(QStringLiteral("ResultSet")), 3);

    const DownloadSummary second = run(results, fullRun(3));
    QCOMPARE(m_codes, fullRun(3));
    QCOMPARE(rows(QStringLiteral("SELECT * FROM Result ORDER BY Id")), before);
    QCOMPARE(count(QStringLiteral("ResultSet")), 3);
    QCOMPARE(count(QStringLiteral("Asset")), 2);
    QCOMPARE(count(QStringLiteral("Equipment")), 1);
    QCOMPARE(count(QStringLiteral("Instrument")), 1);
    // Three results, two of them passed; A-17's newer set failed, B-2's passed.
    QCOMPARE(first.passCount, 2);
    QCOMPARE(first.failCount, 1);
    QCOMPARE(first.passAssetCount, 1);
    QCOMPARE(first.failAssetCount, 1);
    QCOMPARE(first.noNewResultsCount, 0);
    QCOMPARE(first.noNewAssetCount, 0);
    // The first report as it always was: nothing was held.
    QCOMPARE(reportLines(first),
             (QStringList { QStringLiteral("2 results downloaded with status 'Pass'\n1 assets whose newest result set passed"),
                            QStringLiteral("1 results downloaded with status 'Fail'\n1 assets whose newest result set failed"),
                            QStringLiteral("0 assets downloaded with no new test results") }));
    // The second time every result is held already: nothing counts as downloaded, the three
    // results of the two assets count as held.
    QCOMPARE(second.passCount, 0);
    QCOMPARE(second.failCount, 0);
    QCOMPARE(second.passAssetCount, 0);
    QCOMPARE(second.failAssetCount, 0);
    QCOMPARE(second.noNewResultsCount, 3);
    QCOMPARE(second.noNewAssetCount, 2);
    QVERIFY(second.assetIds.isEmpty());
    QCOMPARE(reportLines(second),
             (QStringList { QStringLiteral("0 results downloaded with status 'Pass'\n0 assets whose newest result set passed"),
                            QStringLiteral("0 results downloaded with status 'Fail'\n0 assets whose newest result set failed"),
                            QStringLiteral("3 results were already held and were not stored again\n2 assets downloaded with "
                                           "no new test results") }));
}

void TestDX7Download::newResultBesideHeldOnes()
{
    const QVector<DX7Analyser::StoredResult> held = { storedResult("A-17", 1, kMorning),
                                                      storedResult("A-17", 0, kAfternoon),
                                                      storedResult("B-2", 1, kMorning) };
    run(held, fullRun(3));
    // A second test of A-17's morning set and a first one of C-5 beside the three held: only the
    // two new results count, A-17 by its newest set that one was filed in (the morning's).
    const QVector<DX7Analyser::StoredResult> results =
        held + QVector<DX7Analyser::StoredResult> { storedResult("A-17", 1, kMorning, "SN-99", 2),
                                                    storedResult("C-5", 0, kMorning) };
    const DownloadSummary summary = run(results, fullRun(5));
    QCOMPARE(m_codes, fullRun(5));
    QCOMPARE(count(QStringLiteral("Result")), 5);
    QCOMPARE(summary.passCount, 1);
    QCOMPARE(summary.failCount, 1);
    QCOMPARE(summary.passAssetCount, 1);
    QCOMPARE(summary.failAssetCount, 1);
    QCOMPARE(summary.noNewResultsCount, 3);
    QCOMPARE(summary.noNewAssetCount, 1);
}

void TestDX7Download::abortAfterHeldResultCountsNothingStored()
{
    const QVector<DX7Analyser::StoredResult> results = { storedResult("A-17", 1, kMorning),
                                                         storedResult("B-2", 1, kMorning) };
    run(results, fullRun(2));
    // The second time the user aborts once the first result, held already, is read: the report
    // says that nothing was stored.
    QVector<quint16> expected = identityCodes();
    expected << Info << Data << End;
    const DownloadSummary summary = run(results, expected, false, nullptr, [](DX7::DX7SerialDownloader& download) {
        QPushButton* abort = download.findChild<QPushButton*>(QStringLiteral("abortButton"));
        QVERIFY(abort);
        QMetaObject::invokeMethod(abort, [abort] { abort->click(); }, Qt::QueuedConnection);
    });
    QCOMPARE(m_codes, expected);
    QCOMPARE(summary.ending, int(DownloadSummary::AbortedByUser));
    QCOMPARE(summary.passCount, 0);
    QCOMPARE(summary.noNewResultsCount, 1);
    QCOMPARE(DialogDownloadReport::outcomeText(summary),
             QStringLiteral("Download aborted by the user: 0 records were stored before it stopped."));
}

void TestDX7Download::verdictOfOneSet_data()
{
    QTest::addColumn<QVector<int>>("statusBytes");
    QTest::addColumn<QVariantList>("resultStatuses");
    QTest::addColumn<int>("overall");
    // The asset's count, by the verdict its one set holds: passed, failed, none.
    QTest::addColumn<QVector<int>>("assets");
    // The results' counts by their stored status: passed, failed, none.
    QTest::addColumn<QVector<int>>("results");

    QTest::newRow("pass_then_fail") << QVector<int> { 1, 0 } << QVariantList { 1, 2 } << 2 << QVector<int> { 0, 1, 0 }
                                    << QVector<int> { 1, 1, 0 };
    QTest::newRow("fail_then_pass") << QVector<int> { 0, 1 } << QVariantList { 2, 1 } << 2 << QVector<int> { 0, 1, 0 }
                                    << QVector<int> { 1, 1, 0 };
    QTest::newRow("pass_then_pass") << QVector<int> { 1, 1 } << QVariantList { 1, 1 } << 1 << QVector<int> { 1, 0, 0 }
                                    << QVector<int> { 2, 0, 0 };
    // A set made by a result without a verdict is failed by a failed result that follows.
    QTest::newRow("status_2_then_fail") << QVector<int> { 2, 0 } << QVariantList { -1, 2 } << 2
                                        << QVector<int> { 0, 1, 0 } << QVector<int> { 0, 1, 1 };
    QTest::newRow("status_2_then_pass") << QVector<int> { 2, 1 } << QVariantList { -1, 1 } << -1
                                        << QVector<int> { 0, 0, 1 } << QVector<int> { 1, 0, 1 };
    QTest::newRow("status_255_alone") << QVector<int> { 255 } << QVariantList { -1 } << -1 << QVector<int> { 0, 0, 1 }
                                      << QVector<int> { 0, 0, 1 };
    // Without a status tag a result passes.
    QTest::newRow("no_status_tag") << QVector<int> { -1 } << QVariantList { 1 } << 1 << QVector<int> { 1, 0, 0 }
                                   << QVector<int> { 1, 0, 0 };
}

void TestDX7Download::verdictOfOneSet()
{
    QFETCH(QVector<int>, statusBytes);
    QFETCH(QVariantList, resultStatuses);
    QFETCH(int, overall);
    QFETCH(QVector<int>, assets);
    QFETCH(QVector<int>, results);

    QVector<DX7Analyser::StoredResult> downloaded;
    for (int i = 0; i < statusBytes.size(); ++i) {
        // Two results of one asset, date-time and serial: the test types differ, so both stay.
        DX7Analyser::StoredResult result = storedResult("A-17", quint8(qMax(0, statusBytes[i])), kAfternoon, "SN-99",
                                                        quint8(i == 0 ? 1 : 2));
        if (statusBytes[i] < 0)
            result.criteria.chop(3);
        downloaded << result;
    }
    const DownloadSummary summary = run(downloaded, fullRun(downloaded.size()));
    QCOMPARE(m_codes, fullRun(downloaded.size()));
    QCOMPARE(rows(QStringLiteral("SELECT OverallResult FROM ResultSet")), (QList<QVariantList> { { overall } }));
    QList<QVariantList> statuses;
    for (const QVariant& status : resultStatuses)
        statuses << QVariantList { status };
    QCOMPARE(rows(QStringLiteral("SELECT Status FROM Result ORDER BY Id")), statuses);
    // The asset's latest result shows the set's verdict.
    QCOMPARE(rows(QStringLiteral("SELECT s.OverallResult FROM Asset a JOIN ResultSet s ON s.Id = a.LatestResultSetId")),
             (QList<QVariantList> { { overall } }));
    QCOMPARE((QVector<int> { summary.passAssetCount, summary.failAssetCount, summary.noVerdictAssetCount }), assets);
    QCOMPARE((QVector<int> { summary.passCount, summary.failCount, summary.noVerdictCount }), results);
}

void TestDX7Download::counts_data()
{
    QTest::addColumn<QVector<DX7Analyser::StoredResult>>("results");
    // The results that passed and failed.
    QTest::addColumn<int>("passes");
    QTest::addColumn<int>("fails");
    // The assets, each by its newest set.
    QTest::addColumn<int>("passedAssets");
    QTest::addColumn<int>("failedAssets");
    QTest::addColumn<int>("sets");
    QTest::addColumn<int>("assets");

    QTest::newRow("one_asset_newer_failed")
        << QVector<DX7Analyser::StoredResult> { storedResult("A-17", 1, kMorning), storedResult("A-17", 0, kAfternoon) }
        << 1 << 1 << 0 << 1 << 2 << 1;
    QTest::newRow("one_asset_newer_passed_older_first")
        << QVector<DX7Analyser::StoredResult> { storedResult("A-17", 0, kMorning), storedResult("A-17", 1, kAfternoon) }
        << 1 << 1 << 1 << 0 << 2 << 1;
    QTest::newRow("one_asset_newer_passed_newer_first")
        << QVector<DX7Analyser::StoredResult> { storedResult("A-17", 1, kAfternoon), storedResult("A-17", 0, kMorning) }
        << 1 << 1 << 1 << 0 << 2 << 1;
    QTest::newRow("two_assets") << QVector<DX7Analyser::StoredResult> { storedResult("B-2", 0, kMorning),
                                                                        storedResult("A-17", 1, kMorning) }
                                << 1 << 1 << 1 << 1 << 2 << 2;
    // Filed under the one asset, and counted once: the asset texts differ only in blanks.
    QTest::newRow("asset_text_padded")
        << QVector<DX7Analyser::StoredResult> { storedResult("DEF-1", 1, kMorning),
                                                storedResult("DEF-1 ", 0, kAfternoon) }
        << 1 << 1 << 0 << 1 << 2 << 1;
    // Three passed results in the newer set and a failed one in the older: every result counts.
    DX7Analyser::StoredResult repeated = storedResult("A-17", 1, kAfternoon);
    repeated.info += 0x100;
    QTest::newRow("three_passed_one_failed")
        << QVector<DX7Analyser::StoredResult> { storedResult("A-17", 0, kMorning), storedResult("A-17", 1, kAfternoon),
                                                storedResult("A-17", 1, kAfternoon, "SN-99", 2), repeated }
        << 3 << 1 << 1 << 0 << 2 << 1;
    // One name with two serial numbers is two assets, as the database files them, each counted
    // by its own newest set.
    QTest::newRow("one_name_two_serials")
        << QVector<DX7Analyser::StoredResult> { storedResult("A-17", 1, kMorning, "SN-1"),
                                                storedResult("A-17", 0, kMorning, "SN-2") }
        << 1 << 1 << 1 << 1 << 2 << 2;
    QTest::newRow("one_name_two_serials_newer_failed")
        << QVector<DX7Analyser::StoredResult> { storedResult("A-17", 1, kMorning, "SN-1"),
                                                storedResult("A-17", 0, kAfternoon, "SN-2") }
        << 1 << 1 << 1 << 1 << 2 << 2;
    // A result without an asset text is filed and counted as a result, never as an asset.
    QTest::newRow("empty_asset_text")
        << QVector<DX7Analyser::StoredResult> { storedResult("", 0, kMorning), storedResult("A-17", 1, kMorning) } << 1
        << 1 << 1 << 0 << 2 << 2;
}

void TestDX7Download::counts()
{
    QFETCH(QVector<DX7Analyser::StoredResult>, results);
    QFETCH(int, passes);
    QFETCH(int, fails);
    QFETCH(int, passedAssets);
    QFETCH(int, failedAssets);
    QFETCH(int, sets);
    QFETCH(int, assets);

    const DownloadSummary summary = run(results, fullRun(results.size()));
    QCOMPARE(m_codes, fullRun(results.size()));
    QCOMPARE(count(QStringLiteral("Result")), results.size());
    QCOMPARE(count(QStringLiteral("ResultSet")), sets);
    QCOMPARE(count(QStringLiteral("Asset")), assets);
    QCOMPARE(summary.passCount, passes);
    QCOMPARE(summary.failCount, fails);
    QCOMPARE(summary.passAssetCount, passedAssets);
    QCOMPARE(summary.failAssetCount, failedAssets);
    QVERIFY(summary.countsResults);
    QCOMPARE(summary.notStoredCount, 0);
}

void TestDX7Download::reportCountsWhatIsStored_data()
{
    // The status byte of each result, its asset and whether it was made in the afternoon (a
    // newer set of its asset) rather than the morning.
    QTest::addColumn<QVector<int>>("statusBytes");
    QTest::addColumn<QStringList>("assets");
    QTest::addColumn<QVector<bool>>("afternoon");
    // What is stored: the results passed, failed and without a verdict, then the assets whose
    // newest set passed, failed and has no verdict.
    QTest::addColumn<QVector<int>>("stored");

    QTest::newRow("one_asset_for_each_status_byte")
        << QVector<int> { 1, 0, 7 } << QStringList { "A-1", "B-2", "C-3" }
        << QVector<bool> { false, false, false } << QVector<int> { 1, 1, 1, 1, 1, 1 };
    QTest::newRow("newest_set_without_verdict")
        << QVector<int> { 0, 200 } << QStringList { "A-1", "A-1" }
        << QVector<bool> { false, true } << QVector<int> { 0, 1, 1, 0, 0, 1 };
    QTest::newRow("newest_set_failed_older_without_verdict")
        << QVector<int> { 255, 0 } << QStringList { "A-1", "A-1" }
        << QVector<bool> { false, true } << QVector<int> { 0, 1, 1, 0, 1, 0 };
    // Within one set the stored verdict is what its first result made it, unless one failed.
    QTest::newRow("one_set_passed_then_without_verdict")
        << QVector<int> { 1, 9 } << QStringList { "A-1", "A-1" }
        << QVector<bool> { true, true } << QVector<int> { 1, 0, 1, 1, 0, 0 };
    QTest::newRow("one_set_without_verdict_then_passed")
        << QVector<int> { 9, 1 } << QStringList { "A-1", "A-1" }
        << QVector<bool> { true, true } << QVector<int> { 1, 0, 1, 0, 0, 1 };
    QTest::newRow("one_set_without_verdict_then_failed")
        << QVector<int> { 9, 0, 1 } << QStringList { "A-1", "A-1", "A-1" }
        << QVector<bool> { true, true, true } << QVector<int> { 1, 1, 1, 0, 1, 0 };
}

// The report's lines name what the download stored: the results by their stored status and the
// assets by the overall result of their newest set, a result without a verdict (a status byte
// neither 0 nor 1) on a line of its own, never as failed.
void TestDX7Download::reportCountsWhatIsStored()
{
    QFETCH(QVector<int>, statusBytes);
    QFETCH(QStringList, assets);
    QFETCH(QVector<bool>, afternoon);
    QFETCH(QVector<int>, stored);

    QVector<DX7Analyser::StoredResult> results;
    for (int i = 0; i < statusBytes.size(); ++i) {
        results << storedResult(assets[i].toLatin1(), quint8(statusBytes[i]), afternoon[i] ? kAfternoon : kMorning);
        // Each result another one, also within one set.
        results.last().info += quint32(i) << 8;
    }
    const DownloadSummary summary = run(results, fullRun(results.size()));
    QCOMPARE(m_codes, fullRun(results.size()));

    // What the database holds, counted as the report counts: 1 passed, 2 failed, -1 no verdict.
    auto tally = [](const QList<QVariantList>& statuses) {
        QVector<int> counts(3);
        for (const QVariantList& row : statuses)
            ++counts[row[0].toInt() == 1 ? 0 : row[0].toInt() == 2 ? 1 : 2];
        return counts;
    };
    const QVector<int> resultCounts = tally(rows(QStringLiteral("SELECT Status FROM Result")));
    const QVector<int> assetCounts = tally(
        rows(QStringLiteral("SELECT s.OverallResult FROM Asset a JOIN ResultSet s ON s.Id = a.LatestResultSetId")));
    QCOMPARE(resultCounts + assetCounts, stored);

    DialogDownloadReport report(&summary, nullptr);
    auto line = [&report](const char* name) { return report.findChild<QLabel*>(QLatin1String(name))->text(); };
    QCOMPARE(line("passLabel"), QStringLiteral("%1 results downloaded with status 'Pass'\n%2 assets whose newest "
                                               "result set passed")
                                    .arg(resultCounts[0])
                                    .arg(assetCounts[0]));
    QCOMPARE(line("failLabel"), QStringLiteral("%1 results downloaded with status 'Fail'\n%2 assets whose newest "
                                               "result set failed")
                                    .arg(resultCounts[1])
                                    .arg(assetCounts[1]));
    QCOMPARE(line("infoLabel"), QStringLiteral("%1 results downloaded without a verdict\n%2 assets whose newest "
                                               "result set has no verdict")
                                    .arg(resultCounts[2])
                                    .arg(assetCounts[2]));
    QCOMPARE(m_answerer->answered(), 0);
}

void TestDX7Download::filingFailureNotCounted_data()
{
    // What the database refuses for the failed result.
    StoreRefusals::addColumns();
    StoreRefusals::addInsertRefused("result_row_refused", QStringLiteral("Result"), QStringLiteral("NEW.Status = 2"));
    StoreRefusals::addInsertRefused("result_set_refused", QStringLiteral("ResultSet"),
                                    QStringLiteral("NEW.OverallResult = 2"));
    StoreRefusals::addCommitRefused("commit_refused", QStringLiteral("Result"), QStringLiteral("NEW.Status = 2"));
}

// A result whose filing fails is handled as the other downloads handle a record they cannot
// store: the failing statement or commit reports itself, the result's rows are rolled back, it is
// counted as not stored (never as passed or failed) and the download goes on with the next result.
void TestDX7Download::filingFailureNotCounted()
{
    QFETCH(QStringList, refusal);
    QFETCH(QString, reported);
    const QString refused = StoreRefusals::apply(currentDatabase()->connection(), refusal);
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    const QVector<DX7Analyser::StoredResult> results = { storedResult("A-17", 1, kMorning),
                                                         storedResult("B-2", 0, kMorning),
                                                         storedResult("C-3", 1, kAfternoon) };
    ReportCapture reports;
    const DownloadSummary summary = run(results, fullRun(3));
    QCOMPARE(m_codes, fullRun(3));
    QCOMPARE(reports.count(), 1);
    QCOMPARE(reports.reports().at(0).code, 768);
    QVERIFY2(reports.reports().at(0).text.contains(reported), qPrintable(reports.reports().at(0).text));
    QCOMPARE(rows(QStringLiteral("SELECT Name FROM Asset ORDER BY Name")),
             (QList<QVariantList> { { "A-17" }, { "C-3" } }));
    QCOMPARE(count(QStringLiteral("ResultSet")), 2);
    QCOMPARE(count(QStringLiteral("Result")), 2);
    QCOMPARE(summary.passCount, 2);
    QCOMPARE(summary.failCount, 0);
    QCOMPARE(summary.passAssetCount, 2);
    QCOMPARE(summary.failAssetCount, 0);
    QCOMPARE(summary.notStoredCount, 1);
    QCOMPARE(summary.ending, int(DownloadSummary::Finished));
    DialogDownloadReport report(&summary, nullptr);
    QCOMPARE(report.findChild<QLabel*>(QStringLiteral("emptyLabel"))->text(),
             QStringLiteral("1 results downloaded could not be stored"));
    QCOMPARE(m_answerer->answered(), 0);
}

void TestDX7Download::storeRefusedStopsDownload_data()
{
    QTest::addColumn<QStringList>("refusal"); // run on the download's connection first
    QTest::addColumn<QVector<quint16>>("expected");
    QTest::addColumn<QList<QVariantList>>("assets");
    QTest::addColumn<QString>("cause");
    QVector<quint16> twoResults = identityCodes();
    twoResults << Info << Data << Info << Data << End;
    // The second result's row asks for more room than the file may still take: the disk is full.
    QTest::newRow("disk_full_at_second")
        << QStringList{QStringLiteral("CREATE TABLE Filler (Bytes BLOB)"),
                       QStringLiteral("CREATE TRIGGER fill AFTER INSERT ON Result WHEN NEW.Status = 2 BEGIN "
                                      "INSERT INTO Filler VALUES (randomblob(1000000)); END"),
                       QStringLiteral("VACUUM"), QStringLiteral("max_page_count")}
        << twoResults << QList<QVariantList>{{"A-17"}} << QStringLiteral("the disk that holds the database is full");
    // The analyser itself is refused: no result is read.
    QTest::newRow("read_only") << QStringList{QStringLiteral("PRAGMA query_only = ON")}
                               << (identityCodes() << End) << QList<QVariantList>{}
                               << QStringLiteral("the database cannot be written");
}

// A database that refuses every result from one on stops the download at the first result it
// refuses, with one report naming the cause: the results before it stay stored and counted, the
// analyser is told the download ended, and the download report says why it stopped.
void TestDX7Download::storeRefusedStopsDownload()
{
    QFETCH(QStringList, refusal);
    QFETCH(QVector<quint16>, expected);
    QFETCH(QList<QVariantList>, assets);
    QFETCH(QString, cause);
    QSqlQuery query(currentDatabase()->connection());
    for (const QString& statement : refusal) {
        if (statement == QLatin1String("max_page_count")) {
            QVERIFY(query.exec(QStringLiteral("PRAGMA page_count")) && query.next());
            QVERIFY(query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(query.value(0).toInt() + 10)));
        } else {
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
        }
    }
    query.finish();
    const QVector<DX7Analyser::StoredResult> results = { storedResult("A-17", 1, kMorning),
                                                         storedResult("B-2", 0, kMorning),
                                                         storedResult("C-3", 1, kAfternoon) };
    ReportCapture reports;
    const DownloadSummary summary = run(results, expected);
    QCOMPARE(m_codes, expected);
    QCOMPARE(reports.count(), 1);
    QVERIFY2(reports.reports().at(0).text.contains(cause, Qt::CaseInsensitive), qPrintable(reports.reports().at(0).text));
    QCOMPARE(rows(QStringLiteral("SELECT Name FROM Asset ORDER BY Name")), assets);
    QCOMPARE(count(QStringLiteral("Result")), assets.size());
    QCOMPARE(summary.passCount, assets.size());
    QCOMPARE(summary.ending, int(DownloadSummary::StoreFailed));
    QCOMPARE(StoreRefusal::causeText(summary.storeRefusal), cause);
    QCOMPARE(m_fixture->value(m_file, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    QCOMPARE(m_answerer->answered(), 0);
}

void TestDX7Download::noResultObjectIsSkippedSilently()
{
    // Test type 99 has no result class: three silent attempts, then the next result.
    const QVector<DX7Analyser::StoredResult> results = { storedResult("A-17", 1, kMorning, "SN-99", 99),
                                                         storedResult("B-2", 0, kMorning) };
    QVector<quint16> expected = identityCodes();
    expected << Info << Data << Info << Data << Info << Data << Info << Data << End;
    const DownloadSummary summary = run(results, expected);
    QCOMPARE(m_codes, expected);
    QCOMPARE(m_answerer->answered(), 0);
    QCOMPARE(rows(QStringLiteral("SELECT Name FROM Asset")), (QList<QVariantList> { { "B-2" } }));
    QCOMPARE(summary.passCount, 0);
    QCOMPARE(summary.failCount, 1);
}

void TestDX7Download::linkErrorThenRetry()
{
    int infos = 0;
    auto failFirstInfo = [&infos](DX7Analyser::Exchange& exchange) {
        if (exchange.code == Info && infos++ == 0)
            exchange.reply = DX7Analyser::header(exchange.code, exchange.sequence, 2);
    };
    m_answerer->answer(QMessageBox::Retry);
    QVector<quint16> expected = identityCodes();
    expected << Info << Info << Data << End;
    const DownloadSummary summary = run({ storedResult("A-17", 1, kMorning) }, expected, false, failFirstInfo);
    QCOMPARE(m_codes, expected);
    QCOMPARE(m_answerer->seenTitles(), QStringList { QStringLiteral("Download error: try 1") });
    QCOMPARE(m_answerer->seenTexts(),
             QStringList { QStringLiteral("Error 2 reported from tester when retrieving result info:\n\nGeneric error") });
    QCOMPARE(count(QStringLiteral("Result")), 1);
    QCOMPARE(summary.passCount, 1);
    QCOMPARE(summary.ending, int(DownloadSummary::Finished));
}

void TestDX7Download::threeFailuresOfferAbortOnly()
{
    auto failInfo = [](DX7Analyser::Exchange& exchange) {
        if (exchange.code == Info)
            exchange.reply = DX7Analyser::header(exchange.code, exchange.sequence, 5);
    };
    QList<QMessageBox::StandardButtons> offered;
    auto answerWith = [&offered](QMessageBox::StandardButton button) {
        return [&offered, button](QWidget* widget) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            QVERIFY(box);
            offered << box->standardButtons();
            box->button(button)->click();
        };
    };
    m_answerer->answerWith(answerWith(QMessageBox::Retry));
    m_answerer->answerWith(answerWith(QMessageBox::Retry));
    m_answerer->answerWith(answerWith(QMessageBox::Abort));
    m_answerer->answer(QMessageBox::Ok);
    QVector<quint16> expected = identityCodes();
    expected << Info << Info << Info;
    const DownloadSummary summary =
        run({ storedResult("A-17", 1, kMorning), storedResult("B-2", 1, kMorning) }, expected, true, failInfo);
    // No clock and no end of the download after the user's Abort in the error box.
    QCOMPARE(m_codes, expected);
    QCOMPARE(m_answerer->seenTitles(),
             (QStringList { QStringLiteral("Download error: try 1"), QStringLiteral("Download error: try 2"),
                            QStringLiteral("Download error: try 3"), QStringLiteral("DX7 Download Results") }));
    // The stop the user asked for is told as information, not as an error.
    QCOMPARE(m_answerer->shown().constLast().icon, int(QMessageBox::Information));
    QCOMPARE(offered, (QList<QMessageBox::StandardButtons> { QMessageBox::Abort | QMessageBox::Retry,
                                                             QMessageBox::Abort | QMessageBox::Retry,
                                                             QMessageBox::Abort }));
    QCOMPARE(m_answerer->seenTexts().value(2),
             QStringLiteral("Error 5 reported from tester when retrieving result info:\n\n"
                            "Request failed: operating voltage is too low"));
    QCOMPARE(m_answerer->seenTexts().value(3), QStringLiteral("The download was aborted by the user"));
    QCOMPARE(count(QStringLiteral("Instrument")), 1);
    QCOMPARE(count(QStringLiteral("Result")), 0);
    QCOMPARE(summary.ending, int(DownloadSummary::AbortedByUser));
    QCOMPARE(summary.passCount + summary.failCount, 0);
}

void TestDX7Download::userAbortAfterFirstResult()
{
    const QVector<DX7Analyser::StoredResult> results = { storedResult("A-17", 1, kMorning),
                                                         storedResult("B-2", 0, kMorning),
                                                         storedResult("C-3", 0, kMorning) };
    QVector<quint16> expected = identityCodes();
    expected << Info << Data << Clock << End;
    // The press waits in the event queue for the run's pass of the events after the first result.
    const DownloadSummary summary = run(results, expected, true, nullptr, [](DX7::DX7SerialDownloader& download) {
        QPushButton* abort = download.findChild<QPushButton*>(QStringLiteral("abortButton"));
        QVERIFY(abort);
        QMetaObject::invokeMethod(abort, [abort] { abort->click(); }, Qt::QueuedConnection);
    });
    QCOMPARE(m_codes, expected);
    QCOMPARE(rows(QStringLiteral("SELECT Name FROM Asset")), (QList<QVariantList> { { "A-17" } }));
    QCOMPARE(summary.passCount, 1);
    QCOMPARE(summary.failCount, 0);
    QCOMPARE(summary.instrumentType, 8192);
    QCOMPARE(summary.ending, int(DownloadSummary::AbortedByUser));
    QCOMPARE(m_answerer->answered(), 0);
}

void TestDX7Download::emptySerialFoundAgain()
{
    const QVector<DX7Analyser::StoredResult> results = { storedResult("A-17", 1, kMorning, QByteArray()) };
    run(results, fullRun(1));
    run(results, fullRun(1));
    QCOMPARE(m_codes, fullRun(1));
    // No serial number is stored as the empty text, as every asset stores it, and the set takes
    // the asset's.
    QCOMPARE(rows(QStringLiteral("SELECT quote(AssetSerialNo) FROM ResultSet")), (QList<QVariantList> { { "''" } }));
    QCOMPARE(rows(QStringLiteral("SELECT quote(SerialNo) FROM Asset")), (QList<QVariantList> { { "''" } }));
    QCOMPARE(count(QStringLiteral("Result")), 1);
}

void TestDX7Download::assetMadeOnTheAssetPageFoundAgain()
{
    // The user makes the asset on the asset page and leaves its serial number box empty; the
    // analyser then holds a Pass and a Fail of it at one date-time, without a serial number.
    QVERIFY(m_fixture->execute(m_file, { QStringLiteral("INSERT INTO Client (Id, Name) VALUES (1, 'Acme')"),
                                         QStringLiteral("INSERT INTO Site (Id, ClientId, Name) VALUES (10, 1, 'Main')"),
                                         QStringLiteral("INSERT INTO Location (Id, SiteId, Name) VALUES (20, 10, 'Ward')") }));
    {
        AssetTabs tabs;
        AssetTreeItem ward(20, QStringLiteral("Ward"), AssetTreeItem::Location, nullptr);
        tabs.newAsset(&ward);
        QLineEdit* name = tabs.findChild<QLineEdit*>(QStringLiteral("assetId"));
        QVERIFY(name);
        QTest::keyClicks(name, QStringLiteral("A-17"));
        QVERIFY(tabs.apply());
    }
    const QList<QVariantList> asset = rows(QStringLiteral("SELECT Id, Name, SerialNo FROM Asset"));
    QCOMPARE(asset.size(), 1);
    QCOMPARE(asset[0].mid(1), (QVariantList { "A-17", "" }));

    const QVector<DX7Analyser::StoredResult> results = { storedResult("A-17", 1, kMorning, QByteArray(), 1),
                                                         storedResult("A-17", 0, kMorning, QByteArray(), 2) };
    run(results, fullRun(2));
    const QList<QVariantList> sets = rows(QStringLiteral("SELECT Id, AssetId, OverallResult FROM ResultSet"));
    const QList<QVariantList> filed = rows(QStringLiteral("SELECT * FROM Result ORDER BY Id"));
    run(results, fullRun(2));
    QCOMPARE(m_codes, fullRun(2));
    // One set of the user's asset, failed by the Fail; the second download adds nothing.
    QCOMPARE(sets.size(), 1);
    QCOMPARE(sets[0].mid(1), (QVariantList { asset[0][0], 2 }));
    QCOMPARE(filed.size(), 2);
    QCOMPARE(rows(QStringLiteral("SELECT Id, AssetId, OverallResult FROM ResultSet")), sets);
    QCOMPARE(rows(QStringLiteral("SELECT * FROM Result ORDER BY Id")), filed);
    QCOMPARE(count(QStringLiteral("Asset")), 1);
}

void TestDX7Download::lineHungUpKeepsWhatWasFiled()
{
    // The analyser answers up to the first result; it leaves the request for the second
    // unanswered and its side of the line closes while the program waits. The reply may take a day, so only the hang-up can end
    // the wait; should it go on polling after the hang-up, the clock is moved past that day, so
    // that the fault shows as a wrong ending rather than a test that never ends.
    DX7::DX7LinkClock::setReplyMarginMs(24 * 3600 * 1000);
    int pollsAfterHangUp = 0;
    DX7::DX7LinkClock::setPollHook([this, &pollsAfterHangUp](qint64) {
        if (m_hungUp && ++pollsAfterHangUp == 1000)
            DX7::DX7LinkClock::advance(2 * 24 * 3600 * 1000LL);
    });
    m_answerer->answer(QMessageBox::Ok);
    const QVector<DX7Analyser::StoredResult> results = { storedResult("A-17", 1, kMorning),
                                                         storedResult("B-2", 0, kMorning) };
    QVector<quint16> expected = identityCodes();
    expected << Info << Data << Info;
    auto silentAtLast = [&expected](DX7Analyser::Exchange& exchange) {
        exchange.silent = exchange.number == expected.size() - 1;
    };
    const DownloadSummary summary = run(results, expected, true, silentAtLast, nullptr, true);
    // No retry, no clock, no end of the download on a line that is gone.
    QCOMPARE(m_codes, expected);
    QCOMPARE(m_answerer->seenTitles(), QStringList { QStringLiteral("Communication error") });
    QCOMPARE(m_answerer->seenTexts(), QStringList { QStringLiteral("Protocol Error 7: The connection to the analyser was lost.") });
    QCOMPARE(summary.ending, int(DownloadSummary::LineLost));
    QCOMPARE(rows(QStringLiteral("SELECT Name FROM Asset")), (QList<QVariantList> { { "A-17" } }));
    QCOMPARE(count(QStringLiteral("Result")), 1);
    QCOMPARE(summary.passCount, 1);
    QCOMPARE(summary.failCount, 0);
}

void TestDX7Download::paddedAssetTextsFoundAgain()
{
    // The asset is stored under its trimmed name and serial number; a second download of the
    // same padded texts finds it, its set and its result instead of making new ones.
    const QVector<DX7Analyser::StoredResult> results = { storedResult(" A-17 ", 1, kMorning, "SN-99 ") };
    run(results, fullRun(1));
    run(results, fullRun(1));
    QCOMPARE(m_codes, fullRun(1));
    QCOMPARE(rows(QStringLiteral("SELECT Name, SerialNo FROM Asset")), (QList<QVariantList> { { "A-17", "SN-99" } }));
    QCOMPARE(rows(QStringLiteral("SELECT AssetSerialNo FROM ResultSet")), (QList<QVariantList> { { "SN-99" } }));
    QCOMPARE(count(QStringLiteral("Result")), 1);
}

void TestDX7Download::noAssetTextNorDateFoundAgain()
{
    // A result with an empty asset text, and one without the date-time tag.
    DX7Analyser::StoredResult undated = storedResult("N-1", 0, kMorning);
    undated.criteria = DX7Records::element(1, "N-1") + DX7Records::element(4, "SN-99")
        + DX7Records::element(6, QByteArray(1, '\x01')) + DX7Records::element(7, QByteArray(1, '\x00'));
    const QVector<DX7Analyser::StoredResult> results = { storedResult("", 1, kMorning), undated };
    const DownloadSummary first = run(results, fullRun(2));
    const QList<QVariantList> before = rows(QStringLiteral("SELECT * FROM Result ORDER BY Id"));
    const DownloadSummary second = run(results, fullRun(2));
    QCOMPARE(m_codes, fullRun(2));
    QCOMPARE(rows(QStringLiteral("SELECT * FROM Result ORDER BY Id")), before);
    QCOMPARE(rows(QStringLiteral("SELECT Name FROM Asset ORDER BY Id")), (QList<QVariantList> { { "" }, { "N-1" } }));
    QCOMPARE(rows(QStringLiteral("SELECT Date IS NULL FROM ResultSet ORDER BY Id")), (QList<QVariantList> { { 0 }, { 1 } }));
    // Both results count; as an asset the empty text is never counted, and the undated result
    // counts as its asset's.
    QCOMPARE(first.passCount, 1);
    QCOMPARE(first.failCount, 1);
    QCOMPARE(first.passAssetCount, 0);
    QCOMPARE(first.failAssetCount, 1);
    // Held the second time: counted as results held, and the empty text never as an asset.
    QCOMPARE(second.passCount, 0);
    QCOMPARE(second.failCount, 0);
    QCOMPARE(second.failAssetCount, 0);
    QCOMPARE(second.noNewResultsCount, 2);
    QCOMPARE(second.noNewAssetCount, 1);
}

void TestDX7Download::storedBlobThatCannotBeRebuilt()
{
    const QVector<DX7Analyser::StoredResult> results = { storedResult("A-17", 1, kMorning) };
    run(results, fullRun(1));
    QVERIFY(m_fixture->execute(m_file, { QStringLiteral("UPDATE Result SET Data = x'00000002'") }));
    m_answerer->answer(QMessageBox::Ok);
    run(results, fullRun(1));
    QCOMPARE(m_codes, fullRun(1));
    QCOMPARE(m_answerer->seenTitles(), QStringList { QStringLiteral("Runtime Error") });
    QCOMPARE(m_answerer->seenTexts(),
             QStringList { QStringLiteral("Failed to construct a result object from the data stream.") });
    // The unreadable row is no duplicate: the result is stored beside it.
    QCOMPARE(count(QStringLiteral("Result")), 2);
    QCOMPARE(count(QStringLiteral("ResultSet")), 1);
}

void TestDX7Download::portHeldElsewhere()
{
    PtyInstrument instrument;
    Zv::SerialLine holder;
    QVERIFY(holder.open(instrument.portName()));
    DownloadSummary summary;
    DX7::DX7SerialDownloader download;
    download.setSummary(&summary);
    download.setName(instrument.portName());
    m_answerer->answer(QMessageBox::Ok);
    download.start();
    QCOMPARE(m_answerer->seenTitles(), QStringList { QStringLiteral("Communication error") });
    QVERIFY(m_answerer->seenTexts().value(0).startsWith(QLatin1String("Protocol Error 1: Cannot open COM port.")));
    QVERIFY(instrument.received().isEmpty());
    QCOMPARE(summary.instrumentType, 0);
    QCOMPARE(summary.ending, int(DownloadSummary::NotStarted));
    QCOMPARE(download.windowTitle(), QStringLiteral("DX7 Download Results"));
}

void TestDX7Download::readableCount_data()
{
    QTest::addColumn<quint32>("count");
    QTest::addColumn<quint32>("readable");
    QTest::newRow("none") << 0u << 0u;
    QTest::newRow("last_index_65535") << 65536u << 65536u;
    QTest::newRow("one_beyond") << 65537u << 65536u;
    QTest::newRow("largest_count") << 0xFFFFFFFFu << 65536u;
}

void TestDX7Download::readableCount()
{
    QFETCH(quint32, count);
    QFETCH(quint32, readable);
    QCOMPARE(DX7::DX7SerialDownloader::readableCount(count), readable);
}

void TestDX7Download::tallyOrder()
{
    // Newest first within an asset, each set by the verdict it holds after its last result; an
    // empty key and empty texts are never counted.
    DX7::DownloadTally tally;
    tally.add({ QStringLiteral("b"), kMorning }, 1, 1);
    tally.add({ QStringLiteral("b"), kAfternoon }, 2, 2);
    tally.add({ QStringLiteral("a"), kMorning }, 1, 1);
    tally.add({ QStringLiteral("a"), kMorning }, 2, 2);
    tally.add({ QStringLiteral("a"), kMorning }, 1, 2);
    tally.add({ QStringLiteral("B"), QDateTime() }, 1, 1);
    tally.add({ QStringLiteral("c"), kMorning }, 1, 1);
    tally.add({ QStringLiteral("c"), kAfternoon }, -1, -1);
    tally.add({}, 2, 2);
    tally.add({ QString(), kMorning }, -1, -1);
    QCOMPARE(tally.size(), 8);
    QCOMPARE(tally.passCount(), 1);
    QCOMPARE(tally.failCount(), 2);
    QCOMPARE(tally.noVerdictCount(), 1);
    QCOMPARE(tally.passedResults(), 5);
    QCOMPARE(tally.failedResults(), 3);
    QCOMPARE(tally.noVerdictResults(), 2);
}

void TestDX7Download::tallyHeld()
{
    // Held results count as such and leave the filed counts alone; an asset counts as holding
    // nothing new only when no result of it was filed, and the empty text never counts.
    DX7::DownloadTally tally;
    tally.add({ QStringLiteral("a"), kMorning }, 1, 1);
    tally.addHeld({ QStringLiteral("a"), kAfternoon });
    tally.addHeld({ QStringLiteral("c"), kMorning });
    tally.addHeld({ QStringLiteral("c"), kAfternoon });
    tally.addHeld({ QString(), kMorning });
    // The same name with another serial number is another asset.
    tally.addHeld({ QStringLiteral("a"), kMorning, QStringLiteral("SN-2") });
    QCOMPARE(tally.heldResults(), 5);
    QCOMPARE(tally.heldAssetCount(), 2);
    QCOMPARE(tally.passedResults(), 1);
    QCOMPARE(tally.passCount(), 1);
    QCOMPARE(tally.size(), 1);
}

ORVALIS_TEST_MAIN(TestDX7Download)
#include "tst_dx7download.moc"
