// A flow-and-volume result of n samples (one a second; by default 3,600, 21,600 and 86,400: an
// hour, six hours, a day) stored in the Data column of a Result row of an SQLite database,
// measured side by side, run after run, for each count:
//  (ours) a new result view loads the row and its four time graphs (volume, instant flow,
//         average flow, pressure) are rendered into one image;
//  (peer) the same bytes read from the same row, the header read by a bare data stream and the
//         samples decoded straight from the bytes (as the program decodes them, a block at a
//         time) into four point series, each drawn as a curve of the same pen and symbol in a
//         plot of its own, in the scales of our graph (taken from a view loaded before the
//         runs), the four rendered into an image of the same size in the same places;
//  (decimating peer) the same, but each curve, when it draws, keeps of each pixel column of the
//         canvas only the first, the lowest, the highest and the last of the points that fall in
//         it (in their order) and draws those with the same pen and symbol: the cost of choosing
//         them is inside its clock. With antialiasing a line drawn over itself darkens, so its
//         picture is not the full drawing's: the pixels in which it differs from the peer's are
//         counted and printed beside its ratio.
// The side that goes first changes from run to run. After the clock, each side's points are
// placed on one canvas of the graph's scales as its curves draw them (ours only those its
// curves read for that canvas): the two lists must be the same, so that a curve drawn from fewer
// points fails the run. Each graph's curve pixels (those that differ from the graph drawn
// without its curves) are counted, and those plain curves of the graph's own points draw in the
// graph's own axes: a graph of ours whose curves drew less than half of that fails the run, so
// that skipped drawing cannot pass.
//
// Then each side's cost of one sample at each count of samples, and how much a sample costs with
// the most samples against the fewest (1 when the cost is linear). Each count's ratios against
// both peers are printed (same_scale_peer_ratio_N, decimating_peer_ratio_N), and which of the
// two is the stronger there (the lower median); then every count's ratio against its stronger
// peer (ratio_N), and the ratio is the worst of those.
//
// Usage: bench_infusionview [samples, comma-separated] [runs] [folder]   (defaults
// 3600,21600,86400, 7 and /dev/shm when it exists)

#include "BenchStart.h"
#include "SampleCounts.h"
#include "ProgramRun.h"

#include "database/ResultRow.h"
#include "infusion/GraphManager.h"
#include "infusion/IrvenaResultData.h"
#include "infusion/Irvena_Graphs.h"
#include "infusion/TestResultIrvenaVolume.h"
#include "results/Plot.h"
#include "results/PlotCurve.h"

#include <QDataStream>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtEndian>

#include <qwt_clipper.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_renderer.h>
#include <qwt_point_mapper.h>
#include <qwt_scale_div.h>
#include <qwt_scale_map.h>
#include <qwt_symbol.h>

#include <cmath>
#include <cstdio>
#include <cstring>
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

// Both sides' curves placed on one canvas of the graph's scales.
const QRectF checkCanvas(0, 0, 600, 240);

