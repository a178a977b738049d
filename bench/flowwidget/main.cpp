// The flow and volume test widget of the remote-control window (on a pseudo-terminal whose far
// side answers the connection like the analyser) with samples already taken (3,600, an hour, and
// 86,400, a day, at one a second, by default) and its volume graph shown in each of its two views
// (following the latest minutes, as the test starts, and the whole test, which Space on the graph
// switches to: there every record moves both scales), measured record by record, side by side:
//  (ours) the window hands the next record to the running test, which stores its sample, updates
//         its readouts and its four time graphs and the trumpet, and the shown graph is painted;
//  (peer) the same four values appended in place to the point series of four bare curves, one
//         plot each (each series keeps its bounds as points come, so that scaling to it does not
//         read every point), each plot replotted, and the shown one, of the same size, painted.
//         In the follow view each plot follows as our graphs follow: its time scale is our
//         graph's follow window ending at the newest record, its value scale that of the points
//         in that window, and its curve draws the points on the time scale and one on either
//         side; in the whole view the plots scale to all their points.
// Every view and count of samples has its own window, all made before the clock. The views are
// measured one after the other; a round times one record of every count of the view on both
// sides, the one that goes first changing from round to round, so that the machine's load falls
// on every count alike, and rounds go on until the growth from the fewest samples to the most
// agrees in five rounds in a row. Before the figures, both sides are checked to hold every point
// and the shown graph to show its view's scales. For each view and count of samples taken before,
// the wall and CPU times of a record are given; then how much a record of ours costs with the
// most samples against the fewest (the cost must not grow with the samples shown), and the median
// as a share of the one-second interval of the analyser's records. The ratio is that of the most
// samples in the view where ours fares worse against the peer.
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
#include <QKeyEvent>
#include <QTabWidget>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_scale_div.h>
#include <qwt_scale_map.h>
#include <qwt_series_data.h>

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

// The peer's points of one curve: appended in place, in the order of their times, their bounds
// kept as they come.
class GrowingPoints : public QwtSeriesData<QPointF>
{
public:
    void reserve(int count) { m_points.reserve(count); }
    void append(const QPointF& point)
    {
        m_points.append(point);
        if (m_points.size() == 1) {
            m_low = m_high = point;
        } else {
            m_low = QPointF(std::min(m_low.x(), point.x()), std::min(m_low.y(), point.y()));
            m_high = QPointF(std::max(m_high.x(), point.x()), std::max(m_high.y(), point.y()));
        }
        d_boundingRect = QRectF(m_low, m_high);
    }
    const QVector<QPointF>& points() const { return m_points; }
    size_t size() const override { return size_t(m_points.size()); }
    QPointF sample(size_t i) const override { return m_points.at(int(i)); }
    QRectF boundingRect() const override { return d_boundingRect; }
    // The index of the first point whose time is not before the time given (the size when none is).
    int firstFrom(double time) const
    {
        return int(std::lower_bound(m_points.begin(), m_points.end(), time,
                                    [](const QPointF& point, double t) { return point.x() < t; })
                   - m_points.begin());
    }

private:
    QVector<QPointF> m_points;
    QPointF m_low, m_high;
};

// The peer's curve: of its points, sorted by time, it draws those on the time scale and one on
// either side.
class WindowCurve : public QwtPlotCurve
{
protected:
    void drawSeries(QPainter* painter, const QwtScaleMap& xMap, const QwtScaleMap& yMap, const QRectF& canvasRect,
                    int from, int to) const override
    {
        const auto* points = static_cast<const GrowingPoints*>(data());
        if (to < 0)
            to = int(points->size()) - 1;
        from = std::max(from, points->firstFrom(std::min(xMap.s1(), xMap.s2())) - 1);
        to = std::min(to, points->firstFrom(std::nextafter(std::max(xMap.s1(), xMap.s2()), HUGE_VAL)));
        if (from <= to)
            QwtPlotCurve::drawSeries(painter, xMap, yMap, canvasRect, from, to);
    }
};

// The two views of the shown graph: the latest minutes (scale mode 1, as a test starts) and the
// whole test (scale mode 0, after Space on the graph).
enum class GraphView { Follow, Whole };

