/*
 * Drives the asset page through its table, tree, search and menu actions, then compares what the
 * table lists, what the manager holds as selected and what the details tabs show. init() gives
 * each test its own window and a newly seeded first.db, and cleanup() destroys that window, so
 * tests share only the settings and the fixture. Stored results are checked with plain SQL through
 * value(), on the same connection the page uses. Where an action opens a modal question, the
 * answer is queued beforehand, because the call that opens it returns only once the question is
 * closed.
 */
#include "AssetsTestDatabase.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "TestHarness.h"

#include "assets/AssetManager.h"
#include "assets/AssetSearch.h"
#include "assets/AssetQueryModel.h"
#include "assets/AssetTabs.h"
#include "assets/AssetTableView.h"
#include "assets/AssetTreeItem.h"
#include "assets/AssetTreeModel.h"
#include "assets/AssetTreeView.h"
#include "database/SqliteTestDatabase.h"
#include "shell/MainWindow.h"
#include "support/DialogMessage.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/Settings.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace {

// Parents come before children, so each reference points at a row that already exists. Client 1
// leads through site 10 and location 20 to assets 1 and 2; client 2 leads through site 11 and
// location 21 to asset 3. Asset 3 has no result set, and no asset is deleted at the start. The
// tests rely on these ids, for instance when they expect a newly stored asset to have an Id above
// 3.
const QStringList kRows = {
    "INSERT INTO Client (Id, Name) VALUES (1, 'Acme'), (2, 'Bay')",
    "INSERT INTO Site (Id, ClientId, Name) VALUES (10, 1, 'Main'), (11, 2, 'North')",
    "INSERT INTO Location (Id, SiteId, Name) VALUES (20, 10, 'Ward'), (21, 11, 'Lab')",
    "INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) VALUES (30, 'Maker', 'M1', 'S1', 1)",
    "INSERT INTO Asset (Id, Name, LocationId, EquipmentId, DeletedLocation) VALUES (1, 'a1', 20, 30, NULL), "
    "(2, 'a2', 20, 30, NULL), (3, 'b1', 21, 30, NULL)",
    "INSERT INTO ResultSet (Id, AssetId, TesterType, Date) VALUES (100, 1, 512, '2024-03-01T10:00:00'), "
    "(102, 2, 256, '2024-03-05T09:15:00'), (103, 2, 256, '2024-03-05T16:40:00')",
};

// Reads the ids from column 0 and sorts them, so comparisons do not depend on the table's sort
// order. Only rows the model has read so far are counted, which is the whole list for the few rows
// in kRows.
QList<int> tableIds(AssetTableView* table)
{
    QList<int> ids;
    for (int row = 0; row < table->model()->rowCount(); ++row)
        ids << table->model()->index(row, 0).data().toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Unlike tableIds(), this keeps the order in which the manager delivers the ids, so a comparison
// with several ids checks that order too.
QList<int> managerIds(AssetManager* manager)
{
    QList<int> ids;
    manager->selectedAssetIds(ids);
    return ids;
}

} // namespace

// The asset page of a real main window over real database files: the manager the window
// builds for each database and its connections to the table and the tree.
class TestAssetPage : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls initTestCase() once before the first test, and init() and cleanup() around
    // each test function, or around each data row where a function has a _data() partner.
    void initTestCase();
    void init();
    void cleanup();

    void selectionThroughTheViews();
    void refilledTableEmptiesSelection();
    void applyQuestionPutsSelectionBack();
    void deleteClientAndRestore();
    void databaseSwitchReplacesManager();
    void assetTabsFollowThePage();
    void appliedNewAssetIsShown();
    void noSelectionEmptiesTabs();
    void newListStartsAtFirstRow_data();
    void newListStartsAtFirstRow();
    void searchAsksAboutUnappliedChanges_data();
    void searchAsksAboutUnappliedChanges();
    void globalTestSequencesCommand();

