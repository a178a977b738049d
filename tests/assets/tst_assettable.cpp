/*
 * Drives the asset table view and its query model against a real SQLite file and checks what a
 * user would see: rows, visible columns, sort order, selection, column widths, CSV text and tool
 * tips. Before each test, and each of its data rows, the settings are cleared and the file is
 * opened and seeded anew. A test then builds a view and model pair, shows one of the eight kinds
 * of list and compares ids or cells. Further tests open a second connection on the same file, to
 * prove that the table keeps no lock and that a store waits, or is refused with a report, when
 * another program holds the file. Process-wide busy-wait settings changed by a test are put back
 * after it.
 */
#include "AssetsTestDatabase.h"
#include "CutTexts.h"
#include "database/OtherProgramConnection.h"
#include "ReportCapture.h"
#include "TestHarness.h"

#include "assets/AssetQueryModel.h"
#include "assets/AssetTableView.h"
#include "assets/DateTimeDelegate.h"
#include "assets/NextTestLineEdit.h"
#include "database/DatabaseTransaction.h"
#include "database/SqlQuery.h"
#include "database/SqliteBusyWait.h"
#include "database/SqliteDatabase.h"
#include "support/Message.h"
#include "support/Settings.h"

#include <QHeaderView>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSemaphore>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// The seed that the expected ids rest on. Assets 1 and 2 belong to client 1, assets 3 and 5 to
// client 2, and asset 4 is recycled because its DeletedLocation is set. The text "ab" begins the
// names of 2 and 4 and the descriptions of 1 and 3, while 5 has it nowhere. Changing a name, a
// description or a date here shifts the expectations of many tests.
const QStringList Rows = {
    QStringLiteral("INSERT INTO Client (Id,Name) VALUES (1,'Acme'),(2,'Beta Corp')"),
    QStringLiteral("INSERT INTO Site (Id,ClientId,Name) VALUES (10,1,'Main'),(20,2,'East')"),
    QStringLiteral("INSERT INTO Location (Id,SiteId,Name) VALUES (100,10,'Ward A'),(101,10,'Ward B'),(200,20,'Lab')"),
    QStringLiteral("INSERT INTO Equipment (Id,Manufacturer,Model,SerialNo,EquipmentClass) VALUES (1,'Merrow','M1','SN1',1)"),
    QStringLiteral("INSERT INTO Asset (Id,Name,Description,LocationId,EquipmentId,LatestResultSetId,RetestPeriod,RetestDate,"
                   "ServiceCode,DeletedLocation) VALUES "
                   "(1,'Pump 1','abacus',100,1,1,9,'2013-01-31T00:00:00','S1',NULL),"
                   "(2,'ab pump','x',101,NULL,2,16,'2014-06-01T00:00:00',NULL,NULL),"
                   "(3,'Monitor','abc monitor',200,NULL,NULL,NULL,NULL,NULL,NULL),"
                   "(4,'ab recycled','y',100,NULL,NULL,NULL,NULL,NULL,'Acme / Main / Ward A'),"
                   "(5,'Zed','zz',200,NULL,NULL,NULL,NULL,NULL,NULL)"),
    QStringLiteral("INSERT INTO ResultSet (Id,AssetId,OverallResult,Date) VALUES (1,1,1,'2012-05-03T10:20:30'),"
                   "(2,2,5,'2013-01-31T09:00:00')"),
};

// Every column but 0 and 13.
const int Standard = 0x1ffe;

// A view joined to its model, as most tests need it. The view is given a raw pointer to the model,
// so the two must be torn down in the right order.
struct Table
{
    Table()
    {
        view.reset(new AssetTableView);
        model.reset(new AssetQueryModel);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        // Saved column widths are restored during construction, so a test that wants to control
        // them must write or remove the setting before it creates a Table.
        view->setAssetModel(model.get());
        view->resize(1000, 400);
    }
    // Left to themselves, members are destroyed in reverse order of declaration, which would take
    // the model first while the view still points to it. The explicit resets take the view first.
    ~Table()
    {
        view.reset();
        model.reset();
    }
    // Ids of the rows, as the view shows them.
    QString ids() const
    {
        // Reads column 0 from the model, so it works although the views hide that column. The ids
        // come in the model's row order, joined by a bar, and an empty list gives an empty string.
        QStringList list;
        for (int row = 0; row < model->rowCount(); ++row)
            list << model->index(row, 0).data().toString();
        return list.join(QLatin1Char('|'));
    }
    // selectedRows() counts a row only when it is selected in full, which the SelectRows behaviour
    // set in the constructor provides. The row numbers are turned into asset ids, so a test can
    // follow an asset whose row has moved.
    QList<int> selectedIds() const
    {
        QList<int> list;
        const QModelIndexList rows = view->selectionModel()->selectedRows();
        for (const QModelIndex& index : rows)
            list << model->index(index.row(), 0).data().toInt();
        return list;
    }
    std::unique_ptr<AssetTableView> view;
    std::unique_ptr<AssetQueryModel> model;
};

// The values pass through int columns of the test data and reach show() as plain ints.
enum View { LocationView, SiteView, ClientView, AllView, RecycledView, SearchView, CompactView, ByNameView };

// Calls the view method that matches the enum value. Just the argument which that list needs is
// used, so callers pass 0, empty fields or an empty text for the others.
void show(AssetTableView* view, int which, int id, const SearchFields& fields, const QString& text)
{
    switch (which) {
    case LocationView:
        view->showLocationAssets(id);
        break;
    case SiteView:
        view->showSiteAssets(id);
        break;
    case ClientView:
        view->showClientAssets(id);
        break;
    case AllView:
        view->showAllAssets();
        break;
    case RecycledView:
        view->showRecycledAssets();
        break;
    case SearchView:
        view->showSearchResults(fields);
        break;
    case CompactView:
        view->showAllAssetsCompact();
        break;
    // ByNameView arrives here, having no case of its own.
    default:
        view->showAssetsByName(text);
        break;
    }
}

// The application's style, counting the headings whose size it is asked for.
class HeadingMeasures : public QProxyStyle
{
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        // Qt asks the style for this contents type when it measures a header section, so the count
        // tells how often headings were really measured.
        if (type == CT_HeaderSection)
            ++count;
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    // Mutable because sizeFromContents() is const and still has to count.
    mutable int count = 0;
};

// Assets 1000 to 1599 at location 101, beside its asset 2.
bool addBulkAssets(AssetsTestDatabase& db)
{
    // Together with asset 2 this makes 601 rows at location 101. One transaction around the 600
    // inserts spares a commit for each, and a step that fails skips the steps after it.
    QStringList inserts;
    for (int i = 0; i < 600; ++i)
        inserts << QStringLiteral("INSERT INTO Asset (Id,Name,LocationId) VALUES (%1,'Bulk %1',101)").arg(1000 + i);
    return db.run(QStringLiteral("BEGIN")) && db.run(inserts) && db.run(QStringLiteral("COMMIT"));
}

// Assets 10001 to 13000 at location 101 and as many in the recycle bin (20001 to 23000), in
// one statement each.
bool addManyAssets(AssetsTestDatabase& db)
{
    // The recursive query counts i from 1 to 3000, so the ids run from 10000+1 to 10000+3000.
    // Location 101 then lists 3001 assets with asset 2, the list of all assets 3004 with assets 1,
    // 2, 3 and 5, and the recycle bin 3001 with asset 4.
    return db.run(QStringList{
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<3000) "
                       "INSERT INTO Asset (Id,Name,LocationId) SELECT 10000+i, 'Many '||(10000+i), 101 FROM n"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<3000) "
                       "INSERT INTO Asset (Id,Name,LocationId,DeletedLocation) "
                       "SELECT 20000+i, 'Many '||(20000+i), 101, 'Acme / Main / Ward B' FROM n")});
}