const char* viewName(GraphView view)
{
    return view == GraphView::Follow ? "follow" : "whole";
}

// One view and count of samples taken before: its own window on its own pseudo-terminal, and the
// peer's four curves holding the same samples.
class SizeSetup
{
public:
    SizeSetup(GraphView view, int preloaded)
        : m_view(view)
        , m_preloaded(preloaded)
    {
    }
    ~SizeSetup() { stop(); }

    bool start(int records)
    {
        // The analyser's side: answers the connection, then takes whatever the window sends.
        if (!m_analyser.isValid()) {
            std::fprintf(stderr, "pseudo-terminal: %s\n", qPrintable(m_analyser.errorString()));
            return false;
        }
        std::atomic<bool>* done = &m_done;
        m_analyser.startScript([done](PtyInstrument& self) {
            IrvenaAnalyser::answerIdentityRequests(self, QStringLiteral("BENCH"),
                                                   {QStringLiteral("Left"), QString(), QString(), QString()});
            while (!*done)
                self.read(1 << 16, 50);
        });
        m_started = true;
        m_window.reset(static_cast<IrvenaManager*>(IrvenaManager::create(nullptr, m_analyser.portName(), 115200)));
        if (!m_window) {
            std::fprintf(stderr, "the window did not connect\n");
            return false;
        }
        QMetaObject::invokeMethod(m_window.get(), "addFlowVolumeTest");
        m_test = m_window->testTabs(0)->widget(0)->findChild<Irvena_FlowVolume*>();
        m_test->frame()->findChild<QComboBox*>(QStringLiteral("comboDurationType"))->setCurrentIndex(
            Irvena_FlowVolume::ManualStop);
        emit m_window->startTestFromSequence(1, 0, 0);
        m_window->session()->setChannelActive(0, true);

        // The samples already taken, the window hidden; then the volume graph shown.
        for (int t = 1; t <= m_preloaded; ++t)
            m_window->session()->dispatchData(0, benchFlowRecord(quint32(t)));
        m_shown = m_test->graphs()->graph(Irvena_Graphs::VolumeGraph)->plot().data();
        m_test->frame()->findChild<QTabWidget*>(QStringLiteral("tabFlowVolume"))->setCurrentIndex(1);
        m_window->show();
        QApplication::processEvents();
        if (m_view == GraphView::Whole) {
            // As the user switches: Space on the shown graph.
            QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
            QApplication::sendEvent(m_shown, &space);
            QApplication::processEvents();
        }

        // The peer's four curves holding the same samples, following in the follow view with
        // our graph's window, the first plot shown at the graph's size.
        m_followBefore = m_shown->followBefore();
        m_followAfter = m_shown->followAfter();
        if (m_view == GraphView::Follow && !(m_followBefore + m_followAfter > 0)) {
            std::fprintf(stderr, "the shown graph has no follow window\n");
            return false;
        }
        for (int k = 0; k < 4; ++k) {
            m_points[k] = new GrowingPoints;
            m_points[k]->reserve(m_preloaded + 3 * records);
            m_curves[k] = new WindowCurve;
            m_curves[k]->setData(m_points[k]);
            m_curves[k]->attach(&m_plots[k]);
        }
        for (int t = 1; t <= m_preloaded; ++t)
            appendPeer(quint32(t));
        for (int k = 0; k < 4; ++k) {
            followPeer(k);
            m_plots[k].replot();
        }
        m_plots[0].resize(m_shown->size());
        m_plots[0].show();
        QApplication::processEvents();
        m_ourNext = m_peerNext = quint32(m_preloaded) + 1;
        return true;
    }

    double ourRecord()
    {
        QElapsedTimer timer;
        timer.start();
        const double cpu = processCpuMs();
        m_window->session()->dispatchData(0, benchFlowRecord(m_ourNext++));
        m_shown->repaint();
        QApplication::processEvents();
        oursCpu.add(processCpuMs() - cpu);
        return timer.nsecsElapsed() / 1e6;
    }

    double peerRecord()
    {
        QElapsedTimer timer;
        timer.start();
        appendPeer(m_peerNext++);
        for (int k = 0; k < 4; ++k) {
            followPeer(k);
            m_plots[k].replot();
        }
        m_plots[0].repaint();
        QApplication::processEvents();
        return timer.nsecsElapsed() / 1e6;
    }

