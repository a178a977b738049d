/*
 * Spreads the samples, series and limits of an infusion test over a set of graphs, of which the
 * constructor makes those its type calls for. The trumpet graph comes later: setupTrumpetGraph
 * keeps its settings, samples and clears are queued, and makeTrumpetGraph replays them when the
 * page shows or the graph is asked for. The pressure table is likewise built on first use. An
 * event filter on the two pages triggers both.
 */
#include "infusion/Irvena_Graphs.h"

#include "infusion/GraphManager.h"
#include "infusion/IrvenaSample.h"
#include "results/Plot.h"

#include "ui_Irvena_Graphs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLayout>
#include <QTableWidget>

// The tab icons are compiled into this library.
static void initInfusionResources()
{
    // The macro declares a function of the global namespace, so it cannot be used from inside the
    // unnamed namespace below.
    Q_INIT_RESOURCE(infusion);
}

namespace {

const int graphWidth = 630;
const int graphHeight = 270;

// The icons of the tabs in their order, read once per program: every window's tabs share them.
// They go with the application object.
const QList<QIcon>& graphTabIcons()
{
    static QList<QIcon>* icons = nullptr;
    if (!icons) {
        icons = new QList<QIcon>;
        for (const char* name : {"graph_Volume", "graph_InstFlow", "graph_AvgFlow", "graph_Pressure", "graph_Trumpet",
                                 "table"})
            icons->append(QIcon(QStringLiteral(":/icons/icons/%1.png").arg(QLatin1String(name))));
        // The routine runs while the application object is being destroyed; a plain static list
        // would go only after main, too late for pixmaps. Resetting the pointer lets a later
        // application object read the icons anew.
        qAddPostRoutine([] {
            delete icons;
            icons = nullptr;
        });
    }
    return *icons;
}

} // namespace

Irvena_Graphs::Irvena_Graphs(int type, QWidget* parent, int scaleMode)
    : QDialog(parent)
    , m_form(std::make_unique<Ui::Irvena_Graphs>())
{
    initInfusionResources();
    m_form->setupUi(this);
    const QList<QIcon>& icons = graphTabIcons();
    for (int tab = 0; tab < m_form->tabGraphs->count() && tab < icons.size(); ++tab)
        m_form->tabGraphs->setTabIcon(tab, icons.at(tab));

    auto make = [&](Position position, int kind, QWidget* page) {
        m_graphs[position] = std::make_unique<GraphManager>(kind, graphWidth, graphHeight, page, scaleMode);
    };
    // Slots without a graph stay null, as they all do for an unknown type, so the loops that feed
    // the graphs test each slot first.
    switch (type) {
    case 0:
        make(VolumeGraph, GraphManager::Volume, m_form->tabVolume);
        make(InstantFlowGraph, GraphManager::InstantFlow, m_form->tabInstantFlow);
        make(AverageFlowGraph, GraphManager::AverageFlow, m_form->tabAverageFlow);
        make(PressureGraph, GraphManager::Pressure, m_form->tabPressure);
        break;
    case 1:
        make(VolumeGraph, GraphManager::Volume, m_form->tabVolume);
        make(PressureGraph, GraphManager::Pressure, m_form->tabPressure);
        break;
    case 2:
        make(VolumeGraph, GraphManager::Volume, m_form->tabVolume);
        make(InstantFlowGraph, GraphManager::InstantFlow, m_form->tabInstantFlow);
        break;
    default:
        break;
    }
    m_trumpetPage = m_form->tabTrumpet;
    m_trumpetPage->installEventFilter(this);
    m_tablePage = m_form->tabPressureTable;
    m_tablePage->installEventFilter(this);
}

Irvena_Graphs::~Irvena_Graphs()
{
    // The pages may outlive this window, moved into a view, or go before it.
    for (QWidget* page : {m_trumpetPage.data(), m_tablePage.data()}) {
        // With the filters gone, no Show event can build a graph or a table while the window is
        // being destroyed.
        if (page)
            page->removeEventFilter(this);
    }
    // The graphs go before the pages that show their plots.
    for (auto& graph : m_graphs)
        graph.reset();
}

