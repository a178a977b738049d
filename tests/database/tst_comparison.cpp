#include "ReportCapture.h"
#include "RowsTestDatabase.h"
#include "TestHarness.h"

#include "database/ComparisonAlertSearch.h"
#include "database/ComparisonAlertThresholds.h"
#include "database/Database.h"
#include "database/ResultSetComparison.h"

#include <QSet>
#include <QTest>

#include <cmath>
#include <limits>

namespace {
const double Nan = std::numeric_limits<double>::quiet_NaN();

void clearThresholds()
{
    ComparisonAlertThresholds::load(QByteArray());
}
} // namespace

class TestComparison : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rule_data();
    void rule();
    void storedForm_data();
    void storedForm();
    void comparison_data();
    void comparison();
    void repeatedTestIdsPairOnce();
    void severalAlertingTestsMarked();
    void resetTurnsAlertsIntoPass();
    void searchCandidates_data();
    void searchCandidates();
    void searchMarksPassOnlyAndResetUndoes();
    void searchProgress();
    void cancelKeepsEarlierMarks_data();
    void cancelKeepsEarlierMarks();

private:
    // Result sets given as "id:asset:overall:day" (day of January 2025), each with one earth
    // bond test whose value is the set's id, so that every pair of neighbours alerts with an
    // absolute resistance threshold of 0.5.
    void addSearchSets(const QStringList& sets);
    QList<QVariantList> setResults();
    // Two sets of asset 1: set 1 earlier, set 2 later, with the given overall results.
    void addSets(int earlierResult, int laterResult);
    void addResult(int setId, int testId, double value, int status = 1);

    RowsTestDatabase m_rows;
    ReportCapture* m_reports = nullptr;
};

void TestComparison::init()
{
    clearThresholds();
    QVERIFY2(m_rows.open(QStringLiteral("comparison.db")), qPrintable(m_rows.lastError()));
    m_reports = new ReportCapture;
}

void TestComparison::cleanup()
{
    // No statement failed.
    QCOMPARE(m_reports->count(), 0);
    delete m_reports;
    m_rows.close();
    clearThresholds();
}

void TestComparison::addSets(int earlierResult, int laterResult)
{
    QVERIFY(m_rows.execute({QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (1, 'Pump')"),
                            QStringLiteral("INSERT INTO ResultSet (Id, AssetId, OverallResult, Date) VALUES "
                                           "(1, 1, %1, '2025-01-01T10:00:00')").arg(earlierResult),
                            QStringLiteral("INSERT INTO ResultSet (Id, AssetId, OverallResult, Date) VALUES "
                                           "(2, 1, %1, '2025-02-01T10:00:00')").arg(laterResult)}));
}

void TestComparison::addResult(int setId, int testId, double value, int status)
{
    QVERIFY(m_rows.execute({QStringLiteral("INSERT INTO Result (ResultSetId, TestId, Status, Result) VALUES "
                                           "(%1, %2, %3, %4)").arg(setId).arg(testId).arg(status).arg(value, 0, 'g', 17)}));
}

void TestComparison::rule_data()
{
    QTest::addColumn<double>("previous");
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<double>("absolute");
    QTest::addColumn<bool>("alerts");

    QTest::newRow("both_off") << 2.0 << 200.0 << 0.0 << 0.0 << false;
    QTest::newRow("fraction_equal_alerts") << 2.0 << 2.5 << 0.25 << 0.0 << true;
    QTest::newRow("fraction_above_change") << 2.0 << 2.5 << 0.26 << 0.0 << false;
    QTest::newRow("decrease_counts_too") << 2.0 << 1.5 << 0.25 << 0.0 << true;
    QTest::newRow("absolute_equal_alerts") << 2.0 << 2.5 << 0.0 << 0.5 << true;
    QTest::newRow("absolute_above_change") << 2.0 << 2.5 << 0.0 << 0.6 << false;
    QTest::newRow("absolute_when_fraction_misses") << 2.0 << 2.5 << 0.9 << 0.5 << true;
    QTest::newRow("from_zero_infinite") << 0.0 << 0.01 << 0.01 << 0.0 << true;
    QTest::newRow("zero_to_zero") << 0.0 << 0.0 << 0.01 << 0.01 << false;
    QTest::newRow("negative_earlier_fraction_never") << -2.0 << -3.0 << 0.1 << 0.0 << false;
    QTest::newRow("negative_earlier_absolute_still") << -2.0 << -3.0 << 0.1 << 1.0 << true;
    QTest::newRow("negative_threshold_is_off") << 2.0 << 4.0 << -0.1 << -1.0 << false;
    QTest::newRow("no_number") << Nan << 1.0 << 0.1 << 0.1 << false;
}

