/*
 * Tests small asset widgets, the electrical limit table and the upload request objects, mostly by
 * observable results. Painted widgets are rendered into an image whose pixels are then counted or
 * probed at positions computed from the widget's size and scale. The table tests edit cells and
 * check what reaches the caller's double variables and which signals are emitted. Tests with a
 * _data slot run once per data row. Expected dates depend on the main window's date format, so
 * nextTest installs a stub window before it builds the line edit.
 */
#include "CutTexts.h"
#include "TestHarness.h"

#include "assets/ApConnection.h"
#include "assets/AppliedPartConnectionTypeDelegate.h"
#include "assets/AppliedPartNumConnectionsDelegate.h"
#include "assets/AppliedPartTable.h"
#include "assets/ClickableLabel.h"
#include "assets/FileUploadInfo.h"
#include "assets/GraphWidget.h"
#include "assets/IrvenaFileUploadInfo.h"
#include "assets/MaximumHeightTableWidget.h"
#include "assets/NextTestLineEdit.h"
#include "assets/PatientConnectionLimitTable.h"
#include "assets/SerialUploadInfo.h"
#include "core/Accessors.h"
#include "core/MainWindowBase.h"
#include "testerdata/Enumerations.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

namespace {

const QRgb kBackground = qRgb(195, 213, 253);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// The image starts in a colour that none of the checks look for, so a pixel the widget leaves
// unpainted cannot pass as background, white or black. Format_RGB32 reads back fully opaque, which
// lets pixel() be compared directly with qRgb values.
QImage render(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_RGB32);
    image.fill(qRgb(1, 2, 3));
    widget.render(&image);
    return image;
}

// Counts exact colour matches, so blended pixels are left out. Callers compare against a threshold
// rather than the full height because labels, crossing lines or the curve may cover part of a grid
// line.
int countColumn(const QImage& image, int x, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        n += image.pixel(x, y) == colour;
    return n;
}

int countRow(const QImage& image, int y, QRgb colour)
{
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
        n += image.pixel(x, y) == colour;
    return n;
}

int countAll(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        n += countRow(image, y, colour);
    return n;
}

// Searches the 3 x 3 block around the position, which absorbs one pixel of rounding in the curve.
// The position must lie at least one pixel inside the image, because the neighbours are read
// without a range check.
bool blackNear(const QImage& image, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (image.pixel(x + dx, y + dy) == kBlack)
                return true;
    return false;
}

// A main window as the widgets see it: only its date format matters here.
class DateFormatWindow : public MainWindowBase
{
public:
    // Sets the format through the base class; the overrides below just satisfy the interface and
    // do nothing.
    explicit DateFormatWindow(const QString& format) { setDateFormat(format); }
    QAction* getAction(int) override { return nullptr; }
    void enableDatabaseActions(bool) override {}
    void enableConnectionActions(bool) override {}
    bool setDatabase(Database*) override { return true; }
};

} // namespace

// Qt Test finds the tests through the private slots and runs them in the order declared here. A
// slot named like a test plus _data fills that test's table, so the two names must be changed
// together.
class TestSmallWidgets : public QObject
{
    Q_OBJECT
private slots:
    void graphWithoutPointsPaintsOnlyFrame();
    void graphGridPositions();
    void graphSinglePoint();
    void graphAllZeroCurve();
    void graphExtremes();
    void graphReversed();

    void clickableLabel_data();
    void clickableLabel();

    void nextTest_data();
    void nextTest();
    void nextTestFollowsRetestPeriod();

    void minimumHeightFollowsRows();
    void limitCells_data();
    void limitCells();
    void limitReadBackFromCell();
    void limitEditStored();
    void limitEditRefused_data();
    void limitEditRefused();
    void editOfCellWithoutLimit();

    void apConnection();
    void appliedPartTable();

    void uploadRequests();
    void uploadRequestFactories();
};

void TestSmallWidgets::graphWithoutPointsPaintsOnlyFrame()
{
    GraphWidget graph;
    graph.setFrameShape(QFrame::Box);
    graph.resize(120, 80);
    const QImage image = render(graph);
    // The frame is on and the size is ordinary, so the missing plot background comes from the
    // empty point list.
    QCOMPARE(countAll(image, kBackground), 0);
    QVERIFY(countRow(image, 0, kBackground) == 0);
}

