// The flow and volume test widget of the remote-control window (on a pseudo-terminal whose far
// side answers the connection like the analyser) with samples already taken (3,600, an hour, and
// 86,400, a day, at one a second, by default) and its volume graph shown, measured record by
// record, side by side:
//  (ours) the window hands the next record to the running test, which stores its sample, updates
//         its readouts and its four time graphs and the trumpet, and the shown graph is painted;
//  (peer) the same four values appended to the point lists of four bare curves, one plot each,
//         each plot replotted, and the shown one, of the same size, painted.
// The side that goes first changes from record to record. Before the figures, both sides are
// checked to hold every point. For each count of samples taken before, the wall and CPU times
// of a record are given; then how much a record of ours costs with the most samples against the
// fewest (the cost must not grow with the samples shown), and the median as a share of the
// one-second interval of the analyser's records. The ratio is that of the most samples.
//
// Usage: bench_flowwidget [preloaded samples, comma-separated] [records, at least 5] [folder]
//        (defaults 3600,86400 and 41)

#include "BenchStart.h"
#include "ProgramRun.h"
#include "SampleCounts.h"
#include "IrvenaAnalyser.h"
#include "PtyInstrument.h"

#include "infusion/GraphManager.h"
#include "infusion/IrvenaClock.h"
#include "infusion/IrvenaDataRecord.h"
#include "infusion/Irvena_Graphs.h"
#include "remote/IrvenaManager.h"
#include "remote/Irvena_FlowVolume.h"
#include "results/Plot.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QTabWidget>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

IrvenaDataRecord benchFlowRecord(quint32 t)
{
    IrvenaDataRecord r;
    r.elapsedSeconds = t;
    r.volume = float(t / 36.0);
    r.instantFlow = float(100.0 + 5.0 * std::sin(t / 50.0));
    r.averageFlow = float(100.0 + std::sin(t / 500.0));
    r.peakFlow = 106;
    r.minimumFlow = 94;
    r.pressure = qint16(50.0 + 10.0 * std::sin(t / 300.0));
    return r;
}

int benchPointsOf(Plot* plot)
{
    int points = 0;
    for (const QString& name : plot->curveNames())
        points += plot->curvePoints(name).size();
    return points;
}

struct SizeFigures
{
    int preloaded = 0;
    Samples ours, peer, oursCpu;
};

bool measure(int preloaded, int records, SizeFigures* figures)
{
    figures->preloaded = preloaded;
    // The analyser's side: answers the connection, then takes whatever the window sends.
    PtyInstrument analyser;
    if (!analyser.isValid()) {
        std::fprintf(stderr, "pseudo-terminal: %s\n", qPrintable(analyser.errorString()));
        return false;
    }
    std::atomic<bool> done(false);
    analyser.startScript([&done](PtyInstrument& self) {
        IrvenaAnalyser::answerIdentityRequests(self, QStringLiteral("BENCH"),
                                               {QStringLiteral("Left"), QString(), QString(), QString()});
        while (!done)
            self.read(1 << 16, 50);
    });
    std::unique_ptr<IrvenaManager> window(
        static_cast<IrvenaManager*>(IrvenaManager::create(nullptr, analyser.portName(), 115200)));
    if (!window) {
        std::fprintf(stderr, "the window did not connect\n");
        return false;
    }
    QMetaObject::invokeMethod(window.get(), "addFlowVolumeTest");
    auto* test = window->testTabs(0)->widget(0)->findChild<Irvena_FlowVolume*>();
    test->frame()->findChild<QComboBox*>(QStringLiteral("comboDurationType"))->setCurrentIndex(
        Irvena_FlowVolume::ManualStop);
    emit window->startTestFromSequence(1, 0, 0);
    window->setChannelActive(0, true);

    // The samples already taken, the window hidden; then the volume graph shown.
    for (int t = 1; t <= preloaded; ++t)
        window->dispatchData(0, benchFlowRecord(quint32(t)));
    Plot* shown = test->graphs()->graph(Irvena_Graphs::VolumeGraph)->plot().data();
    test->frame()->findChild<QTabWidget*>(QStringLiteral("tabFlowVolume"))->setCurrentIndex(1);
    window->show();
    QApplication::processEvents();

    // The peer's four curves holding the same samples, the first plot shown at the graph's size.
    QwtPlot plots[4];
    QwtPlotCurve* curves[4];
    QVector<QPointF> points[4];
    for (int k = 0; k < 4; ++k) {
        points[k].reserve(preloaded + records);
        curves[k] = new QwtPlotCurve;
        curves[k]->attach(&plots[k]);
    }
    auto appendPeer = [&](quint32 t) {
        const IrvenaDataRecord r = benchFlowRecord(t);
        points[0].append(QPointF(t, r.volume));
        points[1].append(QPointF(t, r.instantFlow));
        points[2].append(QPointF(t, r.averageFlow));
        points[3].append(QPointF(t, r.pressure));
    };
    for (int t = 1; t <= preloaded; ++t)
        appendPeer(quint32(t));
    for (int k = 0; k < 4; ++k)
        curves[k]->setSamples(points[k]);
    plots[0].resize(shown->size());
    plots[0].show();
    QApplication::processEvents();

    quint32 ourNext = quint32(preloaded) + 1;
    quint32 peerNext = quint32(preloaded) + 1;
    Samples ours, peer;
    const bool ran = runAlternating(
        records,
        [&]() {
            QElapsedTimer timer;
            timer.start();
            const double cpu = processCpuMs();
            window->dispatchData(0, benchFlowRecord(ourNext++));
            shown->repaint();
            QApplication::processEvents();
            figures->oursCpu.add(processCpuMs() - cpu);
            return timer.nsecsElapsed() / 1e6;
        },
        [&]() {
            QElapsedTimer timer;
            timer.start();
            appendPeer(peerNext++);
            for (int k = 0; k < 4; ++k) {
                curves[k]->setSamples(points[k]);
                plots[k].replot();
            }
            plots[0].repaint();
            QApplication::processEvents();
            return timer.nsecsElapsed() / 1e6;
        },
        &figures->ours, &figures->peer,
        [&]() {
            // Every record taken on both sides, and the shown graph holding each.
            const int expected = int(ourNext) - 1;
            if (test->result().samples.size() != expected || benchPointsOf(shown) < expected
                || points[0].size() != int(peerNext) - 1) {
                std::fprintf(stderr, "samples %d, shown points %d, peer points %d; %d expected\n",
                             test->result().samples.size(), benchPointsOf(shown), points[0].size(), expected);
                return false;
            }
            return true;
        });
    window->setChannelActive(0, false);
    window.reset();
    done = true;
    analyser.waitScript();
    return ran;
}

} // namespace

