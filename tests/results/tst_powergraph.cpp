/*
 * Feeds hand-built graph power data through a result row and checks the table, the three curves
 * and the row status that come out. Points are encoded to bytes, stored as a database row, read
 * back by a query and loaded by the row, which makes the widget under test. The loading tests
 * differ only in the point values, the count byte, the stored status and the form of the stored
 * value. One further test constructs the widget directly, without data.
 */
#include "TestHarness.h"

#include "StoredResultRow.h"

#include "database/ResultRow.h"
#include "results/TestResult.h"
#include "results/TestResultPowerGraph.h"

#include <QAbstractItemView>
#include <QTableWidget>
#include <QTest>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_text.h>

namespace {

// One graph power point as the Data column holds it: length 22, id 227, status, then
// big-endian: power setting, load, power (scaled), current, rms voltage, peak voltage, crest
// factor (scaled), upper limit, lower limit, and the graph's count of results.
struct GraphPoint
{
    quint16 setting = 300;
    quint16 load = 100;
    // The low bits hold 1234 (0x04D2) and the top bits 0x4000 go with a divisor of 10. In
    // crestWord, 0xC000 goes with 1000, so 0x0586 = 1414 reads as 1.414.
    quint16 powerWord = 0x44D2; // 123.4
    quint16 current = 1200;
    quint16 rms = 900;
    quint16 peak = 1500;
    quint16 crestWord = 0xC586; // 1.414
    // Upper 500 with lower 0 in every point counts as having no limits, so a test wanting limits
    // must change at least one point.
    quint16 upper = 500;
    quint16 lower = 0;
};

// A negative count writes the true number of points; any other value goes into every point as
// given, so it can disagree with the data. The length of 22 includes its own byte: 3 leading
// bytes, 9 words of 2 bytes and the count byte.
QByteArray graphPoints(const QVector<GraphPoint>& points, int count = -1)
{
    QByteArray bytes;
    for (const GraphPoint& p : points) {
        bytes.append(char(22)).append(char(227)).append(char(1));
        Blob fields;
        fields.u16(p.setting).u16(p.load).u16(p.powerWord).u16(p.current).u16(p.rms).u16(p.peak).u16(p.crestWord)
            .u16(p.upper).u16(p.lower);
        bytes.append(fields.bytes()).append(char(count < 0 ? points.size() : count));
    }
    return bytes;
}

// A cell without an item gives an empty string, so rows that were never filled can be read too.
QStringList line(const QTableWidget* table, int row)
{
    QStringList cells;
    for (int c = 0; c < table->columnCount(); ++c)
        cells << (table->item(row, c) ? table->item(row, c)->text() : QString());
    return cells;
}

QVector<QPointF> samples(const QwtPlotCurve* curve)
{
    QVector<QPointF> points;
    for (size_t i = 0; i < curve->dataSize(); ++i)
        points << curve->sample(int(i));
    return points;
}

// The widget in the row the viewer makes for it, loaded from a stored row of the status.
struct InRow
{
    // A valid storedValue replaces data, even when it is an empty string. QVERIFY returns from the
    // constructor on failure, leaving loaded false and view null.
    InRow(const QByteArray& data, int status, const QVariant& storedValue = QVariant())
        : stored(227, storedValue.isValid() ? storedValue : QVariant(data))
        , row(227, -1, -1, &list)
    {
        QVERIFY(stored.ready());
        QSqlQuery& query = stored.query();
        // The stored row's status as the viewer would read it.
        QVERIFY(query.exec(QStringLiteral("SELECT Id, ResultSetId, TestId, %1 AS Status, Data FROM Result ORDER BY Id").arg(status)));
        QVERIFY(query.next());
        // A false return from loadResult means success here. The widget is fetched only after
        // loading, and the cast gives null if it is of another type.
        loaded = !row.loadResult(ResultRow::fromQuery(query));
        view = qobject_cast<TestResultPowerGraph*>(row.resultWidget());
    }
    // Declared before row, which takes its address: members are built in this order and destroyed
    // in reverse, so list outlives row.
    QWidget list;
    StoredResultRow stored;
    TestResult row;
    TestResultPowerGraph* view = nullptr;
    bool loaded = false;
};

} // namespace

class TestPowerGraph : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void table();
    void lineCountOfFirstPoint_data();
    void lineCountOfFirstPoint();
    void withoutLimits_data();
    void withoutLimits();
    void empty();
};

