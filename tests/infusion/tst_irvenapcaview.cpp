/*
 * Loads binary records into the Irvena PCA result view and checks the labels, graphs, series and
 * bolus table that come out. Record describes one stored record and bytes() serialises it; Loaded
 * builds a view from those bytes, and the tests read the form's widgets by object name. Counts
 * that disagree with the data come from Record's stored counts, or from overwriting the big-endian
 * field in the finished bytes where the count is negative. The data-driven tests pair each record
 * variant with the rows, texts or sizes expected of it.
 */
#include "TestHarness.h"

#include "ViewProbe.h"

#include "infusion/TestResultIrvenaPCA.h"

#include <QHeaderView>
#include <QLocale>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// Brace-initialised in the order number, volume, flow, duration, so {1, 0.5, 120.25, 6} has flow
// 120.25. Reordering the members would silently change the test rows.
struct Bolus
{
    quint16 number;
    double volume, flow;
    qint32 duration;
};

// The defaults make a complete record with two samples and no boluses; a test changes just the
// fields it is about.
struct Record
{
    double basal = 30, bolusVolume = 1.5;
    qint32 totalVolume = 25;
    qint32 durationType = 1;
    double durationVolume = 12.5;
    qint32 hours = 1, minutes = 0, seconds = 30;
    qint32 upper = 10, lower = 5;
    int samples = 2;
    // A negative value here or in storedBoluses makes bytes() write the true count. Zero or more
    // is written as it stands, even where it disagrees with the entries that follow.
    qint64 storedSamples = -1;
    QVector<Bolus> boluses;
    qint64 storedBoluses = -1;
    bool means = true;

    // Fields 1 to 18 from the format table; sample i at i seconds with volume i / 2, instant
    // flow 100 + i and pressures 300, 310, 320 mmHg.
    QByteArray bytes() const
    {
        Blob b;
        b.i32(2).reals({basal, bolusVolume}).i32(totalVolume).i32(durationType).real(durationVolume);
        b.i32(hours).i32(minutes).i32(seconds).i32(upper).i32(lower);
        b.i32(qint32(storedSamples < 0 ? samples : storedSamples));
        // A sample takes 4 + 9 * 8 = 76 bytes, the size bolusTable() counts with to find the bolus
        // count. Changing the fields here means changing that 76 too.
        for (int i = 0; i < samples; ++i)
            b.u32(quint32(i)).reals({i / 2.0, 0, 100.0 + i, 99, 120, 80, 300, 310, 320});
        b.i32(qint32(storedBoluses < 0 ? boluses.size() : storedBoluses));
        // A bolus takes 2 + 2 * 8 + 4 = 22 bytes and the means after the last one 2 * 8 + 4 = 20.
        for (const Bolus& x : boluses)
            b.u16(x.number).reals({x.volume, x.flow}).i32(x.duration);
        if (means)
            b.reals({0.75, 110.5}).i32(7);
        return b.bytes();
    }
};

using Loaded = LoadedView<TestResultIrvenaPCA>;

// A cell without an item reads as a null string, which compares equal to an empty text, so the two
// cases cannot be told apart in the expected rows.
QStringList rowOf(const QTableWidget* table, int row)
{
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c) {
        const QTableWidgetItem* item = table->item(row, c);
        cells << (item ? item->text() : QString());
    }
    return cells;
}

// A missing table gives an empty list, which differs from a list holding emptyRow, so a renamed
// widget fails the comparison instead of crashing.
QList<QStringList> tableOf(const Loaded& l)
{
    auto* table = l.view.findChild<QTableWidget*>(QStringLiteral("tableBolus"));
    QList<QStringList> rows;
    for (int r = 0; table && r < table->rowCount(); ++r)
        rows << rowOf(table, r);
    return rows;
}

const QStringList emptyRow = {QString(), QString(), QString(), QString()};