    // Every record taken on both sides, the shown graph holding each and showing its view: the
    // latest minutes up to the newest record, or the whole test from its start.
    bool check() const
    {
        const int expected = int(m_ourNext) - 1;
        if (m_test->result().samples.size() != expected || benchPointsOf(m_shown) < expected
            || m_points[0]->points().size() != int(m_peerNext) - 1) {
            std::fprintf(stderr, "samples %d, shown points %d, peer points %d; %d expected\n",
                         m_test->result().samples.size(), benchPointsOf(m_shown), m_points[0]->points().size(), expected);
            return false;
        }
        const QwtScaleDiv& x = m_shown->axisScaleDiv(QwtPlot::xBottom);
        const bool whole = m_view == GraphView::Whole;
        if (m_shown->scaleMode() != (whole ? 0 : 1) || x.upperBound() != expected
            || (whole && x.lowerBound() != 0) || (!whole && x.lowerBound() <= 0)) {
            std::fprintf(stderr, "%s view: scale mode %d, time axis %g to %g after %d records\n", viewName(m_view),
                         m_shown->scaleMode(), x.lowerBound(), x.upperBound(), expected);
            return false;
        }
        // In the follow view the peer's shown plot shows the same stretch of time.
        const QwtScaleDiv& peerX = m_plots[0].axisScaleDiv(QwtPlot::xBottom);
        if (!whole && (peerX.lowerBound() != x.lowerBound() || peerX.upperBound() != x.upperBound())) {
            std::fprintf(stderr, "follow view: the peer's time axis %g to %g, ours %g to %g\n", peerX.lowerBound(),
                         peerX.upperBound(), x.lowerBound(), x.upperBound());
            return false;
        }
        return true;
    }

    void stop()
    {
        if (m_window) {
            m_window->session()->setChannelActive(0, false);
            m_window.reset();
        }
        m_done = true;
        if (m_started)
            m_analyser.waitScript();
        m_started = false;
    }

    int preloaded() const { return m_preloaded; }
    GraphView view() const { return m_view; }

    Samples ours, peer, oursCpu;

private:
    void appendPeer(quint32 t)
    {
        const IrvenaDataRecord r = benchFlowRecord(t);
        m_points[0]->append(QPointF(t, r.volume));
        m_points[1]->append(QPointF(t, r.instantFlow));
        m_points[2]->append(QPointF(t, r.averageFlow));
        m_points[3]->append(QPointF(t, r.pressure));
    }

    // In the follow view, the plot's scales set as our graphs follow: the time scale the follow
    // window ending at the newest point (beginning at the first until the points span it), the
    // value scale from the lowest to the highest point in that window. In the whole view the
    // plot scales itself to the bounds its points keep.
    void followPeer(int k)
    {
        if (m_view != GraphView::Follow)
            return;
        const QVector<QPointF>& points = m_points[k]->points();
        const QRectF bounds = m_points[k]->boundingRect();
        double x0 = bounds.right() - m_followBefore;
        double x1 = bounds.right() + m_followAfter;
        if (x0 < bounds.left()) {
            x0 = bounds.left();
            x1 = bounds.left() + m_followBefore + m_followAfter;
        }
        double y0 = points.last().y();
        double y1 = y0;
        for (int i = m_points[k]->firstFrom(x0); i < points.size(); ++i) {
            y0 = std::min(y0, points.at(i).y());
            y1 = std::max(y1, points.at(i).y());
        }
        m_plots[k].setAxisScale(QwtPlot::xBottom, x0, x1);
        m_plots[k].setAxisScale(QwtPlot::yLeft, y0, y1 > y0 ? y1 : y0 + 1);
    }

