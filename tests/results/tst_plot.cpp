#include "TestHarness.h"

#include "results/CurveData.h"
#include "results/Magnifier.h"
#include "results/Panner.h"
#include "results/Plot.h"
#include "results/PlotCanvas.h"
#include "results/PlotCurve.h"
#include "results/PlotLabelEngine.h"
#include "results/PlotScaleDraw.h"
#include "results/TimeLabel.h"
#include "results/TimeScaleDraw.h"
#include "results/Zoomer.h"

#include <qwt_legend.h>
#include <qwt_legend_label.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>
#include <qwt_plot_marker.h>
#include <qwt_plot_renderer.h>
#include <qwt_scale_div.h>
#include <qwt_scale_engine.h>
#include <qwt_scale_map.h>
#include <qwt_scale_widget.h>
#include <qwt_symbol.h>
#include <qwt_text_label.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace {

struct Range
{
    double lower;
    double upper;
};

Range axisRange(const Plot& plot, int axis)
{
    const QwtScaleDiv& div = plot.axisScaleDiv(axis);
    return {div.lowerBound(), div.upperBound()};
}

QRectF scaleRect(const Plot& plot)
{
    const Range x = axisRange(plot, QwtPlot::xBottom);
    const Range y = axisRange(plot, QwtPlot::yLeft);
    return QRectF(x.lower, y.lower, x.upper - x.lower, y.upper - y.lower);
}

QVector<QPointF> ramp(double x0, double x1, double step, double y)
{
    QVector<QPointF> points;
    for (double x = x0; x <= x1; x += step)
        points << QPointF(x, y);
    return points;
}

std::unique_ptr<Plot> shownPlot(bool keyboard = true)
{
    auto plot = std::make_unique<Plot>(keyboard, nullptr, false, true, true);
    plot->resize(800, 400);
    plot->show();
    if (!QTest::qWaitForWindowExposed(plot.get()))
        qWarning("plot window not exposed");
    return plot;
}

// Where rendered graphs are kept for a look, when the environment names a folder.
void keepImage(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("ORVALIS_KEEP_IMAGES");
    if (!folder.isEmpty())
        image.save(QDir(folder).filePath(name));
}

int countPixels(const QImage& image, const std::function<bool(QColor)>& match)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (match(image.pixelColor(x, y)))
                ++n;
    return n;
}

// A plot that counts how often it is drawn whole.
class CountingPlot : public Plot
{
public:
    CountingPlot()
        : Plot(true, nullptr, false, true, true)
    {
    }
    void replot() override
    {
        ++wholeDrawings;
        Plot::replot();
    }
    int wholeDrawings = 0;
};

// What the canvas shows now, and what it shows once drawn whole again.
QImage canvasShown(Plot& plot)
{
    QApplication::processEvents();
    return plot.canvas()->grab().toImage();
}

QImage canvasDrawnWhole(Plot& plot)
{
    plot.replot();
    return canvasShown(plot);
}

int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

QImage render(Plot& plot, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QwtPlotRenderer renderer;
    renderer.render(&plot, &painter, QRectF(QPointF(0, 0), size));
    return image;
}

} // namespace

class TestPlot : public QObject
{
    Q_OBJECT

private slots:
    void timeAxisStepsOfTheClock_data();
    void timeAxisStepsOfTheClock();
    void scaleExtentIsMeasured_data();
    void scaleExtentIsMeasured();
    void labelEngineMeasuresAsPlainText_data();
    void labelEngineMeasuresAsPlainText();
    void labelEngineTakesOnlyItsOwnTexts();
    void axisTitlesLaidOutAsPlainText();
    void rescaleRules_data();
    void rescaleRules();
    void spaceSwitchesModes();
    void keyboardFlagOff();
    void pointsBufferedWhileInspecting();
    void pointsOffEveryScale_data();
    void pointsOffEveryScale();
    void escapeReturnsToAutomaticScales();
    void zoomOutStopsAtSavedView();
    void replaceSameX();
    void updateMakesCurveAndAppendsSinglePoints();
    void queuedUpdate();
    void guardedScaleChange_data();
    void guardedScaleChange();
    void pannerKeepsWithinData();
    void magnifier();
    void markers();
    void overallErrorLegendText();
    void legendCheckHidesCurve();
    void timeLabels_data();
    void timeLabels();
    void scaleLabels();
    void curveDataBoundingRect();
    void curveDataExtentsAndOrder();
    void curveDataLowestAndHighest_data();
    void curveDataLowestAndHighest();
    void curveDataTakesVectorsAsPoints_data();
    void curveDataTakesVectorsAsPoints();
    void renderedImage();
    void pointsDrawnOneByOneMatchWholeDrawing_data();
    void pointsDrawnOneByOneMatchWholeDrawing();
    void hiddenPlotShowsPointsAddedMeanwhile();
    void hiddenPlotLaidOutWhenShown();
    void canvasPaintsEveryPixel();
    void longCurveDrawnAsEveryPoint_data();
    void longCurveDrawnAsEveryPoint();
};

void TestPlot::rescaleRules_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QVector<QPointF>>("points");
    QTest::addColumn<double>("expected");
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("lower");
    QTest::addColumn<double>("x0");
    QTest::addColumn<double>("x1");
    QTest::addColumn<double>("y0");
    QTest::addColumn<double>("y1");

    const double f = double(1.2f);
    // A scale of a single value would have no numbers: a time scale reaches a minute past its
    // one instant, a value scale of zero only runs from -1 to 1.
    QTest::newRow("auto_no_points_no_markers") << 0 << QVector<QPointF>() << 0.0 << 0.0 << 0.0
                                               << 0.0 << 60.0 << -1.0 << 1.0;
    QTest::newRow("auto_no_points_markers") << 0 << QVector<QPointF>() << 50.0 << 60.0 << 40.0
                                            << 0.0 << 60.0 << 0.0 << 60.0 * f;
    QTest::newRow("auto_all_zero") << 0 << ramp(0, 90, 30, 0) << 0.0 << 0.0 << 0.0 << 0.0 << 90.0 << -1.0 << 1.0;
    QTest::newRow("follow_all_zero") << 1 << ramp(0, 500, 10, 0) << 0.0 << 0.0 << 0.0 << 320.0 << 500.0 << -1.0 << 1.0;
    QTest::newRow("extents_all_zero") << 2 << ramp(10, 20, 5, 0) << 0.0 << 0.0 << 0.0 << 0.0 << 20.0 << -1.0 << 1.0;
    QTest::newRow("extents_one_point_at_zero_time")
        << 2 << QVector<QPointF>{{0, 5}} << 0.0 << 0.0 << 0.0 << 0.0 << 60.0 << 0.0 << 5.0;
    QTest::newRow("auto_positive_y_starts_at_0")
        << 0 << QVector<QPointF>{{5, 3}, {10, 20}} << 0.0 << 0.0 << 0.0 << 0.0 << 10.0 << 0.0 << 20.0 * f;
    QTest::newRow("auto_negative_y") << 0 << QVector<QPointF>{{0, -5}, {10, 20}} << 0.0 << 0.0 << 0.0
                                     << 0.0 << 10.0 << -5.0 << 20.0 * f;
    QTest::newRow("auto_marker_above_data") << 0 << QVector<QPointF>{{0, 1}, {10, 20}} << 100.0 << 0.0
                                            << 0.0 << 0.0 << 10.0 << 0.0 << 100.0 * f;
    QTest::newRow("follow_window_180_points_to_500")
        << 1 << ramp(0, 500, 10, 10) << 0.0 << 0.0 << 0.0 << 320.0 << 500.0 << 0.0 << 20.0;
    QTest::newRow("follow_markers_widen_y")
        << 1 << ramp(0, 500, 10, 10) << 100.0 << 0.0 << 0.0 << 320.0 << 500.0 << 0.0 << 110.0;
    QVector<QPointF> highThenLow = ramp(1, 40, 1, 100) + ramp(41, 100, 1, 5);
    // Until the points span the window, the window begins at the start of the test.
    QTest::newRow("follow_counts_last_60_points")
        << 1 << highThenLow << 0.0 << 0.0 << 0.0 << 0.0 << 180.0 << 0.0 << 10.0;
    QTest::newRow("follow_first_seconds_start_at_0")
        << 1 << ramp(1, 5, 1, 10) << 0.0 << 0.0 << 0.0 << 0.0 << 180.0 << 0.0 << 20.0;
    QTest::newRow("follow_window_just_filled")
        << 1 << ramp(0, 180, 1, 10) << 0.0 << 0.0 << 0.0 << 0.0 << 180.0 << 0.0 << 20.0;
    QTest::newRow("extents_ignore_markers") << 2 << QVector<QPointF>{{10, -3}, {20, 7}} << 50.0 << 0.0
                                            << 0.0 << 0.0 << 20.0 << -3.0 << 7.0;
    QTest::newRow("other_mode_as_extents") << 5 << QVector<QPointF>{{10, -3}, {20, 7}} << 50.0 << 0.0
                                           << 0.0 << 0.0 << 20.0 << -3.0 << 7.0;
}