// Points (0,0), (100,80), (200,160) on a plot area of 420 x 320 pixels: 2 pixels per x unit
// (x span 200 + 10) and 2 per y unit.
void TestSmallWidgets::graphGridPositions()
{
    GraphWidget graph;
    graph.resize(424, 324);
    graph.addPoint(QPointF(0, 0));
    graph.addPoint(QPointF(100, 80));
    graph.addPoint(QPointF(200, 160));
    const QImage image = render(graph);

    // The background fills the plot area inside the 2-pixel margin.
    QVERIFY(image.pixel(1, 150) != kBackground);
    // A spot clear of everything drawn on the background: the nearest vertical line is at 2 + 2 *
    // 150 = 302, the horizontal ones at 152 and 202, and the curve passes this column near row
    // 237.
    QCOMPARE(image.pixel(296, 190), kBackground);

    // Vertical lines at x = 25, 50, ..., 200: pixel 2 + 2x, white over most of the height.
    for (int x = 25; x <= 200; x += 25)
        QVERIFY2(countColumn(image, 2 + 2 * x, kWhite) > 250, qPrintable(QString::number(x)));
    // x = 40 lies between the lines at 25 and 50. The count cannot be required to be 0, since the
    // six horizontal lines cross this column.
    QVERIFY(countColumn(image, 2 + 2 * 40, kWhite) < 20);
    // x = 210 is the end of the span: pixel 422 is the first column to the right of the plot area,
    // which covers 2 to 421.
    QVERIFY(countColumn(image, 2 + 2 * 210, kWhite) < 20);

    // Horizontal lines at y = 25, ..., 150 inside the area (pixel 2 + 2y); 175 lies below it.
    for (int y = 25; y <= 150; y += 25)
        QVERIFY2(countRow(image, 2 + 2 * y, kWhite) > 300, qPrintable(QString::number(y)));
    // y = 40 lies between two lines; the eight vertical lines still leave some white pixels in
    // this row.
    QVERIFY(countRow(image, 2 + 2 * 40, kWhite) < 40);

    // The curve: the largest y on the bottom edge, (0,0) at the top-left corner.
    QVERIFY(blackNear(image, 3, 3));
    QVERIFY(blackNear(image, 102, 82));   // half way to (100, 80)
    QVERIFY(blackNear(image, 202, 162));  // (100, 80)
    QVERIFY(blackNear(image, 301, 241));  // half way to (200, 160)
    // Guards the direction of the y axis: with y growing upwards, the point half way to (100, 80)
    // would land near row 322 - 80 = 242.
    QVERIFY(!blackNear(image, 102, 240));
}

void TestSmallWidgets::graphSinglePoint()
{
    GraphWidget graph;
    graph.resize(104, 104);
    // The y scale is 100 pixels / 10 = 10 per unit, so y = 25 would fall 250 pixels down in an
    // area 100 pixels high.
    graph.addPoint(QPointF(10, 10));
    const QImage image = render(graph);
    // Background over the whole area; the one grid line (y = 25) lies below it; no line of
    // the curve with a single point.
    QCOMPARE(countAll(image, kBackground), 100 * 100);
    QCOMPARE(countAll(image, kBlack), 0);
}

// Every y 0: no vertical span; the background is drawn and nothing else, and nothing fails.
void TestSmallWidgets::graphAllZeroCurve()
{
    GraphWidget graph;
    graph.resize(104, 64);
    // Six points from x = 0 to 100, so the x range is ordinary and y alone has no extent.
    for (int x = 0; x <= 100; x += 20)
        graph.addPoint(QPointF(x, 0));
    const QImage image = render(graph);
    QCOMPARE(countAll(image, kBackground), 100 * 60);
    // An x range up to 100 would normally give vertical lines at 25, 50, 75 and 100; without a y
    // span these are left out too.
    QCOMPARE(countAll(image, kWhite), 0);
    QCOMPARE(countAll(image, kBlack), 0);
}