private:
    // A new file with the rows, installed in the window.
    Database* install(const QString& name);
    // The views are looked up by object name on each call, so no pointer outlives the window that
    // init() replaces. A renamed widget gives null here, and the callers use the result without
    // checking it.
    AssetTableView* table() const { return m_window->findChild<AssetTableView*>("assetTableView"); }
    AssetTreeView* tree() const { return m_window->findChild<AssetTreeView*>("assetTreeView"); }
    AssetTreeModel* treeModel() const { return qobject_cast<AssetTreeModel*>(tree()->model()); }
    void selectRows(const QList<int>& ids);
    QVariant value(const QString& statement);

    // Declared before m_window and therefore destroyed after it. Normally cleanup() has already
    // reset the window by then.
    SchemaFixture m_fixture;
    std::unique_ptr<MainWindow> m_window;
};

void TestAssetPage::initTestCase()
{
    // Stored once, before init() builds the first window, so all windows of the run start from the
    // same language setting.
    Zv::Settings settings;
    settings.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
    settings.sync();
}

void TestAssetPage::init()
{
    // Written before the window is constructed, so the value is already in place for anything the
    // window reads while starting.
    Zv::Settings::setMachineValue(QStringLiteral("CorvaneSettings/Enabled"), false);
    m_window.reset(new MainWindow);
    // A failure here makes Qt Test skip the test function, so no test runs on a window without its
    // rows.
    QVERIFY(install("first.db"));
}

void TestAssetPage::cleanup()
{
    // The window is destroyed first and the handler set to null afterwards, so the next test does
    // not inherit one that belonged to this window.
    m_window.reset();
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
}

// Returns null if the file cannot be created or a row is refused; the window then keeps the
// database it had. Tests that switch databases pass a new name, because the current file is still
// in use by the window when this runs.
Database* TestAssetPage::install(const QString& name)
{
    // init() reuses first.db for every test, so rows left by the previous one have to go. A
    // missing file only makes remove() return false, which does not matter here.
    QFile::remove(m_fixture.path(name));
    const QString file = m_fixture.createCurrent(name);
    if (file.isEmpty() || !m_fixture.execute(file, kRows))
        return nullptr;
    auto* database = new SqliteTestDatabase(file);
    m_window->setDatabase(database);
    return database;
}

// Gives the first column of the first row, or an invalid QVariant if the statement fails or finds
// nothing. That converts to 0 or an empty string, so a check such as first > 3 also fails when the
// row is missing.
QVariant TestAssetPage::value(const QString& statement)
{
    QSqlQuery query(currentDatabase()->connection());
    return query.exec(statement) && query.next() ? query.value(0) : QVariant();
}