using OtherProgram = OtherProgramConnection;

// Stores an edit through the database layer given, in a transaction of its own, as the asset
// page's Apply does: whether it stands.
bool storeDescription(Database* database, int assetId, const QString& description)
{
    // The lambda's result tells the transaction whether the update ran. The query object lives
    // inside the lambda, so it is gone before the transaction can be ended.
    return DatabaseTransaction::runAndEnd(database, [&]() {
        SqlQuery update(database->connection());
        update.prepare(QStringLiteral("UPDATE Asset SET Description=:d WHERE Id=:id"));
        update.bindValue(QStringLiteral(":d"), description);
        update.bindValue(QStringLiteral(":id"), assetId);
        return update.execOrReport();
    });
}

// Lets a data row build its search in one expression: the lambda sets the fields that matter and
// the rest keep their defaults.
SearchFields search(std::function<void(SearchFields&)> set)
{
    SearchFields fields;
    set(fields);
    return fields;
}

} // namespace

// Each private slot is a test, and a slot ending in _data feeds rows to the test of the same name.
// A failed check returns from the slot at once, so code after it does not run; what must be undone
// in any case belongs in cleanup().
class TestAssetTable : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void views_data();
    void views();
    void titlesAndToolTips();
    void applySort_data();
    void applySort();
    void sortingKeepsAcrossViews();
    void refreshRerunsTheView();
    void columnState_data();
    void columnState();
    void savedStateBytes();
    void stateRestoredWithModel();
    void columnMask();
    void freeRoomGoesToCutTexts_data();
    void freeRoomGoesToCutTexts();
    void selectAsset();
    void selectAssetBeyondFirstFetch();
    void cellsAsTheQueryModelGivesThem_data();
    void cellsAsTheQueryModelGivesThem();
    void wholeListShownWithoutHoldingTheFile_data();
    void wholeListShownWithoutHoldingTheFile();
    void selectAllAndLastRowReachTheWholeList();
    void twoCopiesOnOneFile();
    void storeRefusedWhileAnotherProgramHoldsTheFile_data();
    void storeRefusedWhileAnotherProgramHoldsTheFile();
    void storeWaitsForAnotherProgram();
    void rowHeadingsMeasuredOnceTheRowsAreRead();
    void assetChangesKeepSelection();
    void csvLines();
    void csvOfManyRows();
    void csvWithEveryColumnHidden();
    void contextMenuRequest();
    void retestDateAsTheDetailsPaneSaysIt_data();
    void retestDateAsTheDetailsPaneSaysIt();
    void newListOpensAtItsFirstColumn();
    void noTestScheduledWholeAtTheFirstWidth();
    void namesWholeAtTheFirstWidth();

private:
    // One object for the whole run, but opened and seeded in init() and closed in cleanup(), so no
    // test sees the rows another has changed.
    AssetsTestDatabase m_db;
};

void TestAssetTable::init()
{
    // Column widths are kept in the settings, so widths left by an earlier run would alter the
    // layout tests if they were not cleared.
    Zv::Settings settings;
    settings.clear();
    // A check that fails in init() makes Qt Test skip the test itself, so a test can rely on the
    // seed being there.
    QVERIFY(m_db.open(QStringLiteral("table.db")));
    QVERIFY(m_db.run(Rows));
}

void TestAssetTable::cleanup()
{
    // These settings are static and outlast the test that made them. The test for refused stores
    // sets 50 ms and leaves it to this line to put the 0 back.
    SqliteBusyWait::setTimeoutMs(0);
    // The hook holds references to local variables of the test that set it. If that test ends
    // early, the hook must be gone before another write can call it.
    SqliteBusyWait::setWaitHook(nullptr);
    m_db.close();
}

void TestAssetTable::views_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("id");
    QTest::addColumn<SearchFields>("fields");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ids");
    // A mask of the visible columns in which bit n stands for column n, so 0xc means columns 2 and
    // 3.
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("searchMode");

    const SearchFields none;
    QTest::newRow("location") << int(LocationView) << 100 << none << QString() << "1" << Standard << false;
    QTest::newRow("site") << int(SiteView) << 10 << none << QString() << "1|2" << Standard << false;
    // Client 2 owns site 20 with location 200, where assets 3 and 5 are.
    QTest::newRow("client") << int(ClientView) << 2 << none << QString() << "3|5" << Standard << false;
    // Asset 4 is missing because its DeletedLocation is set.
    QTest::newRow("all") << int(AllView) << 0 << none << QString() << "1|2|3|5" << Standard << false;
    // Adding 0x2000 sets bit 13, so the recycled list is the one that shows the Deleted Location
    // column.
    QTest::newRow("recycled") << int(RecycledView) << 0 << none << QString() << "4" << (Standard | 0x2000) << false;
    QTest::newRow("search_nothing_set_lists_recycled_too") << int(SearchView) << 0 << none << QString() << "1|2|3|4|5"
                                                           << Standard << true;
    // The field is a pattern, not a plain prefix: "ab%" matches the names "ab pump" and "ab
    // recycled". Asset 1 stays out although its description begins with "ab".
    QTest::newRow("search_name_pattern") << int(SearchView) << 0 << search([](SearchFields& f) { f.assetName = QStringLiteral("ab%"); })
                                         << QString() << "2|4" << Standard << true;
    // Fields narrow the search together. "Beta%" alone would give assets 3 and 5, and "%mon%"
    // leaves only 3, whose description is "abc monitor".
    QTest::newRow("search_client_and_description")
        << int(SearchView) << 0
        << search([](SearchFields& f) {
               f.client = QStringLiteral("Beta%");
               f.description = QStringLiteral("%mon%");
           })
        << QString() << "3" << Standard << true;
    // Every field set here fits asset 1, the one asset with an equipment record.
    QTest::newRow("search_equipment") << int(SearchView) << 0
                                      << search([](SearchFields& f) {
                                             f.manufacturer = QStringLiteral("Merrow");
                                             f.model = QStringLiteral("M1");
                                             f.serialNo = QStringLiteral("SN1");
                                             f.serviceCode = QStringLiteral("S1");
                                             f.site = QStringLiteral("Main");
                                             f.location = QStringLiteral("Ward A");
                                         })
                                      << QString() << "1" << Standard << true;
    // Result set 2 carries status 5 and is the latest one of asset 2.
    QTest::newRow("search_status") << int(SearchView) << 0 << search([](SearchFields& f) { f.overallStatus = 5; }) << QString()
                                   << "2" << Standard << true;
    // Asset 1's re-test date is exactly midnight of 31 January 2013, so the row also proves that
    // the lower bound is inclusive. Asset 2 is due in 2014 and falls outside.
    QTest::newRow("search_retest_range")
        << int(SearchView) << 0
        << search([](SearchFields& f) {
               f.retestDateFrom = QDateTime(QDate(2013, 1, 31), QTime(0, 0));
               f.retestDateTo = QDateTime(QDate(2013, 1, 31), QTime(23, 59, 59));
           })
        << QString() << "1" << Standard << true;
    QTest::newRow("search_matches_nothing") << int(SearchView) << 0
                                            << search([](SearchFields& f) { f.assetName = QStringLiteral("nothing"); })
                                            << QString() << "" << Standard << true;
    QTest::newRow("compact") << int(CompactView) << 0 << none << QString() << "1|2|3|5" << 0xc << false;
    // Assets 1 and 3 match by description and asset 2 by name. Asset 4 would match by name too,
    // but this list leaves out recycled assets.
    QTest::newRow("by_name_or_description") << int(ByNameView) << 0 << none << QStringLiteral("ab") << "1|2|3" << 0xc << false;
}

