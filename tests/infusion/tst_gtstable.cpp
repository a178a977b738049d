/*
 * Runs a sequence table view and its query model against a small SQLite database made anew for
 * each test function and data row. init fills that database and makes it the current one, load
 * ties the view to the model and fetches the rows, and the tests read the view back through two
 * helpers, one for the names shown and one for the ids selected. The database has to be current
 * before load is called, and cleanup clears it again.
 */
#include "SchemaFixture.h"
#include "TestHarness.h"

#include "database/SqliteTestDatabase.h"
#include "infusion/GTSQueryModel.h"
#include "infusion/GTSTableView.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QTest>

namespace {

// The names in row order, read from column 1, since column 0 holds the hidden id.
QStringList gtsTableNames(const GTSTableView& table)
{
    QStringList names;
    for (int row = 0; row < table.model()->rowCount(); ++row)
        names << table.model()->index(row, 1).data().toString();
    return names;
}

// The ids of the selected rows. selectedRows promises no order, which does no harm here as the
// tests expect one id at most.
QList<int> gtsTableSelectedIds(const GTSTableView& table)
{
    QList<int> ids;
    for (const QModelIndex& index : table.selectionModel()->selectedRows())
        ids << table.idOfRow(index.row());
    return ids;
}

} // namespace

// The infusion analyser's global test sequences listed by name, with the id hidden beside.
class TestGtsTable : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void listsInfusionSequencesByName();
    void noInfusionSequences();
    void selectItem_data();
    void selectItem();
    void assetUpdatedSelectsCurrentAgain();
    void headerClickKeepsNameOrder();
    void contextMenuAtScreenPosition();

private:
    // A table over a model, sequences loaded.
    void load(GTSTableView& table, GTSQueryModel& model);

    SchemaFixture m_fixture;
    QString m_db;
};

// Runs before each test function and data row. Both names go into the file name, as one fixture
// serves the whole run: the row zero_clears gets gts_selectItem_zero_clears.db, and a test without
// rows has nothing after its last underscore.
void TestGtsTable::init()
{
    m_db = m_fixture.createCurrent(QStringLiteral("gts_%1_%2.db")
                                       .arg(QLatin1String(QTest::currentTestFunction()))
                                       .arg(QLatin1String(QTest::currentDataTag())));
    QVERIFY2(!m_db.isEmpty(), qPrintable(m_fixture.lastError()));
    if (QByteArray(QTest::currentTestFunction()) != "noInfusionSequences") {
        // The ids do not follow the names, so ordering by id would put Ward run first. Ids 4 and 7
        // have another instrument type than 512; Aardvark would head the list if the type were not
        // filtered.
        QVERIFY(m_fixture.execute(
            m_db, {"INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, InstrumentType) VALUES "
                   "(3, 'Ward run', 0, x'01FD0000', 512), (4, 'Class I', 1, x'0201', 128), "
                   "(5, 'Acute', 0, x'01FD0000', 512), (6, 'Basic', 0, x'01FD0000', 512), "
                   "(7, 'Aardvark', 1, x'0201', 1), (8, 'Neonatal', 0, x'01FD0000', 512)"}));
    } else {
        // Rows of other types stay in, so an empty list shows the filter at work and not merely an
        // empty table.
        QVERIFY(m_fixture.execute(
            m_db, {"INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, InstrumentType) VALUES "
                   "(4, 'Class I', 1, x'0201', 128), (7, 'Aardvark', 1, x'0201', 1)"}));
    }
    setCurrentDatabase(new SqliteTestDatabase(m_db));
}

void TestGtsTable::cleanup()
{
    setCurrentDatabase(nullptr);
}

// The view works on the caller's model, so the tests declare the model first: locals are destroyed
// in reverse order and the view goes before it. The model is set before the sequences are loaded.
void TestGtsTable::load(GTSTableView& table, GTSQueryModel& model)
{
    table.resize(300, 200);
    table.setQueryModel(&model);
    table.loadSequences();
}

void TestGtsTable::listsInfusionSequencesByName()
{
    GTSQueryModel model;
    GTSTableView table;
    load(table, model);
    QCOMPARE(gtsTableNames(table), (QStringList{"Acute", "Basic", "Neonatal", "Ward run"}));
    QCOMPARE(table.idOfRow(0), 5);
    QCOMPARE(table.idOfRow(3), 3);
    QVERIFY(table.isColumnHidden(0));
    QVERIFY(!table.isColumnHidden(1));
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Name"));
    QCOMPARE(table.contextMenuPolicy(), Qt::CustomContextMenu);
    QVERIFY(table.isSortingEnabled());
}

