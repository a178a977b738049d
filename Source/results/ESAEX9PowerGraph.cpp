#include "results/ESAEX9PowerGraph.h"

#include "testerdata/PnqEsaResultElement.h"
#include "testerdata/PnqResultElements.h"

#include <QByteArray>
#include <QDataStream>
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
    m_plot->setAutoDelete(true);
}

ESAEX9PowerGraph::~ESAEX9PowerGraph() = default;

void ESAEX9PowerGraph::loadPowerGraph(const QByteArray& data)
{
    load(data, 227, MeasuredPower, 500);
}

void ESAEX9PowerGraph::loadPowerGraphP2P(const QByteArray& data)
{
    load(data, 239, MeasuredPower, 500);
}

void ESAEX9PowerGraph::loadCurrentGraphP2P(const QByteArray& data)
{
    load(data, 242, MeasuredCurrent, 8000);
}

void ESAEX9PowerGraph::load(const QByteArray& data, quint8 elementId, Measured measured, int noUpperLimit)
{
    if (!m_plot)
        return;
    Zv::PnqResultElementList elements;
    QDataStream stream(data);
    Zv::readResultElements(stream, elements);
    if (elements.isEmpty())
        return;

    QVector<double> x;
    QVector<double> measuredY;
    QVector<double> upperY;
    QVector<double> lowerY;
    int withoutUpper = 0;
    int withoutLower = 0;
    for (const Zv::PnqTestResultElement* element : qAsConst(elements)) {
        if (element->id != elementId)
            continue;
        const auto* limits = dynamic_cast<const Zv::PnqEsaGraphResultFields*>(element);
        double load = 0;
        double watts = 0;
        double milliamps = 0;
        if (const auto* p2p = dynamic_cast<const Zv::PnqEsaP2PResultFields<quint16>*>(element)) {
            load = p2p->LoadResistance;
            watts = p2p->WattResult;
            milliamps = p2p->mARmsResult;
        } else if (const auto* power = dynamic_cast<const Zv::PnqEsaPowerResultFields<quint16>*>(element)) {
            load = power->LoadResistance;
            watts = power->WattResult;
            milliamps = power->mARmsResult;
        } else {
            continue;
        }
        if (!limits)
            continue;
        x.append(load);
        measuredY.append(measured == MeasuredPower ? watts : milliamps);
        upperY.append(limits->UpperLimit);
        lowerY.append(limits->LowerLimit);
        if (limits->UpperLimit == noUpperLimit)
            ++withoutUpper;
        if (limits->LowerLimit == 0)
            ++withoutLower;
    }
    qDeleteAll(elements);

    if (!x.isEmpty() && withoutUpper == x.size() && withoutLower == x.size())
        m_hasLimits = false;
    setMeasuredSamples(x, measuredY);
    setUpperSamples(x, upperY);
    setLowerSamples(x, lowerY);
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
