/*
 * Checks how stored infusion results, the rows with test ids 235 (flow), 236 (occlusion) and 237
 * (PCA), become certificate text and graphs. Each test builds a binary record, stores it through
 * m_rows in a database that init() opens anew, and fills a block template for that set. The text
 * is then compared with hand-written HTML, while the plots are reached through the
 * CertificateTemplate or the Maker's infusionGraphs(). A Maker has to outlive the use of its
 * plots, because they die with it and not with the certificate. Two tests go on to print a PDF and
 * read its words, and one of them its pixels.
 */
#include "CertificateRows.h"
#include "PdfTools.h"
#include "StoredRecords.h"
#include "TestHarness.h"

#include "certificates/CertificateTemplate.h"
#include "certificates/HtmlPrinter.h"
#include "core/Accessors.h"
#include "infusion/GraphManager.h"
#include "infusion/Irvena_Graphs.h"
#include "infusion/TrumpetMeasurement.h"
#include "results/Plot.h"
#include "support/Settings.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <qwt_plot_marker.h>
#include <qwt_text.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace {

// The order matters: blockTemplate() writes the fields in list order, separated by "|", so the
// n-th part of an expected string belongs to the n-th name here. A field added or moved shifts
// every expected string in flowFields_data().
const QStringList kFlowFields{"_TEST_TYPE",      "_FLOWRATE",        "_BACKPRESSURE",   "_BACKPRESSURETYPE",
                              "_SAMPLINGWINDOW", "_DURATIONTYPE",    "_UPPERLIMIT",     "_LOWERLIMIT",
                              "_ERROR",          "_EXPECTED_VOLUME", "_DATA_MEAN",      "_DATA_PEAK",
                              "_DATA_MIN",       "_DATA_INSTANT",    "_DATA_VOLUME",    "_DATA_BACKPRESSURE",
                              "_DATA_ERROR"};
// Same rule as for the flow fields: the ten parts of each string in occlusion_data() follow this
// order.
const QStringList kOcclusionFields{"_TEST_TYPE",   "_PUMP_TYPE",   "_PUMP_PRESSURE", "_PRESSURE_TYPE",
                                   "_UPPER_LIMIT", "_LOWER_LIMIT", "_DATA_CURRENT",  "_DATA_PEAK",
                                   "_DATA_BACKOFF", "_DATA_BOLUSVOLUME"};
// The last two fields expand to whole table rows, not to plain values, as the expected text in
// pca() shows.
const QStringList kPcaFields{"_TEST_TYPE",         "_BASAL_FLOW",  "_BOLUS_VOLUME",     "_TOTAL_VOLUME",
                             "_DURATION_TYPE",     "_DURATION_SETTING", "_UPPER_LIMIT", "_LOWER_LIMIT",
                             "_DATA_INSTANTFLOW",  "_DATA_TOTALVOLUME", "_DATA_BOLUS",  "_DATA_BOLUSMEAN"};

// The filled block reads "<p>[a|b|...]</p>" for one row. With several rows the bracketed part
// repeats inside the same paragraph.
QByteArray flowTemplate()
{
    return CertificateRows::blockTemplate(QStringLiteral("TESTRESULT_FLOWVOLUME"), kFlowFields);
}

// The pointer is borrowed from the graphs object and dangles once the generator is gone. Nothing
// is checked for null, so ask only for a position that the row's test type has.
const Plot* plotOf(const Irvena_Graphs* graphs, Irvena_Graphs::Position position)
{
    return graphs->graph(position)->plot().data();
}

// Points drawn on a plot, over all its curves.
int pointsOn(const Plot* plot)
{
    // Each curve counts, so an extra curve with points on the same plot would raise the total that
    // corruptCount() expects.
    int n = 0;
    for (const QString& name : plot->curveNames())
        n += plot->curvePoints(name).size();
    return n;
}

