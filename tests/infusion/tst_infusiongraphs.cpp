/*
 * Checks the infusion graphs from the bottom up, as Qt Test cases: first the measurements on their
 * own, then a GraphManager that joins one measurement to one plot, then the Irvena_Graphs window
 * that spreads samples over several graphs. Most of the weight lies on the trumpet curve, which
 * turns flow errors into one highest and one lowest point per observation window. The cases feed
 * samples in time order and read back series, markers, axes or painted pixels. Each case builds
 * its own objects, so none depends on what another left behind.
 */
#include "CutTexts.h"
#include "TestHarness.h"

#include "infusion/GraphManager.h"
#include "infusion/InstantFlowMeasurement.h"
#include "infusion/Irvena_Graphs.h"
#include "infusion/IrvenaSample.h"
#include "infusion/MeanFlowMeasurement.h"
#include "infusion/MovingAverage.h"
#include "infusion/ObservationWindow.h"
#include "infusion/PressureMeasurement.h"
#include "infusion/TestResultIrvenaOcclusion.h"
#include "infusion/TestResultIrvenaPCA.h"
#include "infusion/TestResultIrvenaVolume.h"
#include "infusion/TrumpetMeasurement.h"
#include "infusion/VolumeMeasurement.h"
#include "results/Plot.h"

#include "ui_Irvena_Graphs.h"

#include <qwt_plot_marker.h>
#include <qwt_plot_renderer.h>
#include <qwt_scale_div.h>
#include <qwt_text.h>

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <memory>

namespace {

// The same two names serve for the series inside the trumpet measurement and for the curves on its
// plot, so both sides are looked up with these constants.
const QString epMax = QStringLiteral("EpMax");
const QString epMin = QStringLiteral("EpMin");

// A Qwt marker is on show when it is attached to the plot. A detached marker reports a null plot,
// so hiding a line has to detach its marker to satisfy the checks that use this.
bool shows(const QwtPlotMarker* marker, const Plot* plot)
{
    return marker->plot() == plot;
}

// Puts one value into both the instant and the average flow, so that a graph of either kind gets
// the same point from a sample. The time is in seconds.
IrvenaSample sampleAt(quint32 t, float flow, float volume = 0, float pressure = 0)
{
    IrvenaSample s;
    s.elapsed = t;
    s.instantFlow = flow;
    s.averageFlow = flow;
    s.volume = volume;
    s.pressure = pressure;
    return s;
}

// The trumpet measurement as a graph drives it: after each sample the new points are taken
// and the buffers cleared.
struct TrumpetFeed
{
    TrumpetMeasurement m;
    // Hold only what the latest sample produced, not the whole curve, since the buffers are
    // emptied after each sample.
    QVector<QPointF> lastMax;
    QVector<QPointF> lastMin;

    TrumpetFeed(int startMinutes, const QList<int>& windows, unsigned interval, double r)
        : m(startMinutes, 120, windows, interval, r)
    {
    }
    // The two series must be copied before clear(), which empties them. The windows inside the
    // measurement have to survive clear(), or no window longer than one sample would ever fill.
    void add(double x, double y, Plot* plot = nullptr)
    {
        m.addSample(QPointF(x, y), plot);
        lastMax = m.series(epMax);
        lastMin = m.series(epMin);
        m.clear();
    }
};

// The windows that show the graphs' tabs: the graphs window itself and the stored result views
// its tab widget moves into.
enum GraphTabsWindow { GraphsWindow, VolumeView, OcclusionView, PcaView };

std::unique_ptr<QWidget> makeGraphTabsWindow(int which)
{
    // PcaView takes the default branch, so a number outside the enum also gives the PCA view.
    switch (which) {
    case GraphsWindow:
        return std::make_unique<Irvena_Graphs>(0, nullptr, 0);
    case VolumeView:
        return std::make_unique<TestResultIrvenaVolume>(nullptr);
    case OcclusionView:
        return std::make_unique<TestResultIrvenaOcclusion>(nullptr);
    default:
        return std::make_unique<TestResultIrvenaPCA>(nullptr);
    }
}

// Paints the plot into an image of the given size without needing it on the screen.
QImage render(Plot& plot, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds undefined pixels. The white ground keeps stray colours out of the pixel
    // count in trumpetImage().
    image.fill(Qt::white);
    QPainter painter(&image);
    QwtPlotRenderer().render(&plot, &painter, QRectF(QPointF(0, 0), size));
    return image;
}

} // namespace

// A slot ending in _data supplies the rows for the test of the same name, which then runs once per
// row and reads its columns with QFETCH. The column names and types must match in both.
class TestInfusionGraphs : public QObject
{
    Q_OBJECT

private slots:
    void seriesMeasurements();
    void movingAverageAndWindow();
    void windowSizes_data();
    void windowSizes();
    void firstTrumpetPoints();
    void periodBoundsInclusive();
    void overallMarkerOnce();
    void sampleError_data();
    void sampleError();
    void graphLimits_data();
    void graphLimits();
    void graphOfOtherKind();
    void graphFeedsPlot();
    void graphsPerType_data();
    void graphsPerType();
    void graphTabsWhole_data();
    void graphTabsWhole();
    void dialogLimits();
    void trumpetSchedule();
    void trumpetRebuilt();
    void clearAndPressureUnit();
    void pressureTableMadeWhenItsPageShows();
    void plotHandleOutlivesDialog();
    void trumpetImage();
    void trumpetOfTinySetRate();
};

