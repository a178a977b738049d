#include "results/TestResultGraphP2P.h"

#include "results/PlotAxisTitle.h"
#include "results/ResultRowStatus.h"
#include "testerdata/PnqEsaGraphResultFields.h"
#include "testerdata/PnqEsaMeasuredFields.h"
#include "testerdata/PnqResultElements.h"

#include "ui_TestResultGraphP2P.h"

#include <QDataStream>
#include <QTableWidget>

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_text.h>

struct TestResultGraphP2P::Point
{
    quint16 setting;
    quint16 load;
    double power;
    quint16 current;
    quint16 rmsVoltage;
    double peakVoltage;
    double crestFactor;
    quint16 upper;
    quint16 lower;
};

namespace {

QwtPlotCurve* makeCurve(const QString& title, const QColor& colour, QwtPlot* plot)
{
    auto* curve = new QwtPlotCurve(title);
    QPen pen = curve->pen();
    pen.setWidth(1);
    pen.setColor(colour);
    curve->setPen(pen);
    curve->attach(plot);
    curve->setRenderHint(QwtPlotItem::RenderAntialiased);
    return curve;
}

} // namespace

TestResultGraphP2P::TestResultGraphP2P(QWidget* parent, const Zv::PnqEsaVariant& variant)
    : TestResultBase(parent)
    , m_ui(new Ui::TestResultGraphP2P)
    , m_variant(variant)
{
    setObjectName(QLatin1String(variant.resultFormName));
    m_ui->setupUi(this);
    QwtPlot* graph = m_ui->pg_qwtPlot;
    graph->setAxisTitle(QwtPlot::xBottom, plotAxisTitle(
                                              //: Load axis title of a point-to-point power or current graph
                                              tr("Load (Ohms)")));
    graph->setAxisTitle(QwtPlot::yLeft, plotAxisTitle(variant.isCurrent()
                                                          //: Value axis title of a current graph result
                                                          ? tr("Current (mA)")
                                                          //: Value axis title of a power graph result
                                                          : tr("Power (Watts)")));
    m_measured = makeCurve(variant.isCurrent()
                               //: Legend of the measured curve of a current graph result
                               ? tr("Current")
                               //: Legend of the measured curve of a power graph result
                               : tr("Power"),
                           Qt::black, graph);
    m_upper = makeCurve(
        //: Legend of the upper limit curve of a point-to-point power or current graph
        tr("Upper Limit"), Qt::red, graph);
    m_lower = makeCurve(
        //: Legend of the lower limit curve of a point-to-point power or current graph
        tr("Lower Limit"), Qt::green, graph);
    graph->insertLegend(new QwtLegend, QwtPlot::BottomLegend);
    graph->setAutoDelete(true);
    m_ui->pg_table_values->clear();
}

TestResultGraphP2P::~TestResultGraphP2P()
{
    delete m_ui;
}

QTableWidget* TestResultGraphP2P::table() const
{
    return m_ui->pg_table_values;
}

QwtPlot* TestResultGraphP2P::plot() const
{
    return m_ui->pg_qwtPlot;
}

bool TestResultGraphP2P::loadResult(const ResultRow& row)
{
    QByteArray bytes;
    if (!storedData(row, &bytes))
        return false;

    Zv::PnqResultElementList elements;
    QDataStream stream(bytes);
    Zv::readResultElements(stream, elements);
    // Only the points of this graph's own element class are shown.
    QVector<Point> points;
    int firstCount = 0;
    for (Zv::PnqTestResultElement* element : qAsConst(elements)) {
        auto* limits = dynamic_cast<const Zv::PnqEsaGraphResultFields*>(element);
        if (element->id != m_variant.id || !limits)
            continue;
        if (auto* p2p = dynamic_cast<const Zv::PnqEsaP2PResultFields<quint16>*>(element)) {
            points.append({p2p->EsuPowerSetting, p2p->LoadResistance, double(p2p->WattResult), p2p->mARmsResult,
                           p2p->RmsVoltsResult, p2p->PeakVoltsResult, p2p->CFResult, limits->UpperLimit,
                           limits->LowerLimit});
        } else if (auto* power = dynamic_cast<const Zv::PnqEsaPowerResultFields<quint16>*>(element)) {
            points.append({power->EsuPowerSetting, power->LoadResistance, double(power->WattResult),
                           power->mARmsResult, power->RmsVoltsResult, double(power->PeakVoltsResult),
                           power->CFResult, limits->UpperLimit, limits->LowerLimit});
        } else {
            continue;
        }
        if (points.size() == 1)
            firstCount = limits->u8NumResults;
    }
    qDeleteAll(elements);

    if (!points.isEmpty())
        fillTable(points, m_variant.peakToPeak ? points.size() : firstCount);
    else
        table()->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_measured->setSamples(m_loads, m_values);
    m_upper->setSamples(m_upperX, m_upperY);
    m_lower->setSamples(m_lowerX, m_lowerY);
    plot()->replot();
    if (!m_hasLimits) {
        if (ResultRowStatus* row = ResultRowStatus::of(this))
            row->setStatusIcon(4);
    }
    return false;
}

void TestResultGraphP2P::fillTable(const QVector<Point>& points, int lines)
{
    QTableWidget* table = m_ui->pg_table_values;
    table->setColumnCount(9);
    table->setRowCount(lines);
    table->setHorizontalHeaderLabels({
        //: Column of a point-to-point graph result's table
        tr("ESU Power Setting"),
        //: Column of a point-to-point graph result's table
        tr("Load Resistance"),
        //: Column of a point-to-point graph result's table
        tr("Power (W)"),
        //: Column of a point-to-point graph result's table
        tr("Current(mA Rms)"),
        //: Column of a point-to-point graph result's table
        tr("Voltage (mV Rms)"),
        //: Column of a point-to-point graph result's table
        tr("Peak Voltage (V)"),
        //: Column of a point-to-point graph result's table
        tr("Crest Factor"),
        //: Column of a point-to-point graph result's table
        tr("Upper Limit"),
        //: Column of a point-to-point graph result's table
        tr("Lower Limit")});
    //: A number in a cell of a point-to-point graph result's table
    const QString cell = tr("%1");
    int withoutUpper = 0;
    int withoutLower = 0;
    for (int row = 0; row < points.size(); ++row) {
        const Point& p = points.at(row);
        const QString texts[9] = {cell.arg(p.setting),     cell.arg(p.load),        cell.arg(p.power),
                                  cell.arg(p.current),     cell.arg(p.rmsVoltage),  cell.arg(p.peakVoltage),
                                  cell.arg(p.crestFactor), cell.arg(p.upper),       cell.arg(p.lower)};
        for (int c = 0; c < 9 && row < lines; ++c)
            table->setItem(row, c, new QTableWidgetItem(texts[c]));
        m_loads.append(p.load);
        m_values.append(m_variant.isCurrent() ? double(p.current) : p.power);
        m_upperX.append(p.load);
        m_upperY.append(p.upper);
        m_lowerX.append(p.load);
        m_lowerY.append(p.lower);
        if (p.upper == (m_variant.isCurrent() ? 8000 : 500))
            ++withoutUpper;
        if (p.lower == 0)
            ++withoutLower;
    }
    if (withoutUpper == points.size() && withoutLower == points.size())
        m_hasLimits = false;
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every heading and value whole; the table scrolls sideways when they need more room.
    table->resizeColumnsToContents();
}