// The numbers of a graph's value scale among the words of its part of a page: numbers standing
// one under the other, right-aligned as the scale draws them (the numbers of the time scale
// stand in a row), from top to bottom.
QList<PdfTools::Word> valueScaleNumbers(const QList<PdfTools::Word>& words)
{
    // Takes "0", "-5" and "12.5", but not "1,5" or "1,000": a scale printed with commas would lose
    // those numbers.
    const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    QList<QList<PdfTools::Word>> columns;
    for (const PdfTools::Word& word : words) {
        if (!number.match(word.text).hasMatch())
            continue;
        // A word joins a column when its right edge is within 0.5 of the column's first word and
        // it stands on another line. Right edges 40.0 and 40.3 at tops 100 and 130 form one
        // column; time numbers at the same top each start a column of their own. Comparing with
        // the first word only keeps small differences from adding up down the column.
        auto column = std::find_if(columns.begin(), columns.end(), [&word](const QList<PdfTools::Word>& c) {
            return qAbs(c.first().box.right() - word.box.right()) < 0.5 && qAbs(c.first().box.top() - word.box.top()) > 1;
        });
        if (column == columns.end())
            columns.append({word});
        else
            column->append(word);
    }
    QList<PdfTools::Word> scale;
    for (const QList<PdfTools::Word>& column : qAsConst(columns)) {
        // The longest column is taken as the value scale, and of two equally long ones the first
        // found. Without any number the result is empty, which callers have to check before using
        // it.
        if (column.size() > scale.size())
            scale = column;
    }
    // Sorting by position frees callers from the order in which the words were read. After it, the
    // next element is the next number further down the page.
    std::sort(scale.begin(), scale.end(),
              [](const PdfTools::Word& a, const PdfTools::Word& b) { return a.box.top() < b.box.top(); });
    return scale;
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each one and a "_data"
// slot supplying the rows of the test it is named after. No state passes from one test to another
// through the members, as init() sets up both again.
class TestCertificateInfusion : public QObject
{
    Q_OBJECT
private:
    // Opened in init() and closed in cleanup(), so rows can only be added while a test function
    // runs.
    AssetsTestDatabase m_db;
    CertificateRows m_rows;

private slots:
    // Runs before each test function and again for each data row. A QVERIFY that fails here keeps
    // the test itself from running.
    void init()
    {
        // Certificate settings left by an earlier run could change the result, so each test starts
        // without them.
        Zv::Settings().remove(QStringLiteral("win/Certificates"));
        QVERIFY(m_db.open(QStringLiteral("infusion.db")));
        QVERIFY(m_db.run(certificateFixtureRows()));
        // A new helper goes with the newly opened database, so nothing it holds carries over from
        // the rows of the previous test.
        m_rows = CertificateRows();
        // Qt's default locale and the application locale are set separately, and the expected
        // texts need a decimal point. flowCommaLocale() later replaces only the second one.
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
        setApplicationLocale(QLocale(QStringLiteral("en_GB")));
    }
    // Also runs after a failed test, so a locale changed in the middle of one does not leak into
    // the next.
    void cleanup()
    {
        m_db.close();
        QLocale::setDefault(QLocale::c());
        setApplicationLocale(QLocale::c());
    }

    void flowFields_data();
    void flowFields();
    void flowCommaLocale();
    void flowGraphs();
    void trumpetOncePerWindow();
    void rowsInReverseGraphsInOrder();
    void corruptCount();
    void extremeLimits();
    void occlusion_data();
    void occlusion();
    void occlusionGraphs();
    void pca();
    void emptyDataAndMissingBlocks();
    void certificatePdf();
    void zeroGraphsShowTheirScale_data();
    void zeroGraphsShowTheirScale();
};

// Qt calls this once, before init() runs for the first row. The records must therefore be built
// without the database, and are only stored in flowFields().
void TestCertificateInfusion::flowFields_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");

    FlowSettings s;
    // The last sample decides: its flow of 95.5 against the set 100 gives (95.5 - 100) / 100 =
    // -4.5 %, and the first sample's 100 is ignored. The mean is not worked out from the instant
    // flows either, as 100 and 95.5 would give 97.75 and not 99. The expected volume is "-"
    // because the error type is not the volume one.
    QTest::newRow("instant flow error, marker")
        << flowRecord(s, {infusionSampleAt(0, 100), infusionSampleAt(30)})
        << "[Flow Rate Test|100.00 ml/h|100.00|mmHg|30|02:05:00|10|5|Instant Flow|-|99.00 ml/h|120.00 ml/h|80.00 ml/h|"
           "95.50 ml/h|12.50 ml|100.00 mmHg|-4.5]";
    FlowSettings psi = s;
    psi.marker = 0;
    // Unit 1 is PSI. The stored pressure stays in mmHg and is converted for display: 100 mmHg
    // becomes 1.93368, with five decimals where mmHg has two.
    psi.unit = 1;
    // Duration type 0 prints the bare number 60, where the default type prints a time, 02:05:00.
    psi.durationType = 0;
    psi.errorType = 2;
    QTest::newRow("no marker, PSI, volume error without expected volume")
        << flowRecord(psi, {infusionSampleAt(0)})
        << "[Flow Rate Test|100.00 ml/h|1.93368|PSI|30|60|10|5|Expected Volume|-|99.00 ml/h|120.00 ml/h|80.00 ml/h|"
           "95.50 ml/h|12.50 ml|1.93368 PSI|-]";
    FlowSettings volume = s;
    volume.errorType = 2;
    volume.durationType = 5;
    // Volume error from the last sample: (51 - 50) / 50 = 2 %. Duration type 5 has no text, so a
    // non-breaking space fills the field.
    QTest::newRow("volume error, unknown duration type")
        << flowRecord(volume, {infusionSampleAt(0, 95.5, 51)})
        << "[Flow Rate Test|100.00 ml/h|100.00|mmHg|30|&nbsp;|10|5|Expected Volume|50.00 ml|99.00 ml/h|120.00 ml/h|"
           "80.00 ml/h|95.50 ml/h|51.00 ml|100.00 mmHg|2]";
    FlowSettings minor = volume;
    minor.marker = 52705.0; // a later minor version stores no expected volume
    minor.durationType = 2;
    // Error type 2 still names "Expected Volume", but with no volume to compare against both the
    // volume and the error print as "-", not as zero.
    QTest::newRow("marker without expected volume")
        << flowRecord(minor, {infusionSampleAt(0, 95.5, 51)})
        << "[Flow Rate Test|100.00 ml/h|100.00|mmHg|30|Manual Stop|10|5|Expected Volume|-|99.00 ml/h|120.00 ml/h|"
           "80.00 ml/h|95.50 ml/h|51.00 ml|100.00 mmHg|-]";
    FlowSettings unknown = s;
    unknown.unit = 7;
    unknown.errorType = 4;
    // An unknown unit leaves the number unconverted and drops the unit after the measured
    // pressure. An unknown error type gives a blank name and an error of 0.
    QTest::newRow("unknown unit and error type")
        << flowRecord(unknown, {infusionSampleAt(0)})
        << "[Flow Rate Test|100.00 ml/h|100.00|&nbsp;|30|02:05:00|10|5|&nbsp;|-|99.00 ml/h|120.00 ml/h|80.00 ml/h|"
           "95.50 ml/h|12.50 ml|100.00|0]";
    FlowSettings average = s;
    average.errorType = 1;
    // The set flow is what the error is divided by, so at zero the expected error is 0 and not an
    // infinite or undefined number.
    average.flow = 0;
    QTest::newRow("average flow error, no set flow")
        << flowRecord(average, {infusionSampleAt(0)})
        << "[Flow Rate Test|0.00 ml/h|100.00|mmHg|30|02:05:00|10|5|Average Flow|-|99.00 ml/h|120.00 ml/h|80.00 ml/h|"
           "95.50 ml/h|12.50 ml|100.00 mmHg|0]";
    FlowSettings bar = s;
    bar.unit = 3;
    // With no samples each measured value is 0, which makes the instant flow error (0 - 100) / 100
    // = -100 %. The settings still print, with 100 mmHg as 0.13332 Bar.
    QTest::newRow("no samples, Bar")
        << flowRecord(bar, {})
        << "[Flow Rate Test|100.00 ml/h|0.13332|Bar|30|02:05:00|10|5|Instant Flow|-|0.00 ml/h|0.00 ml/h|0.00 ml/h|"
           "0.00 ml/h|0.00 ml|0.00000 Bar|-100]";
}