int main(int argc, char** argv)
{
    BenchStart start(argc, argv, BenchStart::Widgets, 3);
    if (!start.isReady())
        return 2;
    const QList<int> sizes = sampleCounts(argc, argv, 1, {3600, 86400});
    const int records = start.intArgument(2, 41);
    if (sizes.isEmpty() || sizes.first() < 1 || records < 5) {
        std::fprintf(stderr, "usage: bench_flowwidget [preloaded samples, comma-separated] [records, at least 5] "
                             "[folder]\n");
        return 2;
    }
    IrvenaClock::instance()->setManual(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
    IrvenaManager::setTestWidgetCreator(IrvenaTestWidget::FlowVolume,
                                        [](IrvenaManager* window, QWidget* page, QTabWidget* tabs, int channel) {
                                            return new Irvena_FlowVolume(window, page, tabs, channel);
                                        });

    std::vector<std::unique_ptr<SizeFigures>> all;
    for (int preloaded : sizes) {
        all.push_back(std::make_unique<SizeFigures>());
        if (!measure(preloaded, records, all.back().get()))
            return 1;
    }

    std::printf("records timed: %d for each count of samples taken before\n", records);
    for (const auto& f : all) {
        const QByteArray ours = QStringLiteral("flow_widget_record_ours_%1").arg(f->preloaded).toLatin1();
        const QByteArray cpu = QStringLiteral("flow_widget_record_ours_cpu_%1").arg(f->preloaded).toLatin1();
        const QByteArray peer = QStringLiteral("bare_curves_record_peer_%1").arg(f->preloaded).toLatin1();
        f->ours.print(ours.constData());
        f->oursCpu.print(cpu.constData());
        f->peer.print(peer.constData());
    }
    const SizeFigures& fewest = *all.front();
    const SizeFigures& most = *all.back();
    std::printf("ours_growth_%d_over_%d: %.2f median, %.2f cpu median, %.2f min\n", most.preloaded, fewest.preloaded,
                most.ours.median() / fewest.ours.median(), most.oursCpu.median() / fewest.oursCpu.median(),
                most.ours.min() / fewest.ours.min());
    std::printf("ours_median_share_of_1s_%d: %.2f %%\n", most.preloaded, most.ours.median() / 10.0);
    printLoadAverage();
    printPeakMemory();
    printRatio(most.ours, most.peer);
    return 0;
}