void TestAssetTable::views()
{
    QFETCH(int, view);
    QFETCH(int, id);
    QFETCH(SearchFields, fields);
    QFETCH(QString, text);
    QFETCH(QString, ids);
    QFETCH(int, columns);
    QFETCH(bool, searchMode);

    Table table;
    // The view, model and data row meet here: each row of views_data() names the list to show and
    // what must come of it.
    show(table.view.get(), view, id, fields, text);
    QCOMPARE(table.ids(), ids);
    QCOMPARE(table.view->visibleColumns(), columns);
    QCOMPARE(table.view->isSearchView(), searchMode);
    QCOMPARE(table.model->columnCount(), 14);
    // The same rows again after a refresh.
    table.view->refresh();
    QCOMPARE(table.ids(), ids);
    // The two compact lists show just Name and Description and give them fixed widths, 900 pixels
    // together in a table 1000 wide.
    if (view == CompactView || view == ByNameView) {
        QCOMPARE(table.view->columnWidth(2), 300);
        QCOMPARE(table.view->columnWidth(3), 600);
    }
}

void TestAssetTable::titlesAndToolTips()
{
    Table table;
    table.view->showAllAssets();
    // The first entry only fills index 0, so that the position in the list equals the column
    // number. The loop starts at 1 and column 0 is checked on its own.
    const QStringList expected = {QString(), "Status", "Name", "Description", "Last Test", "Retest Date", "Client", "Site",
                                  "Location", "Manufacturer", "Model", "Serial Number", "Service Code", "Deleted Location"};
    for (int column = 1; column < 14; ++column)
        QCOMPARE(table.model->headerData(column, Qt::Horizontal).toString(), expected.at(column));
    QCOMPARE(table.model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Id")); // the field's own name
    // Rows stand in database order here: row 0 is asset 1 with result 1 and row 1 is asset 2 with
    // result 5.
    QCOMPARE(table.model->index(0, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("Pass"));
    QCOMPARE(table.model->index(1, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("Alert"));
    // Never tested: the text of status 0.
    QCOMPARE(table.model->index(2, 1).data(Qt::ToolTipRole).toString(), QStringLiteral("Deleted"));
    // The name column has no tool tip; the status column needs one because its cell does not spell
    // the result out.
    QCOMPARE(table.model->index(0, 2).data(Qt::ToolTipRole).toString(), QString());
}

void TestAssetTable::applySort_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("expected");

    // Column -1 stands for a model that was never sorted, which must leave a statement as it is,
    // its own ORDER BY included.
    QTest::newRow("no_sort") << -1 << int(Qt::AscendingOrder) << "SELECT x FROM t ORDER BY y" << "SELECT x FROM t ORDER BY y";
    QTest::newRow("appended") << 2 << int(Qt::AscendingOrder) << "SELECT x FROM t WHERE 1=1" << "SELECT x FROM t WHERE 1=1 ORDER BY a.Name ASC";
    // An existing clause is cut off and the new one put in its place, so sorting again does not
    // pile up clauses.
    QTest::newRow("replaced") << 4 << int(Qt::DescendingOrder) << "SELECT x FROM t ORDER BY a.Name ASC"
                              << "SELECT x FROM t ORDER BY rs.Date DESC";
    // With two clauses in the text the cut is made at the first, and both disappear.
    QTest::newRow("cut_at_first") << 13 << int(Qt::AscendingOrder) << "SELECT x ORDER BY a ORDER BY b"
                                  << "SELECT x ORDER BY a.DeletedLocation ASC";
    // The search for the clause is case-sensitive: the lower-case "order by y" is not recognised
    // and stays, with the new clause appended behind it.
    QTest::newRow("case_sensitive") << 6 << int(Qt::AscendingOrder) << "SELECT x order by y" << "SELECT x order by y ORDER BY c.Name ASC";
}

void TestAssetTable::applySort()
{
    QFETCH(int, column);
    QFETCH(int, order);
    QFETCH(QString, statement);
    QFETCH(QString, expected);
    Table table;
    table.view->showAllAssets();
    // Calling sort() with -1 would not be the same as never calling it, so the unsorted row skips
    // the call.
    if (column >= 0)
        table.model->sort(column, Qt::SortOrder(order));
    // The statement is changed in place, so the same variable is compared afterwards.
    table.model->applySort(statement);
    QCOMPARE(statement, expected);
}

void TestAssetTable::sortingKeepsAcrossViews()
{
    Table table;
    table.view->showAllAssets();
    // Unsorted at first: database order.
    QCOMPARE(table.ids(), QStringLiteral("1|2|3|5"));
    // Names are compared by character code, where lower case comes after upper case. Descending
    // gives "ab pump", "Zed", "Pump 1", "Monitor", that is 2, 5, 1, 3.
    table.model->sort(2, Qt::DescendingOrder);
    QCOMPARE(table.ids(), QStringLiteral("2|5|1|3"));
    // No sort is asked for here: the new list must take over the descending order by name from the
    // one before.
    table.view->showSiteAssets(10);
    QCOMPARE(table.ids(), QStringLiteral("2|1"));
    table.model->sort(2, Qt::AscendingOrder);
    QCOMPARE(table.ids(), QStringLiteral("1|2"));
    // Several sorts and views have run by now, yet the statement must hold one clause, the latest.
    QCOMPARE(table.model->query().lastQuery().count(QStringLiteral(" ORDER BY")), 1);
    QVERIFY(table.model->query().lastQuery().endsWith(QStringLiteral(" ORDER BY a.Name ASC")));

    // A search and a by-name list sort as well, with their values bound.
    table.view->showSearchResults(search([](SearchFields& f) { f.assetName = QStringLiteral("%"); }));
    // By description from the end of the alphabet: "zz", "y", "x", "abc monitor", "abacus", hence
    // 5, 4, 2, 3, 1.
    table.model->sort(3, Qt::DescendingOrder);
    QCOMPARE(table.ids(), QStringLiteral("5|4|2|3|1"));
    table.view->showAssetsByName(QStringLiteral("ab"));
    // Still in the description order of the search before it: "x", "abc monitor", "abacus".
    QCOMPARE(table.ids(), QStringLiteral("2|3|1"));
    table.model->sort(2, Qt::AscendingOrder);
    QCOMPARE(table.ids(), QStringLiteral("3|1|2"));
    table.model->sort(2, Qt::DescendingOrder);
    QCOMPARE(table.ids(), QStringLiteral("2|1|3"));

    // A click on a header sorts through the model.
    table.view->showAllAssets();
    // Setting the indicator does what a click on the heading of column 8, Location, leads to.
    table.view->horizontalHeader()->setSortIndicator(8, Qt::AscendingOrder);
    QCOMPARE(table.model->sortColumn(), 8);
    // "Lab" sorts before "Ward A" and "Ward B", so assets 1 and 2 come last. Assets 3 and 5 share
    // "Lab" and their order is not fixed, so only the last three characters are compared.
    QCOMPARE(table.ids().right(3), QStringLiteral("1|2"));
}

void TestAssetTable::refreshRerunsTheView()
{
    Table table;
    table.view->showSearchResults(search([](SearchFields& f) { f.assetName = QStringLiteral("ab%"); }));
    // Column 0 is hidden in this list but can be sorted by all the same.
    table.model->sort(0, Qt::DescendingOrder);
    QCOMPARE(table.ids(), QStringLiteral("4|2"));
    QVERIFY(m_db.run(QStringLiteral("INSERT INTO Asset (Id,Name,LocationId) VALUES (6,'abc',200)")));
    // The mask 0x7 shows columns 0, 1 and 2. Refreshing a search hides column 0 again and leaves
    // the others, which gives 0x6.
    table.view->setVisibleColumns(0x7);
    table.view->refresh();
    // The search again (columns 0 and 13 hidden again), in the current order.
    QCOMPARE(table.ids(), QStringLiteral("6|4|2"));
    QCOMPARE(table.view->visibleColumns(), 0x6);

    // Out of search mode the current statement runs again and the columns stay.
    table.view->showLocationAssets(200);
    // Contrast with the search above: outside search mode a refresh must not touch the columns
    // that were chosen.
    table.view->setVisibleColumns(0x6);
    QVERIFY(m_db.run(QStringLiteral("INSERT INTO Asset (Id,Name,LocationId) VALUES (7,'new',200)")));
    table.view->refresh();
    // Location 200 now holds assets 3, 5, 6 and 7, still in the descending id order chosen for the
    // search.
    QCOMPARE(table.ids(), QStringLiteral("7|6|5|3"));
    QCOMPARE(table.view->visibleColumns(), 0x6);
    QVERIFY(!table.view->isSearchView());
}

void TestAssetTable::columnState_data()
{
    QTest::addColumn<QByteArray>("state");
    QTest::addColumn<QList<int>>("widths"); // empty: ignored

    // A saved state is 14 big-endian integers of four bytes, one width for each column, 56 bytes
    // in all.
    QByteArray widths;
    for (int i = 0; i < 14; ++i)
        widths += QByteArray::fromHex("00000032"); // 50
    QTest::newRow("all_fifty") << widths << QList<int>{50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50, 50};
    // Column n starts at byte 4*n, so these edits change columns 1 to 5. The limits 10 and 1000
    // are kept as they are, while 5, 2000 and -1 lie outside and become 100.
    QByteArray extremes = widths;
    extremes.replace(4, 4, QByteArray::fromHex("00000005"));   // 5
    extremes.replace(8, 4, QByteArray::fromHex("000007d0"));   // 2000
    extremes.replace(12, 4, QByteArray::fromHex("0000000a"));  // 10
    extremes.replace(16, 4, QByteArray::fromHex("000003e8"));  // 1000
    extremes.replace(20, 4, QByteArray::fromHex("ffffffff"));  // -1
    QTest::newRow("out_of_range_become_100") << extremes << QList<int>{50, 100, 100, 10, 1000, 100, 50, 50, 50, 50, 50, 50, 50, 50};
    // One byte short of 56: the state is refused whole, not applied as far as it goes.
    QTest::newRow("55_bytes_ignored") << widths.left(55) << QList<int>();
    QTest::newRow("empty_ignored") << QByteArray() << QList<int>();
}

void TestAssetTable::columnState()
{
    QFETCH(QByteArray, state);
    QFETCH(QList<int>, widths);
    Table table;
    table.view->showAllAssets();
    // 77 appears in no data row, so a column still at 77 proves that the state was ignored.
    for (int column = 0; column < 14; ++column)
        table.view->setColumnWidth(column, 77);
    table.view->restoreState(state);
    for (int column = 0; column < 14; ++column) {
        // Hidden columns show the width they restore to once shown.
        table.view->setColumnHidden(column, false);
        QCOMPARE(table.view->columnWidth(column), widths.isEmpty() ? 77 : widths.at(column));
    }
    // A state that was accepted leaves the model with its columns and titles but empties it of
    // rows, so a list has to be shown after restoring, not before.
    if (!widths.isEmpty()) {
        // Only the columns exist: no row is read.
        QCOMPARE(table.model->rowCount(), 0);
        QCOMPARE(table.model->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Name"));
    }
}

void TestAssetTable::savedStateBytes()
{
    Table table;
    table.view->showAllAssets();
    // A different width for each column shows a wrong order in the bytes: column 1 has 101, or
    // 0x65, and column 12 has 112, or 0x70.
    for (int column = 0; column < 14; ++column)
        table.view->setColumnWidth(column, 100 + column);
    table.view->setColumnHidden(3, true);
    // Column 0 (hidden) and 3 count 0; column 13 is hidden by the view.
    QCOMPARE(table.view->saveState().toHex(),
             QByteArray("00000000" "00000065" "00000066" "00000000" "00000068" "00000069" "0000006a"
                        "0000006b" "0000006c" "0000006d" "0000006e" "0000006f" "00000070" "00000000"));
    // Without a model restoring does nothing.
    AssetTableView bare;
    // The length is right, so it is the lack of a model that must stop the restore, without a
    // crash.
    bare.restoreState(QByteArray(56, '\x01'));
    // Saving needs no model either: the state keeps its full size.
    QCOMPARE(bare.saveState().size(), 56);
}

void TestAssetTable::stateRestoredWithModel()
{
    QByteArray state;
    // Column i gets the width 40+i, which makes the 45 checked below belong to column 5 and no
    // other.
    for (int i = 0; i < 14; ++i)
        state += QByteArray::fromHex("000000") + char(40 + i);
    Zv::Settings settings;
    settings.setValue(QStringLiteral("win/AssetTableView"), state);
    // The widths must be stored before the Table is made, since its constructor is what reads
    // them.
    settings.sync();
    Table table;
    // No list has been shown yet: joining the model to the view is enough to restore the widths
    // and hide columns 0 and 13.
    QCOMPARE(table.view->columnWidth(5), 45);
    QCOMPARE(table.view->visibleColumns(), Standard);
}

void TestAssetTable::columnMask()
{
    Table table;
    table.view->showAllAssets();
    // A mask set by hand overrides the view's own choice and can show the id column, which the
    // lists hide.
    table.view->setVisibleColumns(0x1);
    QCOMPARE(table.view->visibleColumns(), 0x1);
    QVERIFY(!table.view->isColumnHidden(0));
    // 0x2aaa has the odd bits from 1 to 13 set, so it checks that neighbouring columns are not
    // mixed up and that column 13 can be shown.
    table.view->setVisibleColumns(0x2aaa);
    QCOMPARE(table.view->visibleColumns(), 0x2aaa);
    QVERIFY(table.view->isColumnHidden(2));
    QVERIFY(!table.view->isColumnHidden(13));
}

void TestAssetTable::freeRoomGoesToCutTexts_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<bool>("room"); // whether the shown columns fit beside each other
    // Four columns leave free room in a table 1000 pixels wide, and the standard twelve do not.
    const int few = (1 << AssetQueryModel::StatusColumn) | (1 << AssetQueryModel::NameColumn)
                    | (1 << AssetQueryModel::DescriptionColumn) | (1 << AssetQueryModel::LocationColumn);
    QTest::newRow("few_columns") << few << true;
    QTest::newRow("every_column") << Standard << false;
}

// Names and descriptions that need more than a column's width take the free room on the right of
// the table; without free room the widths stay as they were.
void TestAssetTable::freeRoomGoesToCutTexts()
{
    QFETCH(int, columns);
    QFETCH(bool, room);
    QVERIFY(m_db.run({QStringLiteral("UPDATE Asset SET Name = 'Volumetric infusion pump, ward 7 bay 3', "
                                     "Description = 'Syringe driver with the long description' WHERE Id = 1")}));
    Table table;
    table.view->show();
    // The viewport has its real size only once the window is shown, and the free room is worked
    // out from that size.
    QVERIFY(QTest::qWaitForWindowExposed(table.view.get()));
    table.view->showAllAssets();
    table.view->setVisibleColumns(columns);
    // The widths are noted after the mask is set, so that showing the list again is the one step
    // that can change them.
    QList<int> before;
    for (int column = 0; column < AssetQueryModel::ColumnCount; ++column)
        before << table.view->columnWidth(column);
    table.view->showAllAssets();
    const int length = table.view->horizontalHeader()->length();
    // With room to spare the long texts must fit whole, and the columns together must still not
    // exceed the viewport.
    if (room) {
        QCOMPARE(cutCells(table.view.get(), AssetQueryModel::NameColumn), QStringList());
        QCOMPARE(cutCells(table.view.get(), AssetQueryModel::DescriptionColumn), QStringList());
        QVERIFY(length <= table.view->viewport()->width());
    } else {
        for (int column = 0; column < AssetQueryModel::ColumnCount; ++column)
            QVERIFY(table.view->isColumnHidden(column) || table.view->columnWidth(column) == before.at(column));
    }
    // A wider window gives the room to the texts that were still cut.
    table.view->resize(2400, 400);
    // The resize may take effect through events, so the check is repeated until the names fit or
    // the time runs out.
    QTRY_COMPARE(cutCells(table.view.get(), AssetQueryModel::NameColumn), QStringList());
}

void TestAssetTable::selectAsset()
{
    Table table;
    table.view->showAllAssets();
    // The argument is an asset id, not a row: asset 3 stands in row 2.
    table.view->selectAsset(3);
    QCOMPARE(table.selectedIds(), QList<int>{3});
    // An asset not in the view leaves the selection alone; 0 clears it.
    table.view->selectAsset(4);
    QCOMPARE(table.selectedIds(), QList<int>{3});
    table.view->selectAsset(0);
    QVERIFY(table.selectedIds().isEmpty());
}

void TestAssetTable::selectAssetBeyondFirstFetch()
{
    // The last of 601 assets lies well beyond the 255 rows that a QSqlQueryModel reads at a time,
    // so selecting it fails if only the first batch was loaded.
    QVERIFY(addBulkAssets(m_db));
    Table table;
    table.view->showLocationAssets(101);
    table.view->selectAsset(1599);
    QCOMPARE(table.selectedIds(), QList<int>{1599});
}

void TestAssetTable::cellsAsTheQueryModelGivesThem_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<QString>("text");
    QTest::newRow("all") << int(AllView) << QString();
    QTest::newRow("recycled") << int(RecycledView) << QString();
    QTest::newRow("by_name_with_values") << int(ByNameView) << QStringLiteral("ab");
}

void TestAssetTable::cellsAsTheQueryModelGivesThem()
{
    QFETCH(int, view);
    QFETCH(QString, text);
    // Empty texts and NULLs among the values: each must come out as the query model gives it.
    QVERIFY(m_db.run(QStringLiteral("UPDATE Asset SET Description='' WHERE Id=2")));
    Table table;
    show(table.view.get(), view, 0, SearchFields(), text);
    // The same statement with the same values, read by the query model.
    const QSqlQuery shown = table.model->query();
    QSqlQuery again(currentDatabase()->connection());
    QVERIFY(again.prepare(shown.lastQuery()));
    // Values are bound by position, which serves a list without values just as well: the loop then
    // does not run.
    for (int i = 0; i < shown.boundValues().size(); ++i)
        again.bindValue(i, shown.boundValue(i));
    QVERIFY(again.exec());
    QSqlQueryModel plain;
    plain.setQuery(again);
    // QSqlQueryModel reads in batches, so it is driven to the end before rows are counted and
    // compared.
    while (plain.canFetchMore())
        plain.fetchMore();
    // Guards against a comparison of two empty lists, which would pass without checking a cell.
    QVERIFY(plain.rowCount() > 0);
    QCOMPARE(table.model->rowCount(), plain.rowCount());
    // The field after the columns is the client's id, told by a role of the row's cells.
    QCOMPARE(table.model->columnCount(), int(AssetQueryModel::ColumnCount));
    // The statement selects one field more than the model has columns.
    QCOMPARE(plain.columnCount(), table.model->columnCount() + 1);
    for (int row = 0; row < plain.rowCount(); ++row) {
        QCOMPARE(table.model->index(row, AssetQueryModel::NameColumn).data(AssetQueryModel::ClientIdRole).toInt(),
                 plain.index(row, AssetQueryModel::ColumnCount).data().toInt());
        for (int column = 0; column < table.model->columnCount(); ++column) {
            // The decoration role is included because a model that answers it differently would
            // draw cells in another way.
            for (int role : {int(Qt::DisplayRole), int(Qt::EditRole), int(Qt::DecorationRole)}) {
                const QVariant expected = plain.index(row, column).data(role);
                const QVariant value = table.model->index(row, column).data(role);
                // Type and null state are compared before the value, since QVariant's equality can
                // convert between types and takes a null text and an empty one for equal.
                QCOMPARE(value.type(), expected.type());
                QCOMPARE(value.isNull(), expected.isNull());
                QCOMPARE(value, expected);
            }
        }
    }
}

void TestAssetTable::wholeListShownWithoutHoldingTheFile_data()
{
    QTest::addColumn<int>("view");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("last");
    // The 3000 added assets and the four seeded ones that are not recycled; without a sort the
    // highest id comes last.
    QTest::newRow("all") << int(AllView) << 0 << 3004 << QStringLiteral("Many 13000");
    QTest::newRow("location") << int(LocationView) << 101 << 3001 << QStringLiteral("Many 13000");
    // The 3000 added recycled assets and the seeded asset 4.
    QTest::newRow("recycled") << int(RecycledView) << 0 << 3001 << QStringLiteral("Many 23000");
    QTest::newRow("compact") << int(CompactView) << 0 << 3004 << QStringLiteral("Many 13000");
}

// A view reads its whole list when it is shown and holds no statement open after: another
// connection on the file (a download's worker, a second copy of the program) stores while the
// table shows thousands of assets, and a sort runs the view again, whole.
void TestAssetTable::wholeListShownWithoutHoldingTheFile()
{
    QFETCH(int, view);
    QFETCH(int, id);
    QFETCH(int, rows);
    QFETCH(QString, last);
    QVERIFY(addManyAssets(m_db));
    Table table;
    // Set up before the list is shown, so that rows arriving later in batches would be counted.
    QSignalSpy inserted(table.model.get(), &QAbstractItemModel::rowsInserted);
    show(table.view.get(), view, id, SearchFields(), QString());
    OtherProgram other(m_db.file());
    // This store comes before anything else touches the model. run() returns an empty text on
    // success, and a read statement left open by the table would make the store fail.
    QCOMPARE(other.run(QStringLiteral("UPDATE Asset SET Description='stored beside the table' WHERE Id=1")), QString());
    QCOMPARE(table.model->rowCount(), rows);
    QVERIFY(!table.model->canFetchMore());
    QCOMPARE(table.model->index(rows - 1, AssetQueryModel::NameColumn).data().toString(), last);
    // Scrolling to the end is what makes a view over a batch-reading model fetch more, so it must
    // not open a new read here.
    table.view->scrollToBottom();
    QCOMPARE(other.run(QStringLiteral("UPDATE Asset SET Description='stored at the end of the table' WHERE Id=1")),
             QString());
    table.model->sort(AssetQueryModel::NameColumn, Qt::DescendingOrder);
    QCOMPARE(table.model->rowCount(), rows);
    QCOMPARE(other.run(QStringLiteral("UPDATE Asset SET Description='stored after the sort' WHERE Id=1")), QString());
    // Neither the first reading, the scrolling nor the sort added rows to a list already shown:
    // each time the rows came as one whole.
    QCOMPARE(inserted.count(), 0);
    table.view->refresh();
    QCOMPARE(table.model->rowCount(), rows);
    QCOMPARE(other.run(QStringLiteral("UPDATE Asset SET Description='stored after a refresh' WHERE Id=1")), QString());
}

// Ctrl+A selects every row of a long list and Ctrl+End goes to its last row.
void TestAssetTable::selectAllAndLastRowReachTheWholeList()
{
    QVERIFY(addManyAssets(m_db));
    Table table;
    table.view->showLocationAssets(101);
    table.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.view.get()));
    table.view->setFocus();
    QTest::keyClick(table.view.get(), Qt::Key_A, Qt::ControlModifier);
    // 3000 added assets and asset 2.
    QCOMPARE(table.view->selectionModel()->selectedRows().size(), 3001);
    QTest::keyClick(table.view.get(), Qt::Key_End, Qt::ControlModifier);
    // Rows count from 0, so the last of 3001 is 3000.
    QCOMPARE(table.view->currentIndex().row(), 3000);
    QCOMPARE(table.model->index(table.view->currentIndex().row(), AssetQueryModel::NameColumn).data().toString(),
             QStringLiteral("Many 13000"));
}