void TestPlot::rescaleRules()
{
    QFETCH(int, mode);
    QFETCH(QVector<QPointF>, points);
    QFETCH(double, expected);
    QFETCH(double, upper);
    QFETCH(double, lower);

    Plot plot(true, nullptr, false, true, true);
    plot.setFollowWindow(180, 0, 0, 0);
    plot.setScaleMode(mode);
    plot.setExpectedMarker(expected, true);
    plot.setLimitMarkers(upper, lower, true);
    plot.update(points, QStringLiteral("Flow"));
    plot.rescale();

    const Range x = axisRange(plot, QwtPlot::xBottom);
    const Range y = axisRange(plot, QwtPlot::yLeft);
    QTEST(x.lower, "x0");
    QTEST(x.upper, "x1");
    QTEST(y.lower, "y0");
    QTEST(y.upper, "y1");
}

void TestPlot::spaceSwitchesModes()
{
    auto plot = shownPlot();
    plot->update(ramp(0, 500, 10, 10), QStringLiteral("Flow"));
    plot->setFollowWindow(180, 0, 0, 0);
    plot->setScaleMode(2);

    QTest::keyClick(plot.get(), Qt::Key_Space);
    QCOMPARE(plot->scaleMode(), 0);
    QCOMPARE(axisRange(*plot, QwtPlot::xBottom).lower, 0.0);
    QTest::keyClick(plot.get(), Qt::Key_Space);
    QCOMPARE(plot->scaleMode(), 1);
    QCOMPARE(axisRange(*plot, QwtPlot::xBottom).lower, 320.0);
    QTest::keyClick(plot.get(), Qt::Key_Space);
    QCOMPARE(plot->scaleMode(), 0);

    // Space also ends inspecting.
    QTest::mousePress(plot->canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseRelease(plot->canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QVERIFY(plot->isInspecting());
    QTest::keyClick(plot.get(), Qt::Key_Space);
    QVERIFY(!plot->isInspecting());
    QCOMPARE(plot->scaleMode(), 1);
}

void TestPlot::keyboardFlagOff()
{
    auto plot = shownPlot(false);
    plot->update(ramp(0, 500, 10, 10), QStringLiteral("Flow"));
    plot->setScaleMode(2);
    const Range before = axisRange(*plot, QwtPlot::xBottom);
    QTest::keyClick(plot.get(), Qt::Key_Space);
    QTest::keyClick(plot.get(), Qt::Key_A);
    QCOMPARE(plot->scaleMode(), 2);
    QCOMPARE(axisRange(*plot, QwtPlot::xBottom).lower, before.lower);
    QCOMPARE(axisRange(*plot, QwtPlot::xBottom).upper, before.upper);
}

void TestPlot::pointsOffEveryScale_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("kept");
    const double inf = std::numeric_limits<double>::infinity();
    // A stored sample far beyond the screen is drawn clipped; one that is no number is left out.
    QTest::newRow("time_3154116608_s") << QPointF(3154116608.0, 300) << true;
    QTest::newRow("pressure_1e12") << QPointF(2, 1e12) << true;
    QTest::newRow("nan") << QPointF(2, std::numeric_limits<double>::quiet_NaN()) << false;
    QTest::newRow("infinity") << QPointF(inf, 3) << false;
    QTest::newRow("nan_time") << QPointF(std::numeric_limits<double>::quiet_NaN(), 3) << false;
    QTest::newRow("value_minus_infinity") << QPointF(2, -inf) << false;
}

void TestPlot::pointsOffEveryScale()
{
    QFETCH(QPointF, point);
    QFETCH(bool, kept);
    auto plot = shownPlot();
    const QString flow = QStringLiteral("Flow");
    plot->update({QPointF(1, 10)}, flow);
    // One point at a time (drawn at once, clipped to its place), then several (redrawn whole).
    plot->update({point}, flow);
    QCOMPARE(plot->curvePoints(flow).size(), kept ? 2 : 1);
    plot->update({QPointF(3, 30), point}, flow);
    QCOMPARE(plot->curvePoints(flow).size(), kept ? 2 : 1);
    for (const QPointF& p : plot->curvePoints(flow))
        QVERIFY(std::isfinite(p.x()) && std::isfinite(p.y()));
    QVERIFY(!plot->grab().isNull());
}

void TestPlot::pointsBufferedWhileInspecting()
{
    auto plot = shownPlot();
    const QString flow = QStringLiteral("Flow");
    const QColor normal = plot->canvasBackground().color();
    plot->update({QPointF(1, 10)}, flow);

    QTest::mousePress(plot->canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QTest::mouseRelease(plot->canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QVERIFY(plot->isInspecting());
    QCOMPARE(plot->canvasBackground().color(), QColor(205, 205, 205));

    plot->update({QPointF(2, 20)}, flow);
    plot->update({QPointF(3, 30)}, flow);
    plot->update({QPointF(1, 99)}, QStringLiteral("Other"));
    QCOMPARE(plot->curvePoints(flow), (QVector<QPointF>{{1, 10}}));
    QCOMPARE(plot->pendingPoints(flow), (QVector<QPointF>{{2, 20}, {3, 30}}));
    QVERIFY(plot->curve(QStringLiteral("Other")));
    QVERIFY(plot->curvePoints(QStringLiteral("Other")).isEmpty());

    QTest::keyClick(plot->canvas(), Qt::Key_Escape);
    QVERIFY(!plot->isInspecting());
    QCOMPARE(plot->canvasBackground().color(), normal);
    // Held-back points are not drawn on leaving, only with the next update of their curve.
    QCOMPARE(plot->curvePoints(flow), (QVector<QPointF>{{1, 10}}));

    plot->update({QPointF(4, 40)}, flow);
    QCOMPARE(plot->curvePoints(flow), (QVector<QPointF>{{1, 10}, {2, 20}, {3, 30}, {4, 40}}));
    QVERIFY(plot->pendingPoints(flow).isEmpty());
    QCOMPARE(plot->xMaximum(), 4.0);
    QCOMPARE(plot->yMaximum(), 40.0);

    // An empty update still hands over what is pending.
    plot->update(QVector<QPointF>(), QStringLiteral("Other"));
    QCOMPARE(plot->curvePoints(QStringLiteral("Other")), (QVector<QPointF>{{1, 99}}));
}

void TestPlot::escapeReturnsToAutomaticScales()
{
    auto plot = shownPlot();
    plot->update(ramp(0, 100, 1, 10), QStringLiteral("Flow"));
    plot->update({QPointF(101, 12)}, QStringLiteral("Flow"));
    const Range x = axisRange(*plot, QwtPlot::xBottom);
    const Range y = axisRange(*plot, QwtPlot::yLeft);

    plot->zoomer()->zoomAt(true, QPointF(50, 5));
    QVERIFY(plot->isInspecting());
    QCOMPARE(axisRange(*plot, QwtPlot::xBottom).upper - axisRange(*plot, QwtPlot::xBottom).lower,
             (x.upper - x.lower) / 2);

    QTest::keyClick(plot->canvas(), Qt::Key_Escape);
    QVERIFY(!plot->isInspecting());
    QCOMPARE(axisRange(*plot, QwtPlot::xBottom).lower, x.lower);
    QCOMPARE(axisRange(*plot, QwtPlot::xBottom).upper, x.upper);
    QCOMPARE(axisRange(*plot, QwtPlot::yLeft).lower, y.lower);
    QCOMPARE(axisRange(*plot, QwtPlot::yLeft).upper, y.upper);
}

void TestPlot::zoomOutStopsAtSavedView()
{
    auto plot = shownPlot();
    plot->update(ramp(0, 100, 1, 10), QStringLiteral("Flow"));
    Zoomer* zoomer = plot->zoomer();
    const QRectF start = scaleRect(*plot);
    QSignalSpy zoomed(zoomer, &Zoomer::hasZoomed);

    zoomer->zoomAt(true, QPointF(40, 6));
    QCOMPARE(zoomer->savedRect(), start);
    QCOMPARE(scaleRect(*plot).center(), QPointF(40, 6));
    zoomer->zoomAt(true, QPointF(40, 6));
    QCOMPARE(scaleRect(*plot).width(), start.width() / 4);
    zoomer->zoomAt(false, QPointF(30, 6));
    QCOMPARE(scaleRect(*plot).width(), start.width() / 2);
    QCOMPARE(scaleRect(*plot).center(), QPointF(30, 6));
    // Already as wide as the saved view: zooming out again gives exactly the saved view.
    zoomer->zoomAt(false, QPointF(30, 6));
    zoomer->zoomAt(false, QPointF(30, 6));
    QCOMPARE(scaleRect(*plot), start);
    QCOMPARE(zoomed.count(), 5);

    zoomer->setZoomed(false);
    QVERIFY(zoomer->savedRect().isNull());
    zoomer->setZoomed(false);
    QCOMPARE(zoomed.count(), 7);
    QCOMPARE(zoomed.last().at(0).toBool(), false);
}

void TestPlot::replaceSameX()
{
    Plot plot(false, nullptr, true, true, false);
    plot.setReplaceSameX(1);
    plot.update({QPointF(5, -3)}, QStringLiteral("EpMin"));
    plot.update({QPointF(2, 4)}, QStringLiteral("EpMax"));
    // A new x is appended; the extents then come from this curve only.
    QCOMPARE(plot.yMinimum(), 0.0);
    plot.update({QPointF(5, 6)}, QStringLiteral("EpMax"));
    QCOMPARE(plot.curvePoints(QStringLiteral("EpMax")), (QVector<QPointF>{{2, 4}, {5, 6}}));

    // The same x replaces the stored point, and the extents come from every curve.
    plot.update({QPointF(2, 9)}, QStringLiteral("EpMax"));
    QCOMPARE(plot.curvePoints(QStringLiteral("EpMax")), (QVector<QPointF>{{2, 9}, {5, 6}}));
    QCOMPARE(plot.yMinimum(), -3.0);
    QCOMPARE(plot.yMaximum(), 9.0);

    // Without the flag the point is appended.
    Plot plain(false);
    plain.update({QPointF(2, 4)}, QStringLiteral("A"));
    plain.update({QPointF(2, 9)}, QStringLiteral("A"));
    QCOMPARE(plain.curvePoints(QStringLiteral("A")), (QVector<QPointF>{{2, 4}, {2, 9}}));
}

void TestPlot::updateMakesCurveAndAppendsSinglePoints()
{
    Plot plot(true);
    plot.update(QVector<QPointF>());
    QVERIFY(plot.curve(QStringLiteral("Default")));
    QCOMPARE(plot.curve(QStringLiteral("Default"))->title().text(), QStringLiteral("Default"));
    QVERIFY(plot.curve(QStringLiteral("Default"))->isVisible());

    plot.update({QPointF(1, 1)}, QStringLiteral("A"));
    plot.update({QPointF(2, 2)}, QStringLiteral("A"));
    QCOMPARE(plot.curvePoints(QStringLiteral("A")).size(), 2);
    // More than one point at once replaces what the curve holds (a stored series).
    plot.update({QPointF(3, 3), QPointF(4, 4)}, QStringLiteral("A"));
    QCOMPARE(plot.curvePoints(QStringLiteral("A")), (QVector<QPointF>{{3, 3}, {4, 4}}));

    // Clearing empties the curves but keeps them and the extents.
    plot.clearPoints();
    QCOMPARE(plot.curveNames(), (QStringList{QStringLiteral("A"), QStringLiteral("Default")}));
    QVERIFY(plot.curvePoints(QStringLiteral("A")).isEmpty());
    QCOMPARE(plot.xMaximum(), 4.0);
    plot.update({QPointF(1, 1)}, QStringLiteral("A"));
    QCOMPARE(plot.xMaximum(), 1.0);
}

void TestPlot::queuedUpdate()
{
    Plot plot(true);
    QVERIFY(QMetaObject::invokeMethod(&plot, "update", Qt::QueuedConnection,
                                      Q_ARG(QVector<QPointF>, (QVector<QPointF>{{1, 2}, {3, 4}})),
                                      Q_ARG(QString, QStringLiteral("Flow"))));
    QTRY_COMPARE(plot.curvePoints(QStringLiteral("Flow")), (QVector<QPointF>{{1, 2}, {3, 4}}));
}

void TestPlot::guardedScaleChange_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<bool>("applied");

    QTest::newRow("x_inside_data") << int(QwtPlot::xBottom) << 20.0 << 60.0 << true;
    QTest::newRow("x_whole_data") << int(QwtPlot::xBottom) << 10.0 << 100.0 << true;
    QTest::newRow("x_below_first") << int(QwtPlot::xBottom) << 9.0 << 60.0 << false;
    QTest::newRow("x_above_last") << int(QwtPlot::xBottom) << 20.0 << 100.5 << false;
    QTest::newRow("y_always") << int(QwtPlot::yLeft) << -1000.0 << 1000.0 << true;
}

void TestPlot::guardedScaleChange()
{
    QFETCH(int, axis);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(bool, applied);

    Plot plot(true);
    // The data's x range is taken from the last curve, in name order, that has points.
    plot.update(ramp(0, 200, 10, 1), QStringLiteral("A"));
    plot.update(ramp(10, 100, 10, 1), QStringLiteral("B"));
    plot.update(QVector<QPointF>(), QStringLiteral("C"));
    plot.setScaleMode(2);
    const Range before = axisRange(plot, axis);
    plot.setAxisScaleWithinData(axis, minimum, maximum, 0);
    const Range after = axisRange(plot, axis);
    QCOMPARE(after.lower, applied ? minimum : before.lower);
    QCOMPARE(after.upper, applied ? maximum : before.upper);
}

void TestPlot::pannerKeepsWithinData()
{
    auto plot = shownPlot();
    plot->update(ramp(0, 100, 1, 10), QStringLiteral("Flow"));
    plot->setScaleMode(2);
    plot->setAxisScaleWithinData(QwtPlot::xBottom, 20, 60, 0);

    // Dragging to the right shows earlier times, within the data.
    const double pixelsPerSecond = plot->canvas()->contentsRect().width() / 40.0;
    plot->panner()->moveCanvas(int(pixelsPerSecond * 10), 0);
    Range x = axisRange(*plot, QwtPlot::xBottom);
    QVERIFY2(x.lower < 20 && x.lower > 5, qPrintable(QString::number(x.lower)));

    // A pan past the first point is refused; the view stays.
    const Range kept = x;
    plot->panner()->moveCanvas(int(pixelsPerSecond * 30), 0);
    x = axisRange(*plot, QwtPlot::xBottom);
    QCOMPARE(x.lower, kept.lower);
    QCOMPARE(x.upper, kept.upper);

    // In follow mode panning does nothing at all.
    plot->setFollowWindow(50, 0, 0, 0);
    plot->setScaleMode(1);
    const Range follow = axisRange(*plot, QwtPlot::yLeft);
    plot->panner()->moveCanvas(0, 40);
    QCOMPARE(axisRange(*plot, QwtPlot::yLeft).lower, follow.lower);
}

void TestPlot::magnifier()
{
    auto plot = shownPlot();
    plot->update(ramp(0, 100, 1, 10), QStringLiteral("Flow"));
    plot->setScaleMode(2);
    const Range x = axisRange(*plot, QwtPlot::xBottom);
    const Range y = axisRange(*plot, QwtPlot::yLeft);

    // Zooming out on the whole data: refused on x, applied on y.
    QMetaObject::invokeMethod(plot->magnifier(), [&] {
        struct Open : Magnifier
        {
            using Magnifier::rescale;
        };
        static_cast<Open*>(plot->magnifier())->rescale(0.5);
    });
    QCOMPARE(axisRange(*plot, QwtPlot::xBottom).lower, x.lower);
    QCOMPARE(axisRange(*plot, QwtPlot::xBottom).upper, x.upper);
    QCOMPARE(axisRange(*plot, QwtPlot::yLeft).upper - axisRange(*plot, QwtPlot::yLeft).lower,
             2 * (y.upper - y.lower));

    // The wheel: forward zooms in around the centre, within the data.
    QWheelEvent wheel(QPointF(100, 100), plot->canvas()->mapToGlobal(QPoint(100, 100)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(plot->canvas(), &wheel);
    const Range zoomed = axisRange(*plot, QwtPlot::xBottom);
    QVERIFY(qFuzzyCompare(zoomed.upper - zoomed.lower, 0.9 * (x.upper - x.lower)));
    QVERIFY(qFuzzyCompare(zoomed.lower + zoomed.upper, x.lower + x.upper));
    QVERIFY(plot->isInspecting());
}

void TestPlot::markers()
{
    Plot plot(true, nullptr, false, true, true);
    QCOMPARE(plot.expectedMarker()->plot(), &plot);
    QCOMPARE(plot.upperMarker()->plot(), &plot);
    QVERIFY(!plot.overallErrorMarker()->plot());

    plot.setLimitMarkers(0, 5, true);
    QVERIFY(!plot.upperMarker()->plot());
    QCOMPARE(plot.lowerMarker()->plot(), &plot);
    QCOMPARE(plot.lowerMarker()->yValue(), 5.0);
    QCOMPARE(plot.upperValue(), 0.0);
    QCOMPARE(plot.lowerValue(), 5.0);

    plot.setLimitMarkers(110, 90, false);
    QVERIFY(!plot.upperMarker()->plot());
    QVERIFY(!plot.lowerMarker()->plot());
    QCOMPARE(plot.upperValue(), 0.0);

    plot.setExpectedMarker(-3, true);
    QCOMPARE(plot.expectedValue(), -3.0);
    QCOMPARE(plot.expectedMarker()->yValue(), -3.0);
    plot.setExpectedMarker(7, false);
    QCOMPARE(plot.expectedValue(), 0.0);
    QVERIFY(!plot.expectedMarker()->plot());

    // Markers are horizontal lines and take no part in scaling in extents mode.
    QCOMPARE(plot.lowerMarker()->lineStyle(), QwtPlotMarker::HLine);
}

void TestPlot::overallErrorLegendText()
{
    Plot plot(false, nullptr, true, true, false);
    QCOMPARE(plot.overallErrorMarker()->title().text(), QStringLiteral("Overall % Error"));
    plot.setOverallErrorMarker(3.25, true);
    QCOMPARE(plot.overallErrorMarker()->title().text(), QStringLiteral("Overall % Error = 3.25"));
    plot.setOverallErrorMarker(-1.5, true);
    QCOMPARE(plot.overallErrorMarker()->yValue(), -1.5);

    auto* legend = qobject_cast<QwtLegend*>(plot.legend());
    QVERIFY(legend);
    const QList<QWidget*> widgets = legend->legendWidgets(plot.itemToInfo(plot.overallErrorMarker()));
    QCOMPARE(widgets.size(), 1);
    QCOMPARE(qobject_cast<QwtLegendLabel*>(widgets.first())->text().text(),
             QStringLiteral("Overall % Error = -1.50"));

    plot.setOverallErrorMarker(2, false);
    QVERIFY(!plot.overallErrorMarker()->plot());
}

void TestPlot::legendCheckHidesCurve()
{
    auto plot = shownPlot();
    plot->update({QPointF(1, 1)}, QStringLiteral("Flow"));
    QwtPlotCurve* curve = plot->curve(QStringLiteral("Flow"));
    auto* legend = qobject_cast<QwtLegend*>(plot->legend());
    auto* label = qobject_cast<QwtLegendLabel*>(legend->legendWidgets(plot->itemToInfo(curve)).value(0));
    QVERIFY(label);
    QVERIFY(!label->isChecked());
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(label->isChecked());
    QVERIFY(!curve->isVisible());
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(curve->isVisible());
}

void TestPlot::timeLabels_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("negative") << -1.0 << QString();
    QTest::newRow("zero") << 0.0 << QStringLiteral("00:00:00");
    QTest::newRow("fraction_dropped") << 59.9 << QStringLiteral("00:00:59");
    QTest::newRow("hour_minute_second") << 3725.0 << QStringLiteral("01:02:05");
    QTest::newRow("one_day") << 86400.0 << QStringLiteral("01d 00:00:00");
    QTest::newRow("day_hour_minute_second") << 90061.0 << QStringLiteral("01d 01:01:01");
    QTest::newRow("twelve_days") << 12 * 86400.0 + 59 << QStringLiteral("12d 00:00:59");
}

void TestPlot::timeLabels()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(timeLabel(seconds), text);
}

void TestPlot::timeAxisStepsOfTheClock_data()
{
    QTest::addColumn<double>("seconds"); // the span of the points, from 0
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QList<double>>("numbers"); // the time axis's major ticks
    QTest::newRow("day") << 86400.0 << false
                         << QList<double>{0, 10800, 21600, 32400, 43200, 54000, 64800, 75600, 86400};
    QTest::newRow("two_hours_five") << 7500.0 << false
                                    << QList<double>{0, 900, 1800, 2700, 3600, 4500, 5400, 6300, 7200};
    QTest::newRow("ten_minutes") << 600.0 << false
                                 << QList<double>{0, 60, 120, 180, 240, 300, 360, 420, 480, 540, 600};
    // Beyond a day a step, whole days (two, five), not 200,000 or 500,000 seconds (02d 07:33:20).
    QTest::newRow("twelve_days") << 12 * 86400.0 << false
                                 << QList<double>{0, 172800, 345600, 518400, 691200, 864000, 1036800};
    QTest::newRow("thirty_days") << 30 * 86400.0 << false
                                 << QList<double>{0, 432000, 864000, 1296000, 1728000, 2160000, 2592000};
    // Seconds below the clock's steps, and plain numbers, are divided as numbers.
    QTest::newRow("ninety_seconds") << 90.0 << false << QList<double>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    QTest::newRow("day_plain") << 86400.0 << true
                               << QList<double>{0, 10000, 20000, 30000, 40000, 50000, 60000, 70000, 80000};
}

// The time axis's numbers stand on whole steps of the clock (a quarter hour, an hour, three),
// not on steps of 1,000 or 10,000 seconds (00:16:40, 02:46:40); plain numbers keep theirs.
void TestPlot::timeAxisStepsOfTheClock()
{
    QFETCH(double, seconds);
    QFETCH(bool, plain);
    QFETCH(QList<double>, numbers);
    Plot plot(true);
    plot.setPlainScaleLabels(plain ? 1 : 0);
    plot.update(ramp(0, seconds, seconds / 10, 5), QStringLiteral("Flow"));
    plot.rescale();
    const QwtScaleDiv& division = plot.axisScaleDiv(QwtPlot::xBottom);
    QCOMPARE(division.lowerBound(), 0.0);
    QCOMPARE(division.upperBound(), seconds);
    QCOMPARE(division.ticks(QwtScaleDiv::MajorTick), numbers);
    // Grid lines between them, none on a number.
    const QList<double> between =
        division.ticks(QwtScaleDiv::MinorTick) + division.ticks(QwtScaleDiv::MediumTick);
    QVERIFY(!between.isEmpty());
    for (double at : between)
        QVERIFY2(!numbers.contains(at), qPrintable(QString::number(at)));
}

void TestPlot::scaleLabels()
{
    Plot plot(true);
    TimeScaleDraw* draw = plot.timeScaleDraw();
    QVERIFY(draw);
    QCOMPARE(draw->label(3725).text(), QStringLiteral("01:02:05"));

    // The plain-label setting takes effect at the next rescale.
    plot.setPlainScaleLabels(1);
    QCOMPARE(draw->label(3725).text(), QStringLiteral("01:02:05"));
    plot.rescale();
    QCOMPARE(draw->label(31).text(), QStringLiteral("31"));
    QCOMPARE(draw->label(1234567.5).text(), QStringLiteral("1.23457e+06"));
    plot.setPlainScaleLabels(0);
    plot.clearPoints();
    QCOMPARE(draw->label(31).text(), QStringLiteral("00:00:31"));

    // The tracker always reads the x position as a clock time.
    auto plotShown = shownPlot();
    plotShown->setPlainScaleLabels(1);
    plotShown->update({QPointF(0, 0), QPointF(7200, 100)}, QStringLiteral("Flow"));
    plotShown->setScaleMode(2);
    const QPoint at(plotShown->transform(QwtPlot::xBottom, 3600), plotShown->transform(QwtPlot::yLeft, 50));
    QVERIFY2(plotShown->zoomer()->trackerText(at).text().startsWith(QStringLiteral("0")),
             qPrintable(plotShown->zoomer()->trackerText(at).text()));
    QVERIFY(plotShown->zoomer()->trackerText(at).text().contains(QLatin1Char(':')));
}

void TestPlot::curveDataBoundingRect()
{
    CurveData data;
    data.append(QPointF(1, 2));
    data.append(QVector<QPointF>{{3, -4}});
    QCOMPARE(data.boundingRect(), QRectF(QPointF(1, -4), QPointF(3, 2)));
    // Appending and replacing keep the cached rectangle; clearing gives it up.
    data.append(QPointF(10, 10));
    QCOMPARE(data.boundingRect(), QRectF(QPointF(1, -4), QPointF(3, 2)));
    QVERIFY(data.replaceSameX(QPointF(3, 0)));
    QVERIFY(!data.replaceSameX(QPointF(4, 0)));
    QCOMPARE(data.points(), (QVector<QPointF>{{1, 2}, {3, 0}, {10, 10}}));
    data.clear();
    QCOMPARE(data.size(), size_t(0));
    QVERIFY(data.boundingRect().width() < 0);
    data.append(QPointF(5, 5));
    QCOMPARE(data.boundingRect(), QRectF(5, 5, 0, 0));
}

void TestPlot::curveDataExtentsAndOrder()
{
    CurveData data;
    QVERIFY(data.extents().width() < 0);
    QVERIFY(data.isSortedByX());
    data.append(QVector<QPointF>{{1, 5}, {2, -3}, {2, 8}});
    QCOMPARE(data.extents(), QRectF(QPointF(1, -3), QPointF(2, 8)));
    QVERIFY(data.isSortedByX());
    QCOMPARE(data.firstIndexFrom(2), 1);
    QCOMPARE(data.firstIndexAbove(2), 3);
    QCOMPARE(data.firstIndexFrom(0.5), 0);
    QCOMPARE(data.firstIndexAbove(0.5), 0);
    // Replacing the highest point lowers the extents.
    QVERIFY(data.replaceSameX(QPointF(2, 0)));
    QCOMPARE(data.extents(), QRectF(QPointF(1, 0), QPointF(2, 5)));
    data.append(QPointF(1.5, 20));
    QVERIFY(!data.isSortedByX());
    QCOMPARE(data.extents(), QRectF(QPointF(1, 0), QPointF(2, 20)));
    data.clear();
    QVERIFY(data.isSortedByX());
    QVERIFY(data.extents().width() < 0);
}

void TestPlot::curveDataLowestAndHighest_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("values");
    // Values that repeat, so that the first of equal points is asked for; counts just past the
    // blocks of 4, 16 and 256 points, and several levels of blocks.
    QTest::newRow("one") << 1 << 7;
    QTest::newRow("one_block_and_one") << 5 << 3;
    QTest::newRow("two_levels") << 17 << 7;
    QTest::newRow("four_levels") << 257 << 5;
    QTest::newRow("six_levels") << 5000 << 23;
    QTest::newRow("all_equal") << 600 << 1;
}

void TestPlot::curveDataLowestAndHighest()
{
    QFETCH(int, count);
    QFETCH(int, values);
    CurveData data;
    QVector<QPointF> points;
    for (int i = 0; i < count; ++i)
        points << QPointF(i, (i * 7919) % values);
    // Half appended as a vector, the rest point by point.
    data.append(points.mid(0, count / 2));
    for (int i = count / 2; i < count; ++i)
        data.append(points.at(i));
    auto check = [&](const QVector<QPointF>& expected) {
        for (int from = 0; from < count; from += std::max(1, count / 37)) {
            for (int to = from; to < count; to += std::max(1, count / 23) + (to % 3)) {
                int lowest = 0;
                int highest = 0;
                for (int i = from; i <= to; ++i) {
                    if (i == from || expected.at(i).y() < expected.at(lowest).y())
                        lowest = i;
                    if (i == from || expected.at(i).y() > expected.at(highest).y())
                        highest = i;
                }
                int foundLowest = -1;
                int foundHighest = -1;
                data.lowestAndHighest(from, to, &foundLowest, &foundHighest);
                if (foundLowest != lowest || foundHighest != highest)
                    return QStringLiteral("%1..%2: %3 and %4, %5 and %6 expected")
                        .arg(from)
                        .arg(to)
                        .arg(foundLowest)
                        .arg(foundHighest)
                        .arg(lowest)
                        .arg(highest);
            }
        }
        return QString();
    };
    QString wrong = check(points);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    // A replaced point is found in its new place among the lowest and highest.
    const QPointF low(count / 3, -5);
    const QPointF high(count - 1, values + 5);
    data.replaceSameX(low);
    data.replaceSameX(high);
    points[count / 3] = low;
    points[count - 1] = high;
    wrong = check(points);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

    data.clear();
    data.append(QPointF(0, 3));
    int lowest = -1;
    int highest = -1;
    data.lowestAndHighest(0, 0, &lowest, &highest);
    QCOMPARE(lowest, 0);
    QCOMPARE(highest, 0);
}

void TestPlot::curveDataTakesVectorsAsPoints_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QVector<int>>("ends"); // where each vector appended ends
    QTest::addColumn<QVector<int>>("nans"); // the points whose y is NaN
    QVector<int> every13;
    for (int i = 0; i < 3000; i += 13)
        every13 << i;
    QTest::newRow("whole") << 5000 << QVector<int>{5000} << QVector<int>{};
    QTest::newRow("into_partial_blocks") << 5000 << QVector<int>{1, 5, 17, 300, 1001, 4097, 5000} << QVector<int>{};
    QTest::newRow("levels_begun_by_a_vector") << 300 << QVector<int>{3, 20, 70, 300} << QVector<int>{};
    QTest::newRow("nan_in_vectors") << 3000 << QVector<int>{7, 1500, 3000} << every13;
    // A block that begins with a NaN is passed over when the level above begins: the points
    // appended after it in that block are not looked at again.
    QTest::newRow("nan_begins_block_before_vector") << 300 << QVector<int>{13, 300} << QVector<int>{12};
    QTest::newRow("nan_first") << 700 << QVector<int>{1, 700} << QVector<int>{0};
}