void TestComparison::rule()
{
    QFETCH(double, previous);
    QFETCH(double, current);
    QFETCH(double, fraction);
    QFETCH(double, absolute);
    QFETCH(bool, alerts);
    QCOMPARE(ResultSetComparison::exceedsThreshold(previous, current, fraction, absolute), alerts);
}

void TestComparison::storedForm_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QList<double>>("values");

    // Six big-endian IEEE doubles, written out by hand.
    QTest::newRow("six_values")
        << QByteArray::fromHex("3FB999999999999A" "3FE0000000000000" "3FC999999999999A"
                               "4000000000000000" "3FD0000000000000" "4059000000000000")
        << QList<double>{0.1, 0.5, 0.2, 2.0, 0.25, 100.0};
    QTest::newRow("short_record_zero_filled")
        << QByteArray::fromHex("3FB999999999999A" "3FE0000000000000" "3FC99999")
        << QList<double>{0.1, 0.5, 0.0, 0.0, 0.0, 0.0};
    QTest::newRow("empty") << QByteArray() << QList<double>{0, 0, 0, 0, 0, 0};
}

void TestComparison::storedForm()
{
    QFETCH(QByteArray, stored);
    QFETCH(QList<double>, values);
    ComparisonAlertThresholds::setLeakageAbsolute(7.0);
    ComparisonAlertThresholds::load(stored);
    const QList<double> loaded = {ComparisonAlertThresholds::resistanceFraction(), ComparisonAlertThresholds::resistanceAbsolute(),
                                  ComparisonAlertThresholds::insulationFraction(), ComparisonAlertThresholds::insulationAbsolute(),
                                  ComparisonAlertThresholds::leakageFraction(),    ComparisonAlertThresholds::leakageAbsolute()};
    QCOMPARE(loaded, values);
    const QByteArray saved = ComparisonAlertThresholds::save();
    QCOMPARE(saved.size(), 48);
    if (stored.size() == 48)
        QCOMPARE(saved, stored);
}

void TestComparison::comparison_data()
{
    QTest::addColumn<int>("laterResult");
    QTest::addColumn<int>("laterTestStatus");
    QTest::addColumn<QList<int>>("alertIds");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("storedSetResult");
    QTest::addColumn<int>("storedEarthBondStatus");

    // Earth bond 17 changes 0.1 -> 0.3 (alerts), insulation 32 changes 100 -> 101 (does not),
    // visual 1 changes 0 -> 1 (no kind), leakage 48 only in the later set.
    QTest::newRow("pass_set_alerts") << 1 << 1 << QList<int>{17} << 5 << 5 << 5;
    // A failed set keeps its result; its passed alerting test is marked all the same.
    QTest::newRow("fail_set_stays_fail") << 2 << 1 << QList<int>{17} << -1 << 2 << 5;
    // A failed test is never turned into an Alert.
    QTest::newRow("failed_test_stays_fail") << 2 << 2 << QList<int>{17} << -1 << 2 << 2;
}

