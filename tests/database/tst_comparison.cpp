#include "ReportCapture.h"
#include "RowsTestDatabase.h"
#include "TestHarness.h"

#include "database/ComparisonAlertThresholds.h"
#include "database/ResultSetComparison.h"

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
    void resetTurnsAlertsIntoPass();

private:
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

    const ResultSetComparison comparison(1, 2, m_rows.db());
    QCOMPARE(comparison.alertTestIds(), alertIds);
    QCOMPARE(comparison.status(), status);
    QCOMPARE(m_rows.value(QStringLiteral("SELECT OverallResult FROM ResultSet WHERE Id=2")).toInt(), storedSetResult);
    QCOMPARE(m_rows.value(QStringLiteral("SELECT Status FROM Result WHERE ResultSetId=2 AND TestId=17")).toInt(),
             storedEarthBondStatus);
    // Nothing else changed: the earlier set and the tests that did not alert.
    QCOMPARE(m_rows.value(QStringLiteral("SELECT OverallResult FROM ResultSet WHERE Id=1")).toInt(), 1);
    QCOMPARE(m_rows.value(QStringLiteral("SELECT count(*) FROM Result WHERE Status<>1 AND TestId<>17")).toInt(), 0);
    QCOMPARE(countAlertResultSets(m_rows.db()), storedSetResult == 5 ? 1 : 0);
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
    ResultSetComparison comparison(1, 2, m_rows.db());
    // Pairs (100, 200) within the earlier set never form; 200 against 240 stays below 50.
    QCOMPARE(comparison.alertTestIds(), QList<int>());
    QCOMPARE(comparison.status(), -1);

    ComparisonAlertThresholds::setLeakageAbsolute(40);
    ResultSetComparison again(1, 2, m_rows.db());
    QCOMPARE(again.alertTestIds(), QList<int>{48});
    // Every row of the alerting id in the later set is marked.
    QCOMPARE(m_rows.value(QStringLiteral("SELECT count(*) FROM Result WHERE ResultSetId=2 AND Status=5")).toInt(), 2);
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
    QCOMPARE(ResultSetComparison(1, 2, m_rows.db()).status(), 5);
    QCOMPARE(countAlertResultSets(m_rows.db()), 1);

    resetComparisonAlerts(m_rows.db());
    QCOMPARE(countAlertResultSets(m_rows.db()), 0);
    QCOMPARE(m_rows.rows(QStringLiteral("SELECT Id, OverallResult FROM ResultSet ORDER BY Id")),
             (QList<QVariantList>{{1, 1}, {2, 1}, {3, 2}}));
    QCOMPARE(m_rows.rows(QStringLiteral("SELECT TestId, Status FROM Result WHERE ResultSetId=2 ORDER BY TestId")),
             (QList<QVariantList>{{17, 1}, {18, 2}}));
    QVERIFY(!m_rows.db()->inTransaction());
}

ORVALIS_TEST_MAIN(TestComparison)
#include "tst_comparison.moc"
