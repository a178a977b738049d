#include "TestHarness.h"
#include "WindowResults.h"

#include "infusion/IrvenaAssetExport.h"
#include "infusion/IrvenaCompatibility.h"
#include "infusion/IrvenaFileResult.h"
#include "infusion/IrvenaHeldRecord.h"

#include <QTest>

#include <functional>

Q_DECLARE_METATYPE(Database::HeldResultSet)
Q_DECLARE_METATYPE(QVector<Database::HeldTest>)

namespace {

// The Data the import stores for what the upload writes of a stored result.
QByteArray throughFile(int testId, const QByteArray& stored)
{
    IrvenaFileResult result;
    IrvenaAssetExport::measuredResult(testId, stored, result);
    return IrvenaCompatibility::storedResult(result, 0);
}

IrvenaResultData changed(IrvenaResultData data, const std::function<void(IrvenaResultData&)>& change)
{
    change(data);
    return data;
}

Database::HeldTest measured(int status, const IrvenaResultData& data)
{
    Database::HeldTest test;
    test.testId = WindowResults::testId(data.kind);
    test.status = status;
    test.data = WindowResults::blob(data);
    return test;
}

Database::HeldTest user(int status, double value, const QString& name = QStringLiteral("Leakage"),
                        const QString& units = QStringLiteral("uA"))
{
    Database::HeldTest test;
    test.testId = 253;
    test.status = status;
    test.result = value;
    test.customName = name;
    test.customUnits = units;
    return test;
}

// The tests a record written from the set becomes on import: every test with the record's
// status, a measured test's data through the file.
QVector<Database::HeldTest> imported(const QVector<Database::HeldTest>& stored, int status)
{
    QVector<Database::HeldTest> tests;
    for (Database::HeldTest test : stored) {
        if (!IrvenaAssetExport::testIds().contains(test.testId))
            continue;
        test.status = status;
        if (test.testId != 253) {
            test.data = throughFile(test.testId, test.data);
            test.result = 0.0;
            test.customName = QString();
            test.customUnits = QString();
        }
        tests << test;
    }
    return tests;
}

} // namespace

// Whether a stored infusion set holds an asset record of a data file, whichever program stored
// its results: what a file carries of them is compared, at the file's precision.
class TestKvdnHeld : public QObject
{
    Q_OBJECT
private slots:
    void sameMeasuredResult_data();
    void sameMeasuredResult();
    void holds_data();
    void holds();
};

void TestKvdnHeld::sameMeasuredResult_data()
{
    QTest::addColumn<int>("testId");
    QTest::addColumn<QByteArray>("held");
    QTest::addColumn<QByteArray>("given");
    QTest::addColumn<bool>("same");

    using Change = std::function<void(IrvenaResultData&)>;
    const QList<QPair<const char*, IrvenaResultData>> kinds = {
        {"flow", WindowResults::flow()}, {"occlusion", WindowResults::occlusion()}, {"pca", WindowResults::pca()}};
    // What the file does not carry, or carries at less precision, makes no difference.
    const QList<QPair<const char*, Change>> alike = {
        {"through_file", [](IrvenaResultData&) {}},
        // Away from zero: the file truncates a pressure toward zero.
        {"pressure_within_whole_mmHg",
         [](IrvenaResultData& d) { d.samples[1].pressure += d.samples[1].pressure < 0 ? -0.4f : 0.4f; }},
        {"pressure_unit_shown", [](IrvenaResultData& d) { d.pressureUnit = 3; }},
        {"duration_type", [](IrvenaResultData& d) { d.durationType = 1; d.volumeToInfuse = 0; }},
        {"pump_pressure", [](IrvenaResultData& d) { d.occlusionPressure = 0; }},
        {"expected_volume", [](IrvenaResultData& d) { d.expectedVolume = 7; }}};
    // Another value, sample or setting is another result.
    const QList<QPair<const char*, Change>> different = {
        {"sample_volume", [](IrvenaResultData& d) { d.samples[1].volume += 0.01f; }},
        {"sample_flow", [](IrvenaResultData& d) { d.samples[0].averageFlow += 0.5f; }},
        {"sample_elapsed", [](IrvenaResultData& d) { d.samples.last().elapsed += 1; }},
        {"sample_pressure", [](IrvenaResultData& d) { d.samples[1].pressure += 1; }},
        {"sample_fewer", [](IrvenaResultData& d) { d.samples.removeLast(); }},
        {"final_peak_pressure", [](IrvenaResultData& d) { d.samples.last().pressure2 += 1; }},
        {"final_back_off", [](IrvenaResultData& d) { d.samples.last().pressure3 += 1; }}};
    for (const auto& kind : kinds) {
        const int id = WindowResults::testId(kind.second.kind);
        const QByteArray held = WindowResults::blob(kind.second);
        for (const auto& change : alike)
            QTest::addRow("%s_%s", kind.first, change.first)
                << id << held << throughFile(id, WindowResults::blob(changed(kind.second, change.second))) << true;
        for (const auto& change : different)
            QTest::addRow("%s_%s", kind.first, change.first)
                << id << held << throughFile(id, WindowResults::blob(changed(kind.second, change.second))) << false;
    }
    // Settings of each kind.
    const int flow = 235;
    const int occlusion = 236;
    const int pca = 237;
    const auto row = [](const char* name, int id, const IrvenaResultData& data, const Change& change, bool same) {
        QTest::newRow(name) << id << WindowResults::blob(data)
                            << throughFile(id, WindowResults::blob(changed(data, change))) << same;
    };
    row("flow_rate", flow, WindowResults::flow(), [](IrvenaResultData& d) { d.flowRate = 100.0f; }, false);
    row("flow_back_pressure_within_whole_mmHg", flow, WindowResults::flow(),
        [](IrvenaResultData& d) { d.backPressure = 155.9f; }, true);
    row("flow_back_pressure", flow, WindowResults::flow(), [](IrvenaResultData& d) { d.backPressure = 156.0f; }, false);
    row("flow_limit", flow, WindowResults::flow(), [](IrvenaResultData& d) { d.upperLimit = 11; }, false);
    row("flow_error_type", flow, WindowResults::flow(), [](IrvenaResultData& d) { d.errorType = 2; }, false);
    row("flow_duration", flow, WindowResults::flow(), [](IrvenaResultData& d) { d.seconds = 31; }, false);
    row("occlusion_upper_limit", occlusion, WindowResults::occlusion(),
        [](IrvenaResultData& d) { d.pressureUpperLimit = 900.0f; }, false);
    row("occlusion_pump_type", occlusion, WindowResults::occlusion(), [](IrvenaResultData& d) { d.pumpType = 0; },
        false);
    row("pca_bolus", pca, WindowResults::pca(), [](IrvenaResultData& d) { d.boluses[1].flow = 60.0f; }, false);
    row("pca_bolus_fewer", pca, WindowResults::pca(), [](IrvenaResultData& d) { d.boluses.removeLast(); }, false);
    row("pca_total_volume", pca, WindowResults::pca(), [](IrvenaResultData& d) { d.totalVolume = 101; }, false);
    row("pca_mean_bolus_volume", pca, WindowResults::pca(), [](IrvenaResultData& d) { d.samples.last().volume2 = 0.5f; },
        false);
    // The import's own layout, stored twice from one file.
    QTest::newRow("imported_twice") << flow << throughFile(flow, WindowResults::blob(WindowResults::flow()))
                                    << throughFile(flow, WindowResults::blob(WindowResults::flow())) << true;
    // Stored data that ends early is compared by what could be read of it, as the upload writes it.
    const QByteArray whole = WindowResults::blob(WindowResults::flow());
    const QByteArray cut = whole.left(whole.size() - 20);
    QTest::newRow("damaged_through_file") << flow << cut << throughFile(flow, cut) << true;
    QTest::newRow("damaged_against_whole") << flow << cut << throughFile(flow, whole) << false;
}