struct Scales
{
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

QwtScaleMap checkMap(double s0, double s1, double p0, double p1)
{
    QwtScaleMap map;
    map.setScaleInterval(s0, s1);
    map.setPaintInterval(p0, p1);
    return map;
}

// The points a curve draws on the check canvas, in drawing order, placed on whole pixels: ours
// through the range its drawing reads, the peer's all of them.
QPolygonF drawnPoints(const QwtPlotCurve* curve, const Scales& scales, bool narrowed)
{
    const QwtScaleMap xMap = checkMap(scales.x0, scales.x1, checkCanvas.left(), checkCanvas.right());
    const QwtScaleMap yMap = checkMap(scales.y0, scales.y1, checkCanvas.bottom(), checkCanvas.top());
    int from = 0;
    int to = int(curve->dataSize()) - 1;
    if (narrowed)
        PlotCurve::visibleRange(*curve->data(), xMap, checkCanvas, 4, &from, &to);
    if (from > to)
        return QPolygonF();
    QwtPointMapper mapper;
    mapper.setFlag(QwtPointMapper::RoundPoints, true);
    return mapper.toPolygonF(xMap, yMap, curve->data(), from, to);
}

// The pen and symbol our graphs draw their curves with.
void styleAsGraph(QwtPlotCurve* curve)
{
    curve->setRenderHint(QwtPlotItem::RenderAntialiased);
    curve->setPen(QPen(QBrush(Qt::black), 0));
    curve->setSymbol(new QwtSymbol(QwtSymbol::XCross, QBrush(Qt::NoBrush), QPen(Qt::black), QSize(1, 1)));
}

// The decimating peer's curve: of the points that fall in one pixel column of the canvas it draws
// the first, the lowest, the highest and the last, in their order, with its pen and symbol.
class ColumnDecimatingCurve : public QwtPlotCurve
{
public:
    // The points read by the last drawing.
    mutable int pointsRead = 0;

protected:
    void drawSeries(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& canvasRect,
                    int from, int to) const override
    {
        if (to < 0)
            to = int(dataSize()) - 1;
        QPolygonF kept;
        pointsRead = 0;
        for (int i = from; i <= to;) {
            const QPointF first = sample(size_t(i));
            const double x = qRound(xMap.transform(first.x()));
            const QPointF start(x, qRound(yMap.transform(first.y())));
            QPointF lowest = start, highest = start, last = start;
            int lowestAt = i, highestAt = i;
            int j = i + 1;
            for (; j <= to; ++j) {
                const QPointF point = sample(size_t(j));
                const double px = qRound(xMap.transform(point.x()));
                if (px != x)
                    break;
                last = QPointF(px, qRound(yMap.transform(point.y())));
                if (last.y() < lowest.y()) {
                    lowest = last;
                    lowestAt = j;
                }
                if (last.y() > highest.y()) {
                    highest = last;
                    highestAt = j;
                }
            }
            pointsRead += j - i;
            kept << start;
            const bool lowestFirst = lowestAt <= highestAt;
            const int middle[2] = {lowestFirst ? lowestAt : highestAt, lowestFirst ? highestAt : lowestAt};
            const QPointF middlePoint[2] = {lowestFirst ? lowest : highest, lowestFirst ? highest : lowest};
            for (int m = 0; m < 2; ++m)
                if (middle[m] != i && middle[m] != j - 1 && (m == 0 || middle[1] != middle[0]))
                    kept << middlePoint[m];
            if (j - 1 != i)
                kept << last;
            i = j;
        }
        if (testPaintAttribute(ClipPolygons))
            kept = QwtClipper::clipPolygonF(canvasRect.adjusted(-1, -1, 1, 1), kept, false);
        painter->setPen(pen());
        painter->drawPolyline(kept);
        if (symbol())
            symbol()->drawSymbols(painter, kept);
    }
};

// The peer: the same record by hand, the header's fields in stream order, then the samples
// decoded straight from the record's bytes (as the program decodes them a block at a time, here
// all in one block and without copying them): each sample its elapsed time as 4 bytes and nine
// values as the 8 bytes of a big-endian double, four of the series kept.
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
    const int sampleBytes = 4 + 9 * 8;
    const qint64 start = in.device()->pos();
    if (bytes.size() - start < qint64(count) * sampleBytes)
        return false;
    for (int k = 0; k < 4; ++k)
        series[k].resize(count);
    QPointF* out[4] = {series[0].data(), series[1].data(), series[2].data(), series[3].data()};
    const auto* sample = reinterpret_cast<const uchar*>(bytes.constData()) + start;
    auto value = [](const uchar* at, int k) {
        const quint64 bits = qFromBigEndian<quint64>(at + 4 + 8 * k);
        double v;
        std::memcpy(&v, &bits, sizeof v);
        return float(v);
    };
    for (qint32 i = 0; i < count; ++i, sample += sampleBytes) {
        const double t = qFromBigEndian<quint32>(sample);
        out[0][i] = QPointF(t, value(sample, 0));
        out[1][i] = QPointF(t, value(sample, 2));
        out[2][i] = QPointF(t, value(sample, 3));
        out[3][i] = QPointF(t, value(sample, 6) * 0.13332237f);
    }
    return true;
}

} // namespace