// Covers the named point lists the measurements share: how a series comes into being, is changed,
// is emptied and is removed.
void TestInfusionGraphs::seriesMeasurements()
{
    InstantFlowMeasurement instant;
    QCOMPARE(instant.name(), QStringLiteral("Instant Flow"));
    QCOMPARE(MeanFlowMeasurement().name(), QStringLiteral("Mean Flow"));
    QCOMPARE(PressureMeasurement().name(), QStringLiteral("Pressure"));
    QCOMPARE(VolumeMeasurement(false).name(), QStringLiteral("Volume"));
    VolumeMeasurement bolus(true, 30);
    QCOMPARE(bolus.name(), QStringLiteral("Bolus Volume"));
    bolus.addSample(QPointF(1, 2), nullptr);
    QCOMPARE(bolus.seriesNames(), QStringList{QStringLiteral("Bolus Volume")});
    QCOMPARE(bolus.mainSeries(), (QVector<QPointF>{{1, 2}}));

    // Unknown names: empty series, nothing created.
    QVERIFY(instant.series(QStringLiteral("Nothing")).isEmpty());
    // Changing a series that does not exist must not create it as a side effect; the name list
    // checked below would give that away.
    instant.clearSeries(QStringLiteral("Nothing"));
    instant.replacePoint(QPointF(), QPointF(1, 1), QStringLiteral("Nothing"));
    QVERIFY(instant.seriesNames().isEmpty());

    // The point (1, 1) is there twice on purpose: replacePoint() changes the first match only, so
    // the last point stays as it was.
    instant.setPoints({{1, 1}, {2, 2}, {1, 1}});
    instant.replacePoint(QPointF(1, 1), QPointF(1, 5), instant.name());
    QCOMPARE(instant.mainSeries(), (QVector<QPointF>{{1, 5}, {2, 2}, {1, 1}}));
    // clear() drops the points but keeps the series and its name, while removeSeries() further
    // down drops the name as well.
    instant.clear();
    QCOMPARE(instant.seriesNames(), QStringList{instant.name()});
    QVERIFY(instant.mainSeries().isEmpty());
    // addPoint() creates the series it names. The names come back sorted, so "A" stands before
    // "Instant Flow" although it was added later.
    instant.addPoint(QPointF(3, 3), QStringLiteral("A"));
    QCOMPARE(instant.seriesNames(), (QStringList{QStringLiteral("A"), instant.name()}));
    instant.removeSeries(QStringLiteral("A"));
    QCOMPARE(instant.seriesNames(), QStringList{instant.name()});

    // The trumpet curve draws nothing from a stored series.
    TrumpetMeasurement trumpet(60, 120, GraphManager::trumpetWindows(), 30, 10);
    trumpet.setPoints({{1, 1}});
    QVERIFY(trumpet.seriesNames().isEmpty());
    // Exactly -1000 and 1000 are the extremes an ObservationWindow reports before its average has
    // slid. Refusing them keeps a window without a result off the curve, while a value close by,
    // such as 999.5, is still a point.
    QVERIFY(!trumpet.accepts(QPointF(2, -1000)));
    QVERIFY(!trumpet.accepts(QPointF(2, 1000)));
    QVERIFY(trumpet.accepts(QPointF(2, 999.5)));
}

// Checks the two building blocks of the trumpet curve: an average over the last n values, and the
// highest and lowest such average seen so far.
void TestInfusionGraphs::movingAverageAndWindow()
{
    // A capacity of 0 is raised to 1, so there is always a value to average over.
    MovingAverage zero(0);
    QCOMPARE(zero.capacity(), 1);
    MovingAverage three(3);
    three.add(1);
    three.add(2);
    // Until the buffer is full the average reads 0, not the mean of what is there. With three
    // values it is (1 + 2 + 6) / 3 = 3.
    QCOMPARE(three.average(), 0.0);
    three.add(6);
    QCOMPARE(three.average(), 3.0);
    QVERIFY(!three.slid());
    // The fourth value pushes out the 1, giving (2 + 6 + 10) / 3 = 6. Only now has the average
    // slid; being full is not enough.
    three.add(10);
    QVERIFY(three.slid());
    QCOMPARE(three.average(), 6.0);

    ObservationWindow window(2);
    window.add(4);
    window.add(8);
    // Full, but the extremes move only once the average slides.
    QCOMPARE(window.average(), 6.0);
    QCOMPARE(window.maximum(), -1000.0);
    QCOMPARE(window.minimum(), 1000.0);
    // The 8 and the 2 average 5, which becomes both extremes. The earlier average of 6 from the
    // first full window is not counted, or the maximum would be 6 here.
    window.add(2);
    QCOMPARE(window.maximum(), 5.0);
    QCOMPARE(window.minimum(), 5.0);
    // The 2 and the 0 average 1, so the minimum falls to 1 and the maximum keeps its 5.
    window.add(0);
    QCOMPARE(window.maximum(), 5.0);
    QCOMPARE(window.minimum(), 1.0);
}

// Windows and interval are in seconds, and a size is the number of samples that fit in a window.
void TestInfusionGraphs::windowSizes_data()
{
    QTest::addColumn<unsigned>("interval");
    QTest::addColumn<QList<int>>("windows");
    QTest::addColumn<QList<int>>("sizes");
    // The shortest window, 120 s, holds 120 / 30 = 4 samples, and the longest, 1860 s, holds 62.
    // At one sample a minute the counts are halved.
    QTest::newRow("half_minute") << 30u << GraphManager::trumpetWindows() << QList<int>{4, 10, 22, 38, 62};
    QTest::newRow("one_minute") << 60u << GraphManager::trumpetWindows() << QList<int>{2, 5, 11, 19, 31};
    // An interval of 0 counts as 1 s, which avoids a division by zero: 120 / 1 = 120 samples.
    QTest::newRow("interval_0_as_1") << 0u << QList<int>{120} << QList<int>{120};
    // The division drops the remainder: 20 / 30 gives 0 samples and 45 / 30 gives 1.
    QTest::newRow("window_below_interval") << 30u << QList<int>{20, 45} << QList<int>{0, 1};
}