// The extremes start at 0; after a clear in reversed mode the first x becomes the minimum.
void TestSmallWidgets::graphExtremes()
{
    GraphWidget normal;
    normal.resize(424, 324);
    normal.addPoint(QPointF(100, 40));
    normal.addPoint(QPointF(200, 160));
    // With the x minimum at 0, x = 25 has its grid line at pixel 2 + 2 * 25.
    QVERIFY(countColumn(render(normal), 52, kWhite) > 250);

    GraphWidget reversed;
    reversed.resize(424, 324);
    reversed.setXReversed(true);
    // The clear must follow setXReversed(true): it resets the extremes for the mode that is active
    // at that moment.
    reversed.clear();
    reversed.addPoint(QPointF(100, 40));
    reversed.addPoint(QPointF(200, 160));
    reversed.addPoint(QPointF(0, 0));
    // The second clear has to forget the point (0, 0) as well. If its x survived, the minimum
    // would stay 0 and the lines checked below would move.
    reversed.clear();
    reversed.addPoint(QPointF(100, 40));
    reversed.addPoint(QPointF(200, 160));
    // Back to the normal direction without another clear, so the minimum of 100 found in reversed
    // mode is kept and can be seen in a left-to-right plot.
    reversed.setXReversed(false);
    // Minimum 100: sx = 420 / 110, lines at x = 125 .. 200 only.
    const QImage image = render(reversed);
    // The span is 200 - 100 plus 10 units. For x = 125 this gives 25 * 3.818 = 95.45, cut to 95,
    // so the line is expected at column 97.
    const double sx = 420.0 / 110.0;
    for (int x = 125; x <= 200; x += 25)
        QVERIFY2(countColumn(image, 2 + int((x - 100) * sx), kWhite) > 250, qPrintable(QString::number(x)));
    // Column 47 lies between the left edge and the first line at column 97.
    QVERIFY(countColumn(image, 2 + int(12 * sx), kWhite) < 20);
}

// Reversed: the maximum x on the left. Grid labels from the top value down, one step apart.
void TestSmallWidgets::graphReversed()
{
    GraphWidget graph;
    graph.resize(424, 324);
    graph.setXReversed(true);
    graph.clear();
    graph.addPoint(QPointF(50, 0));
    graph.addPoint(QPointF(200, 160));
    // minX 50, maxX 200: sx = 420 / 160; lines for v = 200 .. 75 at p = 25, 50, ...
    const QImage image = render(graph);
    const double sx = 420.0 / 160.0;
    // p is the distance from the left edge in x units: p = 25 is the value 200 at column 67, p =
    // 150 is the value 75. The next step, p = 175, would be 459 pixels in, past the 420 of the
    // plot area.
    for (int p = 25; p <= 150; p += 25)
        QVERIFY2(countColumn(image, 2 + int(p * sx), kWhite) > 250, qPrintable(QString::number(p)));
    // Point (200,160) at X = (200 - 200 + 25) * sx on the bottom edge; (50,0) at X = 175 * sx
    // (beyond the right edge) at the top: the line runs up to the right.
    QVERIFY(blackNear(image, 2 + int(25 * sx), 321));
    // Middle of the line between columns 67 and 461, that is 264, and between rows 2 and 322, that
    // is 162. It proves that the curve is still drawn up to the edge when one end lies outside.
    QVERIFY(blackNear(image, (2 + int(25 * sx) + 2 + int(175 * sx)) / 2, 162));
}

void TestSmallWidgets::clickableLabel_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
    QTest::newRow("middle") << int(Qt::MiddleButton);
}

void TestSmallWidgets::clickableLabel()
{
    QFETCH(int, button);
    ClickableLabel label;
    label.setText("x");
    label.resize(40, 20);
    QSignalSpy spy(&label, &ClickableLabel::clicked);
    QTest::mousePress(&label, Qt::MouseButton(button));
    QCOMPARE(spy.count(), 1);
    // The signal belongs to the press: the release must leave the count at 1, and the next press
    // raises it to 2.
    QTest::mouseRelease(&label, Qt::MouseButton(button));
    QCOMPARE(spy.count(), 1);
    QTest::mousePress(&label, Qt::MouseButton(button));
    QCOMPARE(spy.count(), 2);
}