// Two copies of the program on one file, each with a database layer of its own: while the first
// shows its asset table of thousands of assets, scrolled through to its end, the second stores
// an edit, and the first then stores one too.
void TestAssetTable::twoCopiesOnOneFile()
{
    QVERIFY(addManyAssets(m_db));
    Table table;
    table.view->showAllAssets();
    table.view->scrollToBottom();

    // A database layer with its own connection stands in for the second copy, while the table
    // keeps using the current database.
    SqliteDatabase second;
    // open() returns 0 when it succeeds.
    QCOMPARE(second.open(m_db.file(), false), 0);
    QVERIFY(storeDescription(&second, 3, QStringLiteral("stored by the second copy")));
    QVERIFY(storeDescription(currentDatabase(), 5, QStringLiteral("stored by the first copy")));
    QCOMPARE(m_db.column(QStringLiteral("SELECT Description FROM Asset WHERE Id IN (3,5) ORDER BY Id")),
             QStringLiteral("stored by the second copy|stored by the first copy"));
    // Neither store changed which assets exist, so the list has the same length before and after
    // the refresh.
    QCOMPARE(table.model->rowCount(), 3004);
    table.view->refresh();
    QCOMPARE(table.model->rowCount(), 3004);
}

void TestAssetTable::storeRefusedWhileAnotherProgramHoldsTheFile_data()
{
    // The statements the other program runs before the store is tried. BEGIN IMMEDIATE takes
    // SQLite's write lock at once. A plain BEGIN takes none until the SELECT, whose shared lock
    // then lasts until that transaction ends.
    QTest::addColumn<QStringList>("hold");
    // Another program in the middle of its own write: the edit's statement cannot run.
    QTest::newRow("writing") << QStringList{QStringLiteral("BEGIN IMMEDIATE"),
                                            QStringLiteral("UPDATE Asset SET Name='theirs' WHERE Id=3")};
    // Another program reading in a transaction of its own: the edit's commit cannot end.
    QTest::newRow("reading") << QStringList{QStringLiteral("BEGIN"), QStringLiteral("SELECT count(*) FROM Asset")};
}