// Points appended as vectors are summarised at once, level by level: the lowest and highest found
// are those of the same points appended one by one, NaNs and all.
void TestPlot::curveDataTakesVectorsAsPoints()
{
    QFETCH(int, count);
    QFETCH(QVector<int>, ends);
    QFETCH(QVector<int>, nans);
    QVector<QPointF> points;
    for (int i = 0; i < count; ++i)
        points << QPointF(i, nans.contains(i) ? std::nan("") : double((i * 7919) % 23));
    CurveData oneByOne;
    for (const QPointF& point : points)
        oneByOne.append(point);
    CurveData vectors;
    int begin = 0;
    for (int end : ends) {
        vectors.append(points.mid(begin, end - begin));
        begin = end;
    }
    QCOMPARE(vectors.points().size(), points.size());
    const int step = std::max(1, count / 97);
    for (int from = 0; from < count; from += step) {
        for (int to = from; to < count; to += step + (to % 5)) {
            int lowest[2] = {-1, -1};
            int highest[2] = {-1, -1};
            oneByOne.lowestAndHighest(from, to, &lowest[0], &highest[0]);
            vectors.lowestAndHighest(from, to, &lowest[1], &highest[1]);
            if (lowest[0] != lowest[1] || highest[0] != highest[1])
                QFAIL(qPrintable(QStringLiteral("%1..%2: %3 and %4 from vectors, %5 and %6 one by one")
                                     .arg(from)
                                     .arg(to)
                                     .arg(lowest[1])
                                     .arg(highest[1])
                                     .arg(lowest[0])
                                     .arg(highest[0])));
        }
    }
}

