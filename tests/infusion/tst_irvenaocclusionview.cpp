/*
 * Loads hand-built occlusion records into TestResultIrvenaOcclusion and checks the labels, combo
 * boxes, pressure table, graphs and progress values that result. record() writes the binary blob,
 * LoadedView runs the view on it, and the tests read the widgets back by object name. Stored
 * pressures are in mmHg, and the view converts them to the unit named in the record. Besides
 * normal loads, the tests cover an empty record, a cancelled load, sample counts that disagree
 * with the data, and a null blob.
 */
#include "TestHarness.h"

#include "ViewProbe.h"

#include "infusion/TestResultIrvenaOcclusion.h"

#include "ui_Irvena_Graphs.h"

#include <QLocale>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <limits>

namespace {

// The members stand in the order in which they are stored, and sampleAt() fills them by position,
// so reordering them would silently swap values.
struct Sample
{
    quint32 t;
    double volume, second, instant, average, current, peak, backOff;
};

Sample sampleAt(quint32 t, double current = 300)
{
    // Only time and current pressure vary. Peak 320, back-off 40 and volume 1.25 are fixed, and
    // the expected label texts are derived from them.
    return {t, 1.25, 0, 0, 0, current, 320, 40};
}

// The stored count as the samples give it.
const qint64 asWritten = std::numeric_limits<qint64>::min();

// An occlusion record: kind 1, pump type, expected pressure, unit, upper and lower limit
// (pressures in mmHg), the count and the samples (time and seven values each).
QByteArray record(qint32 pumpType, double expected, qint32 unit, const QVector<Sample>& samples,
                  qint64 storedCount = asWritten)
{
    Blob b;
    b.i32(1).i32(pumpType).real(expected).i32(unit).reals({400, 200});
    // The default marker lies outside the 32-bit range, so it cannot be confused with a count a
    // test wants to store, not even a negative one.
    b.i32(qint32(storedCount == asWritten ? samples.size() : storedCount));
    for (const Sample& s : samples)
        b.u32(s.t).reals({s.volume, s.second, s.instant, s.average, s.current, s.peak, s.backOff});
    return b.bytes();
}

using Loaded = LoadedView<TestResultIrvenaOcclusion>;

QTableWidget* pressureTable(const Loaded& l)
{
    return l.view.graphs()->pressureTable();
}

} // namespace

class TestIrvenaOcclusionView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void unitPsi();
    void pumpTypes_data();
    void pumpTypes();
    void clockText_data();
    void clockText();
    void noSamples_data();
    void noSamples();
    void cancelHalfway();
    void storedCounts_data();
    void storedCounts();
    void nullData();
};

