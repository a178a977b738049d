#include "TestHarness.h"

#include "ViewProbe.h"

#include "infusion/GraphManager.h"
#include "infusion/Irvena_Graphs.h"
#include "infusion/TestResultIrvenaVolume.h"
#include "infusion/TrumpetMeasurement.h"
#include "results/Plot.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <qwt_plot_marker.h>
#include <qwt_plot_renderer.h>

#include <cmath>

namespace {

struct Settings
{
    double marker = 52704.0; // 0 for the older layout
    double flow = 100;
    double backPressure = 100;
    qint32 unit = 0;
    qint32 window = 30;
    qint32 durationType = 1;
    double durationVolume = 60;
    qint32 hours = 1, minutes = 2, seconds = 3;
    qint32 upper = 10, lower = 5;
    qint32 errorType = 0;
    double expected = 25;
};

struct Sample
{
    quint32 t;
    double volume, second, instant, average, peak, minimum, p1, p2, p3;
};

Sample sampleAt(quint32 t, double instant = 100, double volume = 0)
{
    return {t, volume, 0, instant, 99, 120, 80, 300, 310, 5};
}

// A flow-and-volume record: fields 1 to 16 as the settings say, then the samples, with the
// stored count given or the number of samples.
QByteArray record(const Settings& s, const QVector<Sample>& samples, qint64 storedCount = -1)
{
    Blob b;
    b.i32(0);
    if (s.marker != 0)
        b.real(s.marker);
    b.reals({s.flow, s.backPressure}).i32(s.unit).i32(s.window).i32(s.durationType).real(s.durationVolume);
    b.i32(s.hours).i32(s.minutes).i32(s.seconds).i32(s.upper).i32(s.lower).i32(s.errorType);
    if (s.marker == 52704.0)
        b.real(s.expected);
    b.i32(qint32(storedCount < 0 ? samples.size() : storedCount));
    for (const Sample& x : samples)
        b.u32(x.t).reals({x.volume, x.second, x.instant, x.average, x.peak, x.minimum, x.p1, x.p2, x.p3});
    return b.bytes();
}

const Irvena_Graphs::Position timeGraphs[] = {Irvena_Graphs::VolumeGraph, Irvena_Graphs::InstantFlowGraph,
                                              Irvena_Graphs::AverageFlowGraph, Irvena_Graphs::PressureGraph};

using Loaded = LoadedView<TestResultIrvenaVolume>;

} // namespace

class TestIrvenaVolumeView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void todaysLayoutInKpa();
    void layouts_data();
    void layouts();
    void durationTypes_data();
    void durationTypes();
    void flowError_data();
    void flowError();
    void limitLines();
    void trumpetOncePerWindow();
    void trumpetMadeWhenItsPageShows();
    void samplesToGraphs();
    void cancelHalfway();
    void cancelPressedAsAnEvent();
    void storedCounts_data();
    void storedCounts();
    void nullData();
};