void TestPlot::pointsDrawnOneByOneMatchWholeDrawing_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("shuffled");
    // Follow mode in the first three minutes of a test keeps its window; values between 95 and
    // 105, crossing the expected line, with 105 among every 11 of them, keep the y axis.
    QTest::newRow("follow_first_minutes") << 1 << 170 << false;
    // A long curve over a time axis held at its span.
    QTest::newRow("automatic_long_curve") << 0 << 20000 << false;
    // Points out of time order are drawn like any others.
    QTest::newRow("automatic_out_of_order") << 0 << 2000 << true;
}

void TestPlot::pointsDrawnOneByOneMatchWholeDrawing()
{
    QFETCH(int, mode);
    QFETCH(int, count);
    QFETCH(bool, shuffled);
    CountingPlot plot;
    plot.setFollowWindow(180, 0, 0, 0);
    plot.setExpectedMarker(100, true);
    plot.setLimitMarkers(104, 96, true);
    plot.setScaleMode(mode);
    plot.resize(800, 400);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    const QString flow = QStringLiteral("Flow");
    auto value = [](int t) { return 95.0 + (t * 7) % 11; };
    if (mode != 1)
        plot.setFixedXRange(0, count + 1);
    canvasShown(plot);
    const int before = plot.wholeDrawings;
    for (int i = 1; i <= count; ++i) {
        const int t = shuffled ? (i * 7919) % count + 1 : i;
        plot.update({QPointF(t, value(t))}, flow);
        if (i % 97 == 0 || i == count)
            canvasShown(plot);
    }
    const int afterPoints = plot.wholeDrawings;
    const QImage shown = canvasShown(plot);
    const QImage whole = canvasDrawnWhole(plot);
    keepImage(shown, QStringLiteral("plot_points_one_by_one_%1.png").arg(QTest::currentDataTag()));
    keepImage(whole, QStringLiteral("plot_points_drawn_whole_%1.png").arg(QTest::currentDataTag()));
    // Within the scales, a point is drawn onto the graph, and the graph is not drawn whole.
    QVERIFY2(afterPoints - before < count / 10,
             qPrintable(QStringLiteral("%1 whole drawings for %2 points").arg(afterPoints - before).arg(count)));
    QCOMPARE(differingPixels(shown, whole), 0);
    // The curve is there: dark pixels beside the markers and the grid.
    const int dark = countPixels(shown, [](QColor c) { return c.lightness() < 60; });
    QVERIFY2(dark > 300, qPrintable(QString::number(dark)));
}