// Selects all rows with these ids in one step, replacing the old selection, so the manager sees
// one change and not one per row. Ids the table does not list are ignored. The current index stays
// where it was.
void TestAssetPage::selectRows(const QList<int>& ids)
{
    QItemSelection selection;
    QAbstractItemModel* model = table()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        if (ids.contains(model->index(row, 0).data().toInt()))
            selection.select(model->index(row, 0), model->index(row, model->columnCount() - 1));
    table()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TestAssetPage::selectionThroughTheViews()
{
    AssetManager* manager = m_window->assetManager();
    QVERIFY(manager);
    // The database item is selected once the tree is built: the table lists every live asset.
    QCOMPARE(tableIds(table()), QList<int>({1, 2, 3}));

    // Both assets belong to client 1, which is what the check of action 6 needs.
    selectRows({1, 2});
    QCOMPARE(managerIds(manager), QList<int>({1, 2}));
    QVERIFY(m_window->getAction(6)->isEnabled());  // one client
    QVERIFY(m_window->getAction(4)->isEnabled());  // an infusion-analyser result set

    table()->selectAsset(3);
    QCOMPARE(managerIds(manager), QList<int>({3}));
    // Asset 3 has no row in ResultSet, so the action that was enabled for assets 1 and 2 must turn
    // off.
    QVERIFY(!m_window->getAction(4)->isEnabled());

    // A tree item switches the table's view.
    tree()->selectClient(2);
    QCOMPARE(tableIds(table()), QList<int>({3}));
    // The command that deletes the chosen client; deleteClientAndRestore() triggers it.
    QVERIFY(m_window->getAction(8)->isEnabled());
}

// Qt's selection model drops its selection when the model is refilled, without reporting it.
void TestAssetPage::refilledTableEmptiesSelection()
{
    AssetManager* manager = m_window->assetManager();
    selectRows({1, 3});
    QCOMPARE(managerIds(manager), QList<int>({1, 3}));
    // Asset 1 was selected and is listed under site 10 as well, yet it must not stay selected: the
    // manager has to drop its ids although the selection model sends no signal for the refill.
    tree()->selectSite(10);
    QCOMPARE(tableIds(table()), QList<int>({1, 2}));
    QVERIFY(table()->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(managerIds(manager), QList<int>());
    // Selecting again must still reach the manager, so emptying it has not cut its link to the
    // table.
    selectRows({2});
    QCOMPARE(managerIds(manager), QList<int>({2}));
}

void TestAssetPage::applyQuestionPutsSelectionBack()
{
    AssetManager* manager = m_window->assetManager();
    table()->selectAsset(1);
    // Marks asset 1 as changed directly at the manager, without typing in the tabs; this alone is
    // enough to bring up the question.
    manager->assetModified(1, true);
    ModalAnswerer answerer;
    // Queued before the selection changes, since selectAsset() does not return while the question
    // is open.
    answerer.answer(QMessageBox::Cancel);
    table()->selectAsset(3);
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(managerIds(manager), QList<int>({1}));
    const QModelIndexList rows = table()->selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().data().toInt(), 1);

    // From the tree: Cancel keeps the database item.
    answerer.answer(QMessageBox::Cancel);
    tree()->selectClient(2);
    QCOMPARE(answerer.answered(), 2);
    // value(0) yields an invalid index for an empty selection, so a lost selection fails the
    // comparison and does not read past the end of the list.
    QCOMPARE(tree()->selectionModel()->selectedIndexes().value(0), treeModel()->databaseIndex());
    QCOMPARE(tableIds(table()), QList<int>({1, 2, 3}));
}

void TestAssetPage::deleteClientAndRestore()
{
    ModalAnswerer answerer;
    tree()->selectClient(1);
    m_window->getAction(8)->trigger();
    // Deleting the client takes site 10 out of the tree too, while assets 1 and 2 stay in the
    // database, marked by a DeletedLocation.
    QVERIFY(!treeModel()->clientIndex(1).isValid());
    QVERIFY(!AssetTreeItem::item(10, AssetTreeItem::Site));
    QCOMPARE(value("SELECT COUNT(*) FROM Asset WHERE DeletedLocation IS NOT NULL").toInt(), 2);

    tree()->selectRecycled();
    QCOMPARE(tableIds(table()), QList<int>({1, 2}));
    table()->selectAsset(2);
    QVERIFY(m_window->getAction(2)->isEnabled());
    m_window->getAction(2)->trigger();
    QCOMPARE(tableIds(table()), QList<int>({1}));
    // Restoring asset 2 needs its client back, and Acme returns as a new row: kRows used ids 1 and
    // 2, so the new Id is above 2. Asset 1 stays in the recycle bin.
    const int client = value("SELECT Id FROM Client WHERE Name='Acme'").toInt();
    QVERIFY(client > 2);
    QVERIFY(treeModel()->clientIndex(client).isValid());

    // Deleting in the recycle bin asks; Yes removes the asset for good.
    table()->selectAsset(1);
    answerer.answer(QMessageBox::Yes);
    m_window->getAction(1)->trigger();
    // The count covers the whole test, so deleting the client and restoring the asset were not
    // answered by the answerer; only the final deletion was.
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(value("SELECT COUNT(*) FROM Asset WHERE Id=1").toInt(), 0);
    QCOMPARE(tableIds(table()), QList<int>());
}

void TestAssetPage::databaseSwitchReplacesManager()
{
    // A QPointer turns null when its object is deleted, so the checks after each install() prove
    // that the old manager is really gone and not merely replaced.
    QPointer<AssetManager> first = m_window->assetManager();
    QVERIFY(first);
    int firstSlots = 0;
    connect(first.data(), &AssetManager::newAsset, [&firstSlots]() { ++firstSlots; });
    connect(first.data(), &AssetManager::assetSelected, [&firstSlots]() { ++firstSlots; });

    QVERIFY(install("second.db"));
    QVERIFY(!first);
    QPointer<AssetManager> second = m_window->assetManager();
    QVERIFY(second);
    // The second manager feeds the same counter, so firstSlots staying 0 covers both replaced
    // managers.
    connect(second.data(), &AssetManager::newAsset, [&firstSlots]() { ++firstSlots; });
    connect(second.data(), &AssetManager::assetSelected, [&firstSlots]() { ++firstSlots; });
    QVERIFY(install("third.db"));
    QVERIFY(!second);
    QVERIFY(m_window->assetManager());

    AssetManager* current = m_window->assetManager();
    QSignalSpy added(current, &AssetManager::newAsset);
    QSignalSpy selected(current, &AssetManager::assetSelected);
    // One trigger and one selection after two switches must give exactly one signal each. A higher
    // count would mean that connections pile up with each database.
    m_window->getAction(0)->trigger();
    table()->selectAsset(2);
    QCOMPARE(added.count(), 1);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(firstSlots, 0);
    QCOMPARE(managerIds(current), QList<int>({2}));
}

void TestAssetPage::assetTabsFollowThePage()
{
    auto* tabs = m_window->findChild<AssetTabs*>(QStringLiteral("assetTabs"));
    QVERIFY(tabs);
    QVERIFY(!tabs->isEnabled());
    // The widgets are found by object name. The line edit called assetId holds the asset's Name,
    // such as a1, and not the numeric Id.
    auto line = [tabs](const char* name) { return tabs->findChild<QLineEdit*>(QLatin1String(name)); };
    auto box = [tabs](const char* name) { return tabs->findChild<QComboBox*>(QLatin1String(name)); };
    QPushButton* apply = tabs->findChild<QPushButton*>(QStringLiteral("applyButton"));

    // A table selection shows the asset.
    table()->selectAsset(1);
    QVERIFY(tabs->isEnabled());
    QCOMPARE(line("assetId")->text(), QStringLiteral("a1"));
    QCOMPARE(box("site")->currentText(), QStringLiteral("Main"));

    // A rename in the tree reaches the details tab and is no change of the asset.
    QVERIFY(treeModel()->setData(treeModel()->siteIndex(10), QStringLiteral("Main Hall"), Qt::EditRole));
    QCOMPARE(box("site")->currentText(), QStringLiteral("Main Hall"));
    QCOMPARE(box("location")->currentText(), QStringLiteral("Ward"));
    QVERIFY(!apply->isEnabled());

    // Applied changes show in the table, which keeps the asset selected.
    QTest::keyClicks(line("assetId"), QStringLiteral("x"));
    QVERIFY(apply->isEnabled());
    // A press without a release is enough: the checks that follow already expect the change to be
    // stored.
    QTest::mousePress(apply, Qt::LeftButton);
    QVERIFY(!apply->isEnabled());
    QCOMPARE(value("SELECT Name FROM Asset WHERE Id=1").toString(), QStringLiteral("a1x"));
    QCOMPARE(managerIds(m_window->assetManager()), QList<int>({1}));
    const QModelIndexList rows = table()->selectionModel()->selectedRows(AssetQueryModel::NameColumn);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().data().toString(), QStringLiteral("a1x"));

    // A new asset under the chosen location: placed there at once, listed once applied.
    tree()->selectLocation(21);
    m_window->getAction(0)->trigger();
    // The new asset has no Id until it is applied, and -1 stands for that. Its client and location
    // already follow from location 21, and Apply is enabled before anything is typed.
    QCOMPARE(tabs->currentAssetId(), -1);
    QCOMPARE(box("client")->currentText(), QStringLiteral("Bay"));
    QCOMPARE(box("location")->currentText(), QStringLiteral("Lab"));
    QVERIFY(apply->isEnabled());
    QTest::keyClicks(line("assetId"), QStringLiteral("c1"));
    QVERIFY(tabs->apply());
    const int added = value("SELECT Id FROM Asset WHERE Name='c1'").toInt();
    QVERIFY(added > 3);
    QCOMPARE(tabs->currentAssetId(), added);
    QCOMPARE(value(QStringLiteral("SELECT LocationId FROM Asset WHERE Id=%1").arg(added)).toInt(), 21);
    // The tree still shows location 21, so the list is asset 3 plus the new one. The new Id is
    // above 3, which matches the sorted order of tableIds().
    QCOMPARE(tableIds(table()), QList<int>({3, added}));

    // Another database empties and disables the tabs first.
    QVERIFY(install("second.db"));
    QVERIFY(!tabs->isEnabled());
    QCOMPARE(line("assetId")->text(), QString());
    QCOMPARE(tabs->modifiedTabs(), ModifiedFlags());
}