void TestComparison::comparison()
{
    QFETCH(int, laterResult);
    QFETCH(int, laterTestStatus);
    QFETCH(QList<int>, alertIds);
    QFETCH(int, status);
    QFETCH(int, storedSetResult);
    QFETCH(int, storedEarthBondStatus);

    ComparisonAlertThresholds::setResistanceAbsolute(0.15);
    ComparisonAlertThresholds::setInsulationFraction(0.05);
    addSets(1, laterResult);
    addResult(1, 17, 0.1);
    addResult(2, 17, 0.3, laterTestStatus);
    addResult(1, 32, 100);
    addResult(2, 32, 101);
    addResult(1, 1, 0);
    addResult(2, 1, 1);
    addResult(2, 48, 500);

    const ResultSetComparison comparison(1, 2, *m_rows.db());
    QCOMPARE(comparison.alertTestIds(), alertIds);
    QCOMPARE(comparison.status(), status);
    QCOMPARE(m_rows.value(QStringLiteral("SELECT OverallResult FROM ResultSet WHERE Id=2")).toInt(), storedSetResult);
    QCOMPARE(m_rows.value(QStringLiteral("SELECT Status FROM Result WHERE ResultSetId=2 AND TestId=17")).toInt(),
             storedEarthBondStatus);
    // Nothing else changed: the earlier set and the tests that did not alert.
    QCOMPARE(m_rows.value(QStringLiteral("SELECT OverallResult FROM ResultSet WHERE Id=1")).toInt(), 1);
    QCOMPARE(m_rows.value(QStringLiteral("SELECT count(*) FROM Result WHERE Status<>1 AND TestId<>17")).toInt(), 0);
    QCOMPARE(countAlertResultSets(*m_rows.db()), storedSetResult == 5 ? 1 : 0);
}

// The later set holds a test id twice: rows pair as they come, earlier 2 against later 1.
void TestComparison::repeatedTestIdsPairOnce()
{
    ComparisonAlertThresholds::setLeakageAbsolute(50);
    addSets(1, 1);
    addResult(1, 48, 100);
    addResult(1, 48, 200);
    addResult(2, 48, 240);
    addResult(2, 48, 500);
    ResultSetComparison comparison(1, 2, *m_rows.db());
    // Pairs (100, 200) within the earlier set never form; 200 against 240 stays below 50.
    QCOMPARE(comparison.alertTestIds(), QList<int>());
    QCOMPARE(comparison.status(), -1);

    ComparisonAlertThresholds::setLeakageAbsolute(40);
    ResultSetComparison again(1, 2, *m_rows.db());
    QCOMPARE(again.alertTestIds(), QList<int>{48});
    // Every row of the alerting id in the later set is marked.
    QCOMPARE(m_rows.value(QStringLiteral("SELECT count(*) FROM Result WHERE ResultSetId=2 AND Status=5")).toInt(), 2);
}

// Every alerting test of the later set is marked, each id on its own, and nothing else: not a
// failed row of an alerting id, not the earlier set, not the test that did not alert; a second
// comparison on the same connection marks only its own set.
void TestComparison::severalAlertingTestsMarked()
{
    ComparisonAlertThresholds::setResistanceAbsolute(0.15);
    ComparisonAlertThresholds::setInsulationFraction(0.05);
    ComparisonAlertThresholds::setLeakageAbsolute(10);
    addSets(1, 1);
    QVERIFY(m_rows.execute({QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (2, 'Monitor')"),
                            QStringLiteral("INSERT INTO ResultSet (Id, AssetId, OverallResult, Date) VALUES "
                                           "(3, 2, 1, '2025-01-01T10:00:00'), (4, 2, 1, '2025-02-01T10:00:00')")}));
    // Earth bond, insulation, leakage and visual test in each set. Sets 1 and 3 alike; set 2:
    // earth bond, insulation and leakage alert, and a second leakage row failed; set 4: only the
    // insulation alerts.
    const int testIds[] = {17, 32, 48, 1};
    const struct
    {
        int id;
        double values[4];
    } sets[] = {{1, {0.1, 100, 50, 0}}, {2, {0.3, 150, 80, 1}}, {3, {0.1, 100, 50, 0}}, {4, {0.1, 150, 55, 1}}};
    for (const auto& set : sets) {
        for (int i = 0; i < 4; ++i)
            addResult(set.id, testIds[i], set.values[i]);
    }
    addResult(2, 48, 80, 2);

    const ResultSetComparison first(1, 2, *m_rows.db());
    QCOMPARE(first.alertTestIds(), (QList<int>{17, 32, 48}));
    QCOMPARE(first.status(), 5);
    const ResultSetComparison second(3, 4, *m_rows.db());
    QCOMPARE(second.alertTestIds(), QList<int>{32});
    QCOMPARE(second.status(), 5);

    QCOMPARE(m_rows.rows(QStringLiteral("SELECT ResultSetId, TestId, Status FROM Result WHERE Status<>1 "
                                        "ORDER BY ResultSetId, TestId, Status")),
             (QList<QVariantList>{{2, 17, 5}, {2, 32, 5}, {2, 48, 2}, {2, 48, 5}, {4, 32, 5}}));
    QCOMPARE(setResults(), (QList<QVariantList>{{1, 1}, {2, 5}, {3, 1}, {4, 5}}));
}

