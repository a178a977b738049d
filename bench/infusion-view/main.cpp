// A flow-and-volume result of n samples (one a second; default 86,400, a day) stored in the Data
// column of a Result row of an SQLite database, measured side by side, run after run:
//  (ours) a new result view loads the row and its four time graphs (volume, instant flow,
//         average flow, pressure) are rendered into one image;
//  (peer) the same bytes read from the same row and decoded by a bare data-stream loop into four
//         point series, each drawn as the plain curve of a plot of its own, the four rendered
//         into an image of the same size in the same places.
// The side that goes first changes from run to run. After the clock, each graph's curve pixels
// (those that differ from the graph drawn without its curves) are counted, and those plain curves
// of the graph's own points draw in the graph's own axes: a graph of ours whose curves drew less
// than half of that fails the run, so that skipped drawing cannot pass. (The peer's own counts
// are shown only: its plots scale to the data, ours to the result's limits.)
//
// Usage: bench_infusionview [samples] [runs] [folder]   (defaults 86400, 7 and /dev/shm when it
// exists)

#include "BenchStart.h"

#include "infusion/GraphManager.h"
#include "infusion/IrvenaResultData.h"
#include "infusion/Irvena_Graphs.h"
#include "infusion/TestResultIrvenaVolume.h"
#include "results/Plot.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_renderer.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

const QSize graphSize(630, 270);
const QSize imageSize(2 * 630, 2 * 270);