void Irvena_Graphs::setupTrumpetGraph(int startMinutes, int endMinutes, int samplingSeconds, float setValue)
{
    // A new setup drops the earlier graph together with the inputs queued for it, and sampling
    // starts again from second 0.
    m_graphs[TrumpetGraph].reset();
    m_trumpetSetup = std::make_unique<TrumpetSetup>(TrumpetSetup{startMinutes, endMinutes, samplingSeconds, setValue});
    m_trumpetInputs.clear();
    m_nextTrumpetSeconds = 0;
    // The number tells setups apart: an event still under way from an earlier setup carries a
    // smaller one and does not pass for this setup's.
    ++m_trumpetSetups;
    // A visible page has no Show event to come, so the graph is made at once.
    if (m_form->tabTrumpet->isVisible()) {
        makeTrumpetGraph();
        return;
    }
    // Tells, once delivered, that events ran after this setup.
    QCoreApplication::postEvent(this, new TrumpetSetupEvent(m_trumpetSetups));
}

QEvent::Type Irvena_Graphs::TrumpetSetupEvent::type()
{
    // Each call of registerEventType hands out another number; the static keeps the one that the
    // event and customEvent have to share.
    static const auto registered = QEvent::Type(QEvent::registerEventType());
    return registered;
}

void Irvena_Graphs::customEvent(QEvent* event)
{
    if (event->type() == TrumpetSetupEvent::type())
        m_trumpetSetupSeen = static_cast<TrumpetSetupEvent*>(event)->setup;
    QDialog::customEvent(event);
}

// Makes the pending trumpet graph, replays its queued inputs in order and puts the plot on its
// page. Without a pending setup it returns at once, so callers need not check. It is const because
// graph and plots are, and so depends on the members it changes being mutable.
void Irvena_Graphs::makeTrumpetGraph() const
{
    if (!m_trumpetSetup)
        return;
    const bool pageShown = m_form->tabTrumpet->isVisible();
    const TrumpetSetup setup = *m_trumpetSetup;
    // Taken out before anything is built: a call arriving during the layout events below then
    // finds no setup and does not build a second graph.
    m_trumpetSetup.reset();
    // On a page already shown the plot takes what it was given before it goes there, as it does
    // on a hidden page: fed there, its legend would be laid out for its first entry only.
    QWidget* page = pageShown ? nullptr : m_form->tabTrumpet;
    m_graphs[TrumpetGraph] = std::make_unique<GraphManager>(GraphManager::Trumpet, setup.startMinutes,
                                                            setup.endMinutes, setup.samplingSeconds, setup.setValue,
                                                            graphWidth, graphHeight, page);
    GraphManager* trumpet = m_graphs[TrumpetGraph].get();
    // A plot lays its axes out from where they were laid out before: when events ran since the
    // graph was set up, the layout the plot asked for as it was made settles before it takes its
    // points, as it would have had it been made then.
    if (m_trumpetSetupSeen == m_trumpetSetups) {
        QCoreApplication::sendPostedEvents(trumpet->plot().data(), QEvent::LayoutRequest);
        // sendPostedEvents serves a single receiver, so requests posted to the plot's children
        // have to be delivered one by one.
        for (QWidget* part : trumpet->plot()->findChildren<QWidget*>())
            QCoreApplication::sendPostedEvents(part, QEvent::LayoutRequest);
    }
    const QVector<TrumpetInput> inputs = std::move(m_trumpetInputs);
    // A moved-from vector has no promised content, so the queue is set to an empty one explicitly.
    m_trumpetInputs = QVector<TrumpetInput>();
    for (const TrumpetInput& input : inputs) {
        if (input.clear) {
            trumpet->clear();
        } else {
            // The flag belongs to the single input, as flow and volume samples may alternate in
            // the queue.
            trumpet->setVolumeInput(input.volume);
            trumpet->addSample(input.seconds, input.value);
        }
    }
    if (pageShown)
        trumpet->place(m_form->tabTrumpet);
}