// Where the sample count stands: after kind, basal flow, bolus volume, total volume, duration
// type, duration volume, hours, minutes, seconds and the two limits.
const int countOffset = 4 + 8 + 8 + 4 + 4 + 8 + 4 * 5;

} // namespace

// Lets the vector travel through addColumn() and QFETCH. The macro specialises a template of Qt's,
// so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QVector<Bolus>)

class TestIrvenaPcaView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void settingsAndForm();
    void durationTypes_data();
    void durationTypes();
    void bolusTable_data();
    void bolusTable();
    void samplesUnconverted();
    void cancelHalfway();
    void storedSampleCounts_data();
    void storedSampleCounts();
    void nullData();
};

void TestIrvenaPcaView::initTestCase()
{
    // German writes a decimal comma, so expected texts such as 30.00 also check that the view's
    // numbers do not follow the default locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestIrvenaPcaView::settingsAndForm()
{
    Record r;
    Loaded l(237, r.bytes());
    QVERIFY(!l.result);
    QVERIFY(l.row.onFirstRow());
    const QWidget& v = l.view;
    QCOMPARE(text(v, "labelBasalFlow"), QStringLiteral("30.00"));
    QCOMPARE(text(v, "labelBolusVolume"), QStringLiteral("1.50"));
    QCOMPARE(text(v, "labelTotalVolume"), QStringLiteral("25"));
    QCOMPARE(text(v, "labelDurationHoursName"), QStringLiteral("hours"));
    QCOMPARE(text(v, "labelDurationHours"), QStringLiteral("1"));
    QCOMPARE(text(v, "labelDurationMinutes"), QStringLiteral("0"));
    QCOMPARE(text(v, "labelDurationSeconds"), QStringLiteral("30"));
    QCOMPARE(text(v, "labelUpperLimit"), QStringLiteral("10"));
    QCOMPARE(text(v, "labelLowerLimit"), QStringLiteral("5"));
    QCOMPARE(combo(v, "comboDurationType")->currentIndex(), 1);
    QVERIFY(!combo(v, "comboDurationType")->isEnabled());
    // The data labels show the last sample, i = 1: flow 100 + 1 and volume 1 / 2.
    QCOMPARE(text(v, "labelDataInstantFlow"), QStringLiteral("101.00"));
    QCOMPARE(text(v, "labelDataTotalVolume"), QStringLiteral("0.50"));

    // Two tabs, volume and instant flow, neither with limit lines.
    auto* tabs = v.findChild<QTabWidget*>(QStringLiteral("tabGraphs"));
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 2);
    for (auto position : {Irvena_Graphs::VolumeGraph, Irvena_Graphs::InstantFlowGraph}) {
        const Plot* plot = l.view.graphs()->graph(position)->plot().data();
        // A marker attached to this plot would return it from plot(); any other result means the
        // line is not drawn here.
        QVERIFY(plot->expectedMarker()->plot() != plot);
        QVERIFY(plot->upperMarker()->plot() != plot);
        QVERIFY(plot->lowerMarker()->plot() != plot);
        QCOMPARE(pointsOn(*l.view.graphs(), position), 2);
    }
    // The bolus table as the form builds it.
    auto* table = v.findChild<QTableWidget*>(QStringLiteral("tableBolus"));
    QCOMPARE(table->columnCount(), 4);
    QCOMPARE(table->horizontalHeaderItem(3)->text(), QStringLiteral("Duration"));
    QVERIFY(table->verticalHeader()->isHidden());
    QCOMPARE(table->horizontalHeader()->defaultSectionSize(), 122);
    QVERIFY(table->horizontalHeader()->stretchLastSection());
}

void TestIrvenaPcaView::durationTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("hoursName");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<bool>("hoursShown");
    QTest::addColumn<bool>("minutesShown");
    // A volume-based duration reuses the hours labels: the name becomes Volume and the value is
    // durationVolume, 12.5, not the stored hours.
    QTest::newRow("volume_based") << 0 << "Volume" << "12.5" << true << false;
    QTest::newRow("time_based") << 1 << "hours" << "1" << true << true;
    // The record still holds 1 hour, but the hidden label keeps 00, the text nullData() finds when
    // nothing is loaded.
    QTest::newRow("manual_stop") << 2 << "hours" << "00" << false << false;
}