// The flow section's fields against HTML written by hand: fixed decimals with a point, one blank
// before a unit, pressures in the record's unit, the flow error of the last sample.
void TestCertificateInfusion::flowFields()
{
    // The names must match the columns added in flowFields_data().
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);
    const int set = m_rows.addSetWithRows(512, {{235, data}});
    QCOMPARE(CertificateRows::filled(set, flowTemplate()), QStringLiteral("<p>") + expected + QStringLiteral("</p>"));
}

// Plain numbers take the application locale's decimal point; numbers with a unit keep theirs.
void TestCertificateInfusion::flowCommaLocale()
{
    // Replaces the locale from init(), and cleanup() puts it back. The same pressure then shows as
    // "1,93368" in the plain field and "1.93368 PSI" in the one with a unit.
    setApplicationLocale(QLocale(QStringLiteral("de_DE")));
    FlowSettings psi;
    psi.unit = 1;
    const int set = m_rows.addSetWithRows(512, {{235, flowRecord(psi, {infusionSampleAt(0)})}});
    QCOMPARE(CertificateRows::filled(set, CertificateRows::blockTemplate(
                                              QStringLiteral("TESTRESULT_FLOWVOLUME"),
                                              {"_BACKPRESSURE", "_FLOWRATE", "_DATA_BACKPRESSURE", "_DATA_ERROR"})),
             QStringLiteral("<p>[1,93368|100.00 ml/h|1.93368 PSI|-4,5]</p>"));
}

// Five graph pages in kind order, owned by the graphs object, which lives as long as the
// generator; the limits as offsets from the set value on the graph of the error type.
void TestCertificateInfusion::flowGraphs()
{
    const int set = m_rows.addSetWithRows(512, {{235, flowRecord(FlowSettings(), {infusionSampleAt(0)})}});
    // Held by pointer so that the test can destroy it at a chosen moment and see what happens to
    // the plots.
    auto generator = std::make_unique<CertificateRows::Maker>();
    // QPointer turns null when its object is destroyed, so the list can tell living plots from
    // deleted ones without touching freed memory.
    QList<QPointer<QwtPlot>> graphs;
    {
        CertificateTemplate certificate;
        CertificateRows::filled(set, flowTemplate(), certificate, &generator->maker);
        graphs = certificate.graphs();
        QCOMPARE(graphs.size(), 5);
        QStringList titles;
        for (const QPointer<QwtPlot>& plot : graphs)
            titles << plot->title().text();
        QCOMPARE(titles, (QStringList{"Accumulated Volume vs Time", "Instant Flow vs Time", "Average Flow vs Time",
                                      "Pressure vs Time", "Trumpet curve"}));
    }
    // The certificate is gone; the plots stay with the generator's graphs.
    for (const QPointer<QwtPlot>& plot : graphs)
        QVERIFY(plot);
    QCOMPARE(generator->plots.infusionGraphs().size(), 1);
    const Irvena_Graphs* infusion = generator->plots.infusionGraphs().first();
    const Plot* instant = plotOf(infusion, Irvena_Graphs::InstantFlowGraph);
    QCOMPARE(instant->expectedValue(), 100.0);
    // The set flow is 100 with limits 10 and 5, so the lines stand at 100 + 10 and 100 - 5: the
    // lower limit is stored as a positive number and subtracted.
    QCOMPARE(instant->upperValue(), 110.0);
    QCOMPARE(instant->lowerValue(), 95.0);
    QCOMPARE(instant->upperMarker()->plot(), instant);
    // A marker's plot() is the plot it is attached to. On the graphs that do not belong to the
    // error type the marker may exist but must not be attached to its own plot.
    for (auto other : {Irvena_Graphs::VolumeGraph, Irvena_Graphs::AverageFlowGraph, Irvena_Graphs::PressureGraph})
        QVERIFY(plotOf(infusion, other)->upperMarker()->plot() != plotOf(infusion, other));
    // Destroying the generator has to take the plots with it; a plot still alive here would have
    // no owner left.
    generator.reset();
    for (const QPointer<QwtPlot>& plot : graphs)
        QVERIFY(!plot);
}