void TestInfusionGraphs::windowSizes()
{
    QFETCH(unsigned, interval);
    QFETCH(QList<int>, windows);
    QFETCH(QList<int>, sizes);
    TrumpetMeasurement m(60, 120, windows, interval, 10);
    QCOMPARE(m.windowSizes().values(), sizes);
    // The start and the end of the analysis are passed in minutes and kept in seconds: 60 becomes
    // 3600 and 120 becomes 7200.
    QCOMPARE(m.startSeconds(), 3600u);
    QCOMPARE(m.endSeconds(), 7200u);
}

// Finds the sample at which the shortest and the longest window first give a point, counting from
// the start of the analysis period.
void TestInfusionGraphs::firstTrumpetPoints()
{
    TrumpetFeed feed(60, GraphManager::trumpetWindows(), 30, 10.0);
    // Before the analysis hour nothing is computed.
    for (int t = 0; t < 3600; t += 30)
        feed.add(t, 20);
    QVERIFY(feed.lastMax.isEmpty());

    int firstTwoMinutes = 0;
    int firstThirtyOne = 0;
    for (int k = 1; k <= 70; ++k) {
        // k counts samples from 3600 s on, so k = 1 is the sample at the start itself. Odd samples
        // are 11 and even ones 9, which makes the errors cancel over an even number of samples.
        feed.add(3600 + 30 * (k - 1), k % 2 ? 11.0 : 9.0);
        const bool two = std::any_of(feed.lastMax.cbegin(), feed.lastMax.cend(), [](const QPointF& p) { return p.x() == 2; });
        const bool thirtyOne = std::any_of(feed.lastMax.cbegin(), feed.lastMax.cend(), [](const QPointF& p) { return p.x() == 31; });
        if (two && !firstTwoMinutes)
            firstTwoMinutes = k;
        if (thirtyOne && !firstThirtyOne)
            firstThirtyOne = k;
        QCOMPARE(feed.lastMax.size(), feed.lastMin.size());
    }
    // A window of n samples gives its first point at sample n + 1, when its average slides: 4 + 1
    // = 5 for two minutes, 62 + 1 = 63 for 31 minutes. The 120 samples before the start must not
    // count towards this.
    QCOMPARE(firstTwoMinutes, 5);
    QCOMPARE(firstThirtyOne, 63);
    // Each sample gives one point per moving window, at the window's length in minutes.
    QCOMPARE(feed.lastMax.size(), 5);
    QCOMPARE(feed.lastMax.at(0).x(), 2.0);
    QCOMPARE(feed.lastMax.at(4).x(), 31.0);
    // Flows of 11 and 9 against 10: errors of +10 % and -10 % averaged over 4 samples.
    QCOMPARE(feed.lastMax.at(0).y(), 0.0);
    QCOMPARE(feed.lastMin.at(0).y(), 0.0);
}

// Uses a window of one sample, so that each sample counted after the first shows up at once as a
// point. That tells whether a sample at the edge of the period was taken.
void TestInfusionGraphs::periodBoundsInclusive()
{
    const QList<int> oneSample{30}; // n = 1: a point from the second sample on
    {
        TrumpetFeed feed(60, oneSample, 30, 10.0);
        // The sample at 3599 s is ignored and the one at 3600 s fills the window. Had both
        // counted, the window would already have slid and given a point.
        feed.add(3599, 10);
        feed.add(3600, 10);
        QVERIFY(feed.lastMax.isEmpty());
        feed.add(3601, 12);
        // A flow of 12 against 10 is +20 %. The x value is the window length in whole minutes, so
        // 30 s becomes 0.
        QCOMPARE(feed.lastMax, (QVector<QPointF>{{0, 20}}));
    }
    {
        TrumpetFeed feed(60, oneSample, 30, 10.0);
        // Both samples lie inside the period: the first fills the window and the one at 7200 s
        // slides it, with 15 against 10 giving +50 %.
        feed.add(7199, 10);
        feed.add(7200, 15);
        QCOMPARE(feed.lastMax, (QVector<QPointF>{{0, 50}}));
    }
    {
        TrumpetFeed feed(60, oneSample, 30, 10.0);
        // The sample at 7200 s still fills the window, but the one at 7201 s is past the end and
        // gives no point.
        feed.add(7200, 10);
        feed.add(7201, 15);
        QVERIFY(feed.lastMax.isEmpty());
    }
}

// The overall error is worked out once, by the sample that reaches the end of the period. Until
// then the marker carries its title without a number, and the expected line stands at an error of
// 0.
void TestInfusionGraphs::overallMarkerOnce()
{
    Plot plot(false, nullptr, true, true, false);
    TrumpetFeed feed(60, GraphManager::trumpetWindows(), 30, 10.0);
    for (int t = 0; t < 7200; t += 30)
        feed.add(t, 10.5, &plot);
    QVERIFY(!feed.m.overallShown());
    QCOMPARE(plot.overallErrorMarker()->title().text(), QStringLiteral("Overall % Error"));
    QVERIFY(shows(plot.expectedMarker(), &plot));
    QCOMPARE(plot.expectedValue(), 0.0);

    // The first sample at the end: every window is full of +5 % errors.
    feed.add(7200, 10.5, &plot);
    QVERIFY(feed.m.overallShown());
    QVERIFY(shows(plot.overallErrorMarker(), &plot));
    QCOMPARE(plot.overallErrorMarker()->title().text(), QStringLiteral("Overall % Error = 5.00"));
    QVERIFY(qAbs(plot.overallErrorMarker()->yValue() - 5.0) < 1e-9);

    // Puts in a value that the samples cannot produce. The two flows of 20 after the end are +100
    // % errors, so if the marker were worked out again, the -7 would be lost.
    plot.setOverallErrorMarker(-7, true);
    feed.add(7230, 20, &plot);
    feed.add(7260, 20, &plot);
    QCOMPARE(plot.overallErrorMarker()->yValue(), -7.0);
}

