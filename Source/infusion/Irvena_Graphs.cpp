#include "infusion/Irvena_Graphs.h"

#include "infusion/GraphManager.h"
#include "infusion/IrvenaSample.h"
#include "results/Plot.h"

#include "ui_Irvena_Graphs.h"

#include <QHeaderView>

// The tab icons are compiled into this library.
static void initInfusionResources()
{
    Q_INIT_RESOURCE(infusion);
}

namespace {

const int graphWidth = 630;
const int graphHeight = 270;

} // namespace

Irvena_Graphs::Irvena_Graphs(int type, QWidget* parent, int scaleMode)
    : QDialog(parent)
    , m_form(std::make_unique<Ui::Irvena_Graphs>())
{
    initInfusionResources();
    m_form->setupUi(this);
    // The pressure table's headings stay whole, however narrow its values.
    m_form->tablePressure->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto make = [&](Position position, int kind, QWidget* page) {
        m_graphs[position] = std::make_unique<GraphManager>(kind, graphWidth, graphHeight, page, scaleMode);
    };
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
}

Irvena_Graphs::~Irvena_Graphs()
{
    // The graphs go before the pages that show their plots.
    for (auto& graph : m_graphs)
        graph.reset();
}

void Irvena_Graphs::setupTrumpetGraph(int startMinutes, int endMinutes, int samplingSeconds, float setValue)
{
    m_graphs[TrumpetGraph].reset();
    m_graphs[TrumpetGraph] = std::make_unique<GraphManager>(GraphManager::Trumpet, startMinutes, endMinutes,
                                                            samplingSeconds, setValue, graphWidth, graphHeight,
                                                            m_form->tabTrumpet);
    m_nextTrumpetSeconds = 0;
}

void Irvena_Graphs::setLimits(double windowSeconds, double upper, double lower, double expected, int kind,
                              bool absolute)
{
    struct Limits
    {
        Position position;
        bool shown;
    };
    const Limits table[] = {{VolumeGraph, kind == 0},
                            {BolusVolumeGraph, false},
                            {InstantFlowGraph, kind == 2},
                            {AverageFlowGraph, kind == 3},
                            {PressureGraph, kind == 4}};
    for (const Limits& row : table) {
        GraphManager* graph = m_graphs[row.position].get();
        if (!graph)
            continue;
        if (row.position == BolusVolumeGraph || (row.position == PressureGraph && !row.shown))
            graph->setLimits(0, 0, 0, false, absolute);
        else
            graph->setLimits(upper, lower, expected, row.shown, absolute);
        const float u = float(absolute ? upper : upper + expected);
        const float l = float(absolute ? lower : lower + expected);
        graph->setFollowWindow(windowSeconds, u, l);
    }
}

int Irvena_Graphs::limitGraphForError(int errorType)
{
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
    GraphManager* trumpet = m_graphs[TrumpetGraph].get();
    if (trumpet && sample.elapsed >= m_nextTrumpetSeconds) {
        trumpet->setVolumeInput(false);
        trumpet->addSample(t, sample.instantFlow);
        m_nextTrumpetSeconds += stepSeconds;
    }
}

void Irvena_Graphs::addExtraSample(int kind, const IrvenaSample& sample)
{
    GraphManager* trumpet = m_graphs[TrumpetGraph].get();
    if (!trumpet || kind < 0 || kind > 2)
        return;
    const float value = kind == 0 ? sample.instantFlow : kind == 1 ? sample.averageFlow : sample.volume;
    trumpet->setVolumeInput(kind == 2);
    trumpet->addSample(int(sample.elapsed), value);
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
    for (const auto& s : series) {
        if (GraphManager* graph = m_graphs[s.first].get())
            graph->setSeries(*s.second);
    }
}

void Irvena_Graphs::clear()
{
    for (auto& graph : m_graphs) {
        if (graph)
            graph->clear();
    }
    m_form->tablePressure->setRowCount(0);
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
    QList<QSharedPointer<Plot>> list;
    for (const auto& graph : m_graphs) {
        if (graph && graph->plot())
            list << graph->plot();
    }
    return list;
}
