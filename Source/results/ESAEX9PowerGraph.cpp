/*
 * Puts the decoded points of an electrosurgical graph result on a plot it does not own. The
 * constructor sets titles, curves and legend once; each load function then decodes its bytes
 * through EsuGraphPoints and passes the points to show, which fills the curves and replots. The
 * curves live and die with the plot, so the guarded plot pointer also tells whether the curve
 * pointers still hold.
 */
#include "results/ESAEX9PowerGraph.h"

#include "results/EsuGraphPoints.h"

#include <QByteArray>
#include <QFont>
#include <QPen>

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_text.h>

namespace {
// The axis title font of the certificate graphs.
QwtText esaex9PowerGraphAxisTitle(const QString& text)
{
    QwtText title(text);
    QFont font(QStringLiteral("Arial"), 10, QFont::Normal, false);
    font.setStyleStrategy(QFont::NoAntialias);
    title.setFont(font);
    return title;
}
} // namespace

ESAEX9PowerGraph::ESAEX9PowerGraph(QPointer<QwtPlot> plot, bool showMeasured, bool power, QObject* parent)
    : QObject(parent)
    , m_plot(plot)
    , m_showMeasured(showMeasured)
{
    m_plot->setAxisTitle(QwtPlot::xBottom, esaex9PowerGraphAxisTitle(tr("Load (Ohms)")));
    m_plot->setAxisTitle(QwtPlot::yLeft, esaex9PowerGraphAxisTitle(power ? tr("Power (Watts)") : tr("Current (mA)")));

    m_upper = new QwtPlotCurve(tr("Upper Limit"));
    // The pen starts as a copy of the upper curve's and is reused with only its colour changed, so
    // the curves share one width.
    QPen pen = m_upper->pen();
    pen.setWidth(1);
    m_upper->attach(m_plot);
    pen.setColor(Qt::red);
    m_upper->setPen(pen);
    m_upper->setRenderHint(QwtPlotItem::RenderAntialiased, true);

    m_lower = new QwtPlotCurve(tr("Lower Limit"));
    m_lower->attach(m_plot);
    pen.setColor(Qt::green);
    m_lower->setPen(pen);
    m_lower->setRenderHint(QwtPlotItem::RenderAntialiased, true);

    // Without a measured curve its pointer stays null, which setMeasuredSamples tests, so show can
    // pass the measured values in either case.
    if (m_showMeasured) {
        m_measured = new QwtPlotCurve(power ? tr("Power") : tr("Current"));
        m_measured->attach(m_plot);
        pen.setColor(Qt::black);
        m_measured->setPen(pen);
        m_measured->setRenderHint(QwtPlotItem::RenderAntialiased, true);
    }

    auto* legend = new QwtLegend;
    legend->setDefaultItemMode(QwtLegendData::ReadOnly);
    m_plot->insertLegend(legend, QwtPlot::BottomLegend);
    // Has the plot delete its attached items when it is destroyed, so this object must not delete
    // the curves itself.
    m_plot->setAutoDelete(true);
}

ESAEX9PowerGraph::~ESAEX9PowerGraph() = default;

void ESAEX9PowerGraph::loadPowerGraph(const QByteArray& data)
{
    show(EsuGraphPoints::powerGraph(data));
}

void ESAEX9PowerGraph::loadPowerGraphP2P(const QByteArray& data)
{
    show(EsuGraphPoints::powerGraphP2P(data));
}

void ESAEX9PowerGraph::loadCurrentGraphP2P(const QByteArray& data)
{
    show(EsuGraphPoints::currentGraphP2P(data));
}

void ESAEX9PowerGraph::show(const EsuGraphPoints& points)
{
    if (!m_plot || !points.read)
        return;
    // Nothing sets the flag back to true, so one load without limits decides hasLimits for the
    // rest of this object's life.
    if (!points.hasLimits)
        m_hasLimits = false;
    setMeasuredSamples(points.load, points.measured);
    setUpperSamples(points.load, points.upper);
    setLowerSamples(points.load, points.lower);
    m_plot->replot();
}

bool ESAEX9PowerGraph::hasLimits() const
{
    return m_hasLimits;
}

void ESAEX9PowerGraph::setUpperSamples(const QVector<double>& x, const QVector<double>& y)
{
    if (m_plot)
        m_upper->setSamples(x, y);
}

void ESAEX9PowerGraph::setLowerSamples(const QVector<double>& x, const QVector<double>& y)
{
    if (m_plot)
        m_lower->setSamples(x, y);
}

void ESAEX9PowerGraph::setMeasuredSamples(const QVector<double>& x, const QVector<double>& y)
{
    if (m_plot && m_measured)
        m_measured->setSamples(x, y);
}

void ESAEX9PowerGraph::replot()
{
    if (m_plot)
        m_plot->replot();
}