void TestPlot::hiddenPlotShowsPointsAddedMeanwhile()
{
    QWidget window;
    window.resize(800, 400);
    auto* plot = new CountingPlot;
    plot->setParent(&window);
    plot->setGeometry(0, 0, 800, 400);
    plot->setFollowWindow(180, 0, 0, 0);
    plot->setScaleMode(1);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString flow = QStringLiteral("Flow");
    for (int t = 1; t <= 20; ++t)
        plot->update({QPointF(t, 100)}, flow);
    canvasShown(*plot);
    // Hidden (another tab shown), the plot takes points without drawing; shown again, it
    // shows them all.
    plot->hide();
    for (int t = 21; t <= 120; ++t)
        plot->update({QPointF(t, t % 2 ? 100 : 90)}, flow);
    plot->show();
    const QImage shown = canvasShown(*plot);
    QCOMPARE(differingPixels(shown, canvasDrawnWhole(*plot)), 0);
}

// A plot whose title, axis titles, legend and scales change while it is hidden stands, once shown,
// as one changed while shown: the same places for its parts, the same picture.
void TestPlot::hiddenPlotLaidOutWhenShown()
{
    QWidget windows[2];
    Plot* plots[2];
    for (int k = 0; k < 2; ++k) {
        windows[k].resize(700, 360);
        plots[k] = new Plot(true, &windows[k]);
        plots[k]->setGeometry(0, 0, 700, 360);
        windows[k].show();
        QVERIFY(QTest::qWaitForWindowExposed(&windows[k]));
    }
    plots[1]->hide();
    for (Plot* plot : plots) {
        plot->setTitle(QStringLiteral("Pressure vs Time"));
        plot->setAxisTitles(QStringLiteral("Time [hh:mm:ss]"), QStringLiteral("Pressure [kPa]"));
        plot->setLimitMarkers(130, 70, true);
        plot->update(ramp(0, 7200, 60, 100), QStringLiteral("Pressure"));
        plot->setScaleMode(2);
    }
    plots[1]->show();
    QTRY_VERIFY(plots[1]->isVisible());
    QWidget* parts[2][5];
    for (int k = 0; k < 2; ++k) {
        parts[k][0] = plots[k]->canvas();
        parts[k][1] = plots[k]->axisWidget(QwtPlot::xBottom);
        parts[k][2] = plots[k]->axisWidget(QwtPlot::yLeft);
        parts[k][3] = plots[k]->titleLabel();
        parts[k][4] = qobject_cast<QWidget*>(plots[k]->legend());
    }
    for (int part = 0; part < 5; ++part) {
        QVERIFY(parts[1][part]);
        QCOMPARE(parts[1][part]->geometry(), parts[0][part]->geometry());
        QCOMPARE(parts[1][part]->isVisible(), parts[0][part]->isVisible());
    }
    QCOMPARE(plots[1]->grab().toImage(), plots[0]->grab().toImage());
}