void TestIrvenaOcclusionView::initTestCase()
{
    // German writes a decimal comma, while the expected texts use a point. This makes the tests
    // fail if the view formats numbers with the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestIrvenaOcclusionView::unitPsi()
{
    // Unit 1 is PSI, with 0.019336775 PSI per mmHg: the expected pressure 300 becomes 5.80103, and
    // the last current pressure 310 becomes 5.99440. The time 3725 s is 3600 + 2 * 60 + 5, shown
    // as 01:02:05.
    Loaded l(236, record(1, 300, 1, {sampleAt(0), sampleAt(3725, 310)}));
    // The result is false after a complete load and true after a cancelled one.
    QVERIFY(!l.result);
    QVERIFY(l.row.onFirstRow());
    const QWidget& v = l.view;
    QCOMPARE(text(v, "labelPumpPressure"), QStringLiteral("5.80103"));
    QCOMPARE(text(v, "labelUpperLimit"), QStringLiteral("7.73471"));
    QCOMPARE(text(v, "labelLowerLimit"), QStringLiteral("3.86735"));
    QCOMPARE(text(v, "labelUpperLimitType"), QStringLiteral("PSI"));
    QCOMPARE(text(v, "labelLowerLimitType"), QStringLiteral("PSI"));
    QCOMPARE(combo(v, "comboPumpPressureType")->currentIndex(), 1);
    QVERIFY(!combo(v, "comboPumpPressureType")->isEnabled());
    QCOMPARE(combo(v, "comboPumpType")->currentIndex(), 1);
    QVERIFY(!combo(v, "comboPumpType")->isEnabled());
    QCOMPARE(text(v, "labelHeaderCurrent"), QStringLiteral("Current PSI"));
    QCOMPARE(text(v, "labelHeaderPeak"), QStringLiteral("Peak PSI"));
    QCOMPARE(text(v, "labelHeaderBackOff"), QStringLiteral("Back-Off PSI"));
    QCOMPARE(text(v, "labelDataCurrent"), QStringLiteral("5.99440"));
    QCOMPARE(text(v, "labelDataPeak"), QStringLiteral("6.18777"));
    QCOMPARE(text(v, "labelDataBackOff"), QStringLiteral("0.77347"));
    // Volume is not a pressure: it stays unconverted and keeps two decimals, where PSI values have
    // five.
    QCOMPARE(text(v, "labelDataBolusVolume"), QStringLiteral("1.25"));

    QTableWidget* table = pressureTable(l);
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Pressure [PSI]"));
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("01:02:05"));
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("5.99440"));

    // Absolute limit lines on the pressure graph only, at the pressures shown.
    const Irvena_Graphs& graphs = *l.view.graphs();
    const Plot* pressure = graphs.graph(Irvena_Graphs::PressureGraph)->plot().data();
    // The product is formed in float and then widened. QCOMPARE on doubles tolerates only about
    // one part in 10^12, less than float rounding can shift the value, so the precision matters
    // here.
    QCOMPARE(pressure->upperValue(), double(400 * 0.019336775f));
    QCOMPARE(pressure->lowerValue(), double(200 * 0.019336775f));
    // The expected line sits at the rounded label value, not at the full product 5.8010325, unlike
    // the two limits.
    QCOMPARE(pressure->expectedValue(), 5.80103);
    QCOMPARE(pressure->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Pressure [PSI]"));
    const Plot* volume = graphs.graph(Irvena_Graphs::VolumeGraph)->plot().data();
    // The marker is not attached to the volume plot, so no expected line is drawn there.
    QVERIFY(volume->expectedMarker()->plot() != volume);
    QCOMPARE(pointsOn(graphs, Irvena_Graphs::PressureGraph), 2);
    QCOMPARE(pointsOn(graphs, Irvena_Graphs::VolumeGraph), 2);
    // Series follow the order of the seven stored values, so index 4 is the current pressure;
    // point 1 is the second sample.
    QCOMPARE(l.view.series()[4].at(1).y(), double(310 * 0.019336775f));

    // Volume, pressure and the pressure table.
    auto* tabs = v.findChild<QTabWidget*>(QStringLiteral("tabGraphs"));
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 3);
    QCOMPARE(tabs->widget(2)->objectName(), QStringLiteral("tabPressureTable"));
    // A complete load ends at progress 99, not 100.
    QCOMPARE(l.values.last(), 99);
}

void TestIrvenaOcclusionView::pumpTypes_data()
{
    QTest::addColumn<int>("pumpType");
    QTest::addColumn<QString>("backOff");
    // The sample stores a back-off of 40 in both rows; with pump type 0 the view hides it behind
    // N/A.
    QTest::newRow("manual") << 0 << "N/A";
    QTest::newRow("auto_reverse") << 1 << "40.00";
}

void TestIrvenaOcclusionView::pumpTypes()
{
    QFETCH(int, pumpType);
    Loaded l(236, record(pumpType, 300, 0, {sampleAt(5)}));
    QTEST(text(l.view, "labelDataBackOff"), "backOff");
    QCOMPARE(combo(l.view, "comboPumpType")->currentIndex(), pumpType);
    QCOMPARE(text(l.view, "labelHeaderBackOff"), QStringLiteral("Back-Off mmHg"));
}

void TestIrvenaOcclusionView::clockText_data()
{
    QTest::addColumn<quint32>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0u << "00:00:00";
    QTest::newRow("one_hour_two_minutes_five") << 3725u << "01:02:05";
    // 360000 / 3600 = 100: hours grow to three digits and do not wrap into days.
    QTest::newRow("hundred_hours") << 360000u << "100:00:00";
    QTest::newRow("last_second_of_a_day") << 86399u << "23:59:59";
}

void TestIrvenaOcclusionView::clockText()
{
    QFETCH(quint32, seconds);
    QTEST(TestResultIrvenaOcclusion::clockText(seconds), "text");
    Loaded l(236, record(1, 300, 0, {sampleAt(seconds)}));
    QCOMPARE(pressureTable(l)->rowCount(), 1);
    QTEST(pressureTable(l)->item(0, 0)->text(), "text");
}

void TestIrvenaOcclusionView::noSamples_data()
{
    QTest::addColumn<int>("pumpType");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("zero");
    QTest::addColumn<QString>("backOff");
    QTest::newRow("mmHg_manual") << 0 << 0 << "0.00" << "N/A";
    QTest::newRow("kPa_auto") << 1 << 2 << "0.00000" << "0.00000";
}