void TestSmallWidgets::nextTest_data()
{
    QTest::addColumn<QDate>("last");
    QTest::addColumn<int>("months");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");

    const QString uk = QStringLiteral("dd/MM/yyyy");
    // A period of 0 or less wins over a valid date; the date matters only once the period is
    // positive.
    QTest::newRow("no_period_with_date") << QDate(2020, 5, 3) << 0 << uk << "No Test Scheduled";
    QTest::newRow("negative_period") << QDate(2020, 5, 3) << -1 << uk << "No Test Scheduled";
    // A null QDate stands for an item with no test so far.
    QTest::newRow("period_without_date") << QDate() << 12 << uk << "Untested";
    // A day that the target month lacks becomes that month's last day: 31 January plus one month
    // is 29 February in 2020 and 28 February in 2021.
    QTest::newRow("jan31_plus_1_leap_year") << QDate(2020, 1, 31) << 1 << uk << "29/02/2020";
    QTest::newRow("jan31_plus_1") << QDate(2021, 1, 31) << 1 << uk << "28/02/2021";
    QTest::newRow("mar31_plus_1") << QDate(2021, 3, 31) << 1 << uk << "30/04/2021";
    QTest::newRow("dec31_plus_2_next_year") << QDate(2021, 12, 31) << 2 << uk << "28/02/2022";
    // Month clamping, the change of year and a different format together: 31 August 2021 plus 6
    // months is 28 February 2022.
    QTest::newRow("american_format") << QDate(2021, 8, 31) << 6 << "MM-dd-yyyy" << "02-28-2022";
}

void TestSmallWidgets::nextTest()
{
    QFETCH(QDate, last);
    QFETCH(int, months);
    QFETCH(QString, format);
    QFETCH(QString, expected);

    DateFormatWindow window(format);
    // Installed before the line edit exists, so this row's format is in place whenever the widget
    // asks for it.
    setMainWindow(&window);
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    auto* line = new NextTestLineEdit(&row);
    layout->addWidget(line);
    // A neighbour with stretch 1 takes the spare width, so the date field has to claim enough room
    // through its own size hints.
    layout->addWidget(new QLineEdit(&row), 1);
    line->setLastTestDate(last, months);
    QCOMPARE(line->text(), expected);
    // Shown whole in a row squeezed to the least room its layout allows.
    row.resize(row.minimumSizeHint());
    row.show();
    QVERIFY(QTest::qWaitForWindowExposed(&row));
    // An empty list means that no text in the row is cut off.
    QCOMPARE(cutTexts(&row), QStringList());
    setMainWindow(nullptr);
}

void TestSmallWidgets::nextTestFollowsRetestPeriod()
{
    NextTestLineEdit line;
    line.setLastTestDate(QDate(2021, 1, 31), 0);
    QCOMPARE(line.text(), QString("No Test Scheduled"));
    line.setRetestPeriod(1);
    QCOMPARE(line.text(), QString("28/02/2021"));
    // The period is counted from the stored last test date, not from the date shown: 31/01/2021
    // plus 13 months is 28/02/2022, whereas adding to the previous result would give 28/03/2022.
    line.setRetestPeriod(13);
    QCOMPARE(line.text(), QString("28/02/2022"));
}

void TestSmallWidgets::minimumHeightFollowsRows()
{
    MaximumHeightTableWidget table;
    QCOMPARE(table.selectionMode(), QAbstractItemView::NoSelection);
    table.setColumnCount(2);
    table.setRowCount(3);
    // Three different heights, so that counting a wrong row changes the sum: 31 + 37 = 68 with row
    // 1 hidden, 111 once it is shown again.
    table.setRowHeight(0, 31);
    table.setRowHeight(1, 43);
    table.setRowHeight(2, 37);
    table.hideRow(1);
    const int header = table.horizontalHeader()->height();
    QCOMPARE(table.minimumSizeHint().height(), header + 2 + 31 + 37);
    table.showRow(1);
    QCOMPARE(table.minimumSizeHint().height(), header + 2 + 31 + 43 + 37);
}

void TestSmallWidgets::limitCells_data()
{
    // The row is connectionClass - 1. With current 1 (AC) or 2 (DC) the column is 2 * (condition -
    // 1) + current - 1, so DC with single fault gives 2 + 1 = 3. With current 0 (both) it is 4 +
    // condition - 1. The six data rows reach each column once and each table row twice.
    QTest::addColumn<int>("connectionClass");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("condition");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");

    QTest::newRow("B_AC_normal") << 1 << 1 << 1 << 0 << 0;
    QTest::newRow("BF_AC_single_fault") << 2 << 1 << 2 << 1 << 2;
    QTest::newRow("CF_DC_normal") << 3 << 2 << 1 << 2 << 1;
    QTest::newRow("B_DC_single_fault") << 1 << 2 << 2 << 0 << 3;
    QTest::newRow("BF_ACDC_normal") << 2 << 0 << 1 << 1 << 4;
    QTest::newRow("CF_ACDC_single_fault") << 3 << 0 << 2 << 2 << 5;
}