QByteArray makeRecord(int samples)
{
    IrvenaResultData data;
    data.flowRate = 100;
    data.backPressure = 50;
    data.pressureUnit = 2;
    data.samplingWindow = 60;
    data.durationType = 1;
    data.hours = 24;
    data.upperLimit = 10;
    data.lowerLimit = 5;
    data.errorType = 0;
    data.samples.reserve(samples);
    for (int i = 0; i < samples; ++i) {
        IrvenaSample s;
        s.elapsed = quint32(i);
        s.instantFlow = float(100.0 + 5.0 * std::sin(i / 50.0));
        s.averageFlow = float(100.0 + std::sin(i / 500.0));
        s.volume = float(i / 36.0);
        s.peakFlow = 106;
        s.minimumFlow = 94;
        s.pressure = float(50.0 + 10.0 * std::sin(i / 300.0));
        s.pressure2 = 62;
        s.pressure3 = 5;
        data.samples.append(s);
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    IrvenaResultData::prepareStream(out);
    data.writeFlowVolume(out);
    return bytes;
}

QRectF quadrant(int k)
{
    return QRectF(QPointF((k % 2) * graphSize.width(), (k / 2) * graphSize.height()), graphSize);
}

// The pixels of the graph's part of the picture that its curves drew: those that differ from
// the same graph drawn again without them.
int curvePixels(const QImage& drawn, QwtPlot* plot, int k)
{
    QImage bare(imageSize, QImage::Format_RGB32);
    bare.fill(Qt::white);
    const QwtPlotItemList curves = plot->itemList(QwtPlotItem::Rtti_PlotCurve);
    for (QwtPlotItem* curve : curves)
        curve->setVisible(false);
    {
        QPainter painter(&bare);
        QwtPlotRenderer().render(plot, &painter, quadrant(k));
    }
    for (QwtPlotItem* curve : curves)
        curve->setVisible(true);
    const QRect area = quadrant(k).toRect();
    int pixels = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(bare.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            pixels += a[x] != b[x];
    }
    return pixels;
}

// The pixels plain curves of the graph's own points draw in the graph's own axes and place: what
// the graph's curves must come near, whatever scales the graph chose.
int plainCurvePixels(Plot* plot, int k)
{
    const QwtPlotItemList curves = plot->itemList(QwtPlotItem::Rtti_PlotCurve);
    for (QwtPlotItem* curve : curves)
        curve->setVisible(false);
    std::vector<std::unique_ptr<QwtPlotCurve>> plain;
    for (const QString& name : plot->curveNames()) {
        plain.emplace_back(new QwtPlotCurve);
        plain.back()->setSamples(plot->curvePoints(name));
        plain.back()->setYAxis(plot->curve(name)->yAxis());
        plain.back()->attach(plot);
    }
    QImage drawn(imageSize, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        QwtPlotRenderer().render(plot, &painter, quadrant(k));
    }
    const int pixels = curvePixels(drawn, plot, k);
    for (auto& curve : plain)
        curve->detach();
    return pixels;
}

// The peer: the same record by hand, fields in stream order, four of the series kept.
bool peerDecode(const QByteArray& bytes, QVector<QPointF> series[4])
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_4_8);
    in.setByteOrder(QDataStream::BigEndian);
    in.setFloatingPointPrecision(QDataStream::DoublePrecision);
    qint32 kind, unit, window, durationType, h, m, s, upper, lower, errorType, count;
    double marker, flow, back, volume, expected;
    in >> kind >> marker >> flow >> back >> unit >> window >> durationType >> volume >> h >> m >> s >> upper
        >> lower >> errorType >> expected >> count;
    if (in.status() != QDataStream::Ok || count < 0)
        return false;
    for (int k = 0; k < 4; ++k)
        series[k].reserve(count);
    for (qint32 i = 0; i < count; ++i) {
        quint32 t;
        double v[9];
        in >> t;
        for (double& x : v)
            in >> x;
        if (in.status() != QDataStream::Ok)
            return false;
        series[0].append(QPointF(t, float(v[0])));
        series[1].append(QPointF(t, float(v[2])));
        series[2].append(QPointF(t, float(v[3])));
        series[3].append(QPointF(t, float(v[6]) * 0.13332237f));
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    BenchStart start(argc, argv, BenchStart::Widgets, 3);
    if (!start.isReady())
        return 2;
    BenchEnvironment& environment = start.environment();
    const int samples = start.intArgument(1, 86400);
    const int runs = start.intArgument(2, 7);
    if (samples < 1 || runs < 3) {
        std::fprintf(stderr, "usage: bench_infusionview [samples] [runs, at least 3] [folder]\n");
        return 2;
    }

    // One Result row holding the record, in a database file of the program's schema.
    const QByteArray record = makeRecord(samples);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(environment.filePath(QStringLiteral("results.db")));
    QSqlQuery setup(db);
    if (!db.open()
        || !setup.exec(QStringLiteral("CREATE TABLE Result (Id INTEGER PRIMARY KEY, ResultSetId INTEGER, TestId INTEGER, "
                                      "Status INTEGER, Data BLOB)"))
        || !setup.prepare(QStringLiteral("INSERT INTO Result (TestId, Status, Data) VALUES (235, 1, ?)"))) {
        std::fprintf(stderr, "database: %s\n", qPrintable(setup.lastError().text()));
        return 1;
    }
    setup.addBindValue(record);
    if (!setup.exec()) {
        std::fprintf(stderr, "database: %s\n", qPrintable(setup.lastError().text()));
        return 1;
    }
    std::printf("samples: %d, record: %d bytes, image: %dx%d\n", samples, record.size(), imageSize.width(),
                imageSize.height());

    auto rowQuery = [&db]() {
        auto* query = new QSqlQuery(db);
        query->exec(QStringLiteral("SELECT * FROM Result WHERE TestId = 235"));
        query->next();
        return query;
    };

    // The pixels each side's curves drew in each of the four graphs, counted after the clock.
    int ourPixels[4] = {0, 0, 0, 0};
    int plainPixels[4] = {0, 0, 0, 0};
    int peerPixels[4] = {0, 0, 0, 0};
    Samples ours, peer;
    const bool ran = runAlternating(
        runs,
        [&]() {
            QElapsedTimer timer;
            timer.start();
            std::unique_ptr<QSqlQuery> query(rowQuery());
            TestResultIrvenaVolume view(nullptr);
            if (view.loadResult(*query))
                return -1.0;
            QImage image(imageSize, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            QwtPlotRenderer renderer;
            const Irvena_Graphs::Position graphs[] = {Irvena_Graphs::VolumeGraph, Irvena_Graphs::InstantFlowGraph,
                                                      Irvena_Graphs::AverageFlowGraph, Irvena_Graphs::PressureGraph};
            int drawn = 0;
            Plot* plots[4];
            for (int k = 0; k < 4; ++k) {
                plots[k] = view.graphs()->graph(graphs[k])->plot().data();
                for (const QString& name : plots[k]->curveNames())
                    drawn += plots[k]->curvePoints(name).size();
                renderer.render(plots[k], &painter, quadrant(k));
            }
            painter.end();
            const double ms = timer.nsecsElapsed() / 1e6;
            for (int k = 0; k < 4; ++k) {
                ourPixels[k] = curvePixels(image, plots[k], k);
                plainPixels[k] = plainCurvePixels(plots[k], k);
            }
            if (drawn != 4 * samples) {
                std::fprintf(stderr, "the view holds %d points, %d expected\n", drawn, 4 * samples);
                return -1.0;
            }
            return ms;
        },
        [&]() {
            QElapsedTimer timer;
            timer.start();
            std::unique_ptr<QSqlQuery> query(rowQuery());
            const QByteArray bytes = query->value(query->record().indexOf(QStringLiteral("Data"))).toByteArray();
            QVector<QPointF> series[4];
            if (!peerDecode(bytes, series) || series[3].size() != samples)
                return -1.0;
            QImage image(imageSize, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            QwtPlotRenderer renderer;
            QwtPlot plots[4];
            for (int k = 0; k < 4; ++k) {
                auto* curve = new QwtPlotCurve;
                curve->setSamples(series[k]);
                curve->attach(&plots[k]);
                plots[k].replot();
                renderer.render(&plots[k], &painter, quadrant(k));
            }
            painter.end();
            const double ms = timer.nsecsElapsed() / 1e6;
            for (int k = 0; k < 4; ++k)
                peerPixels[k] = curvePixels(image, &plots[k], k);
            return ms;
        },
        &ours, &peer,
        [&]() {
            // A graph whose curves drew less than half of what plain curves of its points draw in
            // its axes skipped drawing. (The plain plot's own count is no measure: it scales its
            // axes to the data, the graphs to their limits.)
            bool same = true;
            for (int k = 0; k < 4; ++k) {
                if (ourPixels[k] * 2 < plainPixels[k] || ourPixels[k] == 0 || plainPixels[k] == 0) {
                    std::fprintf(stderr, "graph %d: the curves drew %d pixels, plain curves of its points %d\n",
                                 k + 1, ourPixels[k], plainPixels[k]);
                    same = false;
                }
            }
            return same;
        });
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    if (!ran)
        return 1;

    for (int k = 0; k < 4; ++k)
        std::printf("graph_%d_curve_pixels: %d ours, %d plain curves of its points, %d peer\n", k + 1, ourPixels[k],
                    plainPixels[k], peerPixels[k]);
    ours.print("view_load_and_render_ours");
    peer.print("stream_loop_and_plain_plots_peer");
    printRatio(ours, peer);
    return 0;
}