void TestIrvenaVolumeView::initTestCase()
{
    // Numbers are written with "." whatever the locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

void TestIrvenaVolumeView::cleanup()
{
    QVERIFY(QSqlDatabase::connectionNames().isEmpty());
}

void TestIrvenaVolumeView::todaysLayoutInKpa()
{
    Settings s;
    s.unit = 2;
    s.errorType = 2;
    s.expected = 12.5;
    s.flow = 100.256;
    Loaded l(235, record(s, {sampleAt(0, 100, 10)}));
    QVERIFY(!l.result);
    QVERIFY(l.row.onFirstRow());
    const QWidget& v = l.view;
    QCOMPARE(text(v, "labelFlowRate"), QStringLiteral("100.26"));
    QCOMPARE(text(v, "labelBackPressure"), QStringLiteral("13.33224"));
    QCOMPARE(combo(v, "comboBackPressureType")->currentIndex(), 2);
    QVERIFY(!combo(v, "comboBackPressureType")->isEnabled());
    QCOMPARE(text(v, "labelSamplingWindow"), QStringLiteral("30"));
    QCOMPARE(text(v, "labelExpectedVolume"), QStringLiteral("12.50"));
    QVERIFY(!hidden(v, "labelExpectedVolume"));
    QVERIFY(!hidden(v, "labelExpectedVolumeML"));
    QCOMPARE(combo(v, "comboError")->currentIndex(), 2);
    QVERIFY(!combo(v, "comboError")->isEnabled());
    QCOMPARE(text(v, "labelTRPressureType"), QStringLiteral("Pressure kPa"));
    QCOMPARE(text(v, "labelTRError"), QStringLiteral("Expected Volume Error %"));
    // The last sample: pressure 300 mmHg in kPa, the volume error against 12.5 ml.
    QCOMPARE(text(v, "labelTRDataPressure"), QStringLiteral("39.99671"));
    QCOMPARE(text(v, "labelTRDataVolume"), QStringLiteral("10.00"));
    QCOMPARE(text(v, "labelTRDataError"), QStringLiteral("-20.00"));
    QCOMPARE(text(v, "labelTRDataMean"), QStringLiteral("99.00"));
    QCOMPARE(text(v, "labelTRDataPeak"), QStringLiteral("120.00"));
    QCOMPARE(text(v, "labelTRDataMin"), QStringLiteral("80.00"));
    QCOMPARE(text(v, "labelTRDataInstantFlow"), QStringLiteral("100.00"));
    // The pressure series is in the display unit; the pressure graph's axis names it.
    QCOMPARE(l.view.series()[4].value(0).y(), double(300.0f * 0.13332237f));
    const Plot* pressure = l.view.graphs()->graph(Irvena_Graphs::PressureGraph)->plot().data();
    QCOMPARE(pressure->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Pressure [kPa]"));
    // Five graph tabs: the pressure table is left out.
    auto* tabs = v.findChild<QTabWidget*>(QStringLiteral("tabGraphs"));
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 5);
    QVERIFY(v.isAncestorOf(tabs));
}

void TestIrvenaVolumeView::layouts_data()
{
    QTest::addColumn<double>("marker");
    QTest::addColumn<bool>("expectedShown");
    QTest::addColumn<QString>("expectedText");
    QTest::addColumn<QString>("error");
    // The last sample's volume is 10 ml; expected 25 ml when the record carries it.
    QTest::newRow("today") << 52704.0 << true << "25.00" << "-60.00";
    QTest::newRow("older_layout") << 0.0 << false << "0.00" << "0.00";
    QTest::newRow("minor_version_1") << 52705.0 << true << "0.00" << "0.00";
}

void TestIrvenaVolumeView::layouts()
{
    QFETCH(double, marker);
    Settings s;
    s.marker = marker;
    s.flow = 87.5;
    s.errorType = 2;
    Loaded l(235, record(s, {sampleAt(0, 100, 10), sampleAt(1, 100, 10)}));
    const QWidget& v = l.view;
    QCOMPARE(text(v, "labelFlowRate"), QStringLiteral("87.50"));
    QTEST(!hidden(v, "labelExpectedVolume"), "expectedShown");
    QTEST(!hidden(v, "labelExpectedVolumeML"), "expectedShown");
    QTEST(text(v, "labelExpectedVolume"), "expectedText");
    QTEST(text(v, "labelTRDataError"), "error");
    // Every later field sits where the layout puts it.
    QCOMPARE(text(v, "labelUpperLimit"), QStringLiteral("10"));
    QCOMPARE(text(v, "labelLowerLimit"), QStringLiteral("5"));
    QCOMPARE(l.view.series()[0].size(), 2);
    QCOMPARE(text(v, "labelTRDataMin"), QStringLiteral("80.00"));
}

void TestIrvenaVolumeView::durationTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("volume");
    QTest::addColumn<QString>("hoursName");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<bool>("hoursShown");
    QTest::addColumn<bool>("minutesShown");
    QTest::newRow("volume_based") << 0 << 60.0 << "Volume" << "60" << true << false;
    QTest::newRow("volume_six_digits") << 0 << 12.345678 << "Volume" << "12.3457" << true << false;
    QTest::newRow("time_based") << 1 << 60.0 << "hours" << "1" << true << true;
    QTest::newRow("manual_stop") << 2 << 60.0 << "hours" << "00" << false << false;
}