void TestSmallWidgets::limitCells()
{
    QFETCH(int, connectionClass);
    QFETCH(int, current);
    QFETCH(int, condition);
    QFETCH(int, row);
    QFETCH(int, column);

    PatientConnectionLimitTable table;
    QCOMPARE(table.columnCount(), 6);
    QCOMPARE(table.rowCount(), 3);
    const QStringList headers = {"Mains Limit AC", "Mains Limit DC", "SFC Limit AC",
                                 "SFC Limit DC",   "Mains Limit",    "SFC Limit"};
    for (int c = 0; c < 6; ++c) {
        QCOMPARE(table.horizontalHeaderItem(c)->text(), headers.at(c));
        // Rows and columns start hidden; addLimit reveals the ones its limit falls into.
        QVERIFY(table.isColumnHidden(c));
    }
    for (int r = 0; r < 3; ++r) {
        QCOMPARE(table.verticalHeaderItem(r)->text(), QStringList({"B", "BF", "CF"}).at(r));
        QVERIFY(table.isRowHidden(r));
    }

    double limit = 0.5;
    // The table gets the address and writes later edits through it, so the variable must stay
    // alive while its cell can be edited.
    table.addLimit(&limit, connectionClass, current, condition);
    for (int c = 0; c < 6; ++c)
        QCOMPARE(table.isColumnHidden(c), c != column);
    for (int r = 0; r < 3; ++r)
        QCOMPARE(table.isRowHidden(r), r != row);
    QVERIFY(table.item(row, column));
    QCOMPARE(table.item(row, column)->text(), QString("0.5"));

    // Another limit in the same cell replaces the first; rows and columns stay shown.
    double second = 10;
    table.addLimit(&second, connectionClass, current, condition);
    QCOMPARE(table.item(row, column)->text(), QString("10"));
    // Set to 0 first, so that the 7 below can only come from the edit. The first variable keeping
    // 0.5 shows that the cell no longer writes to it.
    second = 0;
    table.item(row, column)->setText("7");
    QCOMPARE(second, 7.0);
    QCOMPARE(limit, 0.5);
}

// The cell shows six significant digits, and the variable is read back from the cell.
void TestSmallWidgets::limitReadBackFromCell()
{
    PatientConnectionLimitTable table;
    // Created before addLimit on purpose: the rounding from 0.1234567 to 0.123457 changes the
    // variable during that call and is reported once.
    QSignalSpy spy(&table, &PatientConnectionLimitTable::variableModified);
    double limit = 0.1234567;
    table.addLimit(&limit, 2, 1, 2);
    QCOMPARE(table.item(1, 2)->text(), QString("0.123457"));
    QCOMPARE(limit, 0.123457);
    QCOMPARE(spy.count(), 1);
}

void TestSmallWidgets::limitEditStored()
{
    PatientConnectionLimitTable table;
    double ac = 0.01;
    double dc = 0.05;
    // Both limits share row 2, in columns 0 and 1, so a write that reached the wrong variable
    // would show.
    table.addLimit(&ac, 3, 1, 1);
    table.addLimit(&dc, 3, 2, 1);
    QSignalSpy spy(&table, &PatientConnectionLimitTable::variableModified);

    // As an editor commits: through the model with the edit role.
    QVERIFY(table.model()->setData(table.model()->index(2, 1), QStringLiteral("0.5"), Qt::EditRole));
    QCOMPARE(dc, 0.5);
    QCOMPARE(ac, 0.01);
    QCOMPARE(spy.count(), 1);
    // Surrounding spaces and exponent notation are accepted: " 2e-3 " is stored as 0.002.
    QVERIFY(table.model()->setData(table.model()->index(2, 0), QStringLiteral(" 2e-3 "), Qt::EditRole));
    QCOMPARE(ac, 0.002);
    QCOMPARE(spy.count(), 2);
}