void TestKvdnHeld::sameMeasuredResult()
{
    QFETCH(int, testId);
    QFETCH(QByteArray, held);
    QFETCH(QByteArray, given);
    QFETCH(bool, same);
    QCOMPARE(IrvenaHeldRecord::sameMeasuredResult(testId, held, given), same);
    QCOMPARE(IrvenaHeldRecord::sameMeasuredResult(testId, given, held), same);
}

void TestKvdnHeld::holds_data()
{
    QTest::addColumn<Database::HeldResultSet>("set");
    QTest::addColumn<int>("status");
    QTest::addColumn<QVector<Database::HeldTest>>("tests");
    QTest::addColumn<bool>("holds");

    // Stored by the window: the PCA step passed, the user test failed, so did the set.
    Database::HeldResultSet window;
    window.id = 7;
    window.overallResult = 2;
    window.tests = {measured(1, WindowResults::pca()), user(2, 12.5)};
    const QVector<Database::HeldTest> record = imported(window.tests, 2);
    QTest::newRow("window_set_through_file") << window << 2 << record << true;
    QTest::newRow("another_verdict") << window << 1 << imported(window.tests, 1) << false;
    QVector<Database::HeldTest> value = record;
    value[1].result = 12.6;
    QTest::newRow("another_user_value") << window << 2 << value << false;
    QVector<Database::HeldTest> name = record;
    name[1].customName = QStringLiteral("Leak");
    QTest::newRow("another_user_name") << window << 2 << name << false;
    QVector<Database::HeldTest> sample = record;
    sample[0].data = throughFile(237, WindowResults::blob(changed(WindowResults::pca(), [](IrvenaResultData& d) {
                                          d.samples[0].volume = 1.1f;
                                      })));
    QTest::newRow("another_sample") << window << 2 << sample << false;
    QTest::newRow("one_test_fewer") << window << 2 << record.mid(0, 1) << false;
    QTest::newRow("one_test_more") << window << 2 << (record + record.mid(1)) << false;
    QTest::newRow("other_order") << window << 2 << QVector<Database::HeldTest>{record.at(1), record.at(0)} << false;

    // A user test of no name or units, stored as no value, and a value of no number.
    Database::HeldResultSet unnamed;
    unnamed.overallResult = 1;
    unnamed.tests = {user(1, qQNaN(), QString(), QString())};
    QTest::newRow("no_text_is_empty_text")
        << unnamed << 1 << QVector<Database::HeldTest>{user(1, qQNaN(), QStringLiteral(""), QStringLiteral(""))}
        << true;
    // A verdict the file does not know is no verdict, as is the status 4 the import gives it.
    unnamed.overallResult = 5;
    QTest::newRow("unknown_verdict_is_info")
        << unnamed << 4 << QVector<Database::HeldTest>{user(4, qQNaN(), QString(), QString())} << true;

    // A test a file does not carry is not compared.
    Database::HeldResultSet mixed = window;
    Database::HeldTest safety;
    safety.testId = 17;
    safety.status = 1;
    mixed.tests.insert(1, safety);
    QTest::newRow("test_not_carried") << mixed << 2 << record << true;
}

void TestKvdnHeld::holds()
{
    QFETCH(Database::HeldResultSet, set);
    QFETCH(int, status);
    QFETCH(QVector<Database::HeldTest>, tests);
    QFETCH(bool, holds);
    QCOMPARE(IrvenaHeldRecord::holds(set, status, tests), holds);
}

ORVALIS_TEST_MAIN(TestKvdnHeld)
#include "tst_kvdnheld.moc"
