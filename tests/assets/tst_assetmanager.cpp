/*
 * Drives an AssetManager through the main window's actions, a tree view and a plain table of asset
 * ids, over a database filled with kRows, and checks action states, questions, signals and stored
 * rows. init() builds window, database and page anew for a test or data row, and cleanup() takes
 * them down in dependency order. buildPage() makes the signal connections that close the loop:
 * selections go to the manager, and the manager's select and removed signals come back to the
 * table, tree view and tree model. Tests make a selection, trigger an action by its number and
 * then read the outcome. Questions and popup menus block their caller, so the answer or menu
 * handler has to be in place before the step that opens them.
 */
#include "AssetsTestDatabase.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "TestHarness.h"

#include "assets/AssetManager.h"
#include "assets/AssetQueryModel.h"
#include "assets/AssetTreeItem.h"
#include "assets/AssetTreeModel.h"
#include "assets/AssetTreeView.h"
#include "shell/MainWindow.h"
#include "support/DialogMessage.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/Settings.h"

#include <QAction>
#include <QApplication>
#include <QItemSelectionModel>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The position is the number given to getAction(): 0 is AddAsset, 1 DeleteAssets, 2 RestoreAssets,
// and 8, 9 and 10 delete a client, site or location. The tests use these numbers directly, so the
// order here has to match the window's.
const char* const kActionNames[] = {
    "actionAddAsset",     "actionDeleteAssets", "actionRestoreAssets",        "actionUpload",
    "actionExportAssets", "actionCorvaneExport", "actionPrint",               "actionGenerateCertificates",
    "actionDeleteClient", "actionDeleteSite",   "actionDeleteLocation",       "actionDisplayColumnMenu",
};

// Clients 1 "Acme" and 2 "Bay", each with one site and location; assets 1 and 2 at Acme,
// 3 at Bay, 4 and 5 without a place, 6 in the recycle bin. Asset 1 has infusion-analyser
// (512) result sets, asset 2 two defibrillator-analyser (256) sets of one day, asset 3 one of
// type 1.
const QStringList kRows = {
    "INSERT INTO Client (Id, Name) VALUES (1, 'Acme'), (2, 'Bay')",
    "INSERT INTO Site (Id, ClientId, Name) VALUES (10, 1, 'Main'), (11, 2, 'North')",
    "INSERT INTO Location (Id, SiteId, Name) VALUES (20, 10, 'Ward'), (21, 11, 'Lab')",
    "INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) VALUES (30, 'Maker', 'M1', 'S1', 1)",
    "INSERT INTO Asset (Id, Name, LocationId, EquipmentId, DeletedLocation) VALUES (1, 'a1', 20, 30, NULL), "
    "(2, 'a2', 20, 30, NULL), (3, 'b1', 21, 30, NULL), (4, 'n1', NULL, 30, NULL), (5, 'n2', NULL, 30, NULL), "
    "(6, 'r1', 21, 30, 'Bay / North / Lab')",
    "INSERT INTO ResultSet (Id, AssetId, TesterType, Date) VALUES "
    "(100, 1, 512, '2024-03-01T10:00:00'), (101, 1, 512, '2024-03-02T11:00:00'), "
    "(102, 2, 256, '2024-03-05T09:15:00'), (103, 2, 256, '2024-03-05T16:40:00'), "
    "(104, 3, 1, '2024-04-01T08:00:00')",
};

// The enabled actions among n = first..last, by name in alphabetical order. A hidden action
// counts as disabled (Qt reports it so).
QString enabledActions(MainWindowBase* window, int first, int last)
{
    // Both ends are included and n indexes kActionNames unchecked, so last may be 11 at most.
    // mid(6) cuts the leading "action": "actionPrint" becomes "Print".
    QStringList names;
    for (int n = first; n <= last; ++n)
        if (window->getAction(n)->isEnabled())
            names << QString::fromLatin1(kActionNames[n]).mid(6);
    names.sort();
    return names.join(QLatin1Char(' '));
}

// Brings an expected list into the form enabledActions() returns, so the tests can write names in
// any order and join partial lists. Skipping empty parts keeps a doubled or leading space from
// adding a blank name.
QString sortedNames(const QString& names)
{
    QStringList list = names.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    list.sort();
    return list.join(QLatin1Char(' '));
}

// The menu shown by exec() of a popup: its entries, then it is closed.
QStringList captureMenu(const std::function<void()>& show)
{
    // The menu's exec() blocks inside show(), so the handler is installed first and closes the
    // menu to let show() return. An entry is the action's object name without "action", with
    // "(off)" added when disabled. If no menu opens, the list stays empty, which is how the tests
    // check that a popup is withheld.
    QStringList entries;
    ModalAnswerer answerer;
    answerer.answerMenusWith([&entries](QMenu* menu) {
        for (QAction* action : menu->actions())
            entries << (action->isSeparator() ? QStringLiteral("-")
                                              : action->objectName().mid(6) + (action->isEnabled() ? "" : "(off)"));
        menu->close();
    });
    show();
    return entries;
}

} // namespace