void TestIrvenaOcclusionView::noSamples()
{
    QFETCH(int, pumpType);
    QFETCH(int, unit);
    // Without samples the data labels show zero in the format of the unit, two decimals for mmHg
    // and five for kPa, and a manual pump still shows N/A.
    Loaded l(236, record(pumpType, 300, unit, {}));
    QVERIFY(!l.result);
    QTEST(text(l.view, "labelDataCurrent"), "zero");
    QTEST(text(l.view, "labelDataPeak"), "zero");
    QTEST(text(l.view, "labelDataBackOff"), "backOff");
    QCOMPARE(text(l.view, "labelDataBolusVolume"), QStringLiteral("0.00"));
    QCOMPARE(pressureTable(l)->rowCount(), 0);
    QCOMPARE(pointsOn(*l.view.graphs(), Irvena_Graphs::PressureGraph), 0);
    // With no samples to step through, the closing 99 is the only progress value.
    QCOMPARE(l.values, QList<int>{99});
    QVERIFY(l.view.findChildren<QProgressDialog*>().isEmpty());
}

void TestIrvenaOcclusionView::cancelHalfway()
{
    QVector<Sample> samples;
    for (quint32 t = 0; t < 200; ++t)
        samples << sampleAt(t, 100 + t);
    // The last argument is the progress value at which Cancel is pressed.
    Loaded l(236, record(1, 300, 0, samples), 40);
    QVERIFY(l.result);
    // Cancel pressed when the sample of index 102 had been added.
    QCOMPARE(pressureTable(l)->rowCount(), 103);
    // Sample 102 has pressure 100 + 102 = 202, so the labels show the last sample that was read.
    QCOMPARE(text(l.view, "labelDataCurrent"), QStringLiteral("202.00"));
    // A cancelled load keeps its table rows, but the graphs receive no points.
    QCOMPARE(pointsOn(*l.view.graphs(), Irvena_Graphs::PressureGraph), 0);
    QCOMPARE(pointsOn(*l.view.graphs(), Irvena_Graphs::VolumeGraph), 0);
    QCOMPARE(l.values.last(), 40);
}

void TestIrvenaOcclusionView::storedCounts_data()
{
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<int>("shown");
    // Three samples follow a count of 4, so reading has to end with the data. The next row does
    // the same with the largest 32-bit count.
    QTest::newRow("count_beyond_data") << qint64(4) << 3;
    QTest::newRow("count_2_31_minus_1") << qint64(0x7FFFFFFF) << 3;
    // A negative count reads nothing, although three samples follow, and the labels fall back to
    // zero.
    QTest::newRow("negative_count") << qint64(-3) << 0;
}

void TestIrvenaOcclusionView::storedCounts()
{
    QFETCH(qint64, stored);
    Loaded l(236, record(1, 300, 0, {sampleAt(1, 101), sampleAt(2, 102), sampleAt(3, 103)}, stored));
    QVERIFY(!l.result);
    QTEST(pressureTable(l)->rowCount(), "shown");
    QTEST(pointsOn(*l.view.graphs(), Irvena_Graphs::PressureGraph), "shown");
    // QTEST looks up its column by itself; the value is fetched here only to choose the expected
    // label text.
    QFETCH(int, shown);
    QCOMPARE(text(l.view, "labelDataCurrent"), shown ? QStringLiteral("103.00") : QStringLiteral("0.00"));
}

void TestIrvenaOcclusionView::nullData()
{
    Loaded l(236, QVariant(QVariant::ByteArray));
    // A null blob also gives false, so the result alone does not tell it from a complete load.
    QVERIFY(!l.result);
    QCOMPARE(text(l.view, "labelPumpPressure"), QStringLiteral("--"));
    QCOMPARE(text(l.view, "labelHeaderCurrent"), QStringLiteral("Current mmHg"));
    // The combo box is locked only once a record has been loaded, as unitPsi() shows.
    QVERIFY(combo(l.view, "comboPumpType")->isEnabled());
    QCOMPARE(pressureTable(l)->rowCount(), 0);
    // Not even the closing 99 is reported, unlike for a record without samples.
    QVERIFY(l.values.isEmpty());
    QVERIFY(l.view.findChildren<QProgressDialog*>().isEmpty());
}

ORVALIS_TEST_MAIN(TestIrvenaOcclusionView)

#include "tst_irvenaocclusionview.moc"
