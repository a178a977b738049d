#include "certificates/CertificatePlots.h"

#include "certificates/CertificateTemplate.h"
#include "infusion/InfusionResultView.h"
#include "infusion/Irvena_Graphs.h"
#include "results/DX7PulseCurrentPlot.h"
#include "results/ESAEX9PowerGraph.h"
#include "results/Plot.h"
#include "results/PlotScaleGrid.h"
#include "results/TestResultDxEnergy.h"

#include <QPointer>

#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_layout.h>

CertificatePlots::CertificatePlots(QWidget* parent)
    : m_parent(parent)
{
}

CertificatePlots::~CertificatePlots()
{
    release();
}

void CertificatePlots::addEsuGraph(CertificateTemplate& certificate, Kind kind, const QString& title,
                                   const EsuGraphPoints& points, int resultId)
{
    Q_UNUSED(resultId)
    QPointer<QwtPlot> plot = new QwtPlot;
    plot->setTitle(title);
    ESAEX9PowerGraph graph(plot, true, kind != EsuCurrentGraphP2P);
    graph.show(points);
    certificate.addGraph(plot);
}

void CertificatePlots::addEnergyWaveform(CertificateTemplate& certificate, const QString& title,
                                         const DextanEnergyRecord& record, int resultId)
{
    Q_UNUSED(resultId)
    QPointer<QwtPlot> plot = new QwtPlot;
    plot->setTitle(title);
    TestResultDxEnergy::plotEnergyWaveform(record, plot);
    certificate.addGraph(plot);
}

void CertificatePlots::addPulseCurrent(CertificateTemplate& certificate, Kind kind, const QString& title,
                                       const QVector<QPointF>& points, float divisor, int resultId)
{
    Q_UNUSED(resultId)
    // A pacer's current in mA as lines, a defibrillator's in A as sticks from zero.
    QPointer<QwtPlot> plot = new QwtPlot();
    // The canvas aligned to the scales, but for the room the pulse plot keeps at its bottom.
    plot->plotLayout()->setAlignCanvasToScales(true);
    DX7::plotPulseCurrent(plot, points, divisor, kind == Dx7PacerPulse ? QwtPlotCurve::Lines : QwtPlotCurve::Sticks);
    plot->setTitle(title);
    plot->setPalette(QPalette(Qt::white));
    auto* canvas = new QwtPlotCanvas();
    canvas->setAutoFillBackground(false);
    canvas->setFrameStyle(0);
    plot->setCanvas(canvas);
    // No grid lines in the room kept under zero current for the time scale's numbers.
    auto* grid = new PlotScaleGrid();
    grid->enableXMin(true);
    grid->enableYMin(true);
    grid->setMajorPen(QPen(QBrush(Qt::gray), 0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    grid->setMinorPen(QPen(QBrush(Qt::gray), 0, Qt::DashLine, Qt::SquareCap, Qt::BevelJoin));
    grid->attach(plot);
    plot->replot();
    // The template owns the plot from here on and deletes it with itself.
    certificate.addGraph(plot);
}

void CertificatePlots::addInfusionGraphs(CertificateTemplate& certificate, const Infusion& graphs, int resultId)
{
    Q_UNUSED(resultId)
    const int type = graphs.kind == InfusionFlowVolume ? 0 : graphs.kind == InfusionOcclusion ? 1 : 2;
    auto* window = new Irvena_Graphs(type, m_parent, 0);
    m_infusionGraphs.append(window);
    switch (graphs.kind) {
    case InfusionFlowVolume:
        window->setupTrumpetGraph(60, 120, graphs.samplingWindow, float(graphs.setValue));
        window->setLimits(60.0, graphs.upper, graphs.lower, graphs.setValue,
                          Irvena_Graphs::limitGraphForError(graphs.errorType), false);
        break;
    case InfusionOcclusion:
        // Absolute limits around the pump's occlusion pressure, on the pressure graph of a
        // known unit.
        window->setLimits(60.0, graphs.upper, graphs.lower, graphs.setValue,
                          graphs.knownUnit ? int(Irvena_Graphs::PressureGraph) : 7, true);
        break;
    default:
        window->setLimits(60.0, 0, 0, 0, 7, false);
        break;
    }
    InfusionResultView::Series series;
    qint64 nextTrumpet = 0;
    for (const IrvenaSample& sample : graphs.samples) {
        InfusionResultView::appendSample(series, sample);
        // Every sampling window of test time one sample goes to the trumpet graph.
        if (graphs.kind == InfusionFlowVolume && qint64(sample.elapsed) >= nextTrumpet) {
            window->addExtraSample(graphs.errorType, sample);
            nextTrumpet += graphs.samplingWindow;
        }
    }
    window->setSeries(series[0], series[1], series[2], series[3], series[4], series[5], series[6]);
    if (graphs.kind != InfusionPca)
        window->setPressureUnit(graphs.pressureUnit);
    for (const QSharedPointer<Plot>& plot : window->plots())
        certificate.addGraph(plot.data());
}

void CertificatePlots::release()
{
    qDeleteAll(m_infusionGraphs);
    m_infusionGraphs.clear();
}
