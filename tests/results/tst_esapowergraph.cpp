#include "StoredResultRow.h"
#include "TestHarness.h"

#include "results/ESAEX9PowerGraph.h"

#include <QTest>

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_layout.h>
#include <qwt_text.h>

#include <memory>

namespace {

// One stored graph point: length, id, status byte, then big-endian: power setting, load, power
// (scaled word), current, rms voltage, peak voltage (plain for 227, scaled for the
// point-to-point kinds), peak-to-peak voltage (point-to-point only), crest factor (scaled),
// upper and lower limit, point count.
struct EsaGraphPoint
{
    quint16 load = 100;
    quint16 powerWord = 0x43E8; // 100.0 W
    quint16 current = 1000;
    quint16 upper = 500;
    quint16 lower = 0;
};

QByteArray esaGraphPoints(quint8 id, const QVector<EsaGraphPoint>& points)
{
    const bool p2p = id != 227;
    QByteArray bytes;
    for (const EsaGraphPoint& p : points) {
        bytes.append(char(p2p ? 24 : 22)).append(char(id)).append(char(1));
        Blob fields;
        fields.u16(30).u16(p.load).u16(p.powerWord).u16(p.current).u16(2200).u16(p2p ? 0x4BB8 : 300);
        if (p2p)
            fields.u16(0);
        fields.u16(0xCDAC).u16(p.upper).u16(p.lower);
        bytes.append(fields.bytes()).append(char(points.size()));
    }
    return bytes;
}

QVector<QPointF> esaGraphSamples(const QwtPlotCurve* curve)
{
    QVector<QPointF> points;
    for (size_t i = 0; i < curve->dataSize(); ++i)
        points << curve->sample(int(i));
    return points;
}

// The plot's curves in the order attached.
QList<QwtPlotCurve*> esaGraphCurves(QwtPlot* plot)
{
    QList<QwtPlotCurve*> curves;
    for (QwtPlotItem* item : plot->itemList(QwtPlotItem::Rtti_PlotCurve))
        curves << static_cast<QwtPlotCurve*>(item);
    return curves;
}

enum EsaGraphLoader { LoadPower, LoadPowerP2P, LoadCurrentP2P };

void esaGraphLoad(ESAEX9PowerGraph& graph, EsaGraphLoader loader, const QByteArray& data)
{
    switch (loader) {
    case LoadPower:
        graph.loadPowerGraph(data);
        break;
    case LoadPowerP2P:
        graph.loadPowerGraphP2P(data);
        break;
    case LoadCurrentP2P:
        graph.loadCurrentGraphP2P(data);
        break;
    }
}

} // namespace

Q_DECLARE_METATYPE(EsaGraphLoader)

class TestEsaPowerGraph : public QObject
{
    Q_OBJECT

private slots:
    void dressed_data();
    void dressed();
    void hasLimits_data();
    void hasLimits();
    void pointsInStoredOrder();
    void withoutMeasuredCurve();
    void plotGoneBeforeLoad();
};

void TestEsaPowerGraph::dressed_data()
{
    QTest::addColumn<bool>("power");
    QTest::addColumn<QString>("valueAxis");
    QTest::addColumn<QString>("measured");
    QTest::newRow("power") << true << "Power (Watts)" << "Power";
    QTest::newRow("current") << false << "Current (mA)" << "Current";
}