// Qt Test calls the private slots by name: initTestCase() once, init() and cleanup() around a test
// function, and again for each row its _data slot supplies. State set on the page therefore does
// not carry over from row to row, but settings and the static command handlers would, so init()
// and cleanup() reset those.
class TestAssetManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void actionsAtConstruction();
    void selectionActions_data();
    void selectionActions();
    void selectedIdsFollowTable();

    void treeSelection_data();
    void treeSelection();
    void applyQuestionFromTable_data();
    void applyQuestionFromTable();
    void applyQuestionFromTree_data();
    void applyQuestionFromTree();

    void recycleAndRestoreAfterClientDeleted();
    void permanentDelete();
    void deleteClientRecyclesEverything();
    void deleteSiteAndLocation_data();
    void deleteSiteAndLocation();
    void refusedPlaceRemovalKeepsEverything_data();
    void refusedPlaceRemovalKeepsEverything();
    void addAsset();

    void assetContextMenu();
    void treeContextMenu();
    void commandHandlers();

private:
    // The asset page over the current database: tree, a table of asset ids, the manager.
    void buildPage();
    void selectTree(const QModelIndex& index);
    void selectAssets(const QList<int>& ids);
    int rowOf(int assetId) const;
    // Answers saveAsset and revertAsset as the asset tabs do: records the call, applies or
    // drops the changes and reports the asset unmodified.
    void actAsTabs(QStringList& events);

    // The smart pointers own the window and the tree's root. The raw pointers below are filled by
    // buildPage() for one test at a time.
    std::unique_ptr<MainWindow> m_window;
    AssetsTestDatabase m_db;
    std::unique_ptr<AssetTreeItem> m_root;
    AssetTreeModel* m_treeModel = nullptr;
    AssetTreeView* m_treeView = nullptr;
    QStandardItemModel* m_tableModel = nullptr;
    QTableView* m_table = nullptr;
    AssetManager* m_manager = nullptr;
};

void TestAssetManager::initTestCase()
{
    // Set before the first MainWindow is built, because tests compare the question texts word for
    // word in English.
    Zv::Settings settings;
    settings.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
    settings.sync();
}

void TestAssetManager::init()
{
    // selectionActions() and commandHandlers() switch this machine-wide setting on. Without the
    // reset, CorvaneExport would turn up as enabled in later tests that expect it off.
    Zv::Settings::setMachineValue(QStringLiteral("CorvaneSettings/Enabled"), false);
    m_window.reset(new MainWindow);
    QVERIFY(m_db.open());
    QVERIFY(m_db.run(kRows));
    // The rows have to be stored by now, because buildPage() fills the tree from the database.
    buildPage();
}

void TestAssetManager::cleanup()
{
    // Handlers are static and outlive the manager. Those of commandHandlers() hold a reference to
    // a local list, so they must be gone before another test triggers an action.
    for (int c = 0; c < AssetManager::CommandCount; ++c)
        AssetManager::setCommandHandler(AssetManager::Command(c), nullptr);
    // The manager goes first, while the views, the database and the window it was given still
    // exist. The tree view then goes before its model, and the model before the root item it was
    // built on.
    delete m_manager;
    m_manager = nullptr;
    delete m_table;
    delete m_treeView;
    delete m_treeModel;
    m_root.reset();
    m_db.close();
    m_window.reset();
    // A main window removes the report handler when it goes; the harness needs it back.
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
}

void TestAssetManager::buildPage()
{
    AssetTreeItem::initIcons();
    m_root.reset(new AssetTreeItem(0, QStringLiteral("root"), AssetTreeItem::Root, nullptr));
    // The fixed part of the tree is root, then database, then recycle bin. Clients, sites and
    // locations come from populate() below.
    auto* database = new AssetTreeItem(0, QStringLiteral("assets.db"), AssetTreeItem::DatabaseItem, m_root.get());
    m_root->appendChild(database);
    database->appendChild(new AssetTreeItem(0, AssetTreeItem::recycledName(), AssetTreeItem::Recycled, database));
    m_treeModel = new AssetTreeModel(m_root.get());
    m_treeView = new AssetTreeView;
    m_treeView->setModel(m_treeModel);
    m_treeModel->populate();

    // Each row tells its asset's client and whether it has infusion results, as the asset
    // table's model does (kRows).
    m_tableModel = new QStandardItemModel(0, 2);
    // Indexed by asset id, with slot 0 as filler because ids start at 1. clientOf[3] is 2, so
    // asset 3 belongs to Bay; 0 stands for no client, as with assets 4 and 5.
    const int clientOf[] = {0, 1, 1, 2, 0, 0, 2};
    for (int id = 1; id <= 6; ++id) {
        // The cell text is the asset id, and rowOf() reads it back as a number.
        auto* item = new QStandardItem(QString::number(id));
        item->setData(clientOf[id], AssetQueryModel::ClientIdRole);
        // Only asset 1 has result sets of type 512 in kRows, so it alone decides whether a
        // selection counts as having infusion results.
        item->setData(id == 1, AssetQueryModel::InfusionResultsRole);
        m_tableModel->appendRow({item, new QStandardItem(QStringLiteral("x"))});
    }
    m_table = new QTableView;
    m_table->setModel(m_tableModel);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);

    m_manager = new AssetManager(nullptr, m_window.get());
    // setModel() creates the view's selection model, so this connection and the tree's below must
    // come after it; setting another model later would leave them on the old one.
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, m_manager,
            &AssetManager::tableSelectionChanged);
    // A model reset clears the selection without selectionChanged, so the manager needs this
    // second route to learn that its ids are gone.
    connect(m_tableModel, &QAbstractItemModel::modelReset, m_manager, &AssetManager::tableModelReset);
    connect(m_treeView->selectionModel(), &QItemSelectionModel::selectionChanged, m_manager,
            &AssetManager::treeItemSelected);
    // These let the manager move the tree itself, for instance back to the former site when the
    // user cancels a move with unsaved changes.
    connect(m_manager, &AssetManager::selectDatabase, m_treeView, &AssetTreeView::selectDatabase);
    connect(m_manager, &AssetManager::selectRecycled, m_treeView, &AssetTreeView::selectRecycled);
    connect(m_manager, &AssetManager::selectClient, m_treeView, &AssetTreeView::selectClient);
    connect(m_manager, &AssetManager::selectSite, m_treeView, &AssetTreeView::selectSite);
    connect(m_manager, &AssetManager::selectLocation, m_treeView, &AssetTreeView::selectLocation);
    connect(m_manager, &AssetManager::assetsRestored, m_treeView, &AssetTreeView::assetsRestored);
    // The manager announces a removed place after deleting it, and the tree model drops the branch
    // in response. Checks that an item has left the tree rely on these three connections.
    connect(m_manager, &AssetManager::clientRemoved, m_treeModel, &AssetTreeModel::removeClient);
    connect(m_manager, &AssetManager::siteRemoved, m_treeModel, &AssetTreeModel::removeSite);
    connect(m_manager, &AssetManager::locationRemoved, m_treeModel, &AssetTreeModel::removeLocation);
    // Id 0 means no asset and clears the table. Any other id is selected as if the user had
    // clicked it, so the manager receives tableSelectionChanged while still inside its own emit.
    connect(m_manager, &AssetManager::selectAsset, this, [this](int id) {
        if (id == 0)
            m_table->clearSelection();
        else
            selectAssets({id});
    });
    // Runs after the connections, so the manager hears of it and tests start with the database
    // item as the current place.
    m_treeView->selectDatabase();
}