// The error is the deviation from the set value in percent. With volume input the flow is first
// derived from the rise since the previous sample.
void TestInfusionGraphs::sampleError_data()
{
    QTest::addColumn<double>("setValue");
    QTest::addColumn<bool>("volume");
    QTest::addColumn<bool>("hasPrevious");
    QTest::addColumn<double>("previous");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("error");

    QTest::newRow("flow_on_target") << 10.0 << false << false << 0.0 << 10.0 << 0.0;
    QTest::newRow("flow_quarter_above") << 10.0 << false << false << 0.0 << 12.5 << 25.0;
    // A previous sample must make no difference to a flow: (150 - 200) / 200 is -25 % whatever
    // came before.
    QTest::newRow("flow_quarter_below") << 200.0 << false << true << 0.0 << 150.0 << -25.0;
    QTest::newRow("flow_stopped") << 10.0 << false << false << 0.0 << 0.0 << -100.0;
    // A set value of 0 gives an error of 0, as there is nothing to divide by; the same holds for
    // volumes in the last row.
    QTest::newRow("flow_set_value_0") << 0.0 << false << false << 0.0 << 5.0 << 0.0;
    // Without a previous volume there is no rise to turn into a flow, so the error is 0 and not
    // one worked out from the 3 ml.
    QTest::newRow("volume_first_sample") << 10.0 << true << false << 0.0 << 3.0 << 0.0;
    // 0.1 ml over half a minute is 12 ml/h.
    QTest::newRow("volume_on_target") << 12.0 << true << true << 1.0 << 1.1 << 0.0;
    // The rise of 0.1 ml in 30 s is 12 ml/h, which is 20 % above the set 10 ml/h.
    QTest::newRow("volume_fifth_above") << 10.0 << true << true << 2.0 << 2.1 << 20.0;
    QTest::newRow("volume_nothing_delivered") << 10.0 << true << true << 2.0 << 2.0 << -100.0;
    QTest::newRow("volume_set_value_0") << 0.0 << true << true << 2.0 << 2.1 << 0.0;
}

void TestInfusionGraphs::sampleError()
{
    QFETCH(double, setValue);
    QFETCH(bool, volume);
    QFETCH(bool, hasPrevious);
    QFETCH(double, previous);
    QFETCH(double, value);
    QFETCH(double, error);

    TrumpetMeasurement m(60, 120, GraphManager::trumpetWindows(), 30, setValue);
    // Has to come before the first sample, so that the sample is taken as a volume.
    m.setVolumeInput(volume);
    if (hasPrevious)
        m.addSample(QPointF(3570, previous), nullptr);
    const double e = m.sampleError(QPointF(3600, value));
    // Volumes such as 1.1 - 1.0 have no exact binary value, so the comparison allows a small
    // tolerance. On failure, 17 digits show the difference.
    QVERIFY2(qAbs(e - error) < 1e-9, qPrintable(QString::number(e, 'g', 17)));
}

// Relative limits are offsets from the expected value, absolute ones are the line positions
// themselves. A line is drawn only above zero.
void TestInfusionGraphs::graphLimits_data()
{
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("expected");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<double>("upperLine"); // 0: no line
    QTest::addColumn<double>("lowerLine");
    QTest::addColumn<bool>("expectedLine");

    QTest::newRow("relative") << 10.0 << -10.0 << 100.0 << true << false << 110.0 << 90.0 << true;
    // Taken as absolute, the lower limit of -10 is itself the position. It is below zero, so that
    // line is left out.
    QTest::newRow("absolute") << 10.0 << -10.0 << 100.0 << true << true << 10.0 << 0.0 << true;
    // A relative limit of 0 means no limit; it does not put a line at 100 + 0 on top of the
    // expected one.
    QTest::newRow("upper_0_hides_upper") << 0.0 << -10.0 << 100.0 << true << false << 0.0 << 90.0 << true;
    QTest::newRow("lower_0_hides_lower") << 10.0 << 0.0 << 100.0 << true << false << 110.0 << 0.0 << true;
    QTest::newRow("absolute_pressures") << 300.0 << 200.0 << 250.0 << true << true << 300.0 << 200.0 << true;
    // The lower line would fall at 10 - 20 = -10, so it is left out, while the upper one stands at
    // 10 + 5 = 15.
    QTest::newRow("below_zero_no_line") << 5.0 << -20.0 << 10.0 << true << false << 15.0 << 0.0 << true;
    QTest::newRow("hidden") << 10.0 << -10.0 << 100.0 << false << false << 0.0 << 0.0 << false;
}

void TestInfusionGraphs::graphLimits()
{
    QFETCH(double, upper);
    QFETCH(double, lower);
    QFETCH(double, expected);
    QFETCH(bool, visible);
    QFETCH(bool, absolute);
    QFETCH(double, upperLine);
    QFETCH(double, lowerLine);
    QFETCH(bool, expectedLine);

    GraphManager graph(GraphManager::InstantFlow, 630, 270, nullptr, 0);
    Plot* plot = graph.plot().data();
    graph.setLimits(upper, lower, expected, visible, absolute);
    QCOMPARE(shows(plot->upperMarker(), plot), upperLine > 0);
    QCOMPARE(shows(plot->lowerMarker(), plot), lowerLine > 0);
    // The values must read 0 when the line is absent, so a hidden limit leaves no old number
    // behind.
    QCOMPARE(plot->upperValue(), upperLine);
    QCOMPARE(plot->lowerValue(), lowerLine);
    if (upperLine > 0)
        QCOMPARE(plot->upperMarker()->yValue(), upperLine);
    if (lowerLine > 0)
        QCOMPARE(plot->lowerMarker()->yValue(), lowerLine);
    QCOMPARE(shows(plot->expectedMarker(), plot), expectedLine);
    QCOMPARE(plot->expectedValue(), expectedLine ? expected : 0.0);
}