// Another program holds the file longer than a write waits: the write is refused with one
// report that says so and that nothing was stored, and nothing of it is.
void TestAssetTable::storeRefusedWhileAnotherProgramHoldsTheFile()
{
    QFETCH(QStringList, hold);
    // Short, so that the test does not sit out a long wait before the refusal.
    SqliteBusyWait::setTimeoutMs(50);
    SqliteDatabase copy;
    QCOMPARE(copy.open(m_db.file(), false), 0);
    {
        // The block ends the other connection before the description is read and the store tried
        // again.
        OtherProgram other(m_db.file());
        for (const QString& statement : hold)
            QCOMPARE(other.run(statement), QString());
        // Must exist before the store, since it is there to catch the report that the store makes.
        ReportCapture reports;
        QVERIFY(!storeDescription(&copy, 1, QStringLiteral("not stored")));
        QCOMPARE(reports.count(), 1);
        const CapturedReport report = reports.reports().at(0);
        QCOMPARE(report.level, int(Zv::Message::Critical));
        QVERIFY2(report.text.startsWith(QStringLiteral("Another program holds the database, so nothing was stored.")),
                 qPrintable(report.text));
        // A refused write must leave its transaction too, or the second attempt below would start
        // inside the old one.
        QVERIFY(!copy.inTransaction());
        // The other program's transaction is still its own to end: the refused store has not
        // disturbed it.
        QCOMPARE(other.run(QStringLiteral("ROLLBACK")), QString());
    }
    // "abacus" is the seeded description, so nothing of the refused edit has reached the file.
    QCOMPARE(m_db.value(QStringLiteral("SELECT Description FROM Asset WHERE Id=1")).toString(), QStringLiteral("abacus"));
    // Once the other program has let go, the same edit is stored.
    QVERIFY(storeDescription(&copy, 1, QStringLiteral("stored")));
    QCOMPARE(m_db.value(QStringLiteral("SELECT Description FROM Asset WHERE Id=1")).toString(), QStringLiteral("stored"));
}