// Axis titles in 10-point Arial, the three curves in red, green and black, a legend below; the
// plot keeps all of it when the graph object goes.
void TestEsaPowerGraph::dressed()
{
    QFETCH(bool, power);
    QFETCH(QString, valueAxis);
    QFETCH(QString, measured);
    auto plot = std::make_unique<QwtPlot>();
    {
        ESAEX9PowerGraph graph(plot.get(), true, power);
        QVERIFY(graph.hasLimits());
    }
    QCOMPARE(plot->axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Load (Ohms)"));
    QCOMPARE(plot->axisTitle(QwtPlot::yLeft).text(), valueAxis);
    const QFont font = plot->axisTitle(QwtPlot::yLeft).font();
    QCOMPARE(font.family(), QStringLiteral("Arial"));
    QCOMPARE(font.pointSize(), 10);
    QCOMPARE(font.styleStrategy(), QFont::NoAntialias);
    QVERIFY(plot->title().isEmpty());

    const QList<QwtPlotCurve*> curves = esaGraphCurves(plot.get());
    QCOMPARE(curves.size(), 3);
    QCOMPARE(curves.at(0)->title().text(), QStringLiteral("Upper Limit"));
    QCOMPARE(curves.at(1)->title().text(), QStringLiteral("Lower Limit"));
    QCOMPARE(curves.at(2)->title().text(), measured);
    QCOMPARE(curves.at(0)->pen().color(), QColor(Qt::red));
    QCOMPARE(curves.at(1)->pen().color(), QColor(Qt::green));
    QCOMPARE(curves.at(2)->pen().color(), QColor(Qt::black));
    QCOMPARE(curves.at(2)->pen().width(), 1);
    QVERIFY(curves.at(0)->testRenderHint(QwtPlotItem::RenderAntialiased));
    for (QwtPlotCurve* curve : curves)
        QCOMPARE(curve->dataSize(), size_t(0));

    auto* legend = qobject_cast<QwtLegend*>(plot->legend());
    QVERIFY(legend);
    QCOMPARE(legend->defaultItemMode(), QwtLegendData::ReadOnly);
    QCOMPARE(plot->plotLayout()->legendPosition(), QwtPlot::BottomLegend);
    QVERIFY(plot->autoDelete());
}

void TestEsaPowerGraph::hasLimits_data()
{
    QTest::addColumn<EsaGraphLoader>("loader");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("limits");
    QTest::addColumn<int>("points");

    QVector<EsaGraphPoint> noLimits(10);
    QTest::newRow("power, all 500 and 0") << LoadPower << esaGraphPoints(227, noLimits) << false << 10;
    QVector<EsaGraphPoint> one450 = noLimits;
    one450[6].upper = 450;
    QTest::newRow("power, one upper 450") << LoadPower << esaGraphPoints(227, one450) << true << 10;
    QTest::newRow("point-to-point power, all 500 and 0") << LoadPowerP2P << esaGraphPoints(239, noLimits) << false << 10;
    QTest::newRow("current at 500 has limits") << LoadCurrentP2P << esaGraphPoints(242, noLimits) << true << 10;
    QVector<EsaGraphPoint> current8000(4);
    for (EsaGraphPoint& p : current8000)
        p.upper = 8000;
    QTest::newRow("current, all 8000 and 0") << LoadCurrentP2P << esaGraphPoints(242, current8000) << false << 4;
    QVector<EsaGraphPoint> oneLower = current8000;
    oneLower[3].lower = 1;
    QTest::newRow("one lower limit above 0") << LoadCurrentP2P << esaGraphPoints(242, oneLower) << true << 4;
    QTest::newRow("empty") << LoadPower << QByteArray() << true << 0;
    // Points of another kind are passed over: no point, no verdict.
    QTest::newRow("other kind's points") << LoadPower << esaGraphPoints(239, noLimits) << true << 0;
    QTest::newRow("cut short") << LoadPowerP2P << esaGraphPoints(239, noLimits).left(30) << false << 1;
}

// The graph has no limits only when every point carries the no-limit upper value of its kind
// and a lower limit of 0; the limit lines are drawn in every case.
void TestEsaPowerGraph::hasLimits()
{
    QFETCH(EsaGraphLoader, loader);
    QFETCH(QByteArray, data);
    QFETCH(bool, limits);
    QFETCH(int, points);
    QwtPlot plot;
    ESAEX9PowerGraph graph(&plot, true, loader != LoadCurrentP2P);
    esaGraphLoad(graph, loader, data);
    QCOMPARE(graph.hasLimits(), limits);
    for (QwtPlotCurve* curve : esaGraphCurves(&plot))
        QCOMPARE(int(curve->dataSize()), points);
}

// x is the load, y the power or the current and the limits, point by point as stored, not
// sorted by load.
void TestEsaPowerGraph::pointsInStoredOrder()
{
    QVector<EsaGraphPoint> points(3);
    points[0] = {200, 0x43E8, 1500, 450, 20};
    points[1] = {50, 0x84D2, 700, 460, 10}; // 12.34 W
    points[2] = {100, 0x0019, 900, 470, 0};  // 25 W
    {
        QwtPlot plot;
        ESAEX9PowerGraph graph(&plot, true, true);
        graph.loadPowerGraph(esaGraphPoints(227, points));
        const QList<QwtPlotCurve*> curves = esaGraphCurves(&plot);
        QCOMPARE(esaGraphSamples(curves.at(0)), (QVector<QPointF>{{200, 450}, {50, 460}, {100, 470}}));
        QCOMPARE(esaGraphSamples(curves.at(1)), (QVector<QPointF>{{200, 20}, {50, 10}, {100, 0}}));
        QCOMPARE(esaGraphSamples(curves.at(2)), (QVector<QPointF>{{200, 100}, {50, double(12.34f)}, {100, 25}}));
    }
    {
        QwtPlot plot;
        ESAEX9PowerGraph graph(&plot, true, false);
        graph.loadCurrentGraphP2P(esaGraphPoints(242, points));
        QCOMPARE(esaGraphSamples(esaGraphCurves(&plot).at(2)), (QVector<QPointF>{{200, 1500}, {50, 700}, {100, 900}}));
    }
}

void TestEsaPowerGraph::withoutMeasuredCurve()
{
    QwtPlot plot;
    ESAEX9PowerGraph graph(&plot, false, true);
    graph.loadPowerGraphP2P(esaGraphPoints(239, QVector<EsaGraphPoint>(2)));
    const QList<QwtPlotCurve*> curves = esaGraphCurves(&plot);
    QCOMPARE(curves.size(), 2);
    QCOMPARE(curves.at(1)->dataSize(), size_t(2));
}

// A plot deleted before its load takes its curves along; loading and replotting then do nothing.
void TestEsaPowerGraph::plotGoneBeforeLoad()
{
    auto* plot = new QwtPlot;
    ESAEX9PowerGraph graph(plot, true, true);
    delete plot;
    graph.loadPowerGraph(esaGraphPoints(227, QVector<EsaGraphPoint>(2)));
    graph.setUpperSamples({1}, {2});
    graph.replot();
    QVERIFY(graph.hasLimits());
}

ORVALIS_TEST_MAIN(TestEsaPowerGraph)
#include "tst_esapowergraph.moc"
