#pragma once

#include <QDialog>
#include <QList>
#include <QPointF>
#include <QSharedPointer>
#include <QVector>

#include <array>
#include <memory>

class GraphManager;
class Plot;
struct IrvenaSample;

namespace Ui {
class Irvena_Graphs;
}

// The graphs of one infusion test on the tab pages of one window: volume, instant flow,
// average flow and pressure over time as the test type has them, the trumpet curve once set up,
// and the pressure table that the occlusion screens fill. Live tests feed it sample by sample;
// result views and certificates feed it stored series and take its plots.
//
// Types: 0 flow and volume (volume, instant flow, average flow, pressure), 1 occlusion (volume,
// pressure), 2 PCA (volume, instant flow), any other none.
class Irvena_Graphs : public QDialog
{
    Q_OBJECT

public:
    enum Position { VolumeGraph, BolusVolumeGraph, InstantFlowGraph, AverageFlowGraph, PressureGraph, TrumpetGraph };

    Irvena_Graphs(int type, QWidget* parent, int scaleMode);
    ~Irvena_Graphs() override;

    // Replaces the trumpet graph by a new one; the next live sample is the first it takes.
    void setupTrumpetGraph(int startMinutes, int endMinutes, int samplingSeconds, float setValue);
    // Shows the expected and limit lines on the graph of the kind (0 volume, 2 instant flow,
    // 3 average flow, 4 pressure; any other kind none) and gives every time graph its follow
    // window. The trumpet graph is not touched.
    void setLimits(double windowSeconds, double upper, double lower, double expected, int kind, bool absolute);
    // The kind for setLimits that shows a flow-and-volume result's set value and limits for its
    // error type: instant flow, average flow or volume; none for a type the writer does not make.
    static int limitGraphForError(int errorType);
    // One live sample, its pressures already in the unit shown; every stepSeconds of test time
    // one sample also goes to the trumpet graph.
    void addSample(const IrvenaSample& sample, unsigned stepSeconds);
    // One stored sample for the trumpet graph only: 0 its instant flow, 1 its average flow,
    // 2 its accumulated volume; any other kind nothing.
    void addExtraSample(int kind, const IrvenaSample& sample);
    // Stored series in position order (volume, bolus volume, instant flow, average flow,
    // pressure); the last two are not used.
    void setSeries(const QVector<QPointF>& volume, const QVector<QPointF>& bolusVolume,
                   const QVector<QPointF>& instantFlow, const QVector<QPointF>& averageFlow,
                   const QVector<QPointF>& pressure, const QVector<QPointF>& unused1,
                   const QVector<QPointF>& unused2);
    // Empties every graph and the pressure table.
    void clear();
    void setPressureUnit(const QString& unit);
    void setErrorType(const QString& text);
    // The plots of the present graphs in position order, for printing. They live as long as
    // this window.
    QList<QSharedPointer<Plot>> plots() const;
    Ui::Irvena_Graphs* form() const { return m_form.get(); }

    GraphManager* graph(Position position) const { return m_graphs[position].get(); }
    unsigned nextTrumpetSeconds() const { return m_nextTrumpetSeconds; }

private:
    unsigned m_nextTrumpetSeconds = 0;
    std::array<std::unique_ptr<GraphManager>, 6> m_graphs;
    std::unique_ptr<Ui::Irvena_Graphs> m_form;
};