void TestComparison::resetTurnsAlertsIntoPass()
{
    ComparisonAlertThresholds::setResistanceFraction(0.5);
    addSets(1, 1);
    addResult(1, 17, 0.1);
    addResult(2, 17, 0.3);
    addResult(2, 18, 0.3, 2);
    QVERIFY(m_rows.execute({QStringLiteral("INSERT INTO ResultSet (Id, AssetId, OverallResult, Date) VALUES "
                                           "(3, 1, 2, '2024-01-01T00:00:00')")}));
    QCOMPARE(ResultSetComparison(1, 2, *m_rows.db()).status(), 5);
    QCOMPARE(countAlertResultSets(*m_rows.db()), 1);

    resetComparisonAlerts(*m_rows.db());
    QCOMPARE(countAlertResultSets(*m_rows.db()), 0);
    QCOMPARE(m_rows.rows(QStringLiteral("SELECT Id, OverallResult FROM ResultSet ORDER BY Id")),
             (QList<QVariantList>{{1, 1}, {2, 1}, {3, 2}}));
    QCOMPARE(m_rows.rows(QStringLiteral("SELECT TestId, Status FROM Result WHERE ResultSetId=2 ORDER BY TestId")),
             (QList<QVariantList>{{17, 1}, {18, 2}}));
    QVERIFY(!m_rows.db()->inTransaction());
}