// A kind the constructor does not handle leaves the graph without plot and measurement. The calls
// that follow have no result to check: they must simply return without touching either null
// pointer.
void TestInfusionGraphs::graphOfOtherKind()
{
    GraphManager graph(7, 630, 270, nullptr, 0);
    QVERIFY(!graph.plot());
    QVERIFY(!graph.measurement());
    graph.setLimits(1, 2, 3, true, false);
    graph.setFollowWindow(60, 1, 2);
    graph.addSample(1, 2);
    graph.setSeries({{1, 1}});
    graph.clear();
    graph.setPressureUnit(QStringLiteral("kPa"));
    graph.setVolumeInput(true);
    // The two constructors serve different kinds. The trumpet needs the one that takes period,
    // interval and set rate, and each leaves the graph empty when given a kind that belongs to the
    // other.
    GraphManager trumpetByFirstForm(GraphManager::Trumpet, 630, 270, nullptr, 0);
    QVERIFY(!trumpetByFirstForm.plot());
    GraphManager volumeBySecondForm(GraphManager::Volume, 60, 120, 30, 10.0f, 630, 270, nullptr);
    QVERIFY(!volumeBySecondForm.plot());
}

void TestInfusionGraphs::graphFeedsPlot()
{
    GraphManager graph(GraphManager::Volume, 630, 270, nullptr, 0);
    Plot* plot = graph.plot().data();
    QCOMPARE(plot->title().text(), QStringLiteral("Accumulated Volume vs Time"));
    QCOMPARE(plot->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Volume [ml]"));
    QCOMPARE(plot->followBefore(), 0.0);
    graph.addSample(1, 0.5f);
    graph.addSample(2, 1.0f);
    QCOMPARE(plot->curvePoints(QStringLiteral("Volume")), (QVector<QPointF>{{1, 0.5}, {2, 1.0}}));
    // The point has moved on to the plot and the measurement's buffer is empty again, so the next
    // sample does not draw old points twice.
    QVERIFY(graph.measurement()->series(QStringLiteral("Volume")).isEmpty());

    GraphManager stored(GraphManager::Pressure, 630, 270, nullptr, 0);
    QVector<QPointF> points{{0, 10}, {30, 20}, {60, 15}};
    stored.setSeries(points);
    QCOMPARE(stored.plot()->curvePoints(QStringLiteral("Pressure")), points);
    // Loading a stored series must leave the caller's list as it was.
    QCOMPARE(points.size(), 3);

    GraphManager bolus(GraphManager::BolusVolume, 630, 270, nullptr, 1);
    QCOMPARE(bolus.plot()->title().text(), QStringLiteral("Bolus Volume vs Time"));
    QCOMPARE(bolus.plot()->scaleMode(), 1);
    bolus.addSample(5, 0.25f);
    QCOMPARE(bolus.plot()->curveNames(), QStringList{QStringLiteral("Bolus Volume")});

    GraphManager trumpet(GraphManager::Trumpet, 60, 120, 30, 10.0f, 630, 270, nullptr);
    QCOMPARE(trumpet.plot()->scaleMode(), 1);
    // Every sample brings a new point for each window at the same x. Replacing the old one keeps
    // the curve at one point per window instead of a growing stack.
    QCOMPARE(trumpet.plot()->replaceSameX(), 1);
    QCOMPARE(trumpet.plot()->plainScaleLabels(), 1);
    QCOMPARE(trumpet.plot()->overallErrorMarker()->title().text(), QStringLiteral("Overall % Error = 0.00"));
    QVERIFY(!shows(trumpet.plot()->upperMarker(), trumpet.plot().data()));
    // The x axis spans the observation windows (2 to 31 minutes).
    QCOMPARE(trumpet.plot()->axisScaleDiv(QwtPlot::xBottom).lowerBound(), 1.0);
    QCOMPARE(trumpet.plot()->axisScaleDiv(QwtPlot::xBottom).upperBound(), 32.0);
}

// The positions are indexes of the graphs and the pages are the object names of the tab pages,
// listed in the order plots() returns them. An unknown type has no graph at all.
void TestInfusionGraphs::graphsPerType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QStringList>("pages");
    QTest::newRow("flow_and_volume") << 0 << QList<int>{0, 2, 3, 4}
                                     << QStringList{"tabVolume", "tabInstantFlow", "tabAverageFlow", "tabPressure"};
    QTest::newRow("occlusion") << 1 << QList<int>{0, 4} << QStringList{"tabVolume", "tabPressure"};
    QTest::newRow("pca") << 2 << QList<int>{0, 2} << QStringList{"tabVolume", "tabInstantFlow"};
    QTest::newRow("other") << 9 << QList<int>{} << QStringList{};
}