// The row current before Add New Asset does not take the pane back after Apply: the asset just
// stored is selected and shown, and the next new asset starts empty.
void TestAssetPage::appliedNewAssetIsShown()
{
    auto* tabs = m_window->findChild<AssetTabs*>(QStringLiteral("assetTabs"));
    auto line = [tabs](const char* name) { return tabs->findChild<QLineEdit*>(QLatin1String(name)); };
    auto box = [tabs](const char* name) { return tabs->findChild<QComboBox*>(QLatin1String(name)); };
    table()->selectAsset(1);
    QCOMPARE(line("assetId")->text(), QStringLiteral("a1"));

    m_window->getAction(0)->trigger();
    QTest::keyClicks(line("assetId"), QStringLiteral("First"));
    // The keys go to the combo box's inner line edit, which exists only while the box is editable.
    QTest::keyClicks(box("manufacturer")->lineEdit(), QStringLiteral("Zeta Medical"));
    QTest::keyClicks(box("model")->lineEdit(), QStringLiteral("Z1"));
    QTest::keyClicks(box("serviceCode")->lineEdit(), QStringLiteral("SVC-Z"));
    QVERIFY(tabs->apply());
    const int first = value("SELECT Id FROM Asset WHERE Name='First'").toInt();
    QVERIFY(first > 3);
    QCOMPARE(tabs->currentAssetId(), first);
    QCOMPARE(managerIds(m_window->assetManager()), QList<int>({first}));
    QCOMPARE(line("assetId")->text(), QStringLiteral("First"));
    QCOMPARE(box("manufacturer")->currentText(), QStringLiteral("Zeta Medical"));

    // Only the name is typed this time, so any manufacturer, model or service code stored with
    // this asset would have been carried over from the first one.
    m_window->getAction(0)->trigger();
    QTest::keyClicks(line("assetId"), QStringLiteral("Second"));
    QVERIFY(tabs->apply());
    const int second = value("SELECT Id FROM Asset WHERE Name='Second'").toInt();
    QCOMPARE(tabs->currentAssetId(), second);
    QCOMPARE(line("assetId")->text(), QStringLiteral("Second"));
    // ifnull() is needed because joining text with NULL gives NULL in SQL. Three empty values give
    // "||", whereas the first asset would give "Zeta Medical|Z1|SVC-Z". Without an equipment row
    // the join finds nothing and the result is an empty string, which fails as well.
    QCOMPARE(value(QStringLiteral("SELECT ifnull(e.Manufacturer,'') || '|' || ifnull(e.Model,'') || '|' || "
                                  "ifnull(a.ServiceCode,'') FROM Asset a JOIN Equipment e ON e.Id=a.EquipmentId "
                                  "WHERE a.Id=%1")
                       .arg(second))
                 .toString(),
             QStringLiteral("||"));
}