void TestComparison::addSearchSets(const QStringList& sets)
{
    QSet<int> assets;
    for (const QString& set : sets) {
        const QStringList f = set.split(QLatin1Char(':'));
        const int asset = f.at(1).toInt();
        if (!assets.contains(asset)) {
            assets.insert(asset);
            QVERIFY(m_rows.execute({QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (%1, 'A%1')").arg(asset)}));
        }
        QVERIFY(m_rows.execute({QStringLiteral("INSERT INTO ResultSet (Id, AssetId, OverallResult, Date) VALUES "
                                               "(%1, %2, %3, '2025-01-%4T10:00:00')")
                                    .arg(f.at(0), f.at(1), f.at(2))
                                    .arg(f.at(3).toInt(), 2, 10, QLatin1Char('0'))}));
        addResult(f.at(0).toInt(), 17, f.at(0).toInt(), f.at(2).toInt() == 2 ? 2 : 1);
    }
}

QList<QVariantList> TestComparison::setResults()
{
    return m_rows.rows(QStringLiteral("SELECT Id, OverallResult FROM ResultSet ORDER BY Id"));
}

void TestComparison::searchCandidates_data()
{
    QTest::addColumn<QStringList>("sets");
    QTest::addColumn<QList<QList<int>>>("comparisons");

    // The first asset (lowest id) alerts and is reported.
    QTest::newRow("two_pass_sets_compared_once") << QStringList{"1:1:1:1", "2:1:1:2"} << QList<QList<int>>{{1, 2}};
    // Sets of any result count when the two latest dates are found: a failed latest set leaves
    // nothing to compare, and the older passed sets are not looked at.
    QTest::newRow("latest_fail_no_comparison")
        << QStringList{"1:1:1:1", "2:1:1:2", "3:1:2:3"} << QList<QList<int>>{};
    QTest::newRow("only_two_latest_dates") << QStringList{"1:1:1:1", "2:1:1:2", "3:1:1:3"} << QList<QList<int>>{{2, 3}};
    QTest::newRow("single_set_no_comparison") << QStringList{"1:1:1:1"} << QList<QList<int>>{};
    // Inserted out of order: the comparison is by date, earlier against later.
    QTest::newRow("by_date_not_id") << QStringList{"5:1:1:9", "4:1:1:3"} << QList<QList<int>>{{4, 5}};
    // An Alert left by an earlier search is reset first and so is a candidate again.
    QTest::newRow("earlier_alert_searched_again") << QStringList{"1:1:1:1", "2:1:5:2"} << QList<QList<int>>{{1, 2}};
    QTest::newRow("several_assets_in_asset_order")
        << QStringList{"1:2:1:1", "2:2:1:2", "3:1:1:1", "4:1:1:2", "5:3:2:1", "6:3:1:2"}
        << QList<QList<int>>{{3, 4}, {1, 2}};
}

void TestComparison::searchCandidates()
{
    QFETCH(QStringList, sets);
    QFETCH(QList<QList<int>>, comparisons);
    ComparisonAlertThresholds::setResistanceAbsolute(0.5);
    addSearchSets(sets);

    QList<ResultSetComparison> alerts;
    QVERIFY(ComparisonAlertSearch(*m_rows.db()).run(alerts));
    QList<QList<int>> made;
    for (const ResultSetComparison& c : alerts) {
        QCOMPARE(c.status(), 5);
        made << QList<int>{c.previousResultSetId(), c.newResultSetId()};
    }
    QCOMPARE(made, comparisons);
    QCOMPARE(countAlertResultSets(*m_rows.db()), comparisons.size());
    QVERIFY(!m_rows.db()->inTransaction());

    // With every threshold off nothing alerts, and the marks of the run above are gone.
    clearThresholds();
    QVERIFY(ComparisonAlertSearch(*m_rows.db()).run(alerts));
    QVERIFY(alerts.isEmpty());
    QCOMPARE(countAlertResultSets(*m_rows.db()), 0);
}

// Pass becomes Alert and Pass again after the reset; a failed set with an alerting change stays
// Fail through both, and so does its failed test.
void TestComparison::searchMarksPassOnlyAndResetUndoes()
{
    ComparisonAlertThresholds::setResistanceAbsolute(0.5);
    // Asset 1 passes twice; asset 2's latest set failed after a passed one.
    addSearchSets({QStringLiteral("1:1:1:1"), QStringLiteral("2:1:1:2"), QStringLiteral("3:2:1:1"),
                   QStringLiteral("4:2:2:2")});
    const QList<QVariantList> before = setResults();

    QList<ResultSetComparison> alerts;
    QVERIFY(ComparisonAlertSearch(*m_rows.db()).run(alerts));
    QCOMPARE(alerts.size(), 1);
    QCOMPARE(setResults(), (QList<QVariantList>{{1, 1}, {2, 5}, {3, 1}, {4, 2}}));
    QCOMPARE(m_rows.rows(QStringLiteral("SELECT ResultSetId, Status FROM Result ORDER BY ResultSetId")),
             (QList<QVariantList>{{1, 1}, {2, 5}, {3, 1}, {4, 2}}));

    // The same search again reports the same count: earlier marks are reset first.
    QVERIFY(ComparisonAlertSearch(*m_rows.db()).run(alerts));
    QCOMPARE(alerts.size(), 1);

    // The importer's comparison of the failed set: it alerts, yet the set stays Fail.
    const ResultSetComparison imported(3, 4, *m_rows.db());
    QCOMPARE(imported.alertTestIds(), QList<int>{17});
    QCOMPARE(imported.status(), -1);

    resetComparisonAlerts(*m_rows.db());
    QCOMPARE(setResults(), before);
    QCOMPARE(m_rows.rows(QStringLiteral("SELECT ResultSetId, Status FROM Result ORDER BY ResultSetId")),
             (QList<QVariantList>{{1, 1}, {2, 1}, {3, 1}, {4, 2}}));
}

void TestComparison::searchProgress()
{
    ComparisonAlertThresholds::setResistanceAbsolute(0.5);
    addSearchSets({QStringLiteral("1:1:1:1"), QStringLiteral("2:1:1:2"), QStringLiteral("3:2:1:1")});
    QList<QPair<int, int>> steps;
    ComparisonAlertSearch search(*m_rows.db());
    search.setProgressHook([&](int reached, int total) { steps << qMakePair(reached, total); });
    QList<ResultSetComparison> alerts;
    QVERIFY(search.run(alerts));
    // Told the whole before the first step, then every step forward of the same whole, to its end.
    QVERIFY(steps.size() > 2);
    const int total = steps.first().second;
    QCOMPARE(steps.first(), qMakePair(0, total));
    QCOMPARE(steps.last(), qMakePair(total, total));
    for (int i = 1; i < steps.size(); ++i) {
        QCOMPARE(steps.at(i).second, total);
        QVERIFY2(steps.at(i).first > steps.at(i - 1).first, qPrintable(QString::number(i)));
    }
}

void TestComparison::cancelKeepsEarlierMarks_data()
{
    QTest::addColumn<int>("cancelAt");
    // The search asks after the reset of the results (one step here) and after that of the
    // sets, after each of the six candidates read and at the end of the reading, before each
    // comparison and at the end. Cancelled after the results' reset; after the sets' reset; while
    // the candidates are read; after the reading, before any comparison; after the first
    // comparison has marked its set; at the last candidate.
    QTest::newRow("after_the_results_reset") << 0;
    QTest::newRow("after_the_sets_reset") << 1;
    QTest::newRow("reading_candidates") << 4;
    QTest::newRow("before_first_candidate") << 9;
    QTest::newRow("after_a_new_mark") << 11;
    QTest::newRow("at_last_candidate") << 14;
}

void TestComparison::cancelKeepsEarlierMarks()
{
    QFETCH(int, cancelAt);
    ComparisonAlertThresholds::setResistanceAbsolute(0.5);
    // Assets 1 to 3 with two passed sets each; the earlier search marked asset 3 only.
    addSearchSets({QStringLiteral("1:1:1:1"), QStringLiteral("2:1:1:2"), QStringLiteral("3:2:1:1"),
                   QStringLiteral("4:2:1:2"), QStringLiteral("5:3:1:1"), QStringLiteral("6:3:5:2")});
    QVERIFY(m_rows.execute({QStringLiteral("UPDATE Result SET Status=5 WHERE ResultSetId=6")}));
    const QList<QVariantList> sets = setResults();
    const QList<QVariantList> tests = m_rows.rows(QStringLiteral("SELECT Id, Status FROM Result ORDER BY Id"));

    int asked = 0;
    ComparisonAlertSearch search(*m_rows.db());
    search.setCancelHook([&]() { return asked++ == cancelAt; });
    QList<ResultSetComparison> alerts;
    QVERIFY(!search.run(alerts));
    QCOMPARE(asked, cancelAt + 1);
    QVERIFY(alerts.isEmpty());
    QCOMPARE(setResults(), sets);
    QCOMPARE(m_rows.rows(QStringLiteral("SELECT Id, Status FROM Result ORDER BY Id")), tests);
    QVERIFY(!m_rows.db()->inTransaction());
    QVERIFY(m_rows.db()->sqlStatus());

    // The database is usable afterwards: a search run to its end marks all three.
    QVERIFY(ComparisonAlertSearch(*m_rows.db()).run(alerts));
    QCOMPARE(alerts.size(), 3);
}

ORVALIS_TEST_MAIN(TestComparison)
#include "tst_comparison.moc"