// One count of samples measured: its figures printed, its times in ours and those of the
// stronger peer (the one of the lower median) in peer.
int measureAt(BenchEnvironment& environment, int samples, int runs, Samples& ours, Samples& peer)
{

    // One Result row holding the record, in a database file of the program's schema.
    const QByteArray record = makeRecord(samples);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
    db.setDatabaseName(environment.filePath(QStringLiteral("results-%1.db").arg(samples)));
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

    const Irvena_Graphs::Position graphs[] = {Irvena_Graphs::VolumeGraph, Irvena_Graphs::InstantFlowGraph,
                                              Irvena_Graphs::AverageFlowGraph, Irvena_Graphs::PressureGraph};
    // The scales of our graphs, from a view loaded before the runs: the peer draws in them.
    Scales scales[4];
    {
        std::unique_ptr<QSqlQuery> query(rowQuery());
        TestResultIrvenaVolume view(nullptr);
        if (view.loadResult(ResultRow::fromQuery(*query))) {
            std::fprintf(stderr, "the view did not load the result\n");
            return 1;
        }
        for (int k = 0; k < 4; ++k) {
            Plot* plot = view.graphs()->graph(graphs[k])->plot().data();
            const QwtScaleDiv& x = plot->axisScaleDiv(QwtPlot::xBottom);
            const QwtScaleDiv& y = plot->axisScaleDiv(QwtPlot::yLeft);
            scales[k] = {x.lowerBound(), x.upperBound(), y.lowerBound(), y.upperBound()};
        }
    }

    // The points each side's curves draw, placed on the check canvas after the clock.
    QPolygonF ourDrawn[4];
    QPolygonF peerDrawn[4];
    // The pixels each side's curves drew in each of the four graphs, counted after the clock.
    int ourPixels[4] = {0, 0, 0, 0};
    int plainPixels[4] = {0, 0, 0, 0};
    int peerPixels[4] = {0, 0, 0, 0};
    int decimatingPixels[4] = {0, 0, 0, 0};
    int decimatingRead[4] = {0, 0, 0, 0};
    // The images of both peers, and the pixels in which they differ.
    QImage peerImage, decimatingImage;
    int decimatingDiffering = 0;
    // One run of a peer: the row read, the record decoded, and the four curves drawn in our
    // graphs' scales, each by a curve of the given kind.
    auto peerRun = [&](bool decimating) {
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
        QwtPlotCurve* curves[4];
        for (int k = 0; k < 4; ++k) {
            curves[k] = decimating ? new ColumnDecimatingCurve : new QwtPlotCurve;
            styleAsGraph(curves[k]);
            curves[k]->setSamples(series[k]);
            curves[k]->attach(&plots[k]);
            plots[k].setAxisScale(QwtPlot::xBottom, scales[k].x0, scales[k].x1);
            plots[k].setAxisScale(QwtPlot::yLeft, scales[k].y0, scales[k].y1);
            plots[k].replot();
            renderer.render(&plots[k], &painter, quadrant(k));
        }
        painter.end();
        const double ms = timer.nsecsElapsed() / 1e6;
        for (int k = 0; k < 4; ++k) {
            if (decimating) {
                decimatingPixels[k] = curvePixels(image, &plots[k], k);
                decimatingRead[k] = static_cast<ColumnDecimatingCurve*>(curves[k])->pointsRead;
            } else {
                peerPixels[k] = curvePixels(image, &plots[k], k);
                peerDrawn[k] = drawnPoints(curves[k], scales[k], false);
            }
        }
        (decimating ? decimatingImage : peerImage) = image;
        return ms;
    };
    Samples decimatingPeer;
    const bool ran = runAlternating(
        runs,
        {{"our",
          [&]() {
              QElapsedTimer timer;
              timer.start();
              std::unique_ptr<QSqlQuery> query(rowQuery());
              TestResultIrvenaVolume view(nullptr);
              if (view.loadResult(ResultRow::fromQuery(*query)))
                  return -1.0;
              QImage image(imageSize, QImage::Format_RGB32);
              image.fill(Qt::white);
              QPainter painter(&image);
              QwtPlotRenderer renderer;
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
                  ourDrawn[k].clear();
                  for (const QString& name : plots[k]->curveNames())
                      ourDrawn[k] += drawnPoints(plots[k]->curve(name), scales[k], true);
              }
              if (drawn != 4 * samples) {
                  std::fprintf(stderr, "the view holds %d points, %d expected\n", drawn, 4 * samples);
                  return -1.0;
              }
              return ms;
          },
          &ours},
         {"the peer's", [&]() { return peerRun(false); }, &peer},
         {"the decimating peer's", [&]() { return peerRun(true); }, &decimatingPeer}},
        [&]() {
            // Both sides draw the same points in the same scales; a graph whose curves drew less
            // than half of what plain curves of its points draw in its axes skipped drawing. The
            // decimating peer reads every point and its curves draw.
            bool same = true;
            for (int k = 0; k < 4; ++k) {
                if (ourDrawn[k] != peerDrawn[k] || ourDrawn[k].size() != samples) {
                    std::fprintf(stderr, "graph %d: our curves draw %d points, the peer's %d, of %d samples%s\n", k + 1,
                                 int(ourDrawn[k].size()), int(peerDrawn[k].size()), samples,
                                 ourDrawn[k].size() == peerDrawn[k].size() ? ", placed differently" : "");
                    same = false;
                }
                if (ourPixels[k] * 2 < plainPixels[k] || ourPixels[k] == 0 || plainPixels[k] == 0) {
                    std::fprintf(stderr, "graph %d: the curves drew %d pixels, plain curves of its points %d\n",
                                 k + 1, ourPixels[k], plainPixels[k]);
                    same = false;
                }
                if (decimatingRead[k] != samples || decimatingPixels[k] * 2 < plainPixels[k]) {
                    std::fprintf(stderr, "graph %d: the decimating peer read %d points of %d and drew %d pixels\n",
                                 k + 1, decimatingRead[k], samples, decimatingPixels[k]);
                    same = false;
                }
            }
            decimatingDiffering = 0;
            for (int y = 0; y < imageSize.height(); ++y) {
                const auto* a = reinterpret_cast<const QRgb*>(peerImage.constScanLine(y));
                const auto* b = reinterpret_cast<const QRgb*>(decimatingImage.constScanLine(y));
                for (int x = 0; x < imageSize.width(); ++x)
                    decimatingDiffering += a[x] != b[x];
            }
            return same;
        });
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    if (!ran)
        return 1;

    for (int k = 0; k < 4; ++k)
        std::printf("graph_%d_curve_pixels: %d ours, %d plain curves of its points, %d peer, %d decimating peer; "
                    "points drawn: %d ours, %d peer\n",
                    k + 1, ourPixels[k], plainPixels[k], peerPixels[k], decimatingPixels[k], int(ourDrawn[k].size()),
                    int(peerDrawn[k].size()));
    int peerCurvePixels = 0;
    for (int k = 0; k < 4; ++k)
        peerCurvePixels += peerPixels[k];
    std::printf("decimating_peer_pixels_unlike_full_drawing_%d: %d (of the %d pixels the peer's curves drew; "
                "antialiased lines drawn over themselves darken, so drawing fewer points draws lighter)\n",
                samples, decimatingDiffering, peerCurvePixels);
    ours.print(QStringLiteral("view_load_and_render_ours_%1").arg(samples).toLatin1().constData());
    peer.print(QStringLiteral("stream_loop_and_same_scale_plots_peer_%1").arg(samples).toLatin1().constData());
    decimatingPeer.print(
        QStringLiteral("stream_loop_and_column_decimating_plots_peer_%1").arg(samples).toLatin1().constData());
    printRatio(QStringLiteral("same_scale_peer_ratio_%1").arg(samples).toLatin1().constData(), ours, peer);
    printRatio(QStringLiteral("decimating_peer_ratio_%1").arg(samples).toLatin1().constData(), ours, decimatingPeer);
    // The count's figure is that against the stronger peer.
    const bool decimatingStronger = decimatingPeer.median() < peer.median();
    std::printf("stronger_peer_%d: %s\n", samples, decimatingStronger ? "decimating" : "same scale");
    if (decimatingStronger)
        peer = decimatingPeer;
    return 0;
}

int main(int argc, char** argv)
{
    BenchStart start(argc, argv, BenchStart::Widgets, 3);
    if (!start.isReady())
        return 2;
    return runAtSampleCounts(start, argc, argv,
                             "usage: bench_infusionview [samples, comma-separated] [runs, at least 3] [folder]",
                             measureAt, RatioAt::WorstCount, "stronger_peer");
}