// A tree click, a deletion or a restore that leaves no asset selected in the table empties the
// tabs and disables them; the commands on selected assets are disabled too.
void TestAssetPage::noSelectionEmptiesTabs()
{
    auto* tabs = m_window->findChild<AssetTabs*>(QStringLiteral("assetTabs"));
    auto* name = tabs->findChild<QLineEdit*>(QStringLiteral("assetId"));
    QAction* remove = m_window->getAction(1);
    table()->selectAsset(1);
    QVERIFY(tabs->isEnabled());
    QVERIFY(remove->isEnabled());

    // kRows holds no deleted asset, so the recycle bin is empty and nothing in it could be
    // selected.
    tree()->selectRecycled();
    QCOMPARE(tableIds(table()), QList<int>());
    QVERIFY(!tabs->isEnabled());
    QCOMPARE(name->text(), QString());
    QVERIFY(!remove->isEnabled());

    tree()->selectLocation(20);
    table()->selectAsset(2);
    QCOMPARE(name->text(), QStringLiteral("a2"));
    tree()->selectClient(2);
    QVERIFY(!tabs->isEnabled());
    QCOMPARE(name->text(), QString());
    QVERIFY(!remove->isEnabled());

    // Deleted: the asset leaves the table and the pane.
    table()->selectAsset(3);
    QCOMPARE(name->text(), QStringLiteral("b1"));
    // No answerer is prepared in this test, so deletion outside the recycle bin must not open a
    // question. Client 2 has only asset 3, which leaves the list empty.
    remove->trigger();
    QCOMPARE(tableIds(table()), QList<int>());
    QVERIFY(!tabs->isEnabled());
    QCOMPARE(name->text(), QString());
    QVERIFY(!remove->isEnabled());
}