// A typo must not turn a limit into 0: the text is refused, the cell shows the limit again and
// nothing is reported.
void TestSmallWidgets::limitEditRefused_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("letters") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("trailing_letter") << "0.5m";
    QTest::newRow("decimal_comma") << "0,5";
    QTest::newRow("not_a_number") << "nan";
    QTest::newRow("infinite") << "inf";
}

void TestSmallWidgets::limitEditRefused()
{
    QFETCH(QString, typed);

    PatientConnectionLimitTable table;
    double limit = 0.1;
    table.addLimit(&limit, 1, 2, 2);
    // Both spies start after addLimit, so that filling the cell is not counted as an edit.
    QSignalSpy spy(&table, &PatientConnectionLimitTable::variableModified);
    QSignalSpy changed(&table, &QTableWidget::itemChanged);

    table.model()->setData(table.model()->index(0, 3), typed, Qt::EditRole);
    QCOMPARE(limit, 0.1);
    QCOMPARE(table.item(0, 3)->text(), QString("0.1"));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(changed.count(), 1); // the typed text only: putting the limit back is no edit

    // The cell still works afterwards.
    table.item(0, 3)->setText("0.2");
    QCOMPARE(limit, 0.2);
    QCOMPARE(spy.count(), 1);
}

// A shown cell that holds no limit may be typed into; nothing is written anywhere.
void TestSmallWidgets::editOfCellWithoutLimit()
{
    PatientConnectionLimitTable table;
    double limit = 0.1;
    table.addLimit(&limit, 1, 1, 1);
    // The limits sit at (0, 0) and (1, 3), which shows rows 0 and 1 and columns 0 and 3. The cell
    // (0, 3) thus becomes visible without having an item. Both limits share one variable, so a
    // stray write through either would change it.
    table.addLimit(&limit, 2, 2, 2);
    QSignalSpy spy(&table, &PatientConnectionLimitTable::variableModified);
    QVERIFY(!table.item(0, 3));
    // The model creates the missing item during setData, so the table's change handling meets a
    // cell that has no variable behind it.
    table.model()->setData(table.model()->index(0, 3), QStringLiteral("5"), Qt::EditRole);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(limit, 0.1);
}

void TestSmallWidgets::apConnection()
{
    ApConnection box;
    box.resize(60, 30);
    box.setColor(QColor(10, 200, 30));
    QImage image = render(box);
    QCOMPARE(image.pixel(30, 15), qRgb(10, 200, 30));
    // At half height the border covers column 1 and has ended by column 4, where the fill colour
    // shows.
    QCOMPARE(image.pixel(1, 15), kBlack);
    QCOMPARE(image.pixel(4, 15), qRgb(10, 200, 30));
    // No text is set yet, so the black pixels in this row are the border; the count serves as the
    // reference for the highlighted state.
    const int thin = countRow(image, 15, kBlack);

    box.setHighlighted(true);
    image = render(box);
    QVERIFY(countRow(image, 15, kBlack) > thin);

    box.setHighlighted(false);
    box.setEnabled(false);
    image = render(box);
    // Disabled, the box ignores its own colour: light gray fill with a gray border instead of
    // black.
    QCOMPARE(image.pixel(30, 15), QColor(Qt::lightGray).rgb());
    QCOMPARE(image.pixel(1, 15), QColor(Qt::gray).rgb());

    // The text is drawn centred.
    box.setEnabled(true);
    // On a white fill, any pixel that is not white belongs to the text, including the blended
    // edges of the letters.
    box.setColor(Qt::white);
    box.setText("IIIIII");
    image = render(box);
    // Start values that fail the check right > left if no text pixel is found. The loops skip
    // three pixels at each side to keep the border out of the measurement.
    int left = image.width();
    int right = -1;
    for (int x = 3; x < image.width() - 3; ++x)
        for (int y = 3; y < image.height() - 3; ++y)
            if (image.pixel(x, y) != kWhite) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
    QVERIFY(right > left);
    // The middle of the text may be off by 2 pixels from the box centre 60 / 2 = 30, which leaves
    // room for rounding and the letters' side bearings.
    QVERIFY(qAbs((left + right) / 2 - 30) <= 2);
}