// Samples every 10 s with a volume equal to their time, volume error, window 30: the trumpet
// graph takes the samples at 0, 30 and 60 (a volume equal to the last one taken is no flow).
// Without an expected volume the set flow rate is the trumpet's set value.
void TestCertificateInfusion::trumpetOncePerWindow()
{
    FlowSettings s;
    s.errorType = 2;
    s.expected = 10;
    QVector<InfusionSample> samples;
    // Nine samples, 0 to 80 s. The next window after 60 would end at 90, past the data, so the
    // sample at 60 is the last one the trumpet takes.
    for (quint32 t = 0; t <= 80; t += 10)
        samples << infusionSampleAt(t, 100, double(t));
    FlowSettings older = s;
    // Marker 0 makes the second record one without an expected volume, although s.expected is
    // still 10.
    older.marker = 0;
    const int set = m_rows.addSetWithRows(512, {{235, flowRecord(s, samples)}, {235, flowRecord(older, samples)}});
    CertificateRows::Maker generator;
    CertificateTemplate certificate;
    CertificateRows::filled(set, flowTemplate(), certificate, &generator.maker);
    QCOMPARE(generator.plots.infusionGraphs().size(), 2);
    auto* trumpet = dynamic_cast<TrumpetMeasurement*>(
        generator.plots.infusionGraphs().at(0)->graph(Irvena_Graphs::TrumpetGraph)->measurement());
    QVERIFY(trumpet);
    QVERIFY(trumpet->volumeInput());
    QCOMPARE(trumpet->setValue(), 10.0);
    QCOMPARE(trumpet->samplingSeconds(), 30u);
    // Shows which sample was taken last: a volume of 60 means no flow since then, an error of -100
    // %. Had the graph also taken the sample at 70, the next check would yield -100 instead.
    QCOMPARE(trumpet->sampleError(QPointF(3600, 60)), -100.0);
    QVERIFY(trumpet->sampleError(QPointF(3600, 70)) != -100.0);
    const Plot* volume = plotOf(generator.plots.infusionGraphs().at(0), Irvena_Graphs::VolumeGraph);
    QCOMPARE(volume->expectedValue(), 10.0);
    // The upper limit of 10 moves the line by 1 here, to 11, but by 10 at a set flow of 100: it
    // acts as a percentage of the set value.
    QCOMPARE(volume->upperValue(), 11.0);

    auto* stand = dynamic_cast<TrumpetMeasurement*>(
        generator.plots.infusionGraphs().at(1)->graph(Irvena_Graphs::TrumpetGraph)->measurement());
    QVERIFY(stand);
    QCOMPARE(stand->setValue(), 100.0);
}

// Rows 10 and 11: the copy of 11 stands before that of 10, the graph pages of 10 come first.
void TestCertificateInfusion::rowsInReverseGraphsInOrder()
{
    const int set = m_rows.addSet(512);
    FlowSettings first;
    first.flow = 10;
    FlowSettings second;
    second.flow = 11;
    // The last argument fixes the row's id, which the order of copies and graphs and the node name
    // "RESULT_11" depend on.
    m_rows.addResult(set, 235, 1, flowRecord(first, {infusionSampleAt(0)}), QVariant(), QVariant(), 0, 10);
    m_rows.addResult(set, 235, 1, flowRecord(second, {infusionSampleAt(0)}), QVariant(), QVariant(), 0, 11);
    CertificateRows::Maker generator;
    CertificateTemplate certificate;
    QCOMPARE(CertificateRows::filled(set, CertificateRows::blockTemplate(QStringLiteral("TESTRESULT_FLOWVOLUME"),
                                                                         {"_FLOWRATE"}),
                                     certificate, &generator.maker),
             QStringLiteral("<p>[11.00 ml/h][10.00 ml/h]</p>"));
    // Copies are found by row id, and that of row 11 comes right after the first child, ahead of
    // row 10's.
    QCOMPARE(certificate.findNode(QStringLiteral("RESULT_11")), certificate.root()->children.at(1));
    const QList<QPointer<QwtPlot>> graphs = certificate.graphs();
    // Five plots a row: indexes 0 to 4 belong to row 10 and 5 to 9 to row 11. Checking both ends
    // of the first five shows that the rows are not interleaved.
    QCOMPARE(graphs.size(), 10);
    const Irvena_Graphs* rowTen = generator.plots.infusionGraphs().at(0);
    QCOMPARE(graphs.at(0).data(), static_cast<QwtPlot*>(rowTen->plots().at(0).data()));
    QCOMPARE(graphs.at(4).data(), static_cast<QwtPlot*>(rowTen->plots().at(4).data()));
    QCOMPARE(plotOf(rowTen, Irvena_Graphs::InstantFlowGraph)->expectedValue(), 10.0);
}