void TestPlot::canvasPaintsEveryPixel()
{
    auto plot = shownPlot();
    plot->update(ramp(0, 100, 1, 10), QStringLiteral("Flow"));
    const QImage shown = canvasShown(*plot);
    auto* canvas = qobject_cast<PlotCanvas*>(plot->canvas());
    QVERIFY(canvas);
    // Drawn whole over two stores that held different colours, the canvas comes out the same:
    // no pixel keeps what the store held before, the corners outside the rounded border too.
    const QColor held[2] = {QColor(200, 7, 31), QColor(7, 200, 31)};
    QImage drawn[2];
    for (int i = 0; i < 2; ++i) {
        QPixmap store(canvas->size());
        store.fill(held[i]);
        canvas->drawWhole(store);
        drawn[i] = store.toImage();
    }
    QCOMPARE(differingPixels(drawn[0], drawn[1]), 0);
    // What the canvas shows is that drawing.
    QCOMPARE(differingPixels(shown, drawn[0]), 0);
}

void TestPlot::longCurveDrawnAsEveryPoint_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("samePixels");
    // The accumulated volume and a flow that moves by less than a pixel from one second to the
    // next: the columns drawn from four points each give the very pixels of every point.
    for (int count : {600, 3600, 86400}) {
        QTest::newRow(qPrintable(QStringLiteral("volume_%1").arg(count))) << count << 0 << true;
        QTest::newRow(qPrintable(QStringLiteral("flow_%1").arg(count))) << count << 1 << true;
    }
    // Values that jump up and down within a column: where every point crosses the column again
    // and again, the line is drawn over its rows fewer times, a little lighter, over the same
    // pixels.
    QTest::newRow("jumping_3600") << 3600 << 2 << true;
    QTest::newRow("jumping_86400") << 86400 << 2 << false;
}