void TestSmallWidgets::appliedPartTable()
{
    AppliedPartTable table;
    QCOMPARE(table.columnCount(), 3);
    QCOMPARE(table.selectionMode(), QAbstractItemView::NoSelection);
    QCOMPARE(table.horizontalHeaderItem(0)->text(), QString("Name"));
    QCOMPARE(table.horizontalHeaderItem(1)->text(), QString("Type"));
    QCOMPARE(table.horizontalHeaderItem(2)->text(), QString("No. of connections"));
    for (int column = 0; column < 3; ++column)
        QCOMPARE(table.horizontalHeader()->sectionResizeMode(column), QHeaderView::ResizeToContents);
    QVERIFY(qobject_cast<AppliedPartConnectionTypeDelegate*>(table.itemDelegateForColumn(1)));
    QVERIFY(qobject_cast<AppliedPartNumConnectionsDelegate*>(table.itemDelegateForColumn(2)));
    // A view does not take ownership of its column delegates; having the table as parent is what
    // deletes this one along with it.
    QCOMPARE(table.itemDelegateForColumn(1)->parent(), &table);
    // Null means that no delegate was set for the name column, which therefore uses the table's
    // general one.
    QVERIFY(!table.itemDelegateForColumn(0));
}

void TestSmallWidgets::uploadRequests()
{
    SerialUploadInfo serial;
    QCOMPARE(serial.baudRate(), 57600);
    QCOMPARE(serial.instrumentType(), 0);
    QVERIFY(serial.portName().isEmpty());
    QVERIFY(serial.assetIds().isEmpty());
    QVERIFY(serial.sequenceIds().isEmpty());

    serial.setAssetIds({3, 1, 2});
    serial.setPortName("/dev/ttyUSB0");
    serial.setBaudRate(9600);
    serial.setInstrumentType(Zv::InstrumentIrvena);
    QList<int> copy = serial.assetIds();
    copy.append(9);
    // The ids come back in the order given, unsorted, and without the 9 appended to the copy.
    QCOMPARE(serial.assetIds(), QList<int>({3, 1, 2}));
    QVERIFY(serial.sequenceIds().isEmpty());
    QCOMPARE(serial.instrumentType(), 512);
    QCOMPARE(serial.baudRate(), 9600);

    IrvenaFileUploadInfo file;
    file.setSequenceIds({7});
    file.setPath("/tmp/out.dat");
    QList<int> sequences = file.sequenceIds();
    sequences.clear();
    QCOMPARE(file.sequenceIds(), QList<int>({7}));
    QVERIFY(file.assetIds().isEmpty());
    // The path is read through the base class, the way code that knows only FileUploadInfo would
    // get it.
    const FileUploadInfo& asFile = file;
    QCOMPARE(asFile.path(), QString("/tmp/out.dat"));
}

void TestSmallWidgets::uploadRequestFactories()
{
    const std::unique_ptr<UploadInfo> assetSerial = UploadInfo::createForAssets(0);
    const std::unique_ptr<UploadInfo> assetFile = UploadInfo::createForAssets(1);
    QVERIFY(dynamic_cast<SerialUploadInfo*>(assetSerial.get()));
    QVERIFY(dynamic_cast<FileUploadInfo*>(assetFile.get()));
    // The cast to FileUploadInfo would also succeed for the derived IrvenaFileUploadInfo, so the
    // plain type needs this second check.
    QVERIFY(!dynamic_cast<IrvenaFileUploadInfo*>(assetFile.get()));
    // Numbers other than 0 and 1, here 2 and -1, give a null pointer, so callers have to test the
    // result.
    QVERIFY(!UploadInfo::createForAssets(2));
    QVERIFY(!UploadInfo::createForAssets(-1));

    // The temporary unique_ptr lives until the end of the full expression, so the raw pointer
    // stays valid during the cast.
    QVERIFY(dynamic_cast<SerialUploadInfo*>(UploadInfo::createForSequences(0).get()));
    QVERIFY(dynamic_cast<IrvenaFileUploadInfo*>(UploadInfo::createForSequences(1).get()));
    QVERIFY(!UploadInfo::createForSequences(2));
}

// The class with Q_OBJECT is defined in a .cpp, so the moc output must be included here, after the
// definition, for its meta-object to be compiled.
ORVALIS_TEST_MAIN(TestSmallWidgets)
#include "tst_smallwidgets.moc"