void TestIrvenaVolumeView::durationTypes()
{
    QFETCH(int, type);
    QFETCH(bool, minutesShown);
    Settings s;
    s.durationType = type;
    QFETCH(double, volume);
    s.durationVolume = volume;
    Loaded l(235, record(s, {}));
    const QWidget& v = l.view;
    QCOMPARE(combo(v, "comboDurationType")->currentIndex(), type);
    QVERIFY(!combo(v, "comboDurationType")->isEnabled());
    QTEST(text(v, "labelDurationHoursName"), "hoursName");
    QTEST(text(v, "labelDurationHours"), "hours");
    QTEST(!hidden(v, "labelDurationHours"), "hoursShown");
    QTEST(!hidden(v, "labelDurationHoursName"), "hoursShown");
    for (const char* name : {"labelDurationMinutesName", "labelDurationMinutes", "labelDurationSecondsName",
                             "labelDurationSeconds"})
        QCOMPARE(!hidden(v, name), minutesShown);
    if (minutesShown) {
        QCOMPARE(text(v, "labelDurationMinutes"), QStringLiteral("2"));
        QCOMPARE(text(v, "labelDurationSeconds"), QStringLiteral("3"));
    }
    // The upper limit after the duration fields is read in its place.
    QCOMPARE(text(v, "labelUpperLimit"), QStringLiteral("10"));
}

void TestIrvenaVolumeView::flowError_data()
{
    QTest::addColumn<int>("errorType");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("samples");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("pressure");
    // The last sample: instant flow 95, average flow 99, pressure 300 mmHg.
    QTest::newRow("instant_mmHg") << 0 << 0 << 2 << "-5.00" << "Instant Flow Error %" << "300.00";
    QTest::newRow("instant_psi") << 0 << 1 << 2 << "-5.00" << "Instant Flow Error %" << "5.80103";
    QTest::newRow("average_bar") << 1 << 3 << 2 << "-1.00" << "Average Flow Error %" << "0.39997";
    QTest::newRow("no_samples_instant") << 0 << 0 << 0 << "-100.00" << "Instant Flow Error %" << "0.00";
    QTest::newRow("no_samples_average") << 1 << 2 << 0 << "-100.00" << "Average Flow Error %" << "0.00000";
}

void TestIrvenaVolumeView::flowError()
{
    QFETCH(int, errorType);
    QFETCH(int, unit);
    QFETCH(int, samples);
    Settings s;
    s.errorType = errorType;
    s.unit = unit;
    QVector<Sample> list;
    for (int i = 0; i < samples; ++i)
        list << sampleAt(quint32(i), 95);
    Loaded l(235, record(s, list));
    const QWidget& v = l.view;
    QTEST(text(v, "labelTRDataError"), "error");
    QTEST(text(v, "labelTRError"), "caption");
    QTEST(text(v, "labelTRDataPressure"), "pressure");
    if (samples == 0) {
        for (const char* name : {"labelTRDataMean", "labelTRDataPeak", "labelTRDataMin", "labelTRDataInstantFlow",
                                 "labelTRDataVolume"})
            QCOMPARE(text(v, name), QStringLiteral("0.00"));
    }
    QCOMPARE(l.values.last(), 99);
}

