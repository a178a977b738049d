/*
 * Checks the point-to-point graph widgets for power and current: their table, their curves and the
 * status icon they ask their parent row to show. elements builds the stored bytes from Point
 * values, and Loaded puts them in a database row, loads a widget under a StandInRow and keeps all
 * of it for the checks. The icon is set only when points were loaded and none of them carries a
 * real limit.
 */
#include "TestHarness.h"

#include "StoredResultRow.h"

#include "database/ResultRow.h"
#include "results/ResultRowStatus.h"
#include "results/TestResultCurrentGraphP2P.h"
#include "results/TestResultPowerGraphP2P.h"

#include <QAbstractItemView>
#include <QTableWidget>
#include <QTest>

#include <qwt_legend.h>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_text.h>

#include <memory>

namespace {

// The row a detail widget sits in, as far as the widget sees it.
class StandInRow : public QWidget, public ResultRowStatus
{
public:
    // Records each call instead of drawing, so a test can check both the status passed and how
    // often it was set.
    void setStatusIcon(int status) override { icons << status; }
    QList<int> icons;
};

// One point-to-point graph point as stored: length 24, id, status byte, then big-endian: power
// setting, load, power (scaled word), current, rms voltage, peak voltage, peak-to-peak voltage
// and crest factor (scaled words), upper and lower limit, point count.
struct Point
{
    // The defaults describe a point without limits for the current graph. For the power graph an
    // upper value of 8000 is a limit, since its no-limit value is 500.
    quint16 setting = 30;
    quint16 load = 100;
    // Top two bits are the decimals, the other 14 the digits: 0x43E8 is 1 and 1000, so 100.0.
    quint16 powerWord = 0x43E8; // 100.0
    quint16 current = 1000;
    quint16 rms = 2200;
    quint16 peakWord = 0x4BB8; // 300.0
    // 0xCDAC is 3 decimals and 3500, so 3.500.
    quint16 crestWord = 0xCDAC; // 3.5
    quint16 upper = 8000;
    quint16 lower = 0;
};

// Three header bytes, ten 16-bit fields and the count byte make up the 24 bytes that the length
// byte states; a field added here must change that length as well.
QByteArray elements(quint8 id, const QVector<Point>& points)
{
    Blob b;
    QByteArray bytes;
    for (const Point& p : points) {
        bytes.append(char(24)).append(char(id)).append(char(1));
        Blob fields;
        fields.u16(p.setting).u16(p.load).u16(p.powerWord).u16(p.current).u16(p.rms).u16(p.peakWord).u16(0)
            .u16(p.crestWord).u16(p.upper).u16(p.lower);
        // Every point repeats the size of the whole list. It is a single byte, so a list can hold
        // at most 255 points.
        bytes.append(fields.bytes()).append(char(points.size()));
    }
    return bytes;
}

// A cell without an item becomes an empty string, so the list is always as long as the table is
// wide and the positions stay right.
QStringList rowOf(const QTableWidget* table, int row)
{
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c)
        cells << (table->item(row, c) ? table->item(row, c)->text() : QString());
    return cells;
}

QVector<QPointF> pointsOf(const QwtPlotCurve* curve)
{
    QVector<QPointF> points;
    for (size_t i = 0; i < curve->dataSize(); ++i)
        points << curve->sample(int(i));
    return points;
}

// parent is declared before view because the view is created under it, and members are initialised
// in declaration order. The view is left to its parent to delete.
template <class View>
struct Loaded
{
    Loaded(int testId, const QVariant& data)
        : row(testId, data)
        , view(new View(&parent))
    {
        if (row.ready())
            result = view->loadResult(ResultRow::fromQuery(row.query()));
    }
    StandInRow parent;
    StoredResultRow row;
    View* view;
    // Starts true so that a row that could not be set up, and so was never loaded, fails the tests
    // that expect loadResult to return false.
    bool result = true;
};

} // namespace

class TestGraphP2P : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void currentWithoutLimits();
    void iconKept_data();
    void iconKept();
    void cells();
    void nothingToShow_data();
    void nothingToShow();
    void otherElementsPassedOver();
    void withoutResultRow();
};