void TestGtsTable::noInfusionSequences()
{
    GTSQueryModel model;
    GTSTableView table;
    load(table, model);
    QCOMPARE(model.rowCount(), 0);
    // 0 is the id that clears, 4 and 7 are stored with another type, and 99 is not stored at all;
    // none may select a row.
    for (int id : {0, 4, 7, 99})
        table.selectItem(id);
    QVERIFY(gtsTableSelectedIds(table).isEmpty());
    QVERIFY(table.assetUpdated(4));
    QVERIFY(gtsTableSelectedIds(table).isEmpty());
}

void TestGtsTable::selectItem_data()
{
    QTest::addColumn<int>("before"); // selected first, 0 for nothing
    QTest::addColumn<int>("id");
    QTest::addColumn<QList<int>>("selected");
    QTest::newRow("known_id") << 0 << 8 << QList<int>{8};
    QTest::newRow("another_known_id") << 5 << 3 << QList<int>{3};
    QTest::newRow("zero_clears") << 6 << 0 << QList<int>{};
    QTest::newRow("unknown_id_keeps_selection") << 6 << 99 << QList<int>{6};
    QTest::newRow("unknown_id_nothing_selected") << 0 << 99 << QList<int>{};
    // Id 4 is in the database but not listed, so it counts as unknown and Acute stays selected.
    QTest::newRow("other_type_keeps_selection") << 5 << 4 << QList<int>{5};
}

void TestGtsTable::selectItem()
{
    QFETCH(int, before);
    QFETCH(int, id);
    QFETCH(QList<int>, selected);
    GTSQueryModel model;
    GTSTableView table;
    load(table, model);
    table.selectItem(before);
    QCOMPARE(gtsTableSelectedIds(table), before ? QList<int>{before} : QList<int>{});
    table.selectItem(id);
    QCOMPARE(gtsTableSelectedIds(table), selected);
}

void TestGtsTable::assetUpdatedSelectsCurrentAgain()
{
    GTSQueryModel model;
    GTSTableView table;
    load(table, model);
    // No current row reads the id 0: the selection is cleared.
    table.selectionModel()->select(model.index(1, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY(!table.currentIndex().isValid());
    QVERIFY(table.assetUpdated(123));
    QVERIFY(gtsTableSelectedIds(table).isEmpty());

    // Row 2 is Neonatal, id 8. clearSelection drops the selection but leaves the current index,
    // from which assetUpdated selects again; the id passed in, 0 here, does not decide the row.
    table.setCurrentIndex(model.index(2, 1));
    table.clearSelection();
    QVERIFY(table.assetUpdated(0));
    QCOMPARE(gtsTableSelectedIds(table), QList<int>{8});
}

void TestGtsTable::headerClickKeepsNameOrder()
{
    GTSQueryModel model;
    GTSTableView table;
    load(table, model);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // Created after load, so a refresh during loading is not counted.
    QSignalSpy refreshed(&model, &GTSQueryModel::refresh);
    QHeaderView* header = table.horizontalHeader();
    for (int click = 0; click < 2; ++click) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
        QCOMPARE(refreshed.count(), click + 1);
        QCOMPARE(model.sortColumn(), 1);
        QCOMPARE(model.sortOrder(), header->sortIndicatorOrder());
        QCOMPARE(gtsTableNames(table), (QStringList{"Acute", "Basic", "Neonatal", "Ward run"}));
    }
    // Both orders were asked for; the rows stayed by name.
    QCOMPARE(refreshed.count(), 2);

    // A type-512 row added since is listed after a sort request: the statement runs again.
    QVERIFY(m_fixture.execute(m_db, {"INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, "
                                     "InstrumentType) VALUES (9, 'Bolus', 0, x'01FD0000', 512)"}));
    // The sort request is recorded as given, yet the rows come back by name, with Bolus between
    // Basic and Neonatal.
    model.sort(0, Qt::DescendingOrder);
    QCOMPARE(gtsTableNames(table), (QStringList{"Acute", "Basic", "Bolus", "Neonatal", "Ward run"}));
    QCOMPARE(model.sortColumn(), 0);
    QCOMPARE(model.sortOrder(), Qt::DescendingOrder);
}

void TestGtsTable::contextMenuAtScreenPosition()
{
    GTSQueryModel model;
    GTSTableView table;
    load(table, model);
    QSignalSpy requested(&table, &GTSTableView::requestShowContextMenu);
    const QPoint at(12, 7);
    // This signal carries viewport coordinates, while the request the view sends on has to carry
    // screen coordinates.
    emit table.customContextMenuRequested(at);
    QCOMPARE(requested.count(), 1);
    QCOMPARE(requested.first().first().toPoint(), table.viewport()->mapToGlobal(at));
}

ORVALIS_TEST_MAIN(TestGtsTable)
#include "tst_gtstable.moc"