// Replaces the tree's selection. An invalid index selects nothing and so just clears it, which
// treeSelection() makes use of.
void TestAssetManager::selectTree(const QModelIndex& index)
{
    m_treeView->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
}

// Searches by cell text and gives -1 for an unknown id. selectAssets() passes that on as an
// invalid index, which QItemSelection::select() ignores, so an unknown id is left out without a
// failure.
int TestAssetManager::rowOf(int assetId) const
{
    for (int row = 0; row < m_tableModel->rowCount(); ++row)
        if (m_tableModel->index(row, 0).data().toInt() == assetId)
            return row;
    return -1;
}

void TestAssetManager::actAsTabs(QStringList& events)
{
    // Reporting the asset unmodified inside the signal matters: by the time the emit returns, the
    // manager has no pending change left and can go on with the new selection. The lambdas keep a
    // reference to events, so the list must live as long as these signals can be emitted.
    connect(m_manager, &AssetManager::saveAsset, [this, &events](int id) {
        events << QString("save %1").arg(id);
        m_manager->assetModified(id, false);
    });
    connect(m_manager, &AssetManager::revertAsset, [this, &events](int id) {
        events << QString("revert %1").arg(id);
        m_manager->assetModified(id, false);
    });
}

void TestAssetManager::selectAssets(const QList<int>& ids)
{
    // All rows are gathered first and applied in one call, so the manager sees one selection
    // change however many ids are given. Tests that expect exactly one assetSelected depend on
    // this.
    QItemSelection selection;
    for (int id : ids) {
        const int row = rowOf(id);
        selection.select(m_tableModel->index(row, 0), m_tableModel->index(row, 1));
    }
    m_table->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

void TestAssetManager::actionsAtConstruction()
{
    // Show and enable everything, then a new manager sets its starting states.
    for (int n = 0; n < 12; ++n) {
        // The manager from init() has already set these actions. Turning them all on first shows
        // that the states checked below come from the constructor of the second manager.
        // Visibility matters too, as a hidden action reads as disabled.
        m_window->getAction(n)->setVisible(true);
        m_window->getAction(n)->setEnabled(true);
    }
    AssetManager manager(nullptr, m_window.get());
    // AddAsset is expected off at this point, as no place has been selected for this manager; the
    // rows of selectionActions_data() have it on once the database item is current.
    QCOMPARE(enabledActions(m_window.get(), 0, 11),
             sortedNames("RestoreAssets DeleteClient DeleteSite DeleteLocation DisplayColumnMenu"));
    for (int n = 0; n < 12; ++n)
        QVERIFY(m_window->getAction(n)->isVisible());
}

void TestAssetManager::selectionActions_data()
{
    QTest::addColumn<bool>("recycled");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<bool>("remoteExport");
    QTest::addColumn<QString>("enabled");

    // The rows vary one condition at a time. ExportAssets needs infusion results somewhere in the
    // selection: {1, 3} has it through asset 1, {3} does not. Print needs the assets to share one
    // client: {1, 2} has it, while {1, 3} and the clientless {4, 5} do not.
    const QString one = "AddAsset DeleteAssets Upload ExportAssets Print GenerateCertificates";
    QTest::newRow("one_asset_with_infusion_results") << false << QList<int>{1} << false << one;
    QTest::newRow("one_asset_remote_export_on")
        << false << QList<int>{1} << true << one + " CorvaneExport";
    QTest::newRow("one_asset_without_infusion_results")
        << false << QList<int>{3} << false << "AddAsset DeleteAssets Upload Print GenerateCertificates";
    QTest::newRow("two_assets_one_client")
        << false << QList<int>{1, 2} << false << one;
    QTest::newRow("two_assets_two_clients")
        << false << QList<int>{1, 3} << false << "AddAsset DeleteAssets Upload ExportAssets GenerateCertificates";
    QTest::newRow("several_assets_without_client")
        << false << QList<int>{4, 5} << false << "AddAsset DeleteAssets Upload GenerateCertificates";
    // Remote export is on in this row and CorvaneExport is still expected off, so the setting
    // alone is not enough without a selected asset.
    QTest::newRow("nothing_selected") << false << QList<int>{} << true << "AddAsset";
    // In the recycle bin RestoreAssets takes the place of AddAsset, and the commands that work on
    // live assets are off. CorvaneExport still follows the setting there.
    QTest::newRow("recycle_bin_remote_export_off") << true << QList<int>{6} << false << "DeleteAssets RestoreAssets";
    QTest::newRow("recycle_bin_remote_export_on")
        << true << QList<int>{6} << true << "DeleteAssets RestoreAssets CorvaneExport";
    QTest::newRow("recycle_bin_nothing_selected") << true << QList<int>{} << true << "";
}

void TestAssetManager::selectionActions()
{
    QFETCH(bool, recycled);
    QFETCH(QList<int>, ids);
    QFETCH(bool, remoteExport);
    QFETCH(QString, enabled);

    if (recycled)
        selectTree(m_treeModel->recycledIndex());
    // Select something first, so that the states come from the final selection.
    selectAssets({2});
    // Changed between the two selections, so the expected state can appear only if the setting is
    // read again when the selection changes.
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("CorvaneSettings/Enabled"), remoteExport));
    QSignalSpy selectedSpy(m_manager, &AssetManager::assetSelected);
    // Clearing emits a change only because asset 2 was selected beforehand. On an untouched table
    // nothing would be emitted and the count of 1 below would fail.
    if (ids.isEmpty())
        m_table->clearSelection();
    else
        selectAssets(ids);
    // Stops at 7 because actions 8 to 10 depend on the place selected in the tree, not on the
    // table.
    QCOMPARE(enabledActions(m_window.get(), 0, 7), sortedNames(enabled));
    QCOMPARE(selectedSpy.count(), 1);
    // assetSelected carries an id when exactly one asset is selected, and 0 otherwise: {3} gives
    // 3, while {1, 2} and an empty selection both give 0.
    QCOMPARE(selectedSpy.at(0).at(0).toInt(), ids.size() == 1 ? ids.first() : 0);
}