void TestGraphP2P::form()
{
    StandInRow parent;
    auto* power = new TestResultPowerGraphP2P(&parent);
    auto* current = new TestResultCurrentGraphP2P(&parent);
    QCOMPARE(power->objectName(), QStringLiteral("TestResultPowerGraphP2P"));
    QCOMPARE(current->objectName(), QStringLiteral("TestResultCurrentGraphP2P"));
    QCOMPARE(power->plot()->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Power (Watts)"));
    QCOMPARE(current->plot()->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Current (mA)"));
    QCOMPARE(power->plot()->axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Load (Ohms)"));
    QCOMPARE(power->plot()->axisTitle(QwtPlot::xBottom).font().family(), QStringLiteral("Arial"));
    QCOMPARE(power->measuredCurve()->title().text(), QStringLiteral("Power"));
    QCOMPARE(current->measuredCurve()->title().text(), QStringLiteral("Current"));
    QCOMPARE(power->upperCurve()->title().text(), QStringLiteral("Upper Limit"));
    QCOMPARE(power->upperCurve()->pen().color(), QColor(Qt::red));
    QCOMPARE(power->lowerCurve()->pen().color(), QColor(Qt::green));
    QCOMPARE(power->measuredCurve()->pen().color(), QColor(Qt::black));
    QVERIFY(qobject_cast<QwtLegend*>(power->plot()->legend()));
    QCOMPARE(power->table()->rowCount(), 0);
    QVERIFY(power->table()->minimumHeight() >= 335);
}

void TestGraphP2P::currentWithoutLimits()
{
    QVector<Point> points(10);
    // Loads run from 50 to 500 in steps of 50, so the last measured point lies at (500, 1000).
    for (int i = 0; i < 10; ++i)
        points[i].load = quint16(50 * (i + 1));
    Loaded<TestResultCurrentGraphP2P> l(242, elements(242, points));
    QVERIFY(!l.result);
    // Loading must not move the query off the row it was given.
    QVERIFY(l.row.onFirstRow());
    QCOMPARE(l.view->table()->rowCount(), 10);
    // Nine of the ten stored fields are shown; the peak-to-peak voltage has no column.
    QCOMPARE(l.view->table()->columnCount(), 9);
    QCOMPARE(l.view->table()->horizontalHeaderItem(3)->text(), QStringLiteral("Current(mA Rms)"));
    QCOMPARE(l.view->table()->editTriggers(), QAbstractItemView::NoEditTriggers);
    const QVector<QPointF> measured = pointsOf(l.view->measuredCurve());
    QCOMPARE(measured.size(), 10);
    QCOMPARE(measured.at(9), QPointF(500, 1000));
    for (const QPointF& p : pointsOf(l.view->upperCurve()))
        QCOMPARE(p.y(), 8000.0);
    for (const QPointF& p : pointsOf(l.view->lowerCurve()))
        QCOMPARE(p.y(), 0.0);
    QVERIFY(!l.view->hasLimits());
    // One call with status 4: the icon is set once for the whole graph, not once per point.
    QCOMPARE(l.parent.icons, QList<int>{4});
}

void TestGraphP2P::iconKept_data()
{
    QTest::addColumn<int>("oneUpper");
    QTest::addColumn<int>("otherUppers");
    QTest::addColumn<int>("lower");
    // One upper value that differs from 500 is enough for the graph to count as having limits.
    QTest::newRow("one_upper_limit_450") << 450 << 500 << 0;
    QTest::newRow("upper_8000_is_a_limit_for_power") << 8000 << 8000 << 0;
    // The upper values are all at 500, so the lower limit of 20 decides alone.
    QTest::newRow("a_lower_limit") << 500 << 500 << 20;
}

void TestGraphP2P::iconKept()
{
    QFETCH(int, oneUpper);
    QFETCH(int, otherUppers);
    QFETCH(int, lower);
    QVector<Point> points(4);
    for (Point& p : points) {
        p.upper = quint16(otherUppers);
        p.lower = quint16(lower);
    }
    // Comes after the loop, which would otherwise overwrite the single differing value.
    points[2].upper = quint16(oneUpper);
    Loaded<TestResultPowerGraphP2P> l(239, elements(239, points));
    QCOMPARE(l.view->table()->rowCount(), 4);
    QVERIFY(l.view->hasLimits());
    QVERIFY(l.parent.icons.isEmpty());
    // The power graph's measured curve is the power.
    QCOMPARE(pointsOf(l.view->measuredCurve()).value(0), QPointF(100, 100));

    // All at 500 and 0: no limits for the power graph.
    for (Point& p : points) {
        p.upper = 500;
        p.lower = 0;
    }
    // A second widget with its own parent, so the icon list starts empty again.
    Loaded<TestResultPowerGraphP2P> none(239, elements(239, points));
    QCOMPARE(none.parent.icons, QList<int>{4});
}

void TestGraphP2P::cells()
{
    QVector<Point> points(3);
    // One word for each number of decimals: 0x84C9 is 2 and 1225, so 12.25; 0xC000 | 1500 is 3 and
    // 1500, so 1.5; a word with top bits 0 is the number itself.
    points[0].powerWord = 0x84C9; // 12.25
    points[1].powerWord = 0x43E8; // 100
    points[2].powerWord = 0xC000 | 1500; // 1.5
    points[2].crestWord = 0x8000 | 1234; // 12.34
    points[2].peakWord = 0x0000 | 4321; // 4321
    Loaded<TestResultPowerGraphP2P> l(239, elements(239, points));
    QTableWidget* table = l.view->table();
    QCOMPARE(rowOf(table, 0), (QStringList{"30", "100", "12.25", "1000", "2200", "300", "3.5", "8000", "0"}));
    QCOMPARE(rowOf(table, 1).at(2), QStringLiteral("100"));
    QCOMPARE(rowOf(table, 2), (QStringList{"30", "100", "1.5", "1000", "2200", "4321", "12.34", "8000", "0"}));
}

void TestGraphP2P::nothingToShow_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::newRow("null_data") << QVariant(QVariant::ByteArray);
    // The first byte, where a point has its length of 24, is 0, so the list holds no points.
    QTest::newRow("empty_element_list") << QVariant(QByteArray::fromHex("00FF"));
}

void TestGraphP2P::nothingToShow()
{
    QFETCH(QVariant, data);
    Loaded<TestResultCurrentGraphP2P> l(242, data);
    QVERIFY(!l.result);
    QCOMPARE(l.view->table()->rowCount(), 0);
    QCOMPARE(l.view->measuredCurve()->dataSize(), size_t(0));
    QCOMPARE(l.view->upperCurve()->dataSize(), size_t(0));
    // Without points there is no verdict on limits, so the icon stays as it was.
    QVERIFY(l.parent.icons.isEmpty());
}

void TestGraphP2P::otherElementsPassedOver()
{
    // A power point inside a current result is not one of its points.
    QByteArray bytes = elements(242, QVector<Point>(2));
    // Offset 24 is the end of the first point, so the foreign one lies between the two. The reader
    // has to step over it and still find the second.
    bytes.insert(24, elements(239, {Point()}));
    Loaded<TestResultCurrentGraphP2P> l(242, bytes);
    QCOMPARE(l.view->table()->rowCount(), 2);
    QCOMPARE(pointsOf(l.view->measuredCurve()).size(), 2);
}

void TestGraphP2P::withoutResultRow()
{
    // A parent that is no result row gets no icon and the load goes on.
    StoredResultRow row(242, elements(242, QVector<Point>(3)));
    // A plain QWidget does not implement ResultRowStatus. The points have no limits, so the load
    // does reach the step that would set the icon.
    QWidget parent;
    auto* view = new TestResultCurrentGraphP2P(&parent);
    QVERIFY(!view->loadResult(ResultRow::fromQuery(row.query())));
    QCOMPARE(view->table()->rowCount(), 3);
}

ORVALIS_TEST_MAIN(TestGraphP2P)

#include "tst_graphp2p.moc"
