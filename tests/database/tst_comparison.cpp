#include "ReportCapture.h"
#include "RowsTestDatabase.h"
#include "TestHarness.h"

#include "database/ComparisonAlertSearch.h"
#include "database/ComparisonAlertThresholds.h"
#include "database/Database.h"
#include "database/ResultSetComparison.h"

#include <QSet>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

#include <sqlite3.h>

#include <cmath>
#include <limits>

namespace {
const double Nan = std::numeric_limits<double>::quiet_NaN();

void clearThresholds()
{
    ComparisonAlertThresholds::load(QByteArray());
}

// Another connection on the database file, as another copy of the program has: it waits for no
// lock, so that a statement the search's locks keep out fails at once with SQLITE_BUSY.
class OtherConnection
{
public:
    explicit OtherConnection(const QString& file)
    {
        if (sqlite3_open_v2(file.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~OtherConnection() { sqlite3_close(m_db); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    // SQLite's code for the statements, with the first column of the last row they gave.
    int run(const char* statements, qint64* value = nullptr)
    {
        const int code = sqlite3_exec(
            m_db, statements,
            [](void* to, int, char** values, char**) {
                if (to && values[0])
                    *static_cast<qint64*>(to) = QByteArray(values[0]).toLongLong();
                return 0;
            },
            value, nullptr);
        if (code != SQLITE_OK)
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return code;
    }
    // Changes whenever another connection commits a change to the file.
    qint64 dataVersion()
    {
        qint64 version = -1;
        run("PRAGMA data_version", &version);
        return version;
    }

private:
    sqlite3* m_db = nullptr;
};

// The rows the search's own connection changed since it was opened.
qint64 totalChanges(Database& db)
{
    QSqlQuery query(db.connection());
    return query.exec(QStringLiteral("SELECT total_changes()")) && query.next() ? query.value(0).toLongLong() : -1;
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
    void searchWritesOnlyChangedStatuses_data();
    void searchWritesOnlyChangedStatuses();
    void searchLocksNothingWhileReading();
    void downloadMeanwhileKeepsItsAlert_data();
    void downloadMeanwhileKeepsItsAlert();
    void marksFoundByTheirIndex();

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
    // An Alert left by an earlier search counts as passed, and so is a candidate again.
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

    // The same search again reports the same count: the marks it finds are there already.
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
    // The search asks after each of the six candidates read (the earlier marks read before
    // them) and at the end of the reading, before each batch of comparisons (one here), after
    // the comparisons, once the changes are found, and once more inside the transaction after
    // its marks are written.
    // Cancelled while the candidates are read; after the reading; before the comparisons; after
    // them; before the writing; after the marks are written, before their commit.
    QTest::newRow("reading_candidates") << 3;
    QTest::newRow("after_the_reading") << 6;
    QTest::newRow("before_the_comparisons") << 7;
    QTest::newRow("after_the_comparisons") << 8;
    QTest::newRow("before_the_writing") << 9;
    QTest::newRow("marks_written_not_committed") << 10;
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

void TestComparison::searchWritesOnlyChangedStatuses_data()
{
    QTest::addColumn<QStringList>("between");
    QTest::addColumn<double>("threshold");
    QTest::addColumn<int>("changes");
    QTest::addColumn<QList<int>>("alertSets");

    // Assets 1 and 2 alert in the first search (sets 2 and 4), asset 3 passed its later set
    // after a failure. The second search, with the change given, writes only what differs.
    QTest::newRow("repeated_search_writes_nothing") << QStringList() << 0.5 << 0 << QList<int>{2, 4};
    // Thresholds off: the two sets and their tests go back to Pass, nothing else is written.
    QTest::newRow("alerts_no_longer_found") << QStringList() << 0.0 << 4 << QList<int>{};
    // A new set of asset 1: its alert moves from set 2 to set 7, asset 2's stays unwritten.
    QTest::newRow("newer_set_takes_the_alert")
        << QStringList{QStringLiteral("INSERT INTO ResultSet (Id, AssetId, OverallResult, Date) VALUES "
                                      "(7, 1, 1, '2025-01-09T10:00:00')"),
                       QStringLiteral("INSERT INTO Result (ResultSetId, TestId, Status, Result) VALUES (7, 17, 1, 7)")}
        << 0.5 << 4 << QList<int>{4, 7};
    // An asset of a lower number whose sets have higher ids: the search meets the marks out of
    // the order of their ids (set 9 before sets 2 and 4) and still writes only set 9's.
    QTest::newRow("marks_met_out_of_id_order")
        << QStringList{QStringLiteral("INSERT INTO Asset (Id, Name) VALUES (0, 'A0')"),
                       QStringLiteral("INSERT INTO ResultSet (Id, AssetId, OverallResult, Date) VALUES "
                                      "(8, 0, 1, '2025-01-01T10:00:00'), (9, 0, 1, '2025-01-02T10:00:00')"),
                       QStringLiteral("INSERT INTO Result (ResultSetId, TestId, Status, Result) VALUES "
                                      "(8, 17, 1, 8), (9, 17, 1, 9)")}
        << 0.5 << 2 << QList<int>{2, 4, 9};
    // A test marked by hand outside any comparison is set back, and only it.
    QTest::newRow("stray_mark_set_back")
        << QStringList{QStringLiteral("UPDATE Result SET Status=5 WHERE ResultSetId=5")} << 0.5 << 1 << QList<int>{2, 4};
}

// A search whose marks are stored already writes nothing, not even the same values again: no
// row is changed on its connection and another connection sees no new version of the file.
void TestComparison::searchWritesOnlyChangedStatuses()
{
    QFETCH(QStringList, between);
    QFETCH(double, threshold);
    QFETCH(int, changes);
    QFETCH(QList<int>, alertSets);
    ComparisonAlertThresholds::setResistanceAbsolute(0.5);
    addSearchSets({QStringLiteral("1:1:1:1"), QStringLiteral("2:1:1:2"), QStringLiteral("3:2:1:1"),
                   QStringLiteral("4:2:1:2"), QStringLiteral("5:3:2:1"), QStringLiteral("6:3:1:2")});
    QList<ResultSetComparison> alerts;
    QVERIFY(ComparisonAlertSearch(*m_rows.db()).run(alerts));
    QCOMPARE(alerts.size(), 2);
    if (!between.isEmpty())
        QVERIFY(m_rows.execute(between));
    ComparisonAlertThresholds::setResistanceAbsolute(threshold);

    OtherConnection other(m_rows.file());
    QVERIFY(other.isOpen());
    const qint64 version = other.dataVersion();
    const qint64 changedBefore = totalChanges(*m_rows.db());
    QVERIFY(ComparisonAlertSearch(*m_rows.db()).run(alerts));
    QCOMPARE(totalChanges(*m_rows.db()) - changedBefore, qint64(changes));
    QCOMPARE(other.dataVersion() != version, changes > 0);

    QList<int> marked;
    for (const QVariantList& row : m_rows.rows(QStringLiteral("SELECT Id FROM ResultSet WHERE OverallResult=5 ORDER BY Id")))
        marked << row.value(0).toInt();
    QCOMPARE(marked, alertSets);
    // Each marked set's test is marked with it, and no other test.
    QList<int> markedTests;
    for (const QVariantList& row :
         m_rows.rows(QStringLiteral("SELECT ResultSetId FROM Result WHERE Status=5 ORDER BY ResultSetId")))
        markedTests << row.value(0).toInt();
    QCOMPARE(markedTests, alertSets);
    QCOMPARE(alerts.size(), alertSets.size());
}

// While the search reads and compares, another copy of the program reads and stores beside it
// at once: the search holds no lock but that of the statement it is stepping, and writes its
// marks only at the end. Its connection's page cache is made small, as a large database's
// changes outgrow any cache, so that a search writing as it goes would take the file whole.
void TestComparison::searchLocksNothingWhileReading()
{
    ComparisonAlertThresholds::setResistanceAbsolute(0.5);
    // 400 assets with two passed sets each, every later set and its tests marked Alert by an
    // earlier search with other thresholds; only every second asset's change alerts now.
    QVERIFY(m_rows.execute(
        {QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<400) "
                        "INSERT INTO Asset (Id, Name) SELECT i, 'A'||i FROM n"),
         QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<400) "
                        "INSERT INTO ResultSet (Id, AssetId, OverallResult, Date) "
                        "SELECT 2*i-1, i, 1, '2025-01-01T10:00:00' FROM n UNION ALL "
                        "SELECT 2*i, i, 5, '2025-01-02T10:00:00' FROM n"),
         QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<800) "
                        "INSERT INTO Result (ResultSetId, TestId, Status, Result) "
                        "SELECT i, 17, CASE i%2 WHEN 0 THEN 5 ELSE 1 END, "
                        "CASE WHEN i%2=0 AND (i/2)%2=0 THEN 1.0 ELSE 0.0 END FROM n")}));
    QVERIFY(QSqlQuery(m_rows.db()->connection()).exec(QStringLiteral("PRAGMA cache_size=2")));