void TestAssetManager::selectedIdsFollowTable()
{
    selectAssets({5, 1, 3});
    // The list starts with two unrelated ids to show that selectedAssetIds() appends and does not
    // clear. The selected ids follow in ascending order, 1, 3, 5, though they were selected as 5,
    // 1, 3.
    QList<int> ids = {9, 7};
    m_manager->selectedAssetIds(ids);
    QCOMPARE(ids, QList<int>({9, 7, 1, 3, 5}));

    // The Rows flag widens the single index to the whole row. Without it, column 1 of asset 3
    // would stay selected.
    m_table->selectionModel()->select(m_tableModel->index(rowOf(3), 0),
                                      QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    ids.clear();
    m_manager->selectedAssetIds(ids);
    QCOMPARE(ids, QList<int>({1, 5}));

    // Refilling the table (a model reset) drops its selection without a selection change: the
    // set empties.
    QSignalSpy changed(m_table->selectionModel(), &QItemSelectionModel::selectionChanged);
    // clear() resets the model, so the manager hears of it through modelReset alone; the spy
    // confirms that no selection change was sent.
    m_tableModel->clear();
    QCOMPARE(changed.count(), 0);
    ids.clear();
    m_manager->selectedAssetIds(ids);
    QVERIFY(ids.isEmpty());
}

void TestAssetManager::treeSelection_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<bool>("addVisible");
    QTest::addColumn<QString>("shown");

    // Delete, upload, export and print stay as the table selection of asset 1 left them,
    // except in the recycle bin.
    const QString fromTable = "DeleteAssets Upload ExportAssets Print";
    QTest::newRow("database") << 1 << 0 << "AddAsset " + fromTable << true << "all";
    // Nothing is enabled although asset 1 is still selected in the table, because that selection
    // was made outside the bin. An asset has to be selected anew, as the recycle bin rows of
    // selectionActions_data() do.
    QTest::newRow("recycle_bin") << 2 << 0 << "" << false << "recycled";
    QTest::newRow("client") << 3 << 1 << "AddAsset " + fromTable + " DeleteClient" << true << "client 1";
    QTest::newRow("site") << 4 << 10 << "AddAsset " + fromTable + " DeleteSite" << true << "site 10";
    QTest::newRow("location") << 5 << 20 << "AddAsset " + fromTable + " DeleteLocation" << true << "location 20";
}

