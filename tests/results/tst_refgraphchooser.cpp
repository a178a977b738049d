/*
 * Tests the choice of an upper and a lower limit curve from the RefGraphs table, first on the
 * model and then through the dialog. Clicks on the first two columns reach the model's
 * cellClicked(), which keeps at most one row for each limit and never the same row for both. OK
 * hands the model to the receiver once both are chosen and otherwise shows a message, while Cancel
 * hands over nothing. The model reads the table when it is built, so the rows must be stored
 * before that.
 */
#include "TestHarness.h"

#include "ModalAnswerer.h"
#include "assets/AssetsTestDatabase.h"

#include "results/DialogChooseReferenceGraphLimits.h"
#include "results/RefGraphLimitsChooserModel.h"
#include "results/RefGraphLimitsReceiver.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace {

// Stands in for a graph step editor: records what it was handed.
class FakeReceiver : public RefGraphLimitsReceiver
{
public:
    void setReferenceGraphLimits(RefGraphLimitsChooserModel* model) override
    {
        // One entry is added per call, so the list also shows how often the receiver was called.
        received << QStringLiteral("%1:%2|%3:%4")
                        .arg(model->upperNumPoints())
                        .arg(model->upperPoints())
                        .arg(model->lowerNumPoints())
                        .arg(model->lowerPoints());
    }
    // Stays empty as long as no limits were handed over.
    QStringList received;
};

// The choice cells that show a tick, as "row/column".
QStringList ticks(const RefGraphLimitsChooserModel& model)
{
    // All columns are searched, so a tick outside the two choice columns would show up too.
    QStringList cells;
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            const QVariant check = model.data(model.index(row, column), Qt::CheckStateRole);
            if (check.isValid())
                cells << QStringLiteral("%1/%2=%3").arg(row).arg(column).arg(check.toInt());
        }
    }
    return cells;
}

} // namespace

// Tests run on the private slots; storeRows() is an ordinary member and therefore not taken for a
// test.
class TestRefGraphChooser : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void columns();
    void clicks_data();
    void clicks();
    void okWithOneChoice();
    void okHandsBothCurves();
    void emptyTable();
    void cancelLeavesReceiver();

private:
    void storeRows(int count);
    // Made anew for each test and data row. The models and dialogs are locals of the test
    // functions, so they are gone before cleanup() releases the database they read from.
    std::unique_ptr<AssetsTestDatabase> m_db;
};

void TestRefGraphChooser::init()
{
    m_db = std::make_unique<AssetsTestDatabase>();
    QVERIFY(m_db->open());
}

void TestRefGraphChooser::cleanup()
{
    m_db.reset();
}

// Stores the rows "Curve 0", "Curve 1" and so on, each with its number as the point count and
// "10," followed by ten times the number as points. Row 1 gets count 1 and points "10,10". The
// numbering starts at 0 on every call, so a second call repeats names.
void TestRefGraphChooser::storeRows(int count)
{
    for (int i = 0; i < count; ++i) {
        // The first arg() replaces both places marked %1, the name and the count; the second fills
        // in the points.
        QVERIFY(m_db->run(QStringLiteral("INSERT INTO RefGraphs (Name, NumPoints, Points) VALUES ('Curve %1', %1, '%2')")
                              .arg(i)
                              .arg(QStringLiteral("10,%1").arg(i * 10))));
    }
}