    OtherConnection other(m_rows.file());
    QVERIFY(other.isOpen());
    int reads = 0;
    QStringList refused;
    bool wrote = false;
    ComparisonAlertSearch search(*m_rows.db());
    search.setProgressHook([&](int reached, int total) {
        if (reached == 0 || reached == total)
            return;
        qint64 count = 0;
        const int read = other.run("SELECT count(*) FROM Result WHERE Status=5", &count);
        ++reads;
        if (read != SQLITE_OK)
            refused << QStringLiteral("read at %1: %2").arg(reached * 10000 / total).arg(sqlite3_errstr(read));
        // Halfway, while it compares, the other copy stores a change of its own.
        if (!wrote && reached >= total / 2) {
            wrote = true;
            const int write = other.run("BEGIN IMMEDIATE; UPDATE Asset SET Name='B1' WHERE Id=1; COMMIT");
            if (write != SQLITE_OK)
                refused << QStringLiteral("write at %1: %2").arg(reached * 10000 / total).arg(sqlite3_errstr(write));
        }
    });
    QList<ResultSetComparison> alerts;
    QVERIFY(search.run(alerts));
    QVERIFY(wrote);
    QVERIFY(reads > 10);
    // Only the read made at the last step, inside the search's short transaction once its marks
    // are written, may be kept out.
    QStringList early = refused;
    early.removeAll(QStringLiteral("read at 9999: database is locked"));
    QVERIFY2(early.isEmpty(), qPrintable(refused.join(QLatin1String("; "))));
    QCOMPARE(alerts.size(), 200);
    QCOMPARE(countAlertResultSets(*m_rows.db()), 200);
    QCOMPARE(m_rows.value(QStringLiteral("SELECT Name FROM Asset WHERE Id=1")).toString(), QStringLiteral("B1"));
}