// No result is loaded, so the titles and pen colours must already be set by construction.
void TestPowerGraph::form()
{
    QWidget parent;
    TestResultPowerGraph view(&parent);
    QCOMPARE(view.objectName(), QStringLiteral("TestResultPowerGraph"));
    QCOMPARE(view.plot()->axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Load (Ohms)"));
    QCOMPARE(view.plot()->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Power (Watts)"));
    QCOMPARE(view.measuredCurve()->title().text(), QStringLiteral("Power"));
    QCOMPARE(view.upperCurve()->pen().color(), QColor(Qt::red));
    QCOMPARE(view.lowerCurve()->pen().color(), QColor(Qt::green));
}

void TestPowerGraph::table()
{
    QVector<GraphPoint> points(3);
    points[1].load = 200;
    // As a word this is 0x05DC, with the top bits clear, so it is read undivided.
    points[1].powerWord = 1500; // 1500 (divisor 1)
    points[2].load = 50;        // drawn in element order, not by load
    points[2].upper = 450;
    points[2].lower = 20;
    InRow in(graphPoints(points), 1);
    QVERIFY(in.loaded);
    QTableWidget* table = in.view->table();
    QCOMPARE(table->columnCount(), 9);
    QCOMPARE(table->horizontalHeaderItem(4)->text(), QStringLiteral("Voltage (mV Rms)"));
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(line(table, 0), (QStringList{"300", "100", "123.4", "1200", "900", "1500", "1.414", "500", "0"}));
    QCOMPARE(line(table, 1).at(2), QStringLiteral("1500"));
    QCOMPARE(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    // The expected 123.4f is a float widened to double; a plain 123.4 differs by more than QPointF
    // equality tolerates.
    QCOMPARE(samples(in.view->measuredCurve()),
             (QVector<QPointF>{{100, 123.4f}, {200, 1500}, {50, 123.4f}}));
    QCOMPARE(samples(in.view->upperCurve()), (QVector<QPointF>{{100, 500}, {200, 500}, {50, 450}}));
    QCOMPARE(samples(in.view->lowerCurve()), (QVector<QPointF>{{100, 0}, {200, 0}, {50, 20}}));
}

void TestPowerGraph::lineCountOfFirstPoint_data()
{
    QTest::addColumn<int>("points");
    QTest::addColumn<int>("count");
    QTest::newRow("fewer_lines_than_points") << 4 << 2;
    QTest::newRow("more_lines_than_points") << 2 << 5;
}

// The count byte sets the number of table rows, whatever the number of points. With 2 points and a
// count of 5, rows 0 and 1 have items and rows 2 to 4 have none; with 4 points and a count of 2,
// the table stops at 2 rows.
void TestPowerGraph::lineCountOfFirstPoint()
{
    QFETCH(int, points);
    QFETCH(int, count);
    InRow in(graphPoints(QVector<GraphPoint>(points), count), 1);
    QTableWidget* table = in.view->table();
    QCOMPARE(table->rowCount(), count);
    for (int row = 0; row < count; ++row)
        QCOMPARE(table->item(row, 0) != nullptr, row < points);
    // Every point is drawn.
    QCOMPARE(int(in.view->measuredCurve()->dataSize()), points);
}

void TestPowerGraph::withoutLimits_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("oneUpper");
    QTest::addColumn<int>("shown");
    // Only a pass changes when there are no limits: 1 is shown as 4, while 2 and 5 stay.
    QTest::newRow("pass_becomes_info") << 1 << 500 << 4;
    QTest::newRow("fail_keeps_cross") << 2 << 500 << 2;
    QTest::newRow("alert_stays") << 5 << 500 << 5;
    QTest::newRow("one_upper_limit_keeps_pass") << 1 << 499 << 1;
}

void TestPowerGraph::withoutLimits()
{
    QFETCH(int, status);
    QFETCH(int, oneUpper);
    QFETCH(int, shown);
    QVector<GraphPoint> points(4);
    // The changed point is the third of four, so looking at the first point alone would miss the
    // 499.
    points[2].upper = quint16(oneUpper);
    InRow in(graphPoints(points), status);
    QCOMPARE(in.view->hasLimits(), oneUpper != 500);
    QCOMPARE(in.row.shownStatus(), shown);
    // The limit curves are drawn all the same.
    QCOMPARE(int(in.view->upperCurve()->dataSize()), 4);
}

void TestPowerGraph::empty()
{
    // An empty text stands for the empty value (SQLite gives a zero-length blob back as NULL).
    InRow in(QByteArray(), 1, QString(""));
    QVERIFY(in.loaded);
    QCOMPARE(in.view->table()->rowCount(), 0);
    QCOMPARE(in.view->table()->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(int(in.view->measuredCurve()->dataSize()), 0);
    // With no points a pass stays 1, unlike the four points without limits above, which turn it
    // into 4.
    QCOMPARE(in.row.shownStatus(), 1);
}

ORVALIS_TEST_MAIN(TestPowerGraph)

#include "tst_powergraph.moc"