void TestInfusionGraphs::graphsPerType()
{
    QFETCH(int, type);
    QFETCH(QList<int>, positions);
    QFETCH(QStringList, pages);

    Irvena_Graphs graphs(type, nullptr, 1);
    QTabWidget* tabs = graphs.findChild<QTabWidget*>(QStringLiteral("tabGraphs"));
    QVERIFY(tabs);
    // The window has all six tabs whatever its type; only the graphs on them differ.
    QCOMPARE(tabs->count(), 6);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Flow"));
    QCOMPARE(tabs->tabText(5), QStringLiteral("Pressure Table"));
    QCOMPARE(tabs->tabPosition(), QTabWidget::West);
    // Every tab has its icon, read once for every window.
    Irvena_Graphs other(type, nullptr, 1);
    QTabWidget* otherTabs = other.findChild<QTabWidget*>(QStringLiteral("tabGraphs"));
    QSet<qint64> icons;
    for (int tab = 0; tab < 6; ++tab) {
        QVERIFY(!tabs->tabIcon(tab).isNull());
        // Equal cache keys mean that both windows share the same icon data rather than loading it
        // again.
        QCOMPARE(otherTabs->tabIcon(tab).cacheKey(), tabs->tabIcon(tab).cacheKey());
        icons << tabs->tabIcon(tab).cacheKey();
    }
    QCOMPARE(icons.size(), 6);
    QCOMPARE(graphs.pressureTable()->columnCount(), 2);

    QList<int> present;
    for (int p = 0; p < 6; ++p) {
        if (graphs.graph(Irvena_Graphs::Position(p)))
            present << p;
    }
    QCOMPARE(present, positions);
    const QList<QSharedPointer<Plot>> plots = graphs.plots();
    QCOMPARE(plots.size(), pages.size());
    for (int i = 0; i < plots.size(); ++i) {
        QCOMPARE(plots.at(i)->parentWidget()->objectName(), pages.at(i));
        QCOMPARE(plots.at(i)->scaleMode(), 1);
    }
    // The trumpet graph appears only after setupTrumpetGraph(), because it needs the period,
    // interval and set rate of the test.
    QVERIFY(!graphs.graph(Irvena_Graphs::TrumpetGraph));

    // Every sample reaches the graphs that are there.
    graphs.addSample(sampleAt(1, 5, 0.1f, 40), 30);
    graphs.addSample(sampleAt(2, 6, 0.2f, 42), 30);
    for (const QSharedPointer<Plot>& plot : plots) {
        const QStringList names = plot->curveNames();
        QCOMPARE(names.size(), 1);
        QCOMPARE(plot->curvePoints(names.first()).size(), 2);
    }
    // Must be harmless for types without a pressure graph, which is why the check after it depends
    // on the graph being there.
    graphs.setPressureUnit(QStringLiteral("kPa"));
    if (GraphManager* pressure = graphs.graph(Irvena_Graphs::PressureGraph))
        QCOMPARE(pressure->plot()->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Pressure [kPa]"));
}

// The stored result views keep only the tabs that suit their kind of test, in the order of the
// graphs window.
void TestInfusionGraphs::graphTabsWhole_data()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QStringList>("titles");
    QTest::newRow("graphs_window") << int(GraphsWindow)
                                   << QStringList{"Flow", "Instant Flow", "Average Flow", "Pressure", "Trumpet",
                                                  "Pressure Table"};
    QTest::newRow("flow_and_volume_view")
        << int(VolumeView) << QStringList{"Flow", "Instant Flow", "Average Flow", "Pressure", "Trumpet"};
    QTest::newRow("occlusion_view") << int(OcclusionView) << QStringList{"Flow", "Pressure", "Pressure Table"};
    QTest::newRow("pca_view") << int(PcaView) << QStringList{"Flow", "Instant Flow"};
}

// The graphs' tabs, beside the graphs, each show their title whole, with no scroll buttons: at
// the window's default size and at its smallest (a view in the results list is given no more
// height than it needs).
void TestInfusionGraphs::graphTabsWhole()
{
    QFETCH(int, window);
    QFETCH(QStringList, titles);
    const std::unique_ptr<QWidget> shown = makeGraphTabsWindow(window);
    auto* tabs = shown->findChild<QTabWidget*>(QStringLiteral("tabGraphs"));
    QVERIFY(tabs);
    QCOMPARE(tabs->tabPosition(), QTabWidget::West);
    QStringList present;
    for (int i = 0; i < tabs->count(); ++i) {
        present << tabs->tabText(i);
        QVERIFY(!tabs->tabIcon(i).isNull());
    }
    QCOMPARE(present, titles);
    // Tab sizes are final only once the window is laid out on the screen, so it has to be shown
    // and exposed before anything is measured.
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    QTabBar* bar = tabs->tabBar();
    // QTabBar has its scroll buttons as QToolButton children and shows them when the tabs do not
    // fit. Existing but hidden buttons are fine.
    const auto scrollButtonShown = [bar]() {
        for (const QToolButton* button : bar->findChildren<QToolButton*>()) {
            if (button->isVisible())
                return true;
        }
        return false;
    };
    for (const char* size : {"default", "smallest"}) {
        if (qstrcmp(size, "smallest") == 0) {
            // The window system may apply a new size later, hence the waiting comparison.
            shown->resize(shown->minimumSizeHint());
            QTRY_COMPARE(shown->size(), shown->minimumSizeHint());
        }
        // Lets pending layout work finish; otherwise the tabs could be measured at their former
        // size.
        QApplication::processEvents();
        const QStringList cut = cutTabs(bar);
        // With the tabs on the left side the titles run along the height of the bar, so its height
        // is the length reported here.
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 size, bar %2 long: %3")
                                               .arg(QLatin1String(size))
                                               .arg(bar->height())
                                               .arg(cut.join(QStringLiteral("; ")))));
        QVERIFY2(!scrollButtonShown(), size);
        // A view's graphs keep at least the height its form gives them, however few the tabs.
        if (auto* panel = shown->findChild<QWidget*>(QStringLiteral("graphManager")))
            QVERIFY2(panel->height() >= 300, qPrintable(QString::number(panel->height())));
    }
}