// A count of 2^31 - 1 over three samples ends with the data: the third sample is the last one.
void TestCertificateInfusion::corruptCount()
{
    // The last argument replaces the stored sample count, so the record claims far more samples
    // than its bytes hold. Reading has to stop at the end of the data.
    const QByteArray data =
        flowRecord(FlowSettings(), {infusionSampleAt(0), infusionSampleAt(10), infusionSampleAt(20, 90)},
                   std::numeric_limits<qint32>::max());
    const int set = m_rows.addSetWithRows(512, {{235, data}});
    CertificateRows::Maker generator;
    CertificateTemplate certificate;
    // The third sample's 90 against the set 100 gives -10 %. The first two samples would give
    // -4.5.
    QCOMPARE(CertificateRows::filled(set, CertificateRows::blockTemplate(QStringLiteral("TESTRESULT_FLOWVOLUME"),
                                                                         {"_DATA_INSTANT", "_DATA_ERROR"}),
                                     certificate, &generator.maker),
             QStringLiteral("<p>[90.00 ml/h|-10]</p>"));
    QCOMPARE(pointsOn(plotOf(generator.plots.infusionGraphs().first(), Irvena_Graphs::InstantFlowGraph)), 3);
}

// Limits at the ends of the stored int (the lower one, INT_MIN, has no negative in int) are shown
// as stored and drawn as offsets from the set value; the graph still paints.
void TestCertificateInfusion::extremeLimits()
{
    FlowSettings s;
    s.upper = std::numeric_limits<qint32>::max();
    s.lower = std::numeric_limits<qint32>::min();
    const int set = m_rows.addSetWithRows(512, {{235, flowRecord(s, {infusionSampleAt(0)})}});
    CertificateRows::Maker generator;
    CertificateTemplate certificate;
    QCOMPARE(CertificateRows::filled(set, CertificateRows::blockTemplate(QStringLiteral("TESTRESULT_FLOWVOLUME"),
                                                                         {"_UPPERLIMIT", "_LOWERLIMIT"}),
                                     certificate, &generator.maker),
             QStringLiteral("<p>[2147483647|-2147483648]</p>"));
    Plot* instant = generator.plots.infusionGraphs().first()->graph(Irvena_Graphs::InstantFlowGraph)->plot().data();
    QCOMPARE(instant->expectedValue(), 100.0);
    // The stored limit is 2147483647, yet the line is expected one higher. That is the value the
    // int takes in single precision, and QCOMPARE's tolerance for doubles is too narrow to hide
    // the difference.
    QCOMPARE(instant->upperValue(), 100.0 + 2147483648.0);
    // Subtracting the negative limit adds it: 100 - (-2147483648) = 100 + 2147483648. The lower
    // line thus ends up above the set value, level with the upper one.
    QCOMPARE(instant->lowerValue(), 100.0 + 2147483648.0);
    // The widget is never shown, so it gets a size by hand; grab() then makes it lay out and paint
    // its scales with these huge values.
    instant->resize(400, 300);
    QVERIFY(!instant->grab().isNull());
}

// The three pressures of the last sample fill the current, peak and back-off fields in that order,
// and its volume of 12.6 is rounded to "13 ml".
void TestCertificateInfusion::occlusion_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("expected");
    InfusionSample last = infusionSampleAt(10);
    last.volume = 12.6;
    last.p1 = 300;
    last.p2 = 450;
    last.p3 = 20;
    // Unit 2 is kPa: the pump pressure of 500 mmHg becomes 66.66119 and the current 300 becomes
    // 39.99671. A manual pump has "N/A" for the back-off pressure, although the sample holds 20.
    QTest::newRow("manual pump, kPa")
        << occlusionRecord(0, 500, 2, {infusionSampleAt(0), last})
        << "[Occlusion Test|Manual|66.66119|kPa|79.99342|53.32895|39.99671 kPa|59.99507 kPa|N/A|13 ml]";
    QTest::newRow("auto reverse, mmHg") << occlusionRecord(1, 500, 0, {last})
                                        << "[Occlusion Test|Auto Reverse|500.00|mmHg|600.00|400.00|300.00 mmHg|"
                                           "450.00 mmHg|20.00 mmHg|13 ml]";
    // Unlike the flow section, unknown codes leave these fields empty, without a non-breaking
    // space. The pressures stay in mmHg figures with no unit.
    QTest::newRow("pump type 2, unknown unit")
        << occlusionRecord(2, 500, 9, {last})
        << "[Occlusion Test||500.00||600.00|400.00|300.00|450.00|20.00|13 ml]";
}

void TestCertificateInfusion::occlusion()
{
    QFETCH(QByteArray, data);
    QFETCH(QString, expected);
    const int set = m_rows.addSetWithRows(512, {{236, data}});
    CertificateTemplate certificate;
    QCOMPARE(CertificateRows::filled(set, CertificateRows::blockTemplate(QStringLiteral("TESTRESULT_OCCLUSION"),
                                                                         kOcclusionFields),
                                     certificate),
             QStringLiteral("<p>") + expected + QStringLiteral("</p>"));
    // An occlusion row brings two plots whatever its unit or pump type, so unknown codes do not
    // cost a graph page.
    QCOMPARE(certificate.graphs().size(), 2);
}