void TestPlot::longCurveDrawnAsEveryPoint()
{
    QFETCH(int, count);
    QFETCH(int, kind);
    QFETCH(bool, samePixels);
    QVector<QPointF> points;
    for (int t = 1; t <= count; ++t) {
        const double y = kind == 0 ? t / 36.0 : kind == 1 ? 100 + 5 * std::sin(t / 50.0) : 95.0 + (t * 7) % 11;
        points << QPointF(t, y);
    }
    // The canvas of the whole test's view: the time axis from 0 to the newest point, the value
    // axis from the lowest to 1.2 times the highest.
    const QRect canvas(0, 0, 620, 341);
    QwtScaleMap xMap;
    xMap.setPaintInterval(canvas.left(), canvas.right());
    xMap.setScaleInterval(0, count);
    QwtScaleMap yMap;
    yMap.setPaintInterval(canvas.bottom(), canvas.top());
    const double highest = kind == 0 ? count / 36.0 : 106;
    yMap.setScaleInterval(0, 1.2 * highest);
    // The curve as the plot makes it, drawn from its store and drawn from a plain copy of its
    // points, which is drawn point by point.
    auto draw = [&](QwtSeriesData<QPointF>* data) {
        PlotCurve curve(QStringLiteral("Flow"));
        curve.setRenderHint(QwtPlotItem::RenderAntialiased);
        curve.setPen(QPen(QBrush(Qt::black), 0));
        curve.setSymbol(new QwtSymbol(QwtSymbol::XCross, QBrush(Qt::NoBrush), QPen(Qt::black), QSize(1, 1)));
        curve.setData(data);
        QImage image(canvas.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        curve.draw(&painter, xMap, yMap, canvas);
        return image;
    };
    auto* store = new CurveData;
    store->append(points);
    const QImage columns = draw(store);
    const QImage everyPoint = draw(new QwtPointSeriesData(points));
    keepImage(columns, QStringLiteral("plot_long_curve_columns_%1.png").arg(QTest::currentDataTag()));
    keepImage(everyPoint, QStringLiteral("plot_long_curve_every_point_%1.png").arg(QTest::currentDataTag()));
    if (samePixels) {
        QCOMPARE(differingPixels(columns, everyPoint), 0);
    } else {
        const int inked = countPixels(everyPoint, [](QColor c) { return c.lightness() < 128; });
        int inkDiffers = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                inkDiffers +=
                    (columns.pixelColor(x, y).lightness() < 128) != (everyPoint.pixelColor(x, y).lightness() < 128);
        QVERIFY2(inked > 10000, qPrintable(QString::number(inked)));
        QCOMPARE(inkDiffers, 0);
    }
}

void TestPlot::renderedImage()
{
    Plot plot(true, nullptr, false, true, true);
    plot.setTitle(QStringLiteral("Instant Flow vs Time"));
    plot.setAxisTitles(QStringLiteral("Time [hh:mm:ss]"), QStringLiteral("Flow [ml/h]"));
    plot.setExpectedMarker(100, true);
    plot.setLimitMarkers(110, 90, true);
    QVector<QPointF> points;
    for (int t = 0; t <= 3600; t += 30)
        points << QPointF(t, 100 + 8 * std::sin(t / 300.0));
    plot.update(points, QStringLiteral("Instant Flow"));
    plot.setScaleMode(0);

    const QImage image = render(plot, QSize(800, 400));
    keepImage(image, QStringLiteral("plot_instant_flow.png"));
    const int blue = countPixels(image, [](QColor c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; });
    const int red = countPixels(image, [](QColor c) { return c.red() > 200 && c.green() < 80 && c.blue() < 80; });
    const int dark = countPixels(image, [](QColor c) { return c.lightness() < 60; });
    QVERIFY2(blue > 100, qPrintable(QString::number(blue)));
    QVERIFY2(red > 200, qPrintable(QString::number(red)));
    QVERIFY2(dark > 1000, qPrintable(QString::number(dark)));
}

void TestPlot::scaleExtentIsMeasured_data()
{
    QTest::addColumn<bool>("time");
    QTest::newRow("bottom time scale, labels rotated") << true;
    QTest::newRow("upright labels") << false;
}

// After every change a scale's extent is the one measuring it anew gives, also when it goes
// back to a state it was measured in before.
void TestPlot::scaleExtentIsMeasured()
{
    QFETCH(bool, time);
    std::unique_ptr<PlotScaleDraw> draw(time ? new TimeScaleDraw : new PlotScaleDraw);
    if (!time)
        draw->setAlignment(QwtScaleDraw::LeftScale);
    QFont font = QApplication::font();
    const QwtLinearScaleEngine engine;
    const QList<std::function<void()>> steps = {
        [&] { draw->setScaleDiv(engine.divideScale(0, 1000, 10, 10)); },
        [&] { draw->setScaleDiv(engine.divideScale(0, 3599, 10, 10)); },
        [&] { draw->setScaleDiv(engine.divideScale(0, 1000, 10, 10)); },
        [&] { font.setPointSize(font.pointSize() + 6); },
        [&] {
            draw->move(17.25, 3.5);
            draw->setLength(431.75);
        },
        [&] { draw->move(draw->pos() + (time ? QPointF(0, 0.3) : QPointF(0.3, 0))); },
        [&] {
            draw->move(draw->pos() + (time ? QPointF(41.7, 0) : QPointF(0, 41.7)));
            draw->setLength(277.1);
        },
        [&] { draw->setSpacing(9); },
        [&] { draw->setTickLength(QwtScaleDiv::MajorTick, 13); },
        [&] {
            if (auto* t = dynamic_cast<TimeScaleDraw*>(draw.get()))
                t->setPlainLabels(true);
            else
                draw->setLabelAlignment(Qt::AlignLeft | Qt::AlignTop);
        },
        [&] { draw->setLabelRotation(time ? 0.0 : -45.0); },
        [&] { draw->enableComponent(QwtAbstractScaleDraw::Labels, false); },
        [&] { draw->enableComponent(QwtAbstractScaleDraw::Labels, true); },
        [&] { font.setPointSize(font.pointSize() - 6); },
    };
    for (int i = 0; i < steps.size(); ++i) {
        steps[i]();
        const double measured = draw->QwtScaleDraw::extent(font);
        for (int ask = 0; ask < 2; ++ask) {
            const double kept = draw->extent(font);
            QVERIFY2(kept == measured, qPrintable(QStringLiteral("step %1: %2, measured %3").arg(i).arg(kept).arg(measured)));
        }
    }
}

void TestPlot::labelEngineMeasuresAsPlainText_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("text");
    // The same font and text first at the screen's resolution, then at a printer's: a kept size
    // or margin of the one must not stand for the other.
    QTest::newRow("clock time") << 10 << 0 << 0 << QStringLiteral("01:02:05");
    QTest::newRow("clock time, printed") << 10 << 600 << 0 << QStringLiteral("01:02:05");
    QTest::newRow("clock time, larger") << 16 << 0 << 0 << QStringLiteral("01:02:05");
    QTest::newRow("number") << 10 << 0 << 0 << QStringLiteral("-1.5");
    QTest::newRow("number, printed") << 10 << 600 << 0 << QStringLiteral("-1.5");
    QTest::newRow("number, centred") << 10 << 0 << int(Qt::AlignCenter) << QStringLiteral("-1.5");
    QTest::newRow("empty") << 10 << 0 << 0 << QString();
    // An axis title, laid out in widths that wrap it and in one that does not.
    const int titleFlags = Qt::AlignHCenter | Qt::TextExpandTabs | Qt::TextWordWrap;
    QTest::newRow("axis title") << 10 << 0 << titleFlags << QStringLiteral("Time [hh:mm:ss]");
    QTest::newRow("axis title, printed") << 10 << 600 << titleFlags << QStringLiteral("Time [hh:mm:ss]");
}