// Each row runs with its own init(), so the many assets inserted by the test do not add up from
// row to row.
void TestAssetPage::newListStartsAtFirstRow_data()
{
    // The list the table shows first, scrolled to the last row read and that row's asset chosen,
    // then the list the user turns to.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("tree_client") << "database" << "client";
    QTest::newRow("tree_database") << "client" << "database";
    QTest::newRow("recycle_bin") << "database" << "recycled";
    QTest::newRow("search") << "database" << "search";
    QTest::newRow("search_again") << "search" << "search";
}

// A new list opens at its first row with nothing chosen, and the details pane follows it: empty
// and disabled, whether or not the new list holds the asset the pane showed.
void TestAssetPage::newListStartsAtFirstRow()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    // Lists longer than the rows read at once: 700 assets of each client, 400 in the recycle bin.
    QSqlQuery insert(currentDatabase()->connection());
    // The counter starts at 1000 and stops at the limit, both included: 1000 to 1699 gives 700
    // assets and 1000 to 1399 gives 400. The first arg() fills in the limit and the second the
    // three column values, which contain no % themselves.
    for (const QString& rows : {QStringLiteral("'c' || i, 21, NULL"), QStringLiteral("'w' || i, 20, NULL"),
                                QStringLiteral("'r' || i, 20, 'Acme/Main/Ward'")})
        QVERIFY2(insert.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1000 UNION ALL SELECT i + 1 FROM n WHERE "
                                            "i < %1) INSERT INTO Asset (Name, LocationId, DeletedLocation, EquipmentId) SELECT "
                                            "%2, 30 FROM n")
                                 .arg(rows.startsWith(QLatin1String("'r'")) ? 1399 : 1699)
                                 .arg(rows)),
                 qPrintable(insert.lastError().text()));
    // Scroll position and rowAt() depend on the real size of the table, so the window must be on
    // screen before they are checked.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    auto* search = m_window->findChild<AssetSearch*>(QStringLiteral("assetSearch"));
    auto show = [&](const QString& list) {
        if (list == QLatin1String("database"))
            tree()->selectDatabase();
        else if (list == QLatin1String("client"))
            tree()->selectClient(2);
        else if (list == QLatin1String("recycled"))
            tree()->selectRecycled();
        else
            search->search();
    };
    // The database item is current at the start: another item first, so that choosing it refills.
    tree()->selectClient(1);
    show(from);

    auto* tabs = m_window->findChild<AssetTabs*>(QStringLiteral("assetTabs"));
    auto* name = tabs->findChild<QLineEdit*>(QStringLiteral("assetId"));
    QAbstractItemModel* model = table()->model();
    // rowCount() is the number of rows read so far, so this is the last row read and not the end
    // of the full list. The index is valid only until the table is refilled and is not used after
    // show(to).
    const QModelIndex last = model->index(model->rowCount() - 1, AssetQueryModel::NameColumn);
    table()->selectAsset(model->index(last.row(), AssetQueryModel::IdColumn).data().toInt());
    // Makes sure the table really is scrolled down; otherwise the later check for position 0 would
    // prove nothing.
    QVERIFY(table()->verticalScrollBar()->value() > 0);
    QVERIFY(tabs->isEnabled());
    QCOMPARE(name->text(), last.data().toString());

    show(to);
    QVERIFY(model->rowCount() > 0);
    QCOMPARE(table()->verticalScrollBar()->value(), 0);
    // The scroll bar alone does not say which row is on top, so the row at the viewport's upper
    // edge is checked as well.
    QCOMPARE(table()->rowAt(0), 0);
    QVERIFY(table()->selectionModel()->selectedRows().isEmpty());
    QCOMPARE(managerIds(m_window->assetManager()), QList<int>());
    QVERIFY(!tabs->isEnabled());
    QCOMPARE(name->text(), QString());
}