void Irvena_Graphs::addTrumpetSample(int seconds, float value, bool volume)
{
    // Until the graph is made, the sample waits in the queue. After that the graph is used without
    // a null check, so callers ask hasTrumpetGraph first.
    if (m_trumpetSetup) {
        m_trumpetInputs.append(TrumpetInput{false, volume, seconds, value});
        return;
    }
    GraphManager* trumpet = m_graphs[TrumpetGraph].get();
    trumpet->setVolumeInput(volume);
    trumpet->addSample(seconds, value);
}

GraphManager* Irvena_Graphs::graph(Position position) const
{
    // Asking for the trumpet graph makes it even if its page was never shown. For other positions
    // the result is null when the type has no such graph.
    if (position == TrumpetGraph)
        makeTrumpetGraph();
    return m_graphs[position].get();
}

QTableWidget* Irvena_Graphs::pressureTable() const
{
    // Built on the first call and shared by later ones; clear leaves a table that was never built
    // alone.
    if (m_pressureTable)
        return m_pressureTable;
    QWidget* page = m_form->tabPressureTable;
    auto* table = new QTableWidget(0, 2, page);
    table->setObjectName(QStringLiteral("tablePressure"));
    table->setHorizontalHeaderItem(
        0, new QTableWidgetItem(tr("Time [seconds]", "Header of the time column of the infusion pressure table")));
    table->setHorizontalHeaderItem(
        1, new QTableWidgetItem(tr("Pressure []",
                                   "Header of the pressure column of the infusion pressure table before a unit is set")));
    table->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    table->setMinimumSize(QSize(500, 0));
    QHeaderView* header = table->horizontalHeader();
    header->setDefaultSectionSize(104);
    header->setSortIndicatorShown(false);
    header->setStretchLastSection(true);
    // The headings stay whole, however narrow the values.
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->setVisible(false);
    m_form->gridLayoutPressureTable->addWidget(table, 0, 0, 1, 1);
    // A widget added to a page that is already visible stays hidden until it is shown explicitly.
    if (page->isVisible())
        table->show();
    m_pressureTable = table;
    return table;
}