// Checks which graph receives the lines. The kind passed to setLimits() chooses it, while the
// follow window goes to the other ordinary graphs too.
void TestInfusionGraphs::dialogLimits()
{
    Irvena_Graphs graphs(0, nullptr, 1);
    graphs.setupTrumpetGraph(60, 120, 30, 10);
    // The limits are relative here: 10 + 1 = 11 and 10 - 1 = 9, on the instant flow graph only.
    graphs.setLimits(60, 1, -1, 10, 2, false);
    const Plot* instant = graphs.graph(Irvena_Graphs::InstantFlowGraph)->plot().data();
    QVERIFY(shows(instant->expectedMarker(), instant));
    QCOMPARE(instant->upperValue(), 11.0);
    QCOMPARE(instant->lowerValue(), 9.0);
    for (auto position : {Irvena_Graphs::VolumeGraph, Irvena_Graphs::AverageFlowGraph, Irvena_Graphs::PressureGraph}) {
        const Plot* plot = graphs.graph(position)->plot().data();
        QVERIFY(!shows(plot->expectedMarker(), plot));
        QVERIFY(!shows(plot->upperMarker(), plot));
        QCOMPARE(plot->followBefore(), 60.0);
    }
    // The trumpet graph keeps its own lines.
    const Plot* trumpet = graphs.graph(Irvena_Graphs::TrumpetGraph)->plot().data();
    QCOMPARE(trumpet->followBefore(), 0.0);
    QVERIFY(shows(trumpet->expectedMarker(), trumpet));

    // Kind 7 (stored PCA views): no line on any graph.
    graphs.setLimits(60, 0, 0, 0, 7, false);
    for (auto position : {Irvena_Graphs::VolumeGraph, Irvena_Graphs::InstantFlowGraph,
                          Irvena_Graphs::AverageFlowGraph, Irvena_Graphs::PressureGraph}) {
        const Plot* plot = graphs.graph(position)->plot().data();
        QVERIFY(!shows(plot->expectedMarker(), plot));
        QVERIFY(!shows(plot->upperMarker(), plot));
        QVERIFY(!shows(plot->lowerMarker(), plot));
    }

    // Occlusion: absolute pressures on the pressure graph.
    Irvena_Graphs occlusion(1, nullptr, 0);
    // With absolute limits the lines stand at 300 and 200 themselves; added to the expected 250
    // they would land at 550 and 450.
    occlusion.setLimits(60, 300, 200, 250, 4, true);
    const Plot* pressure = occlusion.graph(Irvena_Graphs::PressureGraph)->plot().data();
    QCOMPARE(pressure->upperValue(), 300.0);
    QCOMPARE(pressure->lowerValue(), 200.0);
    QCOMPARE(pressure->expectedValue(), 250.0);
}

// Samples come every second, but the trumpet graph takes one per 30 s. A move of
// nextTrumpetSeconds() shows that a sample was taken.
void TestInfusionGraphs::trumpetSchedule()
{
    Irvena_Graphs graphs(0, nullptr, 1);
    // Without a trumpet graph the schedule does not move.
    graphs.addSample(sampleAt(0, 10), 30);
    QCOMPARE(graphs.nextTrumpetSeconds(), 0u);

    graphs.setupTrumpetGraph(60, 120, 30, 10);
    QList<quint32> taken;
    for (quint32 t = 0; t <= 95; ++t) {
        if (t == 30)
            continue; // the sample at 30 s never arrives
        const unsigned before = graphs.nextTrumpetSeconds();
        graphs.addSample(sampleAt(t, 10), 30);
        if (graphs.nextTrumpetSeconds() != before)
            taken << t;
    }
    // With 30 missing, the sample at 31 stands in for it. The next due time stays on the 30 s grid
    // at 60 instead of moving to 61, so a late sample does not shift the ones after it.
    QCOMPARE(taken, (QList<quint32>{0, 31, 60, 90}));
    QCOMPARE(graphs.nextTrumpetSeconds(), 120u);

    // A second test on the same window starts its trumpet curve from its own start.
    graphs.setupTrumpetGraph(60, 120, 30, 10);
    graphs.clear();
    graphs.addSample(sampleAt(0, 10), 30);
    QCOMPARE(graphs.nextTrumpetSeconds(), 30u);
}

void TestInfusionGraphs::trumpetRebuilt()
{
    Irvena_Graphs graphs(0, nullptr, 1);
    graphs.setupTrumpetGraph(60, 120, 30, 10);
    // A QPointer turns null when its object is deleted and does not keep it alive, so it can tell
    // a deleted plot from one merely taken off the page.
    QPointer<Plot> first = graphs.graph(Irvena_Graphs::TrumpetGraph)->plot().data();
    graphs.setupTrumpetGraph(60, 120, 30, 20);
    QVERIFY(first.isNull());
    Plot* second = graphs.graph(Irvena_Graphs::TrumpetGraph)->plot().data();
    QWidget* page = graphs.form()->tabTrumpet;
    QCOMPARE(second->parentWidget(), page);
    QVERIFY(page->layout());
    QVERIFY(page->layout()->indexOf(second) >= 0);
    // The old plot must leave no entry in the page's layout, or each new setup would add another
    // beside it.
    QCOMPARE(page->layout()->count(), 1);
    // Four graphs of this type plus one trumpet. The new plot takes the place of the old one in
    // the list, at its end.
    QCOMPARE(graphs.plots().size(), 5);
    QCOMPARE(graphs.plots().last().data(), second);
}

void TestInfusionGraphs::clearAndPressureUnit()
{
    Irvena_Graphs graphs(1, nullptr, 0);
    QTableWidget* table = graphs.pressureTable();
    table->setRowCount(3);
    graphs.addSample(sampleAt(1, 5, 1, 40), 30);
    graphs.clear();
    QCOMPARE(table->rowCount(), 0);
    for (const QSharedPointer<Plot>& plot : graphs.plots())
        QVERIFY(plot->curvePoints(plot->curveNames().value(0)).isEmpty());

    // This type has neither a pressure nor a trumpet graph, so these calls must neither fail nor
    // create one.
    Irvena_Graphs pcaGraphs(2, nullptr, 0);
    pcaGraphs.setPressureUnit(QStringLiteral("kPa"));
    pcaGraphs.setErrorType(QStringLiteral("Instant Flow"));
    pcaGraphs.addExtraSample(0, sampleAt(1, 5)); // no trumpet graph: nothing
    QCOMPARE(pcaGraphs.plots().size(), 2);
}

