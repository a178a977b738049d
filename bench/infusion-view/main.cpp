// A flow-and-volume result of n samples (one a second; default 86,400, a day) stored in the Data
// column of a Result row of an SQLite database, measured side by side, run after run:
//  (ours) a new result view loads the row and its four time graphs (volume, instant flow,
//         average flow, pressure) are rendered into one image;
//  (peer) the same bytes read from the same row and decoded by a bare data-stream loop into four
//         point series, drawn as four plain curves of one plot rendered into an image of the same
//         size.
//
// Usage: bench_infusionview [samples] [runs] [folder]   (defaults 86400, 5 and /dev/shm when it
// exists)

#include "BenchEnvironment.h"

#include "infusion/GraphManager.h"
#include "infusion/IrvenaResultData.h"
#include "infusion/Irvena_Graphs.h"
#include "infusion/TestResultIrvenaVolume.h"
#include "results/Plot.h"

#include <QApplication>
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
#include <functional>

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

double timed(const std::function<bool()>& work, bool* ok)
{
    QElapsedTimer timer;
    timer.start();
    *ok = work() && *ok;
    return timer.nsecsElapsed() / 1e6;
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
    const QString base = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    BenchEnvironment environment(base);
    if (!environment.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchEnvironment::applyProgramLogging();
    const QStringList args = app.arguments();
    const int samples = args.size() > 1 ? args.at(1).toInt() : 86400;
    const int runs = args.size() > 2 ? args.at(2).toInt() : 5;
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

    Samples ours, peer;
    bool ok = true;
    for (int run = 0; run < runs; ++run) {
        ours.add(timed(
            [&]() {
                std::unique_ptr<QSqlQuery> query(rowQuery());
                TestResultIrvenaVolume view(nullptr);
                if (view.loadResult(*query))
                    return false;
                QImage image(imageSize, QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                QwtPlotRenderer renderer;
                const Irvena_Graphs::Position graphs[] = {Irvena_Graphs::VolumeGraph, Irvena_Graphs::InstantFlowGraph,
                                                          Irvena_Graphs::AverageFlowGraph, Irvena_Graphs::PressureGraph};
                int drawn = 0;
                for (int k = 0; k < 4; ++k) {
                    Plot* plot = view.graphs()->graph(graphs[k])->plot().data();
                    for (const QString& name : plot->curveNames())
                        drawn += plot->curvePoints(name).size();
                    const QPointF at((k % 2) * graphSize.width(), (k / 2) * graphSize.height());
                    renderer.render(plot, &painter, QRectF(at, graphSize));
                }
                return drawn == 4 * samples;
            },
            &ok));
        peer.add(timed(
            [&]() {
                std::unique_ptr<QSqlQuery> query(rowQuery());
                const QByteArray bytes = query->value(query->record().indexOf(QStringLiteral("Data"))).toByteArray();
                QVector<QPointF> series[4];
                if (!peerDecode(bytes, series))
                    return false;
                QwtPlot plot;
                for (auto& points : series) {
                    auto* curve = new QwtPlotCurve;
                    curve->setSamples(points);
                    curve->attach(&plot);
                }
                plot.replot();
                QImage image(imageSize, QImage::Format_RGB32);
                image.fill(Qt::white);
                QPainter painter(&image);
                QwtPlotRenderer().render(&plot, &painter, QRectF(QPointF(0, 0), imageSize));
                return series[3].size() == samples;
            },
            &ok));
        if (!ok) {
            std::fprintf(stderr, "run %d did not draw what it should\n", run + 1);
            return 1;
        }
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));

    ours.print("view_load_and_render_ours");
    peer.print("stream_loop_and_plain_plot_peer");
    printRatio(ours, peer);
    return 0;
}