// A label laid out by the graphs' label engine measures what Qwt's plain text engine measures,
// whatever it measured before.
void TestPlot::labelEngineMeasuresAsPlainText()
{
    QFETCH(int, pointSize);
    QFETCH(int, dpi);
    QFETCH(int, flags);
    QFETCH(QString, text);
    QFont font = QApplication::font();
    font.setPointSize(pointSize);
    QImage device(10, 10, QImage::Format_RGB32);
    if (dpi > 0) {
        device.setDotsPerMeterX(qRound(dpi / 0.0254));
        device.setDotsPerMeterY(qRound(dpi / 0.0254));
        font = QFont(font, &device);
    }
    const QwtTextEngine* plain = QwtText::textEngine(QwtText::PlainText);
    const QwtTextEngine* engine = QwtText::textEngine(PlotLabelEngine::format());
    QVERIFY(engine && engine != plain);
    for (int ask = 0; ask < 2; ++ask) {
        QCOMPARE(engine->textSize(font, flags, text), plain->textSize(font, flags, text));
        double margins[2][4];
        for (int k = 0; k < 2; ++k)
            (k ? plain : engine)->textMargins(font, text, margins[k][0], margins[k][1], margins[k][2], margins[k][3]);
        for (int side = 0; side < 4; ++side)
            QCOMPARE(margins[0][side], margins[1][side]);
        // Heights for widths: a height kept for one width never stands for another's.
        for (double width : {20.0, 45.0, 1000.0})
            QCOMPARE(engine->heightForWidth(font, flags, text, width), plain->heightForWidth(font, flags, text, width));
    }

    // A scale's labels in this font are sized as Qwt's own scale sizes them.
    for (double value : {2.5, -1000.0})
        QCOMPARE(PlotScaleDraw().labelSize(font, value), QwtScaleDraw().labelSize(font, value));
}

// Texts of automatic format, a plot's title and every other program's text among them, are
// never laid out by the label engine; the scales' labels and the axis titles always are.
void TestPlot::labelEngineTakesOnlyItsOwnTexts()
{
    const QwtTextEngine* engine = QwtText::textEngine(PlotLabelEngine::format());
    for (const QString& text : {QStringLiteral("12"), QStringLiteral("Flow [ml/h]"), QString()})
        QVERIFY2(QwtText::textEngine(text, QwtText::AutoText) != engine, qPrintable(text));
    // Texts compare equal only when the same engine lays them out.
    TimeScaleDraw time;
    PlotScaleDraw numbers;
    const QString number = QwtScaleDraw().label(3725).text();
    QCOMPARE(time.label(3725), PlotLabelEngine::text(QStringLiteral("01:02:05")));
    QCOMPARE(numbers.label(3725), PlotLabelEngine::text(number));
    QVERIFY(!(numbers.label(3725) == QwtText(number)));

    // A plot's axis titles: the engine's, in the font, flags and colour Qwt gives a title.
    Plot plot(true);
    plot.setAxisTitles(QStringLiteral("Time [hh:mm:ss]"), QStringLiteral("Flow [ml/h]"));
    QwtPlot bare;
    bare.setAxisTitle(QwtPlot::xBottom, QStringLiteral("Time [hh:mm:ss]"));
    bare.setAxisTitle(QwtPlot::yLeft, QStringLiteral("Flow [ml/h]"));
    for (int axis : {QwtPlot::xBottom, QwtPlot::yLeft}) {
        const QwtText plain = bare.axisTitle(axis);
        QwtText expected = plain;
        expected.setText(plain.text(), PlotLabelEngine::format());
        QCOMPARE(plot.axisTitle(axis), expected);
        QVERIFY(!(plot.axisTitle(axis) == plain));
    }
}

// A plot whose axis titles the label engine lays out looks, at every size, as one whose titles
// Qwt's plain engine lays out: the same scales, canvas and pixels.
void TestPlot::axisTitlesLaidOutAsPlainText()
{
    const QString titles[2] = {QStringLiteral("Time [hh:mm:ss]"), QStringLiteral("Flow [ml/h]")};
    Plot kept(true, nullptr, false, true, true);
    Plot plain(true, nullptr, false, true, true);
    kept.setAxisTitles(titles[0], titles[1]);
    plain.setAxisTitles(titles[0], titles[1]);
    for (int axis : {QwtPlot::xBottom, QwtPlot::yLeft}) {
        QwtText text = plain.axisTitle(axis);
        text.setText(text.text(), QwtText::PlainText);
        plain.setAxisTitle(axis, text);
    }
    QVector<QPointF> points;
    for (int t = 0; t <= 600; t += 10)
        points << QPointF(t, 100 + 8 * std::sin(t / 60.0));
    for (Plot* plot : {&kept, &plain}) {
        plot->setTitle(QStringLiteral("Instant Flow vs Time"));
        plot->update(points, QStringLiteral("Instant Flow"));
        plot->setScaleMode(0);
    }
    // A narrow size wraps the titles, a wide one does not; each is asked twice.
    for (const QSize size : {QSize(800, 400), QSize(150, 160), QSize(800, 400), QSize(150, 160)}) {
        const QImage a = render(kept, size);
        const QImage b = render(plain, size);
        QVERIFY2(a == b, qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
        for (int axis : {QwtPlot::xBottom, QwtPlot::yLeft})
            QCOMPARE(kept.axisWidget(axis)->titleHeightForWidth(size.width() / 3),
                     plain.axisWidget(axis)->titleHeightForWidth(size.width() / 3));
    }
}

ORVALIS_TEST_MAIN(TestPlot)

#include "tst_plot.moc"