void TestAssetManager::treeSelection()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(QString, enabled);
    QFETCH(bool, addVisible);
    QFETCH(QString, shown);

    // buildPage() leaves the database item selected, so without this detour the "database" row
    // would select what is already current and no view signal would come. The recording lambdas
    // are connected afterwards and miss this step.
    selectTree(m_treeModel->clientIndex(2)); // start elsewhere
    selectAssets({1});
    QStringList views;
    connect(m_manager, &AssetManager::showAllAssets, [&]() { views << "all"; });
    connect(m_manager, &AssetManager::showRecycledAssets, [&]() { views << "recycled"; });
    connect(m_manager, &AssetManager::showClientAssets, [&](int i) { views << QString("client %1").arg(i); });
    connect(m_manager, &AssetManager::showSiteAssets, [&](int i) { views << QString("site %1").arg(i); });
    connect(m_manager, &AssetManager::showLocationAssets, [&](int i) { views << QString("location %1").arg(i); });

    // An item is looked up by id and type together, since the id alone is ambiguous: the database
    // and the recycle bin both have id 0.
    AssetTreeItem* item = AssetTreeItem::item(id, type);
    QVERIFY(item);
    const QModelIndex index = type == 1 ? m_treeModel->databaseIndex()
        : type == 2                     ? m_treeModel->recycledIndex()
        : type == 3                     ? m_treeModel->clientIndex(id)
        : type == 4                     ? m_treeModel->siteIndex(id)
                                        : m_treeModel->locationIndex(id);
    selectTree(index);
    QCOMPARE(views, QStringList({shown}));
    QCOMPARE(enabledActions(m_window.get(), 0, 10), sortedNames(enabled));
    // AddAsset and RestoreAssets swap visibility, so one of the two is shown at a time.
    QCOMPARE(m_window->getAction(0)->isVisible(), addVisible);
    QCOMPARE(m_window->getAction(2)->isVisible(), !addVisible);
    QCOMPARE(m_manager->isRecycleBinView(), type == 2);

    // The same item again changes nothing.
    selectTree(QModelIndex());
    selectTree(index);
    QCOMPARE(views.size(), 1);
}

void TestAssetManager::applyQuestionFromTable_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("emitted");
    QTest::addColumn<QList<int>>("selectedAfter");

    QTest::newRow("yes_saves") << int(QMessageBox::Yes) << "save 1" << QList<int>{3};
    QTest::newRow("no_reverts") << int(QMessageBox::No) << "revert 1" << QList<int>{3};
    // On cancel the manager asks for asset 1 again through selectAsset, and the connection in
    // buildPage() puts the table back on it.
    QTest::newRow("cancel_goes_back") << int(QMessageBox::Cancel) << "select 1" << QList<int>{1};
}

void TestAssetManager::applyQuestionFromTable()
{
    QFETCH(int, answer);
    QFETCH(QString, emitted);
    QFETCH(QList<int>, selectedAfter);

    selectAssets({1});
    // Marks asset 1 as having unsaved changes, which is what makes the manager ask when the
    // selection leaves it.
    m_manager->assetModified(1, true);
    QStringList events;
    actAsTabs(events);
    // Records a selection request only if nothing was saved or reverted before it, so
    // events.value(0) holds the manager's first reaction. The handler from buildPage() was
    // connected earlier and has already reselected the row by then.
    connect(m_manager, &AssetManager::selectAsset, [&](int id) {
        if (events.isEmpty())
            events << QString("select %1").arg(id);
    });
    QSignalSpy selectedSpy(m_manager, &AssetManager::assetSelected);

    ModalAnswerer answerer;
    // The question opens inside selectAssets({3}) and blocks there, so the answer has to be queued
    // first.
    answerer.answer(QMessageBox::StandardButton(answer));
    selectAssets({3});
    // A count of 1 also covers cancelling: going back to asset 1 is itself a selection change and
    // must not ask again.
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(answerer.seenTexts(),
             QStringList({"The asset has been modified. Would you like to apply the changes?"}));
    QCOMPARE(events.value(0), emitted);
    QList<int> ids;
    m_manager->selectedAssetIds(ids);
    QCOMPARE(ids, selectedAfter);
    if (answer != QMessageBox::Cancel) {
        QCOMPARE(selectedSpy.count(), 1);
        QCOMPARE(selectedSpy.at(0).at(0).toInt(), 3);
    } else {
        // After a cancel the table went to asset 3 and back, but no assetSelected was sent for
        // either step, so listeners stay on asset 1 with its changes.
        QCOMPARE(selectedSpy.count(), 0);
    }
}

void TestAssetManager::applyQuestionFromTree_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("emitted");
    QTest::addColumn<bool>("moved");

    QTest::newRow("yes_saves") << int(QMessageBox::Yes) << "save 1" << true;
    QTest::newRow("no_reverts") << int(QMessageBox::No) << "revert 1" << true;
    // Nothing is recorded here because the way back runs through the tree's selectSite, not
    // through a save or revert.
    QTest::newRow("cancel_goes_back") << int(QMessageBox::Cancel) << "" << false;
}

void TestAssetManager::applyQuestionFromTree()
{
    QFETCH(int, answer);
    QFETCH(QString, emitted);
    QFETCH(bool, moved);

    selectTree(m_treeModel->siteIndex(10));
    selectAssets({1});
    m_manager->assetModified(1, true);
    QStringList events;
    actAsTabs(events);
    QSignalSpy shown(m_manager, &AssetManager::showClientAssets);

    ModalAnswerer answerer;
    answerer.answer(QMessageBox::StandardButton(answer));
    // The move is from site 10 to client 2. If accepted, Bay's assets are shown once; if
    // cancelled, showClientAssets is not sent and the tree returns to the site.
    selectTree(m_treeModel->clientIndex(2));
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(events.join(","), emitted);
    QCOMPARE(shown.count(), moved ? 1 : 0);
    const QModelIndexList selected = m_treeView->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first(), moved ? m_treeModel->clientIndex(2) : m_treeModel->siteIndex(10));
    // After a refusal the tree is back on the site without a second question.
    QCOMPARE(answerer.seenTexts().size(), 1);
}