void TestIrvenaVolumeView::limitLines()
{
    Settings s; // flow 100.00, upper 10 %, lower 5 %, instant flow error
    Loaded l(235, record(s, {sampleAt(0)}));
    const Irvena_Graphs& graphs = *l.view.graphs();
    const Plot* instant = graphs.graph(Irvena_Graphs::InstantFlowGraph)->plot().data();
    QCOMPARE(instant->upperValue(), 110.0);
    QCOMPARE(instant->lowerValue(), 95.0);
    QCOMPARE(instant->expectedValue(), 100.0);
    QCOMPARE(instant->upperMarker()->plot(), instant);
    QCOMPARE(instant->lowerMarker()->plot(), instant);
    QCOMPARE(instant->followBefore(), 60.0);
    for (auto position : {Irvena_Graphs::VolumeGraph, Irvena_Graphs::AverageFlowGraph, Irvena_Graphs::PressureGraph}) {
        const Plot* plot = graphs.graph(position)->plot().data();
        QVERIFY(plot->upperMarker()->plot() != plot);
        QVERIFY(plot->lowerMarker()->plot() != plot);
        QVERIFY(plot->expectedMarker()->plot() != plot);
    }

    // The set value as shown (two decimals) carries the offsets; average flow error.
    s.flow = 200.004;
    s.errorType = 1;
    Loaded average(235, record(s, {sampleAt(0)}));
    const Plot* plot = average.view.graphs()->graph(Irvena_Graphs::AverageFlowGraph)->plot().data();
    QCOMPARE(plot->expectedValue(), 200.0);
    QCOMPARE(plot->upperValue(), 220.0);
    QCOMPARE(plot->lowerValue(), 190.0);
}

void TestIrvenaVolumeView::trumpetOncePerWindow()
{
    // Volume error: the trumpet graph takes accumulated volumes; after the load the trumpet
    // measurement holds the volume of the last sample it was given. Samples every second with
    // a volume equal to their time; the one at 30 s is missing.
    Settings s;
    s.errorType = 2;
    s.expected = 10;
    s.window = 30;
    QVector<Sample> samples;
    for (quint32 t = 0; t <= 100; ++t) {
        if (t != 30)
            samples << sampleAt(t, 100, double(t));
    }
    Loaded l(235, record(s, samples));
    auto* trumpet = dynamic_cast<TrumpetMeasurement*>(
        l.view.graphs()->graph(Irvena_Graphs::TrumpetGraph)->measurement());
    QVERIFY(trumpet);
    QVERIFY(trumpet->volumeInput());
    QCOMPARE(trumpet->setValue(), 10.0);
    QCOMPARE(trumpet->samplingSeconds(), 30u);
    // Taken: 0, 31, 60, 90; a volume equal to the last one taken is no flow (-100 %).
    QCOMPARE(trumpet->sampleError(QPointF(3600, 90)), -100.0);
    QVERIFY(trumpet->sampleError(QPointF(3600, 100)) != -100.0);

    // Flow error: the set flow is the trumpet's set value.
    s.errorType = 0;
    s.flow = 50;
    Loaded flow(235, record(s, {sampleAt(0)}));
    auto* flowTrumpet = dynamic_cast<TrumpetMeasurement*>(
        flow.view.graphs()->graph(Irvena_Graphs::TrumpetGraph)->measurement());
    QVERIFY(flowTrumpet);
    QVERIFY(!flowTrumpet->volumeInput());
    QCOMPARE(flowTrumpet->setValue(), 50.0);
}