void TestIrvenaPcaView::durationTypes()
{
    QFETCH(int, type);
    // Fetched because the loop below compares it directly; QTEST looks up its expected column by
    // itself.
    QFETCH(bool, minutesShown);
    Record r;
    r.durationType = type;
    Loaded l(237, r.bytes());
    QTEST(text(l.view, "labelDurationHoursName"), "hoursName");
    QTEST(text(l.view, "labelDurationHours"), "hours");
    QTEST(!hidden(l.view, "labelDurationHours"), "hoursShown");
    QTEST(!hidden(l.view, "labelDurationHoursName"), "hoursShown");
    for (const char* name : {"labelDurationMinutesName", "labelDurationMinutes", "labelDurationSecondsName",
                             "labelDurationSeconds"})
        QCOMPARE(!hidden(l.view, name), minutesShown);
    // The limits follow the duration fields in the record, so a right value here shows that
    // reading stayed in step for each type.
    QCOMPARE(text(l.view, "labelLowerLimit"), QStringLiteral("5"));
}

void TestIrvenaPcaView::bolusTable_data()
{
    QTest::addColumn<QVector<Bolus>>("boluses");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<bool>("means");
    QTest::addColumn<QList<QStringList>>("rows");

    const QVector<Bolus> three = {{1, 0.5, 120.25, 6}, {2, 0.75, 118, 8}, {3, 1, 90.5, 10}};
    // These are the means stored in the record, not computed ones: the durations 6, 8 and 10
    // average 8, yet the row must show the stored 7.
    const QStringList mean = {"Mean", "0.75", "110.50", "7"};
    const QStringList b1 = {"1", "0.50", "120.25", "6"};
    const QStringList b2 = {"2", "0.75", "118.00", "8"};
    const QStringList b3 = {"3", "1.00", "90.50", "10"};
    QTest::newRow("three_boluses") << three << qint64(-1) << true << QList<QStringList>{mean, b1, b2, b3, emptyRow};
    QTest::newRow("no_boluses") << QVector<Bolus>{} << qint64(-1) << true << QList<QStringList>{emptyRow};
    // The means are not read without boluses; a record that ends after the samples has none.
    QTest::newRow("ends_after_samples") << QVector<Bolus>{} << qint64(-1) << false << QList<QStringList>{emptyRow};
    // A count beyond the data: the boluses there are, under means read as zero past the end.
    QTest::newRow("count_beyond_data") << three.mid(0, 2) << qint64(5) << false
                                       << QList<QStringList>{{"Mean", "0.00", "0.00", "0"}, b1, b2, emptyRow};
    // This row and the one before leave the means out, because their 20 bytes would otherwise lie
    // where the next bolus is looked for.
    QTest::newRow("count_2_31_minus_1") << three << qint64(0x7FFFFFFF) << false
                                        << QList<QStringList>{{"Mean", "0.00", "0.00", "0"}, b1, b2, b3, emptyRow};
    // Uses -2 because -1 already stands for the true count. The three boluses and the means are in
    // the data, but none may be shown.
    QTest::newRow("negative_count") << three << qint64(-2) << true << QList<QStringList>{emptyRow};
}

void TestIrvenaPcaView::bolusTable()
{
    QFETCH(QVector<Bolus>, boluses);
    QFETCH(qint64, stored);
    QFETCH(bool, means);
    Record r;
    r.boluses = boluses;
    r.storedBoluses = stored < 0 ? -1 : stored;
    r.means = means;
    QByteArray bytes = r.bytes();
    // With two samples the bolus count lies at 56 + 4 + 2 * 76 = 212.
    if (stored < -1) // a negative stored count, written in its place after the samples
        qToBigEndian(qint32(stored), bytes.data() + countOffset + 4 + r.samples * 76);
    Loaded l(237, bytes);
    QVERIFY(!l.result);
    QTEST(tableOf(l), "rows");
    QCOMPARE(l.values.last(), 99);
}