void TestAssetManager::recycleAndRestoreAfterClientDeleted()
{
    QSignalSpy removed(m_manager, &AssetManager::assetsRemoved);
    ModalAnswerer answerer;
    selectAssets({1});
    m_window->getAction(1)->trigger();
    QCOMPARE(answerer.seenTexts(), QStringList()); // recycling asks nothing
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).value<QList<int>>(), QList<int>({1}));
    // The names of client, site and location are stored as text, so the place can still be rebuilt
    // after its rows are deleted.
    QCOMPARE(m_db.value("SELECT DeletedLocation FROM Asset WHERE Id=1").toString(), QString("Acme / Main / Ward"));

    // The client goes, with asset 2; then asset 1 is restored from the recycle bin.
    selectTree(m_treeModel->clientIndex(1));
    m_window->getAction(8)->trigger();
    QVERIFY(!m_treeModel->clientIndex(1).isValid());
    QCOMPARE(m_db.value("SELECT COUNT(*) FROM Client WHERE Id=1").toInt(), 0);

    selectTree(m_treeModel->recycledIndex());
    // Asset 1 is still selected here from the first step. Without the clearing, selecting it again
    // would be no change and the manager would not update the action states for the bin.
    m_table->clearSelection(); // the table is refilled for the recycle bin
    selectAssets({1});
    QVERIFY(m_window->getAction(2)->isEnabled());
    QSignalSpy restored(m_manager, &AssetManager::assetsRestored);
    // Client 1 no longer exists, so restoring has to create client, site and location again from
    // the stored "Acme / Main / Ward".
    m_window->getAction(2)->trigger();
    QCOMPARE(restored.count(), 1);
    // The inner joins give a row only if the asset hangs on a complete chain of places. The
    // closing "-" shows that DeletedLocation is NULL again, so the asset has left the bin.
    QCOMPARE(m_db.column("SELECT c.Name || '/' || s.Name || '/' || l.Name || '/' || IFNULL(a.DeletedLocation, '-') "
                         "FROM Asset a JOIN Location l ON l.Id=a.LocationId JOIN Site s ON s.Id=l.SiteId "
                         "JOIN Client c ON c.Id=s.ClientId WHERE a.Id=1"),
             QString("Acme/Main/Ward/-"));
    // The tree shows the recreated client again.
    const int clientId = m_db.value("SELECT Id FROM Client WHERE Name='Acme'").toInt();
    // The recreated client has a new id, which is why it is looked up by name and why the old id 1
    // cannot be used to find it in the tree.
    QVERIFY(clientId != 1);
    QVERIFY(m_treeModel->clientIndex(clientId).isValid());
    QCOMPARE(answerer.seenTexts(), QStringList());
}

void TestAssetManager::permanentDelete()
{
    selectTree(m_treeModel->recycledIndex());
    selectAssets({6});
    QSignalSpy removed(m_manager, &AssetManager::assetsRemoved);
    ModalAnswerer answerer;
    // The same action that recycles without asking elsewhere deletes for good in the recycle bin,
    // so here it asks first. No must leave both the row and the signal count untouched.
    answerer.answer(QMessageBox::No);
    m_window->getAction(1)->trigger();
    QCOMPARE(answerer.seenTexts(),
             QStringList({"This operation will permanently remove the selected asset. Are you sure?"}));
    QCOMPARE(removed.count(), 0);
    QCOMPARE(m_db.value("SELECT COUNT(*) FROM Asset WHERE Id=6").toInt(), 1);

    answerer.answer(QMessageBox::Yes);
    m_window->getAction(1)->trigger();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(m_db.value("SELECT COUNT(*) FROM Asset WHERE Id=6").toInt(), 0);
    // The delete must have ended its transaction; one left open would hold back the next operation
    // on this connection.
    QVERIFY(!currentDatabase()->inTransaction());
}