void TestAssetPage::searchAsksAboutUnappliedChanges_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("kept");
    // The buttons are passed as int, a type Qt Test columns accept without registration, and cast
    // back in the test.
    QTest::newRow("no_drops_them") << int(QMessageBox::No) << false;
    QTest::newRow("cancel_keeps_them") << int(QMessageBox::Cancel) << true;
}

// A search lists the assets anew while the asset shown has unapplied changes: the question comes
// first. Dropped, the pane empties with the new list; kept, the asset stays chosen and shown.
void TestAssetPage::searchAsksAboutUnappliedChanges()
{
    QFETCH(int, answer);
    QFETCH(bool, kept);
    AssetManager* manager = m_window->assetManager();
    auto* tabs = m_window->findChild<AssetTabs*>(QStringLiteral("assetTabs"));
    auto* name = tabs->findChild<QLineEdit*>(QStringLiteral("assetId"));
    table()->selectAsset(1);
    manager->assetModified(1, true);
    ModalAnswerer answerer;
    answerer.answer(QMessageBox::StandardButton(answer));
    m_window->findChild<AssetSearch*>(QStringLiteral("assetSearch"))->search();
    // One search must ask once. Emptying the selection during the refill must not raise the
    // question a second time.
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(managerIds(manager), kept ? QList<int>{1} : QList<int>{});
    QCOMPARE(table()->selectionModel()->selectedRows().size(), kept ? 1 : 0);
    QCOMPARE(tabs->isEnabled(), kept);
    QCOMPARE(name->text(), kept ? QStringLiteral("a1") : QString());
}

// The Tools menu's global test sequences open the library to manage them, over the current
// database, as a modal dialog of the main window.
void TestAssetPage::globalTestSequencesCommand()
{
    QSqlQuery insert(currentDatabase()->connection());
    QVERIFY(insert.exec("INSERT INTO GlobalTestSequence (Name, InstrumentType, EquipmentClass, Data) VALUES "
                        "('Yearly', 1, 1, X'00'), ('Monthly', 1, 2, X'00')"));
    QAction* action = m_window->findChild<QAction*>(QStringLiteral("actionGlobalTestSequences"));
    QVERIFY(action && action->isEnabled());

    ModalAnswerer answerer;
    QString seen;
    // Runs while the dialog is open, inside trigger(). A failing QCOMPARE here would leave only
    // the lambda, so the findings are collected in one string and compared afterwards. A missing
    // list or model shows up as rows=-1.
    answerer.answerWith([&](QWidget* widget) {
        auto* dialog = qobject_cast<QDialog*>(widget);
        auto* list = widget->findChild<QTableView*>(QStringLiteral("sequencesTable"));
        auto* select = widget->findChild<QPushButton*>(QStringLiteral("selectBtn"));
        seen = QStringLiteral("%1 parent=%2 icon=%3 rows=%4 select=%5")
                   .arg(widget->objectName())
                   .arg(widget->parentWidget() == m_window.get())
                   .arg(!widget->windowIcon().isNull())
                   .arg(list && list->model() ? list->model()->rowCount() : -1)
                   .arg(select && !select->isHidden());
        // Closes the dialog; until then trigger() does not return.
        if (dialog)
            dialog->reject();
    });
    action->trigger();
    QCOMPARE(answerer.answered(), 1);
    // Both sequences must be listed although their equipment classes differ, 1 and 2.
    QCOMPARE(seen, QStringLiteral("DialogGlobalTestSequences parent=1 icon=1 rows=2 select=0"));
}

// The Q_OBJECT class is defined in this .cpp, so its moc code has to be included here, after the
// class; without it the program would not link.
ORVALIS_TEST_MAIN(TestAssetPage)
#include "tst_assetpage.moc"