// Fills the two pages as they are about to show: a filter sees the Show event before the page
// handles it. The event then goes on to QDialog's filter.
bool Irvena_Graphs::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched == m_tablePage)
        pressureTable();
    if (event->type() == QEvent::Show && watched == m_trumpetPage && m_trumpetSetup) {
        makeTrumpetGraph();
        // Shown as the plot of a page that held it before it showed: polished, laid out in the
        // page, then shown (a plot's axes are laid out from where they were laid out before).
        if (GraphManager* trumpet = m_graphs[TrumpetGraph].get()) {
            trumpet->plot()->ensurePolished();
            if (QLayout* layout = m_form->tabTrumpet->layout())
                layout->activate();
            trumpet->plot()->show();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void Irvena_Graphs::setLimits(double windowSeconds, double upper, double lower, double expected, int kind,
                              bool absolute)
{
    struct Limits
    {
        Position position;
        bool shown;
    };
    // The kind picks the one graph whose limits are drawn. The trumpet graph is not in the table
    // and takes no limits from here.
    const Limits table[] = {{VolumeGraph, kind == 0},
                            {BolusVolumeGraph, false},
                            {InstantFlowGraph, kind == 2},
                            {AverageFlowGraph, kind == 3},
                            {PressureGraph, kind == 4}};
    for (const Limits& row : table) {
        GraphManager* graph = m_graphs[row.position].get();
        if (!graph)
            continue;
        // A pressure graph that is not the chosen one gets zeros, while the volume and flow graphs
        // get the real values marked as not shown.
        if (row.position == BolusVolumeGraph || (row.position == PressureGraph && !row.shown))
            graph->setLimits(0, 0, 0, false, absolute);
        else
            graph->setLimits(upper, lower, expected, row.shown, absolute);
        // Relative limits are offsets from the expected value: expected 50 with 5 and -5 gives a
        // window from 45 to 55. Absolute limits are used as they are.
        const float u = float(absolute ? upper : upper + expected);
        const float l = float(absolute ? lower : lower + expected);
        graph->setFollowWindow(windowSeconds, u, l);
    }
}

int Irvena_Graphs::limitGraphForError(int errorType)
{
    // The cases follow errorType of IrvenaTestSettings, so the position returned is that of the
    // graph plotting the quantity the error is judged on.
    switch (errorType) {
    case 0:
        return InstantFlowGraph;
    case 1:
        return AverageFlowGraph;
    case 2:
        return VolumeGraph;
    default:
        return 7;
    }
}

void Irvena_Graphs::addSample(const IrvenaSample& sample, unsigned stepSeconds)
{
    const int t = int(sample.elapsed);
    const std::pair<Position, float> values[] = {{VolumeGraph, sample.volume},
                                                 {BolusVolumeGraph, sample.volume2},
                                                 {InstantFlowGraph, sample.instantFlow},
                                                 {AverageFlowGraph, sample.averageFlow},
                                                 {PressureGraph, sample.pressure}};
    for (const auto& v : values) {
        if (GraphManager* graph = m_graphs[v.first].get())
            graph->addSample(t, v.second);
    }
    // The next time advances by the step, not from the sample, which keeps the grid: with a step
    // of 10 and samples at 0, 4, 8 and 12, those at 0 and 12 are taken and the next is due at 20.
    // After a gap, successive samples are taken until the grid has caught up.
    if (hasTrumpetGraph() && sample.elapsed >= m_nextTrumpetSeconds) {
        addTrumpetSample(t, sample.instantFlow, false);
        m_nextTrumpetSeconds += stepSeconds;
    }
}

void Irvena_Graphs::addExtraSample(int kind, const IrvenaSample& sample)
{
    // These samples bypass the step grid of addSample and leave m_nextTrumpetSeconds as it is.
    // Kind 2 is the volume, which the trumpet graph has to be told.
    if (!hasTrumpetGraph() || kind < 0 || kind > 2)
        return;
    const float value = kind == 0 ? sample.instantFlow : kind == 1 ? sample.averageFlow : sample.volume;
    addTrumpetSample(int(sample.elapsed), value, kind == 2);
}

void Irvena_Graphs::setSeries(const QVector<QPointF>& volume, const QVector<QPointF>& bolusVolume,
                              const QVector<QPointF>& instantFlow, const QVector<QPointF>& averageFlow,
                              const QVector<QPointF>& pressure, const QVector<QPointF>&, const QVector<QPointF>&)
{
    const std::pair<Position, const QVector<QPointF>*> series[] = {{VolumeGraph, &volume},
                                                                  {BolusVolumeGraph, &bolusVolume},
                                                                  {InstantFlowGraph, &instantFlow},
                                                                  {AverageFlowGraph, &averageFlow},
                                                                  {PressureGraph, &pressure}};
    // Positions without a graph are passed over, and the trumpet graph is not fed from here.
    for (const auto& s : series) {
        if (GraphManager* graph = m_graphs[s.first].get())
            graph->setSeries(*s.second);
    }
}

void Irvena_Graphs::clear()
{
    // A graph not yet made cannot be cleared, so the clear joins the queue in its turn: on replay
    // it wipes the samples before it and keeps those after it.
    if (m_trumpetSetup)
        m_trumpetInputs.append(TrumpetInput{true, false, 0, 0});
    for (auto& graph : m_graphs) {
        if (graph)
            graph->clear();
    }
    if (m_pressureTable)
        m_pressureTable->setRowCount(0);
}

void Irvena_Graphs::setPressureUnit(const QString& unit)
{
    if (GraphManager* graph = m_graphs[PressureGraph].get())
        graph->setPressureUnit(unit);
}

void Irvena_Graphs::setErrorType(const QString&)
{
}

QList<QSharedPointer<Plot>> Irvena_Graphs::plots() const
{
    // A pending trumpet graph is made first, so its plot is listed even if its page was never
    // opened.
    makeTrumpetGraph();
    QList<QSharedPointer<Plot>> list;
    // The order is that of the positions in m_graphs. The list shares ownership, so a plot in it
    // outlives its graph.
    for (const auto& graph : m_graphs) {
        if (graph && graph->plot())
            list << graph->plot();
    }
    return list;
}