// Sample 1 has to appear at x = 1 second with its flow and its three pressures exactly as stored,
// in mmHg.
void TestIrvenaPcaView::samplesUnconverted()
{
    Record r;
    Loaded l(237, r.bytes());
    const auto& series = l.view.series();
    QCOMPARE(series[2].at(1), QPointF(1, 101));
    QCOMPARE(series[4].at(1), QPointF(1, 300));
    QCOMPARE(series[5].at(1), QPointF(1, 310));
    QCOMPARE(series[6].at(1), QPointF(1, 320));
}

// The load is cancelled at 40, so result is true, unlike in the loads that run through. What was
// read stays in the series and labels, but the graphs get no points and the bolus in the record
// never reaches the table.
void TestIrvenaPcaView::cancelHalfway()
{
    Record r;
    r.samples = 200;
    r.boluses = {{1, 0.5, 120, 6}};
    Loaded l(237, r.bytes(), 40);
    QVERIFY(l.result);
    // Samples 0 to 102 were read, so the flow label shows 100 + 102 = 202.
    QCOMPARE(l.view.series()[0].size(), 103);
    QCOMPARE(text(l.view, "labelDataInstantFlow"), QStringLiteral("202.00"));
    QCOMPARE(pointsOn(*l.view.graphs(), Irvena_Graphs::VolumeGraph), 0);
    QCOMPARE(pointsOn(*l.view.graphs(), Irvena_Graphs::InstantFlowGraph), 0);
    QCOMPARE(tableOf(l), QList<QStringList>{emptyRow});
    QCOMPARE(l.values.last(), 40);
    QVERIFY(l.view.findChildren<QProgressDialog*>().isEmpty());
}

void TestIrvenaPcaView::storedSampleCounts_data()
{
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<int>("shown");
    // After the two samples come 4 bytes of bolus count, one bolus of 22 and means of 20. These 46
    // bytes are too few for a third sample of 76, so two are shown.
    QTest::newRow("count_beyond_data") << qint64(3) << 2;
    QTest::newRow("count_2_31_minus_1") << qint64(0x7FFFFFFF) << 2;
    QTest::newRow("negative_count") << qint64(-5) << 0;
}

void TestIrvenaPcaView::storedSampleCounts()
{
    QFETCH(qint64, stored);
    Record r;
    r.storedSamples = stored;
    r.boluses = {{1, 0.5, 120, 6}};
    QByteArray bytes = r.bytes();
    // Record writes the true count for a negative storedSamples, so the value is put over it
    // afterwards.
    if (stored < 0)
        qToBigEndian(qint32(stored), bytes.data() + countOffset);
    Loaded l(237, bytes);
    QVERIFY(!l.result);
    QTEST(l.view.series()[0].size(), "shown");
    QTEST(pointsOn(*l.view.graphs(), Irvena_Graphs::InstantFlowGraph), "shown");
}

// A null value leaves the form in its initial state: placeholder texts, the duration type still
// enabled, where a loaded record disables it, and no entry in values.
void TestIrvenaPcaView::nullData()
{
    Loaded l(237, QVariant(QVariant::ByteArray));
    QVERIFY(!l.result);
    QCOMPARE(text(l.view, "labelBasalFlow"), QStringLiteral("0.0"));
    QCOMPARE(text(l.view, "labelDurationHours"), QStringLiteral("00"));
    QVERIFY(combo(l.view, "comboDurationType")->isEnabled());
    QCOMPARE(tableOf(l), QList<QStringList>{emptyRow});
    QVERIFY(l.values.isEmpty());
}

ORVALIS_TEST_MAIN(TestIrvenaPcaView)

#include "tst_irvenapcaview.moc"