// The trumpet graph is made when its page first shows, or when it is asked for before that (as
// printing does): either way with every sample the load gave it, and drawn alike once shown.
void TestIrvenaVolumeView::trumpetMadeWhenItsPageShows()
{
    Settings s;
    s.window = 30;
    QVector<Sample> samples;
    for (quint32 t = 0; t <= 7260; ++t)
        samples << sampleAt(t, 100.0 + 3.0 * std::sin(t / 45.0) + 0.5 * std::sin(t / 700.0));
    const QByteArray bytes = record(s, samples);
    // Shows the view with its trumpet page chosen; the trumpet plot there.
    auto showTrumpet = [](TestResultIrvenaVolume& view) -> Plot* {
        auto* tabs = view.findChild<QTabWidget*>(QStringLiteral("tabGraphs"));
        auto* page = view.findChild<QWidget*>(QStringLiteral("tabTrumpet"));
        if (!tabs || !page)
            return nullptr;
        view.resize(900, 600);
        view.show();
        tabs->setCurrentWidget(page);
        return page->findChild<Plot*>();
    };
    auto image = [](Plot* plot) {
        QImage drawn(800, 400, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        QPainter painter(&drawn);
        QwtPlotRenderer().render(plot, &painter, QRectF(0, 0, 800, 400));
        return drawn;
    };

    // Asked for before its page showed.
    Loaded printed(235, bytes);
    auto* printedPage = printed.view.findChild<QWidget*>(QStringLiteral("tabTrumpet"));
    QVERIFY(printedPage);
    QVERIFY(!printedPage->findChild<Plot*>());
    const QList<QSharedPointer<Plot>> plots = printed.view.graphs()->plots();
    QCOMPARE(plots.size(), 5);
    Plot* printedTrumpet = plots.last().data();
    QCOMPARE(printedTrumpet->parentWidget(), printedPage);
    QCOMPARE(showTrumpet(printed.view), printedTrumpet);

    // Made as its page shows.
    Loaded shown(235, bytes);
    auto* page = shown.view.findChild<QWidget*>(QStringLiteral("tabTrumpet"));
    QVERIFY(page);
    QVERIFY(!page->findChild<Plot*>());
    Plot* trumpet = showTrumpet(shown.view);
    QVERIFY(trumpet);
    QCOMPARE(shown.view.graphs()->graph(Irvena_Graphs::TrumpetGraph)->plot().data(), trumpet);

    QTRY_VERIFY(trumpet->isVisible() && printedTrumpet->isVisible());
    QTRY_COMPARE(trumpet->size(), printedTrumpet->size());
    for (const QString& name : {TrumpetMeasurement::maximumSeries(), TrumpetMeasurement::minimumSeries()}) {
        QCOMPARE(trumpet->curvePoints(name).size(), 5);
        QCOMPARE(trumpet->curvePoints(name), printedTrumpet->curvePoints(name));
    }
    QVERIFY(trumpet->overallErrorMarker()->title().text().startsWith(QStringLiteral("Overall % Error = ")));
    QCOMPARE(trumpet->overallErrorMarker()->title().text(), printedTrumpet->overallErrorMarker()->title().text());
    QCOMPARE(image(trumpet), image(printedTrumpet));
    QTRY_COMPARE(trumpet->grab().toImage(), printedTrumpet->grab().toImage());
}

void TestIrvenaVolumeView::samplesToGraphs()
{
    Settings s;
    QVector<Sample> samples;
    for (quint32 t = 0; t < 1000; ++t)
        samples << Sample{t, 0.5 * t, 7, 100, 99, 120, 80, 300.0 + t, 310, 5};
    Loaded l(235, record(s, samples));
    QVERIFY(!l.result);
    const auto& series = l.view.series();
    for (const auto& one : series)
        QCOMPARE(one.size(), 1000);
    QCOMPARE(series[0].at(10), QPointF(10, 5));
    QCOMPARE(series[1].at(10), QPointF(10, 7));
    QCOMPARE(series[3].at(10), QPointF(10, 99));
    QCOMPARE(series[4].at(10), QPointF(10, 310));
    QCOMPARE(series[6].at(10), QPointF(10, 5));
    for (auto position : timeGraphs)
        QCOMPARE(pointsOn(*l.view.graphs(), position), 1000);
    // The progress moved at most 80 times over the samples, upwards, and ended at 99.
    QVERIFY2(l.values.size() <= 81, qPrintable(QString::number(l.values.size())));
    QCOMPARE(l.values.last(), 99);
    for (int i = 1; i < l.values.size(); ++i)
        QVERIFY(l.values.at(i) > l.values.at(i - 1));
    QVERIFY(l.values.at(l.values.size() - 2) <= 79);
    // The bar never runs ahead of the progress, and is given its end (where the dialog resets
    // itself).
    for (int i = 0; i < l.values.size(); ++i)
        QVERIFY(l.shown.at(i) <= l.values.at(i));
    QCOMPARE(l.shown.last(), -1);
}

void TestIrvenaVolumeView::cancelHalfway()
{
    Settings s;
    QVector<Sample> samples;
    for (quint32 t = 0; t < 200; ++t)
        samples << sampleAt(t, 90 + t % 10, t);
    Loaded l(235, record(s, samples), 40);
    QVERIFY(l.result);
    QCOMPARE(l.values.last(), 40);
    // Progress 40 shows after the sample of index 102 (101 * 79 / 200 = 39.9, 102 * 79 / 200 = 40.3).
    const int read = l.view.series()[0].size();
    QCOMPARE(read, 103);
    QCOMPARE(text(l.view, "labelTRDataVolume"), QStringLiteral("102.00"));
    QCOMPARE(text(l.view, "labelTRDataInstantFlow"), QStringLiteral("92.00"));
    QCOMPARE(text(l.view, "labelTRDataError"), QStringLiteral("-8.00"));
    for (auto position : timeGraphs)
        QCOMPARE(pointsOn(*l.view.graphs(), position), 0);
}

// Pending events run only when the bar shows a new value: a press of Cancel that waits in the
// event queue is still taken, by the end of the load at the latest.
void TestIrvenaVolumeView::cancelPressedAsAnEvent()
{
    Settings s;
    QVector<Sample> samples;
    for (quint32 t = 0; t < 3000; ++t)
        samples << sampleAt(t, 90 + t % 10, t);
    StoredResultRow row(235, record(s, samples));
    QVERIFY(row.ready());
    TestResultIrvenaVolume view(nullptr);
    bool pressed = false;
    view.setProgressObserver([&pressed](QProgressDialog& dialog, int) {
        auto* cancel = dialog.findChild<QPushButton*>();
        if (!pressed && cancel)
            pressed = QMetaObject::invokeMethod(cancel, "click", Qt::QueuedConnection);
    });
    QVERIFY(view.loadResult(ResultRow::fromQuery(row.query())));
    QVERIFY(pressed);
}

void TestIrvenaVolumeView::storedCounts_data()
{
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<int>("present");
    QTest::addColumn<int>("shown");
    QTest::newRow("count_beyond_data") << qint64(5) << 3 << 3;
    QTest::newRow("count_2_31_minus_1") << qint64(0x7FFFFFFF) << 3 << 3;
    QTest::newRow("negative_count") << qint64(-1) + 0 << 3 << 0;
    QTest::newRow("most_negative_count") << qint64(-2147483647) - 1 << 2 << 0;
}

void TestIrvenaVolumeView::storedCounts()
{
    QFETCH(qint64, stored);
    QFETCH(int, present);
    QVector<Sample> samples;
    for (int i = 0; i < present; ++i)
        samples << sampleAt(quint32(i), 90 + i);
    // A negative count is written as such (record() takes -1 for "the number of samples").
    QByteArray bytes = record(Settings(), samples, 0);
    const int countAt = bytes.size() - present * 76 - 4;
    const qint32 count = qint32(stored);
    qToBigEndian(count, bytes.data() + countAt);
    Loaded l(235, bytes);
    QVERIFY(!l.result);
    QTEST(l.view.series()[0].size(), "shown");
    QFETCH(int, shown);
    QCOMPARE(text(l.view, "labelTRDataInstantFlow"), shown ? QStringLiteral("%1.00").arg(90 + shown - 1)
                                                           : QStringLiteral("0.00"));
    QCOMPARE(pointsOn(*l.view.graphs(), Irvena_Graphs::VolumeGraph), shown);
    QCOMPARE(l.values.last(), 99);
}

void TestIrvenaVolumeView::nullData()
{
    Loaded l(235, QVariant(QVariant::ByteArray));
    QVERIFY(!l.result);
    const QWidget& v = l.view;
    QCOMPARE(text(v, "labelFlowRate"), QStringLiteral("--"));
    QCOMPARE(text(v, "labelBackPressure"), QStringLiteral("--"));
    QCOMPARE(text(v, "labelTRDataError"), QStringLiteral("0.00"));
    QCOMPARE(text(v, "labelTRError"), QStringLiteral("Instant Error %"));
    QVERIFY(combo(v, "comboError")->isEnabled());
    QCOMPARE(combo(v, "comboDurationType")->currentIndex(), 0);
    QVERIFY(l.values.isEmpty());
    for (auto position : timeGraphs)
        QCOMPARE(pointsOn(*l.view.graphs(), position), 0);
    // No progress dialog is left behind.
    QVERIFY(v.findChildren<QProgressDialog*>().isEmpty());
}

ORVALIS_TEST_MAIN(TestIrvenaVolumeView)

#include "tst_irvenavolumeview.moc"