// The pressure graph shows the pump pressure and the limits in the record's unit; an unknown
// unit puts them on no graph.
void TestCertificateInfusion::occlusionGraphs()
{
    const int set = m_rows.addSet(512);
    m_rows.addResult(set, 236, 1, occlusionRecord(1, 500, 2, {infusionSampleAt(0)}));
    m_rows.addResult(set, 236, 1, occlusionRecord(1, 500, 9, {infusionSampleAt(0)}));
    CertificateRows::Maker generator;
    CertificateTemplate certificate;
    CertificateRows::filled(set, CertificateRows::blockTemplate(QStringLiteral("TESTRESULT_OCCLUSION"), {"_PUMP_TYPE"}),
                            certificate, &generator.maker);
    QStringList titles;
    for (const QPointer<QwtPlot>& plot : certificate.graphs())
        titles << plot->title().text();
    QCOMPARE(titles, (QStringList{"Accumulated Volume vs Time", "Pressure vs Time", "Accumulated Volume vs Time",
                                  "Pressure vs Time"}));
    QCOMPARE(generator.plots.infusionGraphs().size(), 2);
    const Plot* kPa = plotOf(generator.plots.infusionGraphs().at(0), Irvena_Graphs::PressureGraph);
    QCOMPARE(static_cast<const QwtPlot*>(kPa), static_cast<const QwtPlot*>(certificate.graphs().at(1).data()));
    // The limits are compared with a margin, as the figures here are rounded to five decimals.
    // They are the kPa values of 500, 600 and 400 mmHg.
    QVERIFY(qAbs(kPa->expectedValue() - 66.66119) < 1e-4);
    QVERIFY(qAbs(kPa->upperValue() - 79.99343) < 1e-4);
    QVERIFY(qAbs(kPa->lowerValue() - 53.32895) < 1e-4);
    QCOMPARE(kPa->upperMarker()->plot(), kPa);
    const Plot* unknown = plotOf(generator.plots.infusionGraphs().at(1), Irvena_Graphs::PressureGraph);
    // The graph itself is still there for unit 9; only its limit marker is left unattached.
    QVERIFY(unknown->upperMarker()->plot() != unknown);
}

// Settings, last sample, two bolus rows in stored order and the mean row; two graph pages.
void TestCertificateInfusion::pca()
{
    // The record added second, with no samples and no boluses, is expected first in the text,
    // since copies stand in reverse row order.
    const int set = m_rows.addSet(512);
    m_rows.addResult(set, 237, 1, pcaRecord(2, {infusionSampleAt(0), infusionSampleAt(60, 3.25, 7.5)}, 2));
    m_rows.addResult(set, 237, 1, pcaRecord(0, {}, 0));
    CertificateRows::Maker generator;
    CertificateTemplate certificate;
    const QString td = QStringLiteral("<td width=\"15%\">");
    // The mean row is read from the record and not worked out: it is the same for the record with
    // no boluses, and 1.25 is not the average of 1.25 and 1.50. Without boluses only the bolus
    // field turns into a blank. Duration type 0 prints a volume, type 2 a time.
    QCOMPARE(CertificateRows::filled(set, CertificateRows::blockTemplate(QStringLiteral("TESTRESULT_PCA"), kPcaFields),
                                     certificate, &generator.maker),
             "<p>[PCA Test|2.00|1.50|25.00|Volume Based|40.00|10|5|0.00|0.00|&nbsp;|<tr>" + td + "Mean</td>" + td
                 + "1.25</td>" + td + "148.50</td>" + td + "31</td></tr>]"
                 "[PCA Test|2.00|1.50|25.00|Manual Stop|00:30:00|10|5|3.25|7.50|<tr>" + td + "1</td>" + td + "1.25</td>"
                 + td + "148.00</td>" + td + "31</td></tr><tr>" + td + "2</td>" + td + "1.50</td>" + td + "149.00</td>"
                 + td + "32</td></tr>|<tr>" + td + "Mean</td>" + td + "1.25</td>" + td + "148.50</td>" + td
                 + "31</td></tr>]</p>");
    QStringList titles;
    for (const QPointer<QwtPlot>& plot : certificate.graphs())
        titles << plot->title().text();
    // Four titles for two rows: a record that has settings but no samples still gets its graphs,
    // unlike the empty data in emptyDataAndMissingBlocks().
    QCOMPARE(titles, (QStringList{"Accumulated Volume vs Time", "Instant Flow vs Time", "Accumulated Volume vs Time",
                                  "Instant Flow vs Time"}));
}

// Empty data places a copy with the prototype's values and draws nothing; without a block a row
// leaves no trace.
void TestCertificateInfusion::emptyDataAndMissingBlocks()
{
    const int set = m_rows.addSetWithRows(512, {{235, QByteArray()}, {236, QByteArray()}, {237, QByteArray()}});
    CertificateTemplate certificate;
    // The template has only a flow block and its prototype value is empty, so the flow row leaves
    // "()". The occlusion and PCA rows find no block and add nothing.
    QCOMPARE(CertificateRows::filled(set, "<!--###TESTRESULT_FLOWVOLUME_START###-->(<!--###TESTRESULT_FLOWVOLUME_FLOWRATE###-->)"
                                          "<!--###TESTRESULT_FLOWVOLUME_END###-->",
                                     certificate),
             QStringLiteral("()"));
    QVERIFY(certificate.graphs().isEmpty());
    // These records are readable and would draw graphs, so an empty graph list shows that the
    // missing block is what suppresses them.
    const int full = m_rows.addSetWithRows(512, {{235, flowRecord(FlowSettings(), {})}, {237, pcaRecord(0, {}, 0)}});
    CertificateTemplate none;
    QCOMPARE(CertificateRows::filled(full, "none", none), QStringLiteral("none"));
    QVERIFY(none.graphs().isEmpty());
}

