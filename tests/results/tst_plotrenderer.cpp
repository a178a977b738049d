#include "TestHarness.h"

#include "results/DX7PulseCurrentPlot.h"
#include "results/EsuGraphPoints.h"
#include "results/ESAEX9PowerGraph.h"
#include "results/Plot.h"
#include "results/PlotRenderer.h"
#include "results/TestResultDxEnergy.h"
#include "testerdata/DextanEnergyRecord.h"

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_layout.h>

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include <array>
#include <cstring>
#include <functional>
#include <memory>

namespace {

using Margins = std::array<int, QwtPlot::axisCnt>;

Margins marginsOf(const QwtPlot& plot)
{
    Margins margins{};
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
        margins[size_t(axis)] = plot.plotLayout()->canvasMargin(axis);
    return margins;
}

QString shown(const Margins& margins)
{
    return QStringLiteral("left %1, right %2, bottom %3, top %4")
        .arg(margins[QwtPlot::yLeft]).arg(margins[QwtPlot::yRight]).arg(margins[QwtPlot::xBottom]).arg(margins[QwtPlot::xTop]);
}

// A drawing of the plot on white, as a graph page draws it: the renderer given the flags of a
// grey-scale printer when asked.
QImage drawn(QwtPlot& plot, bool greyScale)
{
    QImage image(640, 420, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PlotRenderer renderer;
    if (greyScale) {
        renderer.setDiscardFlag(QwtPlotRenderer::DiscardCanvasBackground);
        renderer.setLayoutFlag(QwtPlotRenderer::FrameWithScales);
    }
    renderer.render(&plot, &painter, QRectF(QPointF(0, 0), image.size()));
    return image;
}

// 3 ms of a pulse 4 µs apart that never goes below zero, in volts.
QVector<QPointF> positivePulse()
{
    QVector<QPointF> points;
    for (int i = 0; i < 750; ++i)
        points.append(QPointF(i * 0.004, i > 0 && i < 400 ? 1000.0 : 0.0));
    return points;
}

// The plot drawn on white as a page of the resolution draws it: as large in inches as on a
// screen of 96 dpi.
QImage drawnAt(QwtPlot& plot, int dpi)
{
    const double scale = dpi / 96.0;
    QImage image(qRound(plot.width() * scale), qRound(plot.height() * scale), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    PlotRenderer().render(&plot, &painter, QRectF(QPointF(0, 0), image.size()));
    return image;
}

// The most dashes a red line of the image's right quarter (where the legend stands, right of the
// canvas) is drawn in: its runs of red pixels along a row.
int legendRedDashes(const QImage& image)
{
    const auto red = [](QRgb c) { return qRed(c) - qGreen(c) > 40 && qRed(c) - qBlue(c) > 40; };
    int most = 0;
    for (int y = 0; y < image.height(); ++y) {
        int runs = 0;
        bool inRun = false;
        bool onCanvas = false;
        for (int x = 0; x < image.width(); ++x) {
            const bool on = red(image.pixel(x, y));
            if (on && x < image.width() * 3 / 4)
                onCanvas = true;
            if (on && !inRun)
                ++runs;
            inRun = on;
        }
        if (!onCanvas)
            most = qMax(most, runs);
    }
    return most;
}

// The infusion graphs' own plot, with its legend, its dash-dot limit markers and a curve.
void dressAsInfusionPlot(Plot& plot)
{
    plot.resize(640, 420);
    plot.setAxisTitles(QStringLiteral("Time"), QStringLiteral("Flow"));
    plot.setLimitMarkers(110, 90, true);
    plot.update(QVector<QPointF>{QPointF(0, 100), QPointF(30, 98.5), QPointF(60, 101.25)}, QStringLiteral("Flow"));
    plot.replot();
}

using Dress = std::function<void(QwtPlot&)>;

} // namespace

Q_DECLARE_METATYPE(Dress)

class TestPlotRenderer : public QObject
{
    Q_OBJECT

private slots:
    // Each kind of plot a certificate draws, drawn three times one after another: every drawing
    // the same, and each axis keeping its own canvas margin.
    void everyDrawingTheSame_data()
    {
        QTest::addColumn<Dress>("dress");
        QTest::addColumn<bool>("greyScale");
        const Dress margins = [](QwtPlot& plot) {
            plot.plotLayout()->setCanvasMargin(2, QwtPlot::yLeft);
            plot.plotLayout()->setCanvasMargin(9, QwtPlot::yRight);
            plot.plotLayout()->setCanvasMargin(31, QwtPlot::xBottom);
            plot.plotLayout()->setCanvasMargin(4, QwtPlot::xTop);
            auto* curve = new QwtPlotCurve;
            curve->setSamples(QVector<QPointF>{QPointF(0, 0), QPointF(1, 1), QPointF(2, 0)});
            curve->attach(&plot);
            plot.replot();
        };
        const Dress pulse = [](QwtPlot& plot) {
            plot.plotLayout()->setAlignCanvasToScales(true);
            DX7::plotPulseCurrent(&plot, positivePulse(), 50, QwtPlotCurve::Sticks);
        };
        const Dress pacer = [](QwtPlot& plot) {
            DX7::plotPulseCurrentMilliamps(&plot, positivePulse(), 50, QwtPlotCurve::Lines);
        };
        const Dress waveform = [](QwtPlot& plot) {
            auto record = std::make_unique<DextanEnergyRecord>();
            record->stepIndex = 3;
            record->sequence.testSlots[3].nominalLoad = 50;
            record->sampleCount = 400;
            for (int i = 0; i < 400; ++i)
                record->samples[i] = i < 300 ? 2000.0f * float(300 - i) / 300 : 0.0f;
            TestResultDxEnergy::plotEnergyWaveform(*record, &plot);
        };
        const Dress esu = [](QwtPlot& plot) {
            EsuGraphPoints points;
            points.read = true;
            points.load = {100, 200, 300};
            points.measured = {100, 120, 90};
            points.upper = {130, 140, 120};
            points.lower = {70, 90, 60};
            ESAEX9PowerGraph graph(&plot, true, true);
            graph.show(points);
        };
        for (bool grey : {false, true}) {
            const char* mode = grey ? "_grey" : "";
            QTest::newRow(qPrintable(QStringLiteral("own_margins%1").arg(mode))) << margins << grey;
            QTest::newRow(qPrintable(QStringLiteral("pulse%1").arg(mode))) << pulse << grey;
            QTest::newRow(qPrintable(QStringLiteral("pacer%1").arg(mode))) << pacer << grey;
            QTest::newRow(qPrintable(QStringLiteral("older_waveform%1").arg(mode))) << waveform << grey;
            QTest::newRow(qPrintable(QStringLiteral("electrosurgical%1").arg(mode))) << esu << grey;
        }
    }
    void everyDrawingTheSame()
    {
        QFETCH(Dress, dress);
        QFETCH(bool, greyScale);
        QwtPlot plot;
        plot.resize(640, 420);
        dress(plot);
        const Margins before = marginsOf(plot);
        const QImage first = drawn(plot, greyScale);
        for (int again = 0; again < 2; ++again) {
            QCOMPARE(shown(marginsOf(plot)), shown(before));
            QVERIFY2(drawn(plot, greyScale) == first, qPrintable(QStringLiteral("drawing %1 differs").arg(again + 2)));
        }
    }

    // The infusion graphs' own plot, with its legend and markers.
    void infusionPlotDrawnAlike()
    {
        Plot plot(false);
        dressAsInfusionPlot(plot);
        const Margins before = marginsOf(plot);
        const QImage first = drawn(plot, false);
        QCOMPARE(shown(marginsOf(plot)), shown(before));
        QVERIFY(drawn(plot, false) == first);
    }

    // The legend's icons of the dash-dot limit lines drawn at 300, 600 and 1200 dpi, the plot as
    // large on paper as on a screen of 96 dpi: each icon in as many dashes as the screen shows
    // (not one solid stroke, nor dashes of the device's pixels, a twelfth as long at 1200 dpi),
    // and the legend's icons the screen's own after the drawing.
    void legendIconsDashedAtEveryResolution_data()
    {
        QTest::addColumn<int>("dpi");
        QTest::newRow("300 dpi") << 300;
        QTest::newRow("600 dpi") << 600;
        QTest::newRow("1200 dpi") << 1200;
    }
    void legendIconsDashedAtEveryResolution()
    {
        QFETCH(int, dpi);
        Plot plot(false);
        dressAsInfusionPlot(plot);
        const int onScreen = legendRedDashes(drawnAt(plot, 96));
        QVERIFY2(onScreen >= 2, qPrintable(QStringLiteral("%1 dashes on the screen").arg(onScreen)));
        const int onPaper = legendRedDashes(drawnAt(plot, dpi));
        QVERIFY2(qAbs(onPaper - onScreen) <= 1,
                 qPrintable(QStringLiteral("%1 dashes at %2 dpi, %3 on the screen").arg(onPaper).arg(dpi).arg(onScreen)));
        QCOMPARE(legendRedDashes(drawnAt(plot, 96)), onScreen);
    }

    void noPlotDrawsNothing()
    {
        QImage image(10, 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PlotRenderer().render(nullptr, &painter, QRectF(0, 0, 10, 10));
        painter.end();
        QCOMPARE(image.pixel(5, 5), qRgb(255, 255, 255));
    }
};

ORVALIS_TEST_MAIN(TestPlotRenderer)

#include "tst_plotrenderer.moc"