// The pressure table is made when it is asked for or when its page first shows, as the one
// table of its page, with its two headed columns.
void TestInfusionGraphs::pressureTableMadeWhenItsPageShows()
{
    Irvena_Graphs graphs(1, nullptr, 0);
    auto* page = graphs.findChild<QWidget*>(QStringLiteral("tabPressureTable"));
    QVERIFY(page);
    // pressureTable() must not be called before these checks, since asking for the table creates
    // it.
    QVERIFY(!page->findChild<QTableWidget*>());
    graphs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&graphs));
    QVERIFY(!page->findChild<QTableWidget*>());
    // Switching to the page is what creates the table. Asking for it afterwards must return that
    // same table, not add a second one.
    graphs.findChild<QTabWidget*>(QStringLiteral("tabGraphs"))->setCurrentWidget(page);
    auto* table = page->findChild<QTableWidget*>(QStringLiteral("tablePressure"));
    QVERIFY(table);
    QCOMPARE(graphs.pressureTable(), table);
    QCOMPARE(page->findChildren<QTableWidget*>().size(), 1);
    // The page is laid out by the event loop, so visibility and width are waited for.
    QTRY_VERIFY(table->isVisible() && table->width() >= 500);
    QCOMPARE(page->layout()->indexOf(table), 0);
    QCOMPARE(table->columnCount(), 2);
    QCOMPARE(table->horizontalHeaderItem(0)->text(), QStringLiteral("Time [seconds]"));
    // The brackets stay empty because no pressure unit has been set in this window.
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Pressure []"));
    QVERIFY(!table->verticalHeader()->isVisible());
    QCOMPARE(table->horizontalHeader()->sectionResizeMode(0), QHeaderView::ResizeToContents);
}

// Plots belong to the pages of the window, while plots() hands out shared pointers to them. Both
// may go in either order, but a plot must be deleted only once.
void TestInfusionGraphs::plotHandleOutlivesDialog()
{
    QList<QSharedPointer<Plot>> handles;
    {
        Irvena_Graphs graphs(0, nullptr, 0);
        graphs.setupTrumpetGraph(60, 120, 30, 10);
        handles = graphs.plots();
        QCOMPARE(handles.size(), 5);
    }
    // The pages took their plots with them; releasing the handles deletes nothing twice.
    handles.clear();

    QPointer<Plot> kept;
    {
        Irvena_Graphs graphs(2, nullptr, 0);
        // The temporary list of handles is gone after this line, and releasing it must not delete
        // the plot. Only the end of the window does.
        kept = graphs.plots().first().data();
        QVERIFY(!kept.isNull());
    }
    QVERIFY(kept.isNull());
}

// Draws a whole trumpet curve from a simulated test and checks both the points and the painted
// picture.
void TestInfusionGraphs::trumpetImage()
{
    Irvena_Graphs graphs(0, nullptr, 0);
    graphs.setupTrumpetGraph(60, 120, 30, 10);
    // A stored flow result: flow around 10 ml/h with a slow swing and a faster ripple.
    for (quint32 t = 0; t <= 7260; t += 30) {
        const float flow = float(10.0 + 0.6 * std::sin(t / 700.0) + 0.4 * std::sin(t / 45.0));
        graphs.addExtraSample(0, sampleAt(t, flow));
    }
    Plot* plot = graphs.graph(Irvena_Graphs::TrumpetGraph)->plot().data();
    QCOMPARE(plot->curvePoints(epMax).size(), 5);
    QCOMPARE(plot->curvePoints(epMin).size(), 5);
    for (int i = 0; i < 5; ++i)
        QVERIFY(plot->curvePoints(epMax).at(i).y() >= plot->curvePoints(epMin).at(i).y());
    QVERIFY(plot->overallErrorMarker()->title().text().startsWith(QStringLiteral("Overall % Error = ")));
    QCOMPARE(plot->axisScaleDiv(QwtPlot::xBottom).lowerBound(), 1.0);
    QCOMPARE(plot->axisScaleDiv(QwtPlot::xBottom).upperBound(), 32.0);

    const QImage image = render(*plot, QSize(800, 400));
    // If this variable names a folder, the picture is kept there to be looked at; otherwise
    // nothing is written.
    const QString folder = qEnvironmentVariable("ORVALIS_KEEP_IMAGES");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(QStringLiteral("trumpet.png")));
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The margins allow for edges blended with the white ground. Requiring more than 200
            // such pixels rules out a picture without red lines.
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                ++red;
        }
    QVERIFY2(red > 200, qPrintable(QString::number(red)));
}

// A stored set rate of 1e-9 ml/h makes every percentage error about 1e12: the curves keep finite
// points and the plot draws them clipped, shown as it is drawn point by point and as a whole.
void TestInfusionGraphs::trumpetOfTinySetRate()
{
    Irvena_Graphs graphs(0, nullptr, 0);
    graphs.setupTrumpetGraph(60, 120, 30, 1e-9f);
    Plot* plot = graphs.graph(Irvena_Graphs::TrumpetGraph)->plot().data();
    plot->resize(800, 400);
    plot->show();
    for (quint32 t = 0; t <= 7260; t += 30) {
        graphs.addExtraSample(0, sampleAt(t, 10.0f));
        // Draws at 0, 1800, 3600, 5400 and 7200 s. The first three have no points yet. At 5400 s,
        // 61 samples of the period are in, enough for four windows but not for the longest, which
        // needs 63.
        if (t % 1800 == 0)
            QVERIFY(!plot->grab().isNull());
    }
    // Points near 1e12 must stay on the curve, so errors may not be dropped just for being larger
    // than 1000.
    QVERIFY(!plot->curvePoints(epMax).isEmpty());
    for (const QString& name : {epMax, epMin}) {
        for (const QPointF& p : plot->curvePoints(name))
            QVERIFY2(std::isfinite(p.x()) && std::isfinite(p.y()), qPrintable(name));
    }
    QVERIFY(!render(*plot, QSize(800, 400)).isNull());
}

ORVALIS_TEST_MAIN(TestInfusionGraphs)

#include "tst_infusiongraphs.moc"