// A flow, an occlusion and a PCA row on one certificate: one text page and the nine plots two a
// graph page, their titles in that order.
void TestCertificateInfusion::certificatePdf()
{
    const int set = m_rows.addSet(512);
    m_rows.addResult(set, 235, 1, flowRecord(FlowSettings(), {infusionSampleAt(0), infusionSampleAt(30)}));
    m_rows.addResult(set, 236, 1, occlusionRecord(1, 500, 0, {infusionSampleAt(0)}));
    m_rows.addResult(set, 237, 1, pcaRecord(1, {infusionSampleAt(0)}, 1));
    CertificateRows::Maker generator;
    CertificateTemplate certificate;
    // The PCA block stands inside a table because its bolus fields expand to table rows.
    const QString html = CertificateRows::filled(
        set,
        "<h1>Infusion</h1>" + CertificateRows::blockTemplate(QStringLiteral("TESTRESULT_FLOWVOLUME"), kFlowFields)
            + CertificateRows::blockTemplate(QStringLiteral("TESTRESULT_OCCLUSION"), kOcclusionFields)
            + "<table>" + CertificateRows::blockTemplate(QStringLiteral("TESTRESULT_PCA"), kPcaFields) + "</table>",
        certificate, &generator.maker);
    QCOMPARE(certificate.graphs().size(), 9);
    QTemporaryDir dir;
    HtmlPrinter printer;
    printer.addPage(html, certificate.graphs(), certificate.graphsPerPage());
    const QString pdf = dir.filePath(QStringLiteral("infusion.pdf"));
    QVERIFY(printer.printToPdf(pdf));
    // One text page and nine plots (5 + 2 + 2) at two a page: 1 + 5 = 6, the last page holding a
    // single plot.
    QCOMPARE(PdfTools::pages(pdf), 6);
    const QStringList texts = PdfTools::pageTexts(pdf);
    QCOMPARE(texts.size(), 6);
    QVERIFY(texts.at(0).contains(QStringLiteral("Flow Rate Test")));
    const char* const titles[] = {"Accumulated Volume vs Time", "Instant Flow vs Time", "Average Flow vs Time",
                                  "Pressure vs Time", "Trumpet curve", "Accumulated Volume vs Time",
                                  "Pressure vs Time", "Accumulated Volume vs Time", "Instant Flow vs Time"};
    for (int plot = 0; plot < 9; ++plot) {
        // Page numbers start at 1 and page 1 is the text: plots 0 and 1 are on page 2, plot 8 on
        // page 2 + 8 / 2 = 6. The list of texts starts at 0, hence the page - 1 below.
        const int page = 2 + plot / 2;
        const QString& text = texts.at(page - 1);
        QVERIFY2(text.contains(QLatin1String(titles[plot])), qPrintable(QStringLiteral("page %1: %2").arg(page).arg(text)));
    }
}

void TestCertificateInfusion::zeroGraphsShowTheirScale_data()
{
    QTest::addColumn<int>("testId");
    QTest::addColumn<QByteArray>("data");
    // One word is enough and has to be a single one, because the PDF is searched word by word.
    QTest::addColumn<QString>("title"); // the graph's title's first word
    QTest::addColumn<QRgb>("curve");    // the colour of the line at zero
    // Five samples, 0 to 120 s, with neither flow nor volume, so the curves have no range of their
    // own from which a scale could be made.
    QVector<InfusionSample> still;
    for (quint32 t = 0; t <= 120; t += 30)
        still << infusionSampleAt(t, 0, 0);
    QTest::newRow("occlusion's volume") << 236 << occlusionRecord(1, 300, 0, still) << "Accumulated" << qRgb(0, 0, 0);
    // Ended long before the first observation window: its error curve has no points, the
    // overall error (red) is zero.
    FlowSettings volume;
    volume.errorType = 2;
    volume.expected = 10;
    QTest::newRow("trumpet of an expected volume") << 235 << flowRecord(volume, still) << "Trumpet" << qRgb(255, 0, 0);
}