// A write that finds the file held by another program waits for it: the other program lets go
// only once the write has begun to wait, and the write is then stored.
void TestAssetTable::storeWaitsForAnotherProgram()
{
    SqliteDatabase copy;
    QCOMPARE(copy.open(m_db.file(), false), 0);
    // Two signals keep the threads in step without sleeping: "holding" says that the other program
    // has its lock, and "letGo" allows it to roll back.
    QSemaphore holding;
    QSemaphore letGo;
    const QString file = m_db.file();
    // The connection is opened, used and closed inside the thread, as Qt requires for database
    // connections. The file name is copied, while the semaphores are shared by reference and must
    // outlive the thread.
    std::unique_ptr<QThread> other(QThread::create([file, &holding, &letGo]() {
        {
            OtherProgram program(file);
            program.run(QStringLiteral("BEGIN IMMEDIATE"));
            program.run(QStringLiteral("UPDATE Asset SET Name='theirs' WHERE Id=3"));
            holding.release();
            letGo.acquire();
            program.run(QStringLiteral("ROLLBACK"));
        }
    }));
    other->start();
    // Without this wait the store could run before the lock is taken and would pass without having
    // waited at all.
    holding.acquire();
    int waits = 0;
    // Called while the store waits. Only the first call releases the semaphore, so the other
    // program lets go once and not before the store has met the lock.
    SqliteBusyWait::setWaitHook([&waits, &letGo]() {
        if (++waits == 1)
            letGo.release();
    });
    const bool stored = storeDescription(&copy, 1, QStringLiteral("stored after waiting"));
    // The hook refers to locals of this test and is removed as soon as the store is over.
    SqliteBusyWait::setWaitHook(nullptr);
    // If the store never waited, the other thread is still blocked on the semaphore, and waiting
    // for it below would not end.
    if (waits == 0)
        letGo.release();
    // The results are checked after the thread has ended, because a failed check returns at once
    // and would destroy the semaphores under a running thread.
    QVERIFY(other->wait());
    QVERIFY(stored);
    QVERIFY(waits >= 1);
    // The other program rolled back, so asset 3 keeps the name "Monitor" while asset 1 has the new
    // description.
    QCOMPARE(m_db.column(QStringLiteral("SELECT Name || '/' || Description FROM Asset WHERE Id IN (1,3) ORDER BY Id")),
             QStringLiteral("Pump 1/stored after waiting|Monitor/abc monitor"));
}

