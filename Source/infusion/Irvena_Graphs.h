#pragma once

#include <QDialog>
#include <QEvent>
#include <QList>
#include <QPointF>
#include <QPointer>
#include <QSharedPointer>
#include <QVector>

#include <array>
#include <memory>

class GraphManager;
class Plot;
class QTableWidget;
struct IrvenaSample;

namespace Ui {
class Irvena_Graphs;
}

// The graphs of one infusion test on the tab pages of one window: volume, instant flow,
// average flow and pressure over time as the test type has them, the trumpet curve once set up,
// and the pressure table that the occlusion screens fill. Live tests feed it sample by sample;
// result views and certificates feed it stored series and take its plots.
//
// The trumpet graph, once set up, is made when its page is first shown or when it is asked for
// (graph(), plots()): until then what it is given is kept, in order, and given to it then. The
// pressure table, which only the occlusion screens fill, is likewise made when its page is first
// shown or when it is asked for (pressureTable()).
//
// The tabs (object name "tabGraphs") stand beside the graphs, each title whole: the bar has no
// scroll buttons and elides nothing, so the tab widget, and the window or view it is placed in,
// is at least as tall as its tabs need.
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
    // The pressure table on its page (object name "tablePressure"): time and pressure columns.
    QTableWidget* pressureTable() const;

    GraphManager* graph(Position position) const;
    unsigned nextTrumpetSeconds() const { return m_nextTrumpetSeconds; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    // What the trumpet graph is given before it is made: a sample, or a clear.
    struct TrumpetInput
    {
        bool clear;
        bool volume;
        int seconds;
        float value;
    };
    struct TrumpetSetup
    {
        int startMinutes;
        int endMinutes;
        int samplingSeconds;
        float setValue;
    };

    // Posted at a trumpet setup made before its graph.
    struct TrumpetSetupEvent : QEvent
    {
        explicit TrumpetSetupEvent(int number)
            : QEvent(type())
            , setup(number)
        {
        }
        static QEvent::Type type();
        int setup;
    };

    bool hasTrumpetGraph() const { return m_graphs[TrumpetGraph] || m_trumpetSetup; }
    // Makes the trumpet graph set up and not made yet and gives it what it was given.
    void makeTrumpetGraph() const;
    void addTrumpetSample(int seconds, float value, bool volume);

    unsigned m_nextTrumpetSeconds = 0;
    // Made on first demand, the trumpet graph among them.
    mutable std::array<std::unique_ptr<GraphManager>, 6> m_graphs;
    mutable std::unique_ptr<TrumpetSetup> m_trumpetSetup;
    mutable QVector<TrumpetInput> m_trumpetInputs;
    // The trumpet graph's page, watched for its first showing.
    QPointer<QWidget> m_trumpetPage;
    // The pressure table's page, watched for its first showing, and the table once made.
    QPointer<QWidget> m_tablePage;
    mutable QTableWidget* m_pressureTable = nullptr;
    // Trumpet setups made, and the last one after which events ran.
    int m_trumpetSetups = 0;
    mutable int m_trumpetSetupSeen = -1;
    std::unique_ptr<Ui::Irvena_Graphs> m_form;
};