void TestComparison::downloadMeanwhileKeepsItsAlert_data()
{
    QTest::addColumn<int>("downloadAt");
    // The search asks after each of the four candidates read and at the end of the reading,
    // before its one batch of comparisons, after it, and before the writing; the other copy
    // stores its download at one of those moments, when the search holds no lock.
    QTest::newRow("after_the_reading") << 4;
    QTest::newRow("before_the_comparisons") << 5;
    QTest::newRow("after_the_comparisons") << 6;
    QTest::newRow("before_the_writing") << 7;
}

// Another copy of the program downloads a newer set of an asset while the search runs, and its
// own comparison marks that set Alert: the search, which never read that set, leaves its marks
// as stored, and writes its own everywhere else.
void TestComparison::downloadMeanwhileKeepsItsAlert()
{
    QFETCH(int, downloadAt);
    ComparisonAlertThresholds::setResistanceAbsolute(0.5);
    // Asset 1's later set alerts; asset 2's later set alerts, and an earlier search's mark on
    // its earlier set, which the search no longer finds, goes back to Pass.
    addSearchSets({QStringLiteral("1:1:1:1"), QStringLiteral("2:1:1:2"), QStringLiteral("3:2:5:1"),
                   QStringLiteral("4:2:1:2")});
    QVERIFY(m_rows.execute({QStringLiteral("UPDATE Result SET Status=5 WHERE ResultSetId=3")}));

    SqliteTestDatabase otherCopy(m_rows.file());
    QVERIFY(otherCopy.connection().isOpen());
    int asked = 0;
    int downloadStatus = 0;
    ComparisonAlertSearch search(*m_rows.db());
    search.setCancelHook([&]() {
        if (asked++ == downloadAt) {
            // The download stores set 5 of asset 1, newest of all, then compares it with the
            // set before it, which marks it Alert.
            QSqlQuery store(otherCopy.connection());
            if (store.exec(QStringLiteral("INSERT INTO ResultSet (Id, AssetId, OverallResult, Date) VALUES "
                                          "(5, 1, 1, '2025-01-09T10:00:00')"))
                && store.exec(QStringLiteral("INSERT INTO Result (ResultSetId, TestId, Status, Result) VALUES (5, 17, 1, 5)")))
                downloadStatus = ResultSetComparison(2, 5, otherCopy).status();
        }
        return false;
    });
    QList<ResultSetComparison> alerts;
    QVERIFY(search.run(alerts));
    QVERIFY(asked > downloadAt);
    QCOMPARE(downloadStatus, 5);

    // The search reports and keeps what it compared; the downloaded set keeps its alert.
    QList<QList<int>> made;
    for (const ResultSetComparison& c : alerts)
        made << QList<int>{c.previousResultSetId(), c.newResultSetId()};
    QCOMPARE(made, (QList<QList<int>>{{1, 2}, {3, 4}}));
    QCOMPARE(setResults(), (QList<QVariantList>{{1, 1}, {2, 5}, {3, 1}, {4, 5}, {5, 5}}));
    QCOMPARE(m_rows.rows(QStringLiteral("SELECT ResultSetId, Status FROM Result ORDER BY ResultSetId")),
             (QList<QVariantList>{{1, 1}, {2, 5}, {3, 1}, {4, 5}, {5, 5}}));
}