// The first view of a new table brings its columns and its rows together. The row headings are
// measured once, in the layout after the rows are read; they look as a plain view of the same
// rows shows them.
void TestAssetTable::rowHeadingsMeasuredOnceTheRowsAreRead()
{
    QVERIFY(addBulkAssets(m_db));
    // Declared before the table so that it outlives the header: setStyle() does not take
    // ownership.
    HeadingMeasures measures;
    Table table;
    table.view->verticalHeader()->setStyle(&measures);
    table.view->showLocationAssets(101);
    QCOMPARE(table.model->rowCount(), 601);
    QCOMPARE(table.model->columnCount(), 14);
    // Reading the rows alone must not measure headings; that is left to the layout.
    QCOMPARE(measures.count, 0);
    table.view->doItemsLayout();
    const int opening = measures.count;
    QVERIFY(opening > 0);
    // As often as measuring them afresh takes.
    measures.count = 0;
    // Tells the header that its headings have changed, which makes the next layout measure them
    // again. The number it takes is the yardstick for the first layout.
    table.view->verticalHeader()->headerDataChanged(Qt::Vertical, 0, table.model->rowCount() - 1);
    table.view->doItemsLayout();
    QCOMPARE(opening, measures.count);

    QSqlQueryModel plainModel;
    // The statement runs from its text alone, with no values bound, and the row count checked
    // below confirms that it gives the same list.
    plainModel.setQuery(table.model->query().lastQuery(), currentDatabase()->connection());
    while (plainModel.canFetchMore())
        plainModel.fetchMore();
    QTableView plain;
    plain.setModel(&plainModel);
    plain.doItemsLayout();
    QCOMPARE(plainModel.rowCount(), 601);
    // Measuring once must not be bought with a wrong width: 601 rows need room for three digits,
    // as in the plain table.
    QCOMPARE(table.view->verticalHeader()->sizeHint(), plain.verticalHeader()->sizeHint());
    QCOMPARE(table.view->verticalHeader()->width(), plain.verticalHeader()->width());
    // Gives the header back to the application's style.
    table.view->verticalHeader()->setStyle(nullptr);
}

void TestAssetTable::assetChangesKeepSelection()
{
    Table table;
    table.view->showAllAssets();
    table.view->selectAsset(3);
    QVERIFY(m_db.run(QStringLiteral("UPDATE Asset SET Name='Aardvark' WHERE Id=3")));
    // Upper case before lower case: "Aardvark", "Pump 1", "Zed", "ab pump".
    table.model->sort(2, Qt::AscendingOrder);
    QCOMPARE(table.ids(), QStringLiteral("3|1|5|2"));
    table.view->selectAsset(5);
    QVERIFY(m_db.run(QStringLiteral("UPDATE Asset SET Name='AAA' WHERE Id=5")));
    // No asset has this id, yet the list must be read again and show the new name: the refresh
    // does not depend on the id passed.
    table.view->assetUpdated(12345);
    // "AAA" comes before "Aardvark" because the capital A has the lower code, so asset 5 moves
    // from the third row to the first.
    QCOMPARE(table.ids(), QStringLiteral("5|3|1|2"));
    // The selection follows the asset, not the row it was in.
    QCOMPARE(table.selectedIds(), QList<int>{5});
    QCOMPARE(table.model->index(0, 2).data().toString(), QStringLiteral("AAA"));

    // Removed and restored assets refresh once, keeping the selection; an empty list does nothing.
    QVERIFY(m_db.run(QStringLiteral("UPDATE Asset SET DeletedLocation='x / y / z' WHERE Id=1")));
    // Asset 1 is already recycled in the file, so its staying in the list proves that an empty
    // list of ids causes no refresh.
    table.view->assetsRemoved({});
    QCOMPARE(table.ids(), QStringLiteral("5|3|1|2"));
    table.view->assetsRemoved({1});
    QCOMPARE(table.ids(), QStringLiteral("5|3|2"));
    QCOMPARE(table.selectedIds(), QList<int>{5});
    QVERIFY(m_db.run(QStringLiteral("UPDATE Asset SET DeletedLocation=NULL WHERE Id=1")));
    table.view->assetsRestored({1});
    QCOMPARE(table.ids(), QStringLiteral("5|3|1|2"));
    table.view->assetAdded(1);
    // The announced asset 1 is not selected in place of asset 5.
    QCOMPARE(table.selectedIds(), QList<int>{5});
}

void TestAssetTable::csvLines()
{
    // A name with both a quote and a comma, and a deleted location with a comma, are the texts
    // that break a CSV line unless they are quoted.
    QVERIFY(m_db.run({QStringLiteral("UPDATE Asset SET Name='Pump \"X\", left' WHERE Id=1"),
                      QStringLiteral("UPDATE Asset SET DeletedLocation='Acme, Ltd / Main / Ward A' WHERE Id=4")}));
    Table table;
    table.view->showSearchResults(SearchFields());
    // 0x3fff shows all 14 columns, yet the lines have 13 fields: the id is not written even when
    // its column is visible.
    table.view->setVisibleColumns(0x3fff);
    const QStringList lines = table.view->toCsv();
    // One line of headings and the five assets, the recycled one among them because a search lists
    // it.
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.at(0), QStringLiteral("Status,Name,Description,Last Test,Retest Date,Client,Site,Location,Manufacturer,Model,"
                                         "Serial Number,Service Code,Deleted Location"));
    // Quotes inside a text are doubled. The status and the dates stand without quotes, dates as
    // year, month and day in one number, and a missing text becomes an empty pair of quotes.
    QCOMPARE(lines.at(1), QStringLiteral("Pass,\"Pump \"\"X\"\", left\",\"abacus\",20120503,20130131,\"Acme\",\"Main\",\"Ward A\","
                                         "\"Merrow\",\"M1\",\"SN1\",\"S1\",\"\""));
    // Status 5 is written as its number, unlike status 1, which is written as "Pass".
    QCOMPARE(lines.at(2), QStringLiteral("5,\"ab pump\",\"x\",20130131,20140601,\"Acme\",\"Main\",\"Ward B\",\"\",\"\",\"\",\"\",\"\""));
    // Without a test the status and both dates are empty and unquoted, so they can be told from
    // missing texts.
    QCOMPARE(lines.at(3), QStringLiteral(",\"Monitor\",\"abc monitor\",,,\"Beta Corp\",\"East\",\"Lab\",\"\",\"\",\"\",\"\",\"\""));
    // The deleted location is quoted like the other texts: its comma stays inside the field.
    QCOMPARE(lines.at(4), QStringLiteral(",\"ab recycled\",\"y\",,,\"Acme\",\"Main\",\"Ward A\",\"\",\"\",\"\",\"\","
                                         "\"Acme, Ltd / Main / Ward A\""));

    // Only the visible columns; short date texts unchanged.
    QVERIFY(m_db.run(QStringLiteral("UPDATE Asset SET RetestPeriod=12, RetestDate='2013-1' WHERE Id=5")));
    table.view->showAllAssets();
    // Columns 1, 2 and 5. A date text too short to be a full date, such as "2013-1", must come out
    // unchanged rather than cut or dropped.
    table.view->setVisibleColumns((1 << 1) | (1 << 2) | (1 << 5));
    QCOMPARE(table.view->toCsv(), (QStringList{"Status,Name,Retest Date", "Pass,\"Pump \"\"X\"\", left\",20130131",
                                                "5,\"ab pump\",20140601", ",\"Monitor\",", ",\"Zed\",2013-1"}));
}

void TestAssetTable::csvOfManyRows()
{
    // With the seed gone, line n of the CSV is asset n, and the ids can start from 1.
    QVERIFY(m_db.run(QStringLiteral("DELETE FROM Asset")));
    QStringList inserts;
    for (int i = 0; i < 300; ++i)
        inserts << QStringLiteral("INSERT INTO Asset (Id,Name,Description,LocationId) VALUES (%1,'Asset, \"%1\"','d,%1',100)").arg(i + 1);
    QVERIFY(m_db.run(QStringLiteral("BEGIN")));
    QVERIFY(m_db.run(inserts));
    QVERIFY(m_db.run(QStringLiteral("COMMIT")));
    Table table;
    table.view->showLocationAssets(100);
    table.view->setVisibleColumns((1 << 2) | (1 << 3));
    const QStringList lines = table.view->toCsv();
    // 300 rows are more than the 255 of one batch, so the export has to cover the whole list, with
    // the headings as one line more.
    QCOMPARE(lines.size(), 301);
    QCOMPARE(lines.at(1), QStringLiteral("\"Asset, \"\"1\"\"\",\"d,1\""));
    QCOMPARE(lines.at(300), QStringLiteral("\"Asset, \"\"300\"\"\",\"d,300\""));
}