// A graph whose values are all zero, printed: its value scale shows numbers, zero among them
// and not the lowest, and the line at zero stands at the zero number, off the canvas's edge.
void TestCertificateInfusion::zeroGraphsShowTheirScale()
{
    QFETCH(int, testId);
    QFETCH(QByteArray, data);
    QFETCH(QString, title);
    QFETCH(QRgb, curve);
    const int set = m_rows.addSetWithRows(512, {{testId, data}});
    CertificateRows::Maker generator;
    CertificateTemplate certificate;
    // Called for its graphs only. One template with both blocks serves either kind of row, and the
    // returned HTML is dropped.
    CertificateRows::filled(set, flowTemplate() + CertificateRows::blockTemplate(QStringLiteral("TESTRESULT_OCCLUSION"), kOcclusionFields),
                            certificate, &generator.maker);
    QTemporaryDir dir;
    HtmlPrinter printer;
    // The text page is just a heading, so it holds none of the title words searched for below; a
    // filled flow section could contain "Instant" or "Average".
    printer.addPage(QStringLiteral("<h1>Infusion</h1>"), certificate.graphs(), certificate.graphsPerPage());
    const QString pdf = dir.filePath(QStringLiteral("zero.pdf"));
    QVERIFY(printer.printToPdf(pdf));
    const QString keep = qEnvironmentVariable("ORVALIS_KEEP_IMAGES");
    if (!keep.isEmpty()) {
        // QFile::copy() does not overwrite, so the file kept by an earlier run has to go first.
        QFile::remove(QDir(keep).filePath(QStringLiteral("infusion-zero-%1.pdf").arg(title)));
        QFile::copy(pdf, QDir(keep).filePath(QStringLiteral("infusion-zero-%1.pdf").arg(title)));
    }

    // The graph's part of its page: from its title to the next graph's title or the page's end.
    const QList<QList<PdfTools::Word>> pages = PdfTools::wordsByPage(pdf);
    const QStringList titles{QStringLiteral("Accumulated"), QStringLiteral("Instant"), QStringLiteral("Average"),
                             QStringLiteral("Pressure"), QStringLiteral("Trumpet")};
    // Counted from 1, as pageImage() is given it; 0 means not found yet and keeps the loop below
    // going until the first page with the title.
    int page = 0;
    QList<PdfTools::Word> words;
    for (int p = 0; p < pages.size() && page == 0; ++p) {
        // A top of -1 marks the title as not seen, and the huge end lets the last graph run to the
        // bottom of the page.
        double top = -1;
        double end = 1e9;
        for (const PdfTools::Word& word : pages.at(p)) {
            // Only the first match sets the top. A title word met after that and lower down, even
            // the same word again, marks where the next graph begins, and the nearest one counts.
            if (word.text == title && top < 0)
                top = word.box.top();
            else if (titles.contains(word.text) && top >= 0 && word.box.top() > top)
                end = qMin(end, word.box.top());
        }
        if (top < 0)
            continue;
        page = p + 1;
        for (const PdfTools::Word& word : pages.at(p)) {
            // The strict comparison leaves out the title's own line as well as everything from the
            // next title on.
            if (word.box.top() > top && word.box.bottom() < end)
                words << word;
        }
    }
    QVERIFY2(page > 0, qPrintable(title));
    // Used only in the failure messages: it lists each word with its position, so a failed run can
    // be understood without the PDF.
    QString all;
    for (const PdfTools::Word& word : qAsConst(words))
        all += QStringLiteral(" %1@(%2,%3)").arg(word.text).arg(word.box.right()).arg(word.box.center().y());

    const QList<PdfTools::Word> scale = valueScaleNumbers(words);
    // Three is the fewest that leaves room for a number on either side of zero.
    QVERIFY2(scale.size() >= 3, qPrintable(QStringLiteral("%1 numbers on the value scale:").arg(scale.size()) + all));
    const auto zero = std::find_if(scale.cbegin(), scale.cend(),
                                   [](const PdfTools::Word& word) { return word.text.toDouble() == 0; });
    // This check has to come before zero is dereferenced further down; on failure QVERIFY2 leaves
    // the function.
    QVERIFY2(zero != scale.cend(), qPrintable(QStringLiteral("no zero on the value scale:") + all));
    // The scale is sorted from top to bottom, so an element after zero means a number below it on
    // the page.
    QVERIFY2(zero + 1 != scale.cend(), qPrintable(QStringLiteral("zero at the scale's bottom:") + all));

    // The line at zero, drawn across the canvas right of the scale's numbers.
    const int dpi = 144;
    const QImage image = PdfTools::pageImage(pdf, page, dpi, dir.filePath(QStringLiteral("page")));
    QVERIFY(!image.isNull());
    // Word boxes are in points, 72 to the inch, so at 144 dpi a point is two pixels: a centre at
    // 100 pt falls on pixel row 200.
    const int row = qRound(zero->box.center().y() * dpi / 72);
    // 60 pt right of the number, 120 pixels, gets past the axis and its ticks and onto the canvas.
    const int column = qRound((zero->box.right() + 60) * dpi / 72);
    bool drawn = false;
    // Looks three pixels, 1.5 pt, to either side, as the number's centre and the line need not
    // fall on the same pixel row.
    for (int y = row - 3; y <= row + 3 && !drawn; ++y) {
        const QRgb pixel = image.pixel(column, y);
        // The margin of 80 a channel allows for smoothed edges but still tells the line from white
        // paper: white differs from black by 255 in all channels, and from red by 255 in green and
        // blue.
        drawn = qAbs(qRed(pixel) - qRed(curve)) < 80 && qAbs(qGreen(pixel) - qGreen(curve)) < 80
                && qAbs(qBlue(pixel) - qBlue(curve)) < 80;
    }
    QVERIFY2(drawn, qPrintable(QStringLiteral("no line at zero (%1 pt):").arg(zero->box.center().y()) + all));
}

// The moc file is included after this because the Q_OBJECT class is defined in a source file and
// not in a header.
ORVALIS_TEST_MAIN(TestCertificateInfusion)
#include "tst_certificateinfusion.moc"