// The marks of an earlier search are found through the indexes that hold only them, as are the
// rows the removal of every alert sets back, never by reading the whole table.
void TestComparison::marksFoundByTheirIndex()
{
    for (const QString& statement :
         {ComparisonAlertSearch::markedResultsStatement(), ComparisonAlertSearch::markedResultSetsStatement(),
          QStringLiteral("UPDATE Result SET Status=1 WHERE Status=5"),
          QStringLiteral("UPDATE ResultSet SET OverallResult=1 WHERE OverallResult=5")}) {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open_v2(m_rows.file().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* explain = nullptr;
        QCOMPARE(sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + statement).toUtf8().constData(), -1, &explain, nullptr),
                 SQLITE_OK);
        QStringList plan;
        while (sqlite3_step(explain) == SQLITE_ROW)
            plan << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(explain, 3)));
        sqlite3_finalize(explain);
        sqlite3_close(db);
        // The whole of an index that holds only the marked rows, never the table's.
        static const QRegularExpression throughAlertIndex(
            QStringLiteral("^(SCAN|SEARCH) (Result|ResultSet) USING (COVERING )?INDEX IX_(Result|ResultSet)_Alert( .*)?$"));
        QVERIFY2(plan.size() == 1 && throughAlertIndex.match(plan.first()).hasMatch(),
                 qPrintable(statement + QLatin1String(": ") + plan.join(QLatin1String(" | "))));
    }
}

ORVALIS_TEST_MAIN(TestComparison)
#include "tst_comparison.moc"