    GraphView m_view;
    int m_preloaded;
    PtyInstrument m_analyser;
    std::atomic<bool> m_done{false};
    bool m_started = false;
    std::unique_ptr<IrvenaManager> m_window;
    Irvena_FlowVolume* m_test = nullptr;
    Plot* m_shown = nullptr;
    QwtPlot m_plots[4];
    QwtPlotCurve* m_curves[4] = {nullptr, nullptr, nullptr, nullptr};
    // Owned by the curves.
    GrowingPoints* m_points[4] = {nullptr, nullptr, nullptr, nullptr};
    double m_followBefore = 0;
    double m_followAfter = 0;
    quint32 m_ourNext = 0;
    quint32 m_peerNext = 0;
};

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

    // Every view's and count's window is made first. Then, view by view, a record of every count
    // and side in turn, the order turning from round to round, so that whatever the machine does
    // meanwhile falls on all of them alike. Rounds go on until the growth from the fewest samples
    // to the most agrees in five rounds in a row.
    const GraphView views[] = {GraphView::Follow, GraphView::Whole};
    std::vector<std::vector<std::unique_ptr<SizeSetup>>> all;
    for (GraphView view : views) {
        all.emplace_back();
        for (int preloaded : sizes) {
            all.back().push_back(std::make_unique<SizeSetup>(view, preloaded));
            if (!all.back().back()->start(records))
                return 1;
        }
    }
    // What making the windows left to do (painting the ones made before the last) is done
    // before the clock, not in the first record timed.
    QApplication::processEvents();
    auto checkAll = [&all]() {
        for (const auto& viewSetups : all) {
            for (const auto& setup : viewSetups) {
                if (!setup->check())
                    return false;
            }
        }
        return true;
    };
    bool ran = checkAll();
    for (size_t v = 0; ran && v < all.size(); ++v) {
        const auto& viewSetups = all[v];
        std::printf("view: %s\n", viewName(viewSetups.front()->view()));
        // Ours with the most samples first and with the fewest second: the ratio the rounds agree on.
        std::vector<SizeSetup*> order{viewSetups.back().get()};
        for (size_t i = 0; i + 1 < viewSetups.size(); ++i)
            order.push_back(viewSetups[i].get());
        std::vector<BenchSide> sides;
        for (SizeSetup* setup : order)
            sides.push_back({"our", [setup]() { return setup->ourRecord(); }, &setup->ours});
        for (SizeSetup* setup : order)
            sides.push_back({"the peer's", [setup]() { return setup->peerRecord(); }, &setup->peer});
        ran = runAlternating(records, sides, checkAll);
    }
    for (auto& viewSetups : all) {
        for (auto& setup : viewSetups)
            setup->stop();
    }
    if (!ran)
        return 1;

    std::printf("records timed: %d for each view and count of samples taken before\n", records);
    const Samples* worstOurs = nullptr;
    const Samples* worstPeer = nullptr;
    for (const auto& viewSetups : all) {
        const char* view = viewName(viewSetups.front()->view());
        for (const auto& f : viewSetups) {
            const QByteArray ours =
                QStringLiteral("flow_widget_record_ours_%1_%2").arg(view).arg(f->preloaded()).toLatin1();
            const QByteArray cpu =
                QStringLiteral("flow_widget_record_ours_cpu_%1_%2").arg(view).arg(f->preloaded()).toLatin1();
            const QByteArray peer =
                QStringLiteral("bare_curves_record_peer_%1_%2").arg(view).arg(f->preloaded()).toLatin1();
            f->ours.print(ours.constData());
            f->oursCpu.print(cpu.constData());
            f->peer.print(peer.constData());
        }
        const SizeSetup& fewest = *viewSetups.front();
        const SizeSetup& most = *viewSetups.back();
        std::printf("ours_growth_%s_%d_over_%d: %.2f median, %.2f cpu median, %.2f min\n", view, most.preloaded(),
                    fewest.preloaded(), most.ours.median() / fewest.ours.median(),
                    most.oursCpu.median() / fewest.oursCpu.median(), most.ours.min() / fewest.ours.min());
        std::printf("ours_median_share_of_1s_%s_%d: %.2f %%\n", view, most.preloaded(), most.ours.median() / 10.0);
        const QByteArray ratioName = QStringLiteral("ratio_%1_%2").arg(view).arg(most.preloaded()).toLatin1();
        printRatio(ratioName.constData(), most.ours, most.peer);
        if (!worstOurs || most.ours.median() / most.peer.median() > worstOurs->median() / worstPeer->median()) {
            worstOurs = &most.ours;
            worstPeer = &most.peer;
        }
    }
    printLoadAverage();
    printPeakMemory();
    printRatio(*worstOurs, *worstPeer);
    return 0;
}