void TestAssetManager::deleteClientRecyclesEverything()
{
    // Asset 1 is in the recycle bin already; the client is renamed since.
    selectAssets({1});
    m_window->getAction(1)->trigger();
    // Asset 1 was recycled under the name "Acme". Renaming the client afterwards makes a stale
    // stored path distinguishable from one written when the client is deleted.
    QVERIFY(m_db.run("UPDATE Client SET Name='Acme Ltd' WHERE Id=1"));

    selectTree(m_treeModel->clientIndex(1));
    QSignalSpy removed(m_manager, &AssetManager::clientRemoved);
    ModalAnswerer answerer;
    m_window->getAction(8)->trigger();
    QCOMPARE(answerer.seenTexts(), QStringList());
    QCOMPARE(removed.count(), 1);
    QCOMPARE(removed.at(0).at(0).toInt(), 1);
    // Asset 1 now reads "Acme Ltd", so deleting the client also refreshes the path of assets
    // recycled earlier. Asset 6 belonged to Bay and keeps its text.
    QCOMPARE(m_db.column("SELECT Id || ':' || DeletedLocation FROM Asset WHERE DeletedLocation IS NOT NULL ORDER BY Id"),
             QString("1:Acme Ltd / Main / Ward|2:Acme Ltd / Main / Ward|6:Bay / North / Lab"));
    QCOMPARE(m_db.value("SELECT COUNT(*) FROM Client WHERE Id=1").toInt(), 0);
    // The client's items left the tree, its site and location with it.
    QVERIFY(!m_treeModel->clientIndex(1).isValid());
    QVERIFY(!AssetTreeItem::item(10, AssetTreeItem::Site));
    QVERIFY(!AssetTreeItem::item(20, AssetTreeItem::Location));

    // The manager no longer refers to the deleted client.
    QCOMPARE(enabledActions(m_window.get(), 8, 10), QString());
    // With no current place no popup opens, so captureMenu() returns an empty list.
    QCOMPARE(captureMenu([this]() { m_manager->showTreeContextMenu(QPoint(10, 10)); }), QStringList());
    QList<AssetTreeItem*> places;
    connect(m_manager, &AssetManager::newAsset, [&places](AssetTreeItem* item) { places << item; });
    m_manager->addAsset();
    // Adding an asset still works without a current place; newAsset then carries a null item,
    // which its receivers have to accept.
    QCOMPARE(places, QList<AssetTreeItem*>({nullptr}));
    // Called directly, past the disabled action: with no current client it must do nothing, so the
    // signal count stays at 1.
    m_manager->removeSelectedClient();
    QCOMPARE(removed.count(), 1);

    // Selecting any item makes it current again.
    selectTree(m_treeModel->clientIndex(2));
    QCOMPARE(enabledActions(m_window.get(), 8, 10), QString("DeleteClient"));
}

void TestAssetManager::deleteSiteAndLocation_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("recycled");

    // Both rows expect the same assets because location 20 is the one location of site 10: assets
    // 1 and 2 are there, and 6 was in the bin from the start.
    QTest::newRow("site") << 4 << 9 << "Site" << "1|2|6";
    QTest::newRow("location") << 5 << 10 << "Location" << "1|2|6";
}

void TestAssetManager::deleteSiteAndLocation()
{
    QFETCH(int, type);
    QFETCH(int, action);
    QFETCH(QString, table);
    QFETCH(QString, recycled);

    const int id = type == 4 ? 10 : 20;
    selectTree(type == 4 ? m_treeModel->siteIndex(id) : m_treeModel->locationIndex(id));
    QSignalSpy siteRemoved(m_manager, &AssetManager::siteRemoved);
    QSignalSpy locationRemoved(m_manager, &AssetManager::locationRemoved);
    m_window->getAction(action)->trigger();
    QCOMPARE(m_db.column("SELECT Id FROM Asset WHERE DeletedLocation IS NOT NULL ORDER BY Id"), recycled);
    QCOMPARE(m_db.value(QString("SELECT COUNT(*) FROM %1 WHERE Id=%2").arg(table).arg(id)).toInt(), 0);
    QCOMPARE(siteRemoved.count(), type == 4 ? 1 : 0);
    QCOMPARE(locationRemoved.count(), type == 5 ? 1 : 0);
    QVERIFY(!AssetTreeItem::item(id, type));
    // Removal works downwards only: the client above the deleted site or location stays in the
    // tree.
    QVERIFY(AssetTreeItem::item(1, AssetTreeItem::Client));
    QCOMPARE(enabledActions(m_window.get(), 8, 10), QString());
}

void TestAssetManager::refusedPlaceRemovalKeepsEverything_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("refused"); // the statement the database refuses: "<event> ON <table>"

    QTest::newRow("client") << 3 << 1 << 8 << "DELETE ON Client";
    QTest::newRow("site") << 4 << 10 << 9 << "DELETE ON Site";
    QTest::newRow("location") << 5 << 20 << 10 << "DELETE ON Location";
    // The assets are marked before the place goes: a refused mark keeps the place too.
    QTest::newRow("client_assets") << 3 << 1 << 8 << "UPDATE OF DeletedLocation ON Asset";
}

void TestAssetManager::refusedPlaceRemovalKeepsEverything()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(int, action);
    QFETCH(QString, refused);
    // RAISE(ABORT) undoes the failing statement but leaves an open transaction and its earlier
    // changes in place. When the place's DELETE is refused, the marks already set on the assets
    // vanish only if the manager rolls back, which the comparisons below check.
    QVERIFY(m_db.run(QString("CREATE TRIGGER refuse BEFORE %1 BEGIN SELECT RAISE(ABORT, 'refused'); END").arg(refused)));
    // The letter keeps ids from the three tables apart, giving values such as c1, s10 and l20, so
    // a single string shows whether any place was lost.
    const QString places = "SELECT 'c' || Id FROM Client UNION ALL SELECT 's' || Id FROM Site "
                           "UNION ALL SELECT 'l' || Id FROM Location";
    const QString storedPlaces = m_db.column(places);
    const QString assets = "SELECT Id || ':' || IFNULL(LocationId, '-') || ':' || IFNULL(DeletedLocation, '-') "
                           "FROM Asset ORDER BY Id";
    const QString storedAssets = m_db.column(assets);

    const QModelIndex index = type == 3 ? m_treeModel->clientIndex(id)
        : type == 4                     ? m_treeModel->siteIndex(id)
                                        : m_treeModel->locationIndex(id);
    selectTree(index);
    const QString actionName = QString::fromLatin1(kActionNames[action]).mid(6);
    QCOMPARE(enabledActions(m_window.get(), 8, 10), actionName);
    QSignalSpy clients(m_manager, &AssetManager::clientRemoved);
    QSignalSpy sites(m_manager, &AssetManager::siteRemoved);
    QSignalSpy locations(m_manager, &AssetManager::locationRemoved);
    // Created right before the trigger, so it counts reports of this one attempt.
    ReportCapture capture;
    m_window->getAction(action)->trigger();

    // The refusal is told once; nothing is stored and the tree keeps the place.
    QCOMPARE(capture.count(), 1);
    QVERIFY2(capture.reports().first().text.contains("refused"), qPrintable(capture.reports().first().text));
    QCOMPARE(clients.count() + sites.count() + locations.count(), 0);
    QCOMPARE(m_db.column(places), storedPlaces);
    QCOMPARE(m_db.column(assets), storedAssets);
    QVERIFY(!currentDatabase()->inTransaction());
    QVERIFY(AssetTreeItem::item(id, type));
    // Location 20 lies under client 1 and site 10, so it must still be in the tree whichever of
    // the three places was to be deleted.
    QVERIFY(AssetTreeItem::item(20, AssetTreeItem::Location));
    // The place is still current: the user may try again.
    QCOMPARE(enabledActions(m_window.get(), 8, 10), actionName);
}