// Checks what a view gets from the model: the two choice columns come first, followed by name,
// count and points.
void TestRefGraphChooser::columns()
{
    storeRows(2);
    RefGraphLimitsChooserModel model(nullptr, currentDatabase()->connection());
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 5);
    // A cell has no children in a table, so the column count below a valid index must be 0.
    QCOMPARE(model.columnCount(model.index(0, 0)), 0);
    QStringList headers;
    for (int c = 0; c < 5; ++c)
        headers << model.headerData(c, Qt::Horizontal).toString();
    QCOMPARE(headers, (QStringList{"Upper Limit", "Lower Limit", "Name", "# Points", "Points"}));
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    QCOMPARE(model.data(model.index(1, 2)).toString(), QStringLiteral("Curve 1"));
    QCOMPARE(model.data(model.index(1, 4)).toString(), QStringLiteral("10,10"));
    // The cells are neither editable nor checkable by the view, so a tick can change through
    // cellClicked() alone.
    QCOMPARE(model.flags(model.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // Unticked choice cells show neither a box nor a text.
    QVERIFY(!model.data(model.index(0, 0)).isValid());
    QVERIFY(!model.data(model.index(0, 0), Qt::CheckStateRole).isValid());
    QCOMPARE(model.data(model.index(0, 1), Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    // The rows were read once: a later row is not seen.
    storeRows(1);
    QCOMPARE(model.rowCount(), 2);
}

void TestRefGraphChooser::clicks_data()
{
    // QPoint serves as a pair here: x is the row and y the column. A result of -1 stands for no
    // choice.
    QTest::addColumn<QList<QPoint>>("clicks"); // (row, column)
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("lower");
    QTest::newRow("upper_moves") << QList<QPoint>{{2, 0}, {4, 0}} << 4 << -1;
    // A row that is already the upper limit cannot become the lower one as well. The click is
    // ignored and the upper choice stays.
    QTest::newRow("lower_refused_on_upper_row") << QList<QPoint>{{2, 0}, {2, 1}} << 2 << -1;
    // The lower limit is put on row 3, so the upper click there is refused; the next one on row 1
    // is accepted. A refused click does not block later ones.
    QTest::newRow("upper_refused_on_lower_row") << QList<QPoint>{{3, 1}, {3, 0}, {1, 0}} << 1 << 3;
    // A second click on a ticked cell does not remove the tick, so a choice can be moved but not
    // cleared.
    QTest::newRow("reclick_keeps") << QList<QPoint>{{2, 0}, {2, 0}, {4, 1}, {4, 1}} << 2 << 4;
    QTest::newRow("other_columns_do_nothing") << QList<QPoint>{{1, 2}, {2, 3}, {3, 4}} << -1 << -1;
    QTest::newRow("both_then_move_lower") << QList<QPoint>{{0, 0}, {1, 1}, {4, 1}} << 0 << 4;
}

void TestRefGraphChooser::clicks()
{
    QFETCH(QList<QPoint>, clicks);
    QFETCH(int, upper);
    QFETCH(int, lower);
    storeRows(5);
    RefGraphLimitsChooserModel model(nullptr, currentDatabase()->connection());
    // Calls the model directly, without a view, in the order the row lists the clicks.
    for (const QPoint& click : clicks)
        model.cellClicked(model.index(click.x(), click.y()));
    QCOMPARE(model.upperRow(), upper);
    QCOMPARE(model.lowerRow(), lower);
    QStringList expected;
    // The 2 is the value of Qt::Checked. An upper limit on row 1, for example, is expected as
    // "1/0=2".
    if (upper >= 0)
        expected << QStringLiteral("%1/0=2").arg(upper);
    if (lower >= 0)
        expected << QStringLiteral("%1/1=2").arg(lower);
    // ticks() goes by row while this list starts with the upper limit, so both are sorted before
    // they are compared.
    expected.sort();
    QStringList shown = ticks(model);
    shown.sort();
    QCOMPARE(shown, expected);
    if (upper >= 0)
        QCOMPARE(model.data(model.index(upper, 0)).toString(), QStringLiteral("Upper"));
    QCOMPARE(model.selectionComplete(), upper >= 0 && lower >= 0);
}

// OK with just the upper limit chosen must show the message and keep the dialog open.
void TestRefGraphChooser::okWithOneChoice()
{
    storeRows(3);
    RefGraphLimitsChooserModel model(nullptr, currentDatabase()->connection());
    FakeReceiver receiver;
    DialogChooseReferenceGraphLimits dialog(&model, &receiver);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Choose reference graph limits"));
    QVERIFY(!dialog.parent());
    // The dialog has to be shown here, as the test asks later whether it is still visible.
    dialog.show();
    auto* view = dialog.findChild<QTableView*>(QStringLiteral("tableView"));
    QCOMPARE(view->selectionMode(), QAbstractItemView::NoSelection);
    // Sends the view's own signal, which also tests that the dialog has connected it to the model.
    emit view->clicked(model.index(1, 0));
    ModalAnswerer answerer;
    // The answer has to be prepared first, because the click on OK does not return until the
    // message box is closed.
    answerer.answer(QMessageBox::Ok);
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(answerer.seenTexts(), QStringList{"You must select a upper and lower data points"});
    QVERIFY(dialog.isVisible());
    // The result is still 0, so the dialog was neither accepted nor closed by the click.
    QCOMPARE(dialog.result(), 0);
    QVERIFY(receiver.received.isEmpty());
}

void TestRefGraphChooser::okHandsBothCurves()
{
    QVERIFY(m_db->run({"INSERT INTO RefGraphs (Name, NumPoints, Points) VALUES ('Up', 2, '10,60,100,70')",
                       "INSERT INTO RefGraphs (Name, NumPoints, Points) VALUES ('Low', 1, '10,40')"}));
    RefGraphLimitsChooserModel model(nullptr, currentDatabase()->connection());
    FakeReceiver receiver;
    DialogChooseReferenceGraphLimits dialog(&model, &receiver);
    auto* view = dialog.findChild<QTableView*>(QStringLiteral("tableView"));
    emit view->clicked(model.index(0, 0));
    emit view->clicked(model.index(1, 1));
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    // A single entry with the upper curve before the lower one: the receiver was called once and
    // the two were not swapped.
    QCOMPARE(receiver.received, QStringList{"2:10,60,100,70|1:10,40"});
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

// Without rows nothing can be chosen. The getters must then return 0 and an empty text, and OK
// must ask for a choice as it does with an incomplete one.
void TestRefGraphChooser::emptyTable()
{
    RefGraphLimitsChooserModel model(nullptr, currentDatabase()->connection());
    QCOMPARE(model.rowCount(), 0);
    QVERIFY(!model.selectionComplete());
    QCOMPARE(model.upperNumPoints(), 0);
    QCOMPARE(model.lowerPoints(), QString());
    FakeReceiver receiver;
    DialogChooseReferenceGraphLimits dialog(&model, &receiver);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::Ok);
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(answerer.answered(), 1);
    QVERIFY(receiver.received.isEmpty());
}

void TestRefGraphChooser::cancelLeavesReceiver()
{
    storeRows(2);
    RefGraphLimitsChooserModel model(nullptr, currentDatabase()->connection());
    FakeReceiver receiver;
    DialogChooseReferenceGraphLimits dialog(&model, &receiver);
    // Both limits are chosen, so OK would hand them over at this point; that the receiver stays
    // empty is due to Cancel.
    model.cellClicked(model.index(0, 0));
    model.cellClicked(model.index(1, 1));
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(receiver.received.isEmpty());
}

ORVALIS_TEST_MAIN(TestRefGraphChooser)

#include "tst_refgraphchooser.moc"