void TestAssetTable::csvWithEveryColumnHidden()
{
    Table table;
    table.view->showAllAssets();
    table.view->setVisibleColumns(0);
    // Hiding the columns does not remove lines: the headings and the four assets each leave an
    // empty one.
    QCOMPARE(table.view->toCsv(), QStringList() << QString() << QString() << QString() << QString() << QString());
    // No location has this id, and an empty list still gives the line of headings.
    table.view->showLocationAssets(999);
    table.view->setVisibleColumns(1 << 2);
    QCOMPARE(table.view->toCsv(), QStringList{QStringLiteral("Name")});
}

void TestAssetTable::contextMenuRequest()
{
    Table table;
    table.view->move(30, 40);
    table.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.view.get()));
    QCOMPARE(table.view->contextMenuPolicy(), Qt::CustomContextMenu);
    QVERIFY(table.view->isSortingEnabled());
    QSignalSpy requests(table.view.get(), &AssetTableView::requestShowContextMenu);
    // The signal is emitted directly in place of a right click, which keeps the test free of mouse
    // handling.
    emit table.view->customContextMenuRequested(QPoint(3, 4));
    QCOMPARE(requests.count(), 1);
    // Positions arrive relative to the viewport and must leave as screen positions, where a menu
    // can be opened.
    QCOMPARE(requests.at(0).at(0).toPoint(), table.view->viewport()->mapToGlobal(QPoint(3, 4)));
}

void TestAssetTable::retestDateAsTheDetailsPaneSaysIt_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<bool>("scheduled");
    // Asset 1 was last tested on 3 May 2012 and stores a re-test date: with a period, the date;
    // without one (none, or 0 months, as an Apply of 0 stores), no test scheduled, as the pane
    // says, whatever date an earlier period left stored.
    QTest::newRow("twelve_months") << "12" << true;
    QTest::newRow("zero_months") << "0" << false;
    QTest::newRow("no_period") << "NULL" << false;
}

// The table's re-test date and the details pane's next test agree: the same date, or the same
// words where no test is scheduled; and a search by re-test date finds only a scheduled asset.
void TestAssetTable::retestDateAsTheDetailsPaneSaysIt()
{
    QFETCH(QString, period);
    QFETCH(bool, scheduled);
    QVERIFY(m_db.run(QStringLiteral("UPDATE Asset SET RetestPeriod=%1, RetestDate='2013-05-03T10:20:30' WHERE Id=1")
                         .arg(period)));
    Table table;
    table.view->showAllAssets();
    // The row is looked up by id, so the test does not depend on the order of the list; -1 means
    // that the asset was not found.
    int row = -1;
    for (int r = 0; r < table.model->rowCount(); ++r)
        if (table.model->index(r, AssetQueryModel::IdColumn).data().toInt() == 1)
            row = r;
    QVERIFY(row >= 0);
    DateTimeDelegate delegate;
    const QString shown =
        delegate.displayText(table.model->index(row, AssetQueryModel::RetestDateColumn).data(), QLocale());

    NextTestLineEdit pane;
    // The pane takes months as a number, so a missing period is handed over as 0. With 12 it
    // counts from 3 May 2012 to 3 May 2013, the date stored above.
    pane.setLastTestDate(QDate(2012, 5, 3), period == QLatin1String("NULL") ? 0 : period.toInt());
    QCOMPARE(shown, pane.text());
    QCOMPARE(shown == QLatin1String("No Test Scheduled"), !scheduled);

    // The range covers the whole of 3 May 2013 and so includes the stored 10:20:30. Without a
    // period the same stored date must not be found.
    SearchFields fields;
    fields.retestDateFrom = QDateTime(QDate(2013, 5, 3), QTime(0, 0));
    fields.retestDateTo = QDateTime(QDate(2013, 5, 3), QTime(23, 59, 59));
    table.view->showSearchResults(fields);
    QCOMPARE(table.ids(), scheduled ? QStringLiteral("1") : QString());
}

// A list scrolled to its last column (as Ctrl+End leaves it) is followed by a list that opens at its first,
// the names in view.
void TestAssetTable::newListOpensAtItsFirstColumn()
{
    Table table;
    // Narrow enough that the columns do not fit, so the table can be scrolled sideways.
    table.view->resize(300, 200);
    table.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.view.get()));
    table.view->showAllAssets();
    QScrollBar* across = table.view->horizontalScrollBar();
    // Without a range to scroll in, the comparisons below would hold whatever the view does.
    QVERIFY(across->maximum() > across->minimum());
    // As Ctrl+End leaves it, at the last column of the last row.
    table.view->scrollToBottom();
    across->setValue(across->maximum());
    table.view->showLocationAssets(100);
    QCOMPARE(across->value(), across->minimum());
    // Scrolled away again, since a search is a list of its own kind and has to return to the first
    // column as well.
    table.view->horizontalScrollBar()->setValue(across->maximum());
    table.view->showSearchResults(SearchFields());
    QCOMPARE(across->value(), across->minimum());
}

// Without widths kept from an earlier run, the re-test date column shows "No Test Scheduled"
// whole in a table full of columns (no free room to give it), as it shows dates, on the table as
// the program shows it with its date delegate.
void TestAssetTable::noTestScheduledWholeAtTheFirstWidth()
{
    // Must come before the Table is made, because its constructor would restore kept widths and
    // the first width would not be tested.
    Zv::Settings().remove(QStringLiteral("win/AssetTableView"));
    QVERIFY(m_db.run(QStringLiteral("UPDATE Asset SET RetestPeriod=NULL, RetestDate=NULL WHERE Id=1")));
    // Declared before the table, so it is destroyed after it: the view does not own its delegates.
    DateTimeDelegate delegate;
    Table table;
    table.view->setItemDelegateForColumn(AssetQueryModel::RetestDateColumn, &delegate);
    table.view->resize(400, 300);
    table.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.view.get()));
    table.view->showAllAssets();
    const int column = AssetQueryModel::RetestDateColumn;
    table.view->scrollTo(table.model->index(0, column));
    QStringList texts;
    for (int row = 0; row < table.model->rowCount(); ++row)
        texts << delegate.displayText(table.model->index(row, column).data(), QLocale());
    // Makes sure that the long text is really in the list, since otherwise the check for cut cells
    // would pass with dates alone.
    QVERIFY2(texts.contains(QStringLiteral("No Test Scheduled")), qPrintable(texts.join('|')));
    QCOMPARE(cutCells(table.view.get(), column), QStringList());
}

// Without widths kept from an earlier run, the name column shows names of a few words whole, as
// long as a user may type them.
void TestAssetTable::namesWholeAtTheFirstWidth()
{
    // As in the test above, kept widths have to be gone before the Table reads them.
    Zv::Settings().remove(QStringLiteral("win/AssetTableView"));
    QVERIFY(m_db.run(QStringLiteral("UPDATE Asset SET Name='Infusion Pump 1' WHERE Id=1")));
    QVERIFY(m_db.run(QStringLiteral("UPDATE Asset SET Name='Syringe Driver Ward 12 B' WHERE Id=2")));
    Table table;
    // Too narrow to leave free room, so the names must fit by the column's first width and not by
    // room handed to them.
    table.view->resize(400, 300);
    table.view->show();
    QVERIFY(QTest::qWaitForWindowExposed(table.view.get()));
    table.view->showAllAssets();
    table.view->scrollTo(table.model->index(0, AssetQueryModel::NameColumn));
    QCOMPARE(cutCells(table.view.get(), AssetQueryModel::NameColumn), QStringList());
}

// The include that follows brings in the code moc generates for TestAssetTable, needed because a
// class with Q_OBJECT is declared in this source file and not in a header.
ORVALIS_TEST_MAIN(TestAssetTable)
#include "tst_assettable.moc"