void TestAssetManager::addAsset()
{
    selectTree(m_treeModel->siteIndex(10));
    selectAssets({1});
    QStringList events;
    connect(m_manager, &AssetManager::selectAsset, [&](int id) { events << QString("select %1").arg(id); });
    connect(m_manager, &AssetManager::newAsset, [&](AssetTreeItem* item) {
        events << QString("new %1/%2").arg(item->type()).arg(item->id());
    });
    m_window->getAction(0)->trigger();
    // The table selection is cleared before the new asset is announced, so the old asset is left
    // first. "new 4/10" is type 4, a site, with id 10: the new asset is offered for the place
    // selected in the tree.
    QCOMPARE(events, QStringList({"select 0", "new 4/10"}));
}

void TestAssetManager::assetContextMenu()
{
    selectAssets({3});
    // The popup shows the same actions as the window, so their states follow the selection:
    // ExportAssets is off because asset 3 has no infusion results.
    QCOMPARE(captureMenu([this]() { m_manager->showAssetContextMenu(QPoint(20, 20)); }),
             QStringList({"AddAsset", "DeleteAssets", "-", "Upload", "ExportAssets(off)", "Print", "-",
                          "DisplayColumnMenu"}));
    selectTree(m_treeModel->recycledIndex());
    selectAssets({6});
    QCOMPARE(captureMenu([this]() { m_manager->showAssetContextMenu(QPoint(20, 20)); }),
             QStringList({"RestoreAssets", "DeleteAssets", "-", "Upload(off)", "ExportAssets(off)", "Print(off)",
                          "-", "DisplayColumnMenu"}));
}

void TestAssetManager::treeContextMenu()
{
    // The popup offers just the delete action that fits the selected place. The database and the
    // recycle bin cannot be deleted, so no menu opens for them and the list is empty.
    const struct {
        QModelIndex index;
        QStringList entries;
    } cases[] = {
        {m_treeModel->databaseIndex(), {}},
        {m_treeModel->recycledIndex(), {}},
        {m_treeModel->clientIndex(2), {"DeleteClient"}},
        {m_treeModel->siteIndex(11), {"DeleteSite"}},
        {m_treeModel->locationIndex(21), {"DeleteLocation"}},
    };
    for (const auto& c : cases) {
        selectTree(c.index);
        QCOMPARE(captureMenu([this]() { m_manager->showTreeContextMenu(QPoint(5, 5)); }), c.entries);
    }
}

void TestAssetManager::commandHandlers()
{
    QVERIFY(Zv::Settings::setMachineValue(QStringLiteral("CorvaneSettings/Enabled"), true));
    selectAssets({3, 1});
    QStringList calls;
    // Builds a handler that notes its name and how many assets the manager reports as selected at
    // the moment of the call. calls is captured by reference, so these handlers must not run after
    // this test.
    auto record = [&calls](const char* name) {
        return [&calls, name](AssetManager* manager) {
            QList<int> ids;
            manager->selectedAssetIds(ids);
            calls << QString("%1 %2").arg(name).arg(ids.size());
        };
    };
    AssetManager::setCommandHandler(AssetManager::UploadCommand, record("upload"));
    AssetManager::setCommandHandler(AssetManager::ResultsExportCommand, record("export"));
    AssetManager::setCommandHandler(AssetManager::RemoteExportCommand, record("remote"));
    AssetManager::setCommandHandler(AssetManager::CertificatesCommand, record("certificates"));
    for (int n : {3, 4, 5, 6, 7})
        m_window->getAction(n)->trigger();
    // Actions 6 and 7, Print and GenerateCertificates, both lead to the certificates handler,
    // hence two entries for it. The 2 is the selection of assets 3 and 1.
    QCOMPARE(calls, QStringList({"upload 2", "export 2", "remote 2", "certificates 2", "certificates 2"}));

    // Without handlers the commands do nothing.
    AssetManager::setCommandHandler(AssetManager::UploadCommand, nullptr);
    m_window->getAction(3)->trigger();
    QCOMPARE(calls.size(), 5);
}

// The test class has Q_OBJECT and is defined in a source file, so its generated meta-object code
// has to be included after the class; otherwise the program would not link.
ORVALIS_TEST_MAIN(TestAssetManager)
#include "tst_assetmanager.moc"
