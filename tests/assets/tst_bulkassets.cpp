// The asset table's selections and the changes of many assets at once: the states of the actions
// follow a selection of any size without statements of their own, lists of ids reach the database
// bound a chunk at a time, and a move to the recycle bin, a restore or a permanent delete of
// thousands shows its progress and is stored whole or, with one message, not at all: beside
// another program holding the file and on a disk that is really full.

#include "AssetsTestDatabase.h"
#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "SqliteShell.h"
#include "TestHarness.h"

#include "assets/AssetManager.h"
#include "assets/AssetQueryModel.h"
#include "assets/AssetTableView.h"
#include "assets/AssetTreeItem.h"
#include "assets/AssetTreeModel.h"
#include "assets/AssetTreeView.h"
#include "core/Accessors.h"
#include "database/Database.h"
#include "database/SqliteBusyWait.h"
#include "database/SqliteTestDatabase.h"
#include "database/ThreadDatabaseConnection.h"
#include "shell/MainWindow.h"
#include "support/DialogMessage.h"
#include "support/MessageHandler.h"
#include "support/OrvalisMsg.h"
#include "support/Settings.h"
#include "transfer/DialogProgress.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSqlDriver>
#include <QSqlError>
#include <QTest>

#include <sqlite3.h>

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Clients 1 "Acme" and 2 "Bay" with a location each; `count` assets, the first half at Acme's
// location, the rest at Bay's; asset 5 has a result set of the infusion analyser, asset 6 one
// of another instrument. Every asset is in the recycle bin when `recycled`.
QStringList manyAssets(int count, bool recycled)
{
    return {
        QStringLiteral("INSERT INTO Client (Id, Name) VALUES (1, 'Acme'), (2, 'Bay')"),
        QStringLiteral("INSERT INTO Site (Id, ClientId, Name) VALUES (10, 1, 'Main'), (11, 2, 'North')"),
        QStringLiteral("INSERT INTO Location (Id, SiteId, Name) VALUES (20, 10, 'Ward'), (21, 11, 'Lab')"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<%1) "
                       "INSERT INTO Asset (Id, Name, LocationId, DeletedLocation) SELECT i, 'Asset '||i, "
                       "CASE WHEN i<=%1/2 THEN 20 ELSE 21 END, %2 FROM n")
            .arg(count)
            .arg(recycled ? QStringLiteral("CASE WHEN i<=%1/2 THEN 'Acme / Main / Ward' ELSE 'Bay / North / Lab' END")
                                .arg(count)
                          : QStringLiteral("NULL")),
        QStringLiteral("INSERT INTO ResultSet (Id, AssetId, TesterType, Date) VALUES "
                       "(100, 5, 512, '2024-03-01T10:00:00'), (101, 6, 1, '2024-03-02T11:00:00')"),
    };
}

// The statements run on a SQLite connection while it lives: their text (placeholders unbound)
// and how many values each binds.
class StatementTrace
{
public:
    explicit StatementTrace(const QSqlDatabase& connection)
    {
        const QVariant handle = connection.driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_database = *static_cast<sqlite3* const*>(handle.data());
        if (m_database)
            sqlite3_trace_v2(m_database, SQLITE_TRACE_STMT, &StatementTrace::seen, this);
    }
    ~StatementTrace()
    {
        if (m_database)
            sqlite3_trace_v2(m_database, 0, nullptr, nullptr);
    }
    StatementTrace(const StatementTrace&) = delete;
    StatementTrace& operator=(const StatementTrace&) = delete;

    bool isValid() const { return m_database != nullptr; }
    QStringList texts;
    QList<int> boundCounts;

private:
    static int seen(unsigned, void* context, void* statement, void*)
    {
        auto* trace = static_cast<StatementTrace*>(context);
        auto* stmt = static_cast<sqlite3_stmt*>(statement);
        trace->texts << QString::fromUtf8(sqlite3_sql(stmt));
        trace->boundCounts << sqlite3_bind_parameter_count(stmt);
        return 0;
    }

    sqlite3* m_database = nullptr;
};

// Another program holding the file in a write transaction of its own (a child process with
// BEGIN IMMEDIATE) until it is let go.
class OtherProgramHold
{
public:
    explicit OtherProgramHold(const QString& file)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVALIS_TEST_CHILD"), QStringLiteral("1"));
        m_process.setProcessEnvironment(env);
        m_process.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), QStringLiteral("holdFile"), file});
    }
    ~OtherProgramHold() { letGo(); }
    // Waits until the other program holds the file; false when it could not take it.
    bool holding()
    {
        while (!m_output.contains("holding\n")) {
            if (m_output.contains("refused") || !m_process.waitForReadyRead(60000))
                return false;
            m_output += m_process.readAllStandardOutput();
        }
        return true;
    }
    void letGo()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.closeWriteChannel();
        m_process.waitForFinished(60000);
    }
    QByteArray output() const { return m_output; }

private:
    QProcess m_process;
    QByteArray m_output;
};

// The asset page over the current database: the tree (to choose the recycle bin), the asset table
// and its controller, connected as the main window connects them.
struct AssetPage
{
    explicit AssetPage(QObject* window)
    {
        AssetTreeItem::initIcons();
        root.reset(new AssetTreeItem(0, QStringLiteral("root"), AssetTreeItem::Root, nullptr));
        auto* database = new AssetTreeItem(0, QStringLiteral("assets.db"), AssetTreeItem::DatabaseItem, root.get());
        root->appendChild(database);
        database->appendChild(new AssetTreeItem(0, AssetTreeItem::recycledName(), AssetTreeItem::Recycled, database));
        treeModel.reset(new AssetTreeModel(root.get()));
        tree.reset(new AssetTreeView);
        tree->setModel(treeModel.get());
        treeModel->populate();
        table.reset(new AssetTableView);
        table->setAssetModel(&model);
        manager.reset(new AssetManager(table.get(), window));
        QObject::connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, manager.get(),
                         &AssetManager::tableSelectionChanged);
        QObject::connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, manager.get(),
                         &AssetManager::treeItemSelected);
        QObject::connect(manager.get(), &AssetManager::showAllAssets, table.get(), &AssetTableView::showAllAssets);
        QObject::connect(manager.get(), &AssetManager::showRecycledAssets, table.get(),
                         &AssetTableView::showRecycledAssets);
        QObject::connect(manager.get(), &AssetManager::assetsRemoved, table.get(), &AssetTableView::assetsRemoved);
        QObject::connect(manager.get(), &AssetManager::assetsRestored, table.get(), &AssetTableView::assetsRestored);
        QObject::connect(manager.get(), &AssetManager::assetsRestored, tree.get(), &AssetTreeView::assetsRestored);
    }
    ~AssetPage()
    {
        manager.reset();
        table.reset();
        tree.reset();
        treeModel.reset();
        root.reset();
    }
    void show(bool recycleBin)
    {
        const QModelIndex index = recycleBin ? treeModel->recycledIndex() : treeModel->databaseIndex();
        tree->selectionModel()->select(index, QItemSelectionModel::ClearAndSelect);
    }
    int rowOf(int assetId) const
    {
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.index(row, AssetQueryModel::IdColumn).data().toInt() == assetId)
                return row;
        return -1;
    }
    // A Ctrl-click on the asset's row.
    void ctrlClick(int assetId)
    {
        table->selectionModel()->select(model.index(rowOf(assetId), AssetQueryModel::NameColumn),
                                        QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
    }
    int selectedCount() const
    {
        QList<int> ids;
        manager->selectedAssetIds(ids);
        return ids.size();
    }

    AssetQueryModel model;
    std::unique_ptr<AssetTreeItem> root;
    std::unique_ptr<AssetTreeModel> treeModel;
    std::unique_ptr<AssetTreeView> tree;
    std::unique_ptr<AssetTableView> table;
    std::unique_ptr<AssetManager> manager;
};

// The actions on selected assets, by the main window's action number, named without "action".
const struct
{
    int number;
    const char* name;
} kSelectionActions[] = {{0, "AddAsset"}, {1, "DeleteAssets"}, {3, "Upload"}, {4, "ExportAssets"},
                         {6, "Print"},    {7, "GenerateCertificates"}};

// The enabled actions on selected assets, in the order above.
QString enabledSelectionActions(MainWindowBase* window)
{
    QStringList names;
    for (const auto& action : kSelectionActions) {
        if (window->getAction(action.number)->isEnabled())
            names << QString::fromLatin1(action.name);
    }
    return names.join(QLatin1Char(' '));
}

// How many of the assets are in the recycle bin, and how many are left.
int recycledCount(AssetsTestDatabase& db)
{
    return db.value(QStringLiteral("SELECT count(*) FROM Asset WHERE DeletedLocation IS NOT NULL")).toInt();
}
int assetCount(AssetsTestDatabase& db)
{
    return db.value(QStringLiteral("SELECT count(*) FROM Asset")).toInt();
}

enum Change { Move, Restore, Delete };

// Selects every asset of the view and runs the change through the page's action (Delete moves
// to the recycle bin, or deletes in the recycle bin's view).
void selectAllAndChange(AssetPage& page, Change change)
{
    page.table->selectAll();
    if (change == Restore)
        page.manager->restoreSelectedAssets();
    else
        page.manager->removeSelectedAssets();
}

// The change of every asset of the view, the question before it answered Yes; the progress
// dialog is passed over and counted.
void changeAll(AssetPage& page, Change change, int* progressShown)
{
    ModalAnswerer answerer;
    answerer.passOver([](QWidget* widget) { return qobject_cast<DialogProgress*>(widget) != nullptr; });
    answerer.answer(QMessageBox::Yes);
    selectAllAndChange(page, change);
    *progressShown = answerer.shownCount("DialogProgress");
}

} // namespace

// Another program: takes the file given with BEGIN IMMEDIATE, says so, and keeps it until its
// input ends.
ORVALIS_CHILD_CASE(holdFile)
{
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other program"));
    other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
    other.setDatabaseName(TestHarness::childArguments().value(0));
    QSqlQuery begin(other);
    if (!other.open() || !begin.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
        std::printf("refused\n");
        std::fflush(stdout);
        return 1;
    }
    std::printf("holding\n");
    std::fflush(stdout);
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
    }
    QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
    return 0;
}

// A move of 3,000 assets to the recycle bin in a database on a small file system that is full.
ORVALIS_CHILD_CASE(moveOnFullDisk)
{
    const QString folder = TestHarness::childArguments().value(0);
    const QString made = TestHarness::childArguments().value(1);
    const QByteArray path = QFile::encodeName(folder);
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
        || ::mount("tmpfs", path.constData(), "tmpfs", 0, "size=2m") != 0) {
        std::printf("no file system can be mounted here: %s\n", std::strerror(errno));
        return 77;
    }
    // Reports go to the capture, as in the test's own run.
    Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
    ReportCapture::installDefault();
    DialogProgress::useForDatabaseJobs();
    const QString file = folder + QStringLiteral("/assets.db");
    if (!QFile::copy(made, file))
        return 4;
    setCurrentDatabase(new SqliteTestDatabase(file));
    {
        // Filled up to its last byte.
        QFile filler(folder + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return 4;
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
        const QByteArray byte(1, 'x');
        while (filler.write(byte) == 1) {
        }
    }
    int progressShown = 0;
    int reports = 0;
    {
        AssetPage page(nullptr);
        page.show(false);
        ReportCapture capture;
        changeAll(page, Move, &progressShown);
        reports = capture.count();
        for (const CapturedReport& report : capture.reports())
            std::printf("report: %s\n", qPrintable(report.text.left(200)));
    }
    QSqlQuery count(currentDatabase()->connection());
    const int moved = count.exec(QStringLiteral("SELECT count(*) FROM Asset WHERE DeletedLocation IS NOT NULL"))
            && count.next()
        ? count.value(0).toInt()
        : -1;
    count.finish();
    std::printf("moved: %d, reports: %d, progress windows: %d\n", moved, reports, progressShown);
    std::fflush(stdout);
    setCurrentDatabase(nullptr);
    ::umount(path.constData());
    return moved == 0 && reports == 1 && progressShown == 1 ? 0 : 1;
}

class TestBulkAssets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void selectionStatesWithoutStatements_data();
    void selectionStatesWithoutStatements();
    void idListsBoundInChunks();
    void bulkChangeAllOrNothing_data();
    void bulkChangeAllOrNothing();
    void abortRollsBack_data();
    void abortRollsBack();
    void moveOnFullDisk();
    void changeOfAssetsAnotherCopyDeleted_data();
    void changeOfAssetsAnotherCopyDeleted();
    void changeWaitingSaysSoInItsProgress_data();
    void changeWaitingSaysSoInItsProgress();

private:
    AssetsTestDatabase m_db;
};

void TestBulkAssets::initTestCase()
{
    Zv::Settings settings;
    settings.setValue(QStringLiteral("language/translation"), QStringLiteral("Translations/orvalis_en.qm"));
    settings.sync();
    DialogProgress::useForDatabaseJobs();
}

void TestBulkAssets::cleanup()
{
    ThreadDatabaseConnection::setOpenedHook(nullptr);
    SqliteBusyWait::setWaitHook(nullptr);
    SqliteBusyWait::setTimeoutMs(0);
    m_db.close();
}

void TestBulkAssets::selectionStatesWithoutStatements_data()
{
    QTest::addColumn<QList<int>>("ctrlClicked");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("enabled");

    // Every asset of both clients, the infusion analyser's results among them: no print of
    // several clients' assets.
    const QString two = "AddAsset DeleteAssets Upload ExportAssets GenerateCertificates";
    QTest::newRow("select_all") << QList<int>{} << 3000 << two;
    QTest::newRow("ctrl_click_out_the_infusion_asset")
        << QList<int>{5} << 2999 << "AddAsset DeleteAssets Upload GenerateCertificates";
    QTest::newRow("out_and_in_again") << QList<int>{5, 5} << 3000 << two;
    QList<int> bay;
    for (int id = 1501; id <= 3000; ++id)
        bay << id;
    QTest::newRow("every_asset_of_one_client_out")
        << bay << 1500 << "AddAsset DeleteAssets Upload ExportAssets Print GenerateCertificates";
    QTest::newRow("all_but_one_asset_out")
        << (QList<int>(bay) << [] {
               QList<int> acme;
               for (int id = 1; id <= 1500; ++id)
                   if (id != 6)
                       acme << id;
               return acme;
           }())
        << 1 << "AddAsset DeleteAssets Upload Print GenerateCertificates";
}

// Select-all and Ctrl-clicks on 3,000 assets: the actions' states are those of the selection,
// and no change of the selection runs a statement on the list of the assets selected (the
// assets with infusion results are read once for the list).
void TestBulkAssets::selectionStatesWithoutStatements()
{
    QFETCH(QList<int>, ctrlClicked);
    QFETCH(int, selected);
    QFETCH(QString, enabled);

    QVERIFY(m_db.open());
    QVERIFY(m_db.run(manyAssets(3000, false)));
    Zv::Settings::setMachineValue(QStringLiteral("CorvaneSettings/Enabled"), false);
    std::unique_ptr<MainWindow> window(new MainWindow);
    // A main window removes the report handler when it goes; the harness needs it back.
    const auto restoreHandler = qScopeGuard([&window]() {
        window.reset();
        Zv::installMessageHandler(OrvalisMsg::instance(), nullptr);
    });
    AssetPage page(window.get());
    page.show(false);
    QCOMPARE(page.model.rowCount(), 3000);

    StatementTrace trace(currentDatabase()->connection());
    QVERIFY(trace.isValid());
    page.table->selectAll();
    for (int id : ctrlClicked)
        page.ctrlClick(id);
    QCOMPARE(page.selectedCount(), selected);
    QCOMPARE(enabledSelectionActions(window.get()), enabled);
    QVERIFY2(trace.texts.size() <= 1, qPrintable(trace.texts.join(QLatin1Char('\n')).left(2000)));
    for (const QString& text : qAsConst(trace.texts))
        QVERIFY2(!text.contains(QLatin1String(" IN ")), qPrintable(text.left(300)));
}

// Lists of ids far longer than either back end takes as one statement's values: each statement
// binds at most one chunk of them (SQL Server takes 2,100 values, older SQLite 999), never a
// literal list, and the answers are those of the whole list.
void TestBulkAssets::idListsBoundInChunks()
{
    QVERIFY(m_db.open());
    QVERIFY(m_db.run(manyAssets(3000, false)));
    QList<int> ids;
    for (int id = 1; id <= 120000; ++id)
        ids << id;
    Database* database = currentDatabase();
    StatementTrace trace(database->connection());
    QVERIFY(trace.isValid());

    QCOMPARE(database->clientCountOfAssets(ids), 2);
    QCOMPARE(database->clientCountOfAssets(ids.mid(1600)), 1);
    bool found = false;
    QVERIFY(database->resultSetsHaveTesterType(ids, 512, found));
    QVERIFY(found);
    QVERIFY(database->resultSetsHaveTesterType(ids.mid(10), 512, found));
    QVERIFY(!found);
    QVERIFY(database->fillSequenceTests(ids));
    QCOMPARE(m_db.column(QStringLiteral("SELECT Id FROM tmpSequenceTests ORDER BY Id")), QStringLiteral("100|101"));
    QVERIFY(database->deleteAssets(ids.mid(2)));
    QCOMPARE(m_db.column(QStringLiteral("SELECT Id FROM Asset ORDER BY Id")), QStringLiteral("1|2"));

    for (int i = 0; i < trace.texts.size(); ++i) {
        QVERIFY2(trace.boundCounts.at(i) <= 500, qPrintable(trace.texts.at(i).left(300)));
        QVERIFY2(trace.texts.at(i).size() < 5000, qPrintable(trace.texts.at(i).left(300)));
    }
}

void TestBulkAssets::bulkChangeAllOrNothing_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("held");

    QTest::newRow("move") << int(Move) << false;
    QTest::newRow("move_while_another_program_holds_the_file") << int(Move) << true;
    QTest::newRow("restore") << int(Restore) << false;
    QTest::newRow("restore_while_another_program_holds_the_file") << int(Restore) << true;
    QTest::newRow("delete") << int(Delete) << false;
    QTest::newRow("delete_while_another_program_holds_the_file") << int(Delete) << true;
}

// A move, restore or permanent delete of 3,000 assets shows its progress and stores all of them;
// while another program holds the file for longer than the program waits, none of them, with
// one message.
void TestBulkAssets::bulkChangeAllOrNothing()
{
    QFETCH(int, change);
    QFETCH(bool, held);

    QVERIFY(m_db.open());
    QVERIFY(m_db.run(manyAssets(3000, change != Move)));
    AssetPage page(nullptr);
    page.show(change != Move);
    QCOMPARE(page.model.rowCount(), 3000);

    std::unique_ptr<OtherProgramHold> other;
    if (held) {
        SqliteBusyWait::setTimeoutMs(100);
        other.reset(new OtherProgramHold(m_db.file()));
        QVERIFY2(other->holding(), other->output().constData());
    }
    int progressShown = 0;
    {
        ReportCapture reports;
        changeAll(page, Change(change), &progressShown);
        QCOMPARE(reports.count(), held ? 1 : 0);
    }
    other.reset();
    QCOMPARE(progressShown, 1);

    const int recycled = recycledCount(m_db);
    const int left = assetCount(m_db);
    switch (change) {
    case Move:
        QCOMPARE(recycled, held ? 0 : 3000);
        break;
    case Restore:
        QCOMPARE(recycled, held ? 3000 : 0);
        break;
    case Delete:
        QCOMPARE(left, held ? 3000 : 0);
        break;
    }
    // The table shows what is stored.
    QCOMPARE(page.model.rowCount(), held ? 3000 : 0);
}

void TestBulkAssets::changeOfAssetsAnotherCopyDeleted_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("told");
    const QString restored = "These assets are no longer in the database: another copy of the program has deleted them. "
                             "They were not restored.\n\nAsset 2\nAsset 3";
    const QString moved = "These assets are no longer in the database: another copy of the program has deleted them. "
                          "They were not moved to the recycle bin.\n\nAsset 2\nAsset 3";
    QTest::newRow("restore_few") << int(Restore) << 8 << restored;
    QTest::newRow("restore_many_behind_progress") << int(Restore) << 600 << restored;
    QTest::newRow("move_few") << int(Move) << 8 << moved;
    QTest::newRow("move_many_behind_progress") << int(Move) << 600 << moved;
}

// Assets another copy of the program deleted after the list was shown are named in one box after
// a restore or a move to the recycle bin, which changes the others; nothing comes back of the ones
// gone, and they leave the list.
void TestBulkAssets::changeOfAssetsAnotherCopyDeleted()
{
    QFETCH(int, change);
    QFETCH(int, count);
    QFETCH(QString, told);
    QVERIFY(m_db.open());
    QVERIFY(m_db.run(manyAssets(count, change == Restore)));
    AssetPage page(nullptr);
    page.show(change == Restore);
    QCOMPARE(page.model.rowCount(), count);
    {
        SqliteTestDatabase other(m_db.file());
        QVERIFY(other.deleteAssets({2, 3}));
    }
    ModalAnswerer answerer;
    answerer.passOver([](QWidget* widget) { return qobject_cast<DialogProgress*>(widget) != nullptr; });
    answerer.answer(QMessageBox::Yes);
    answerer.answer(QMessageBox::Ok);
    ReportCapture reports;
    selectAllAndChange(page, Change(change));
    QVERIFY(answerer.queueEmpty());
    QCOMPARE(answerer.seenTexts().last(), told);
    QCOMPARE(reports.count(), 0);
    QCOMPARE(recycledCount(m_db), change == Restore ? 0 : count - 2);
    QCOMPARE(assetCount(m_db), count - 2);
    QCOMPARE(page.model.rowCount(), 0);
}

void TestBulkAssets::changeWaitingSaysSoInItsProgress_data()
{
    QTest::addColumn<int>("change");
    QTest::newRow("move") << int(Move);
    QTest::newRow("restore") << int(Restore);
}

// A move or a restore of many assets on its worker that finds the file held by another program (a
// sqlite3 shell) says in its progress window that it waits for the other program, while it
// waits; once the other program lets go, every asset is changed, once.
void TestBulkAssets::changeWaitingSaysSoInItsProgress()
{
    QFETCH(int, change);
    if (!SqliteShell::available())
        QSKIP("no sqlite3 shell to hold the file with");
    QVERIFY(m_db.open());
    QVERIFY(m_db.run(manyAssets(3000, change == Restore)));
    AssetPage page(nullptr);
    page.show(change == Restore);
    // Longer than the test needs: only the other program's letting go ends the wait.
    SqliteBusyWait::setTimeoutMs(120000);
    SqliteShell other(m_db.file());
    QCOMPARE(other.run(QStringLiteral("BEGIN IMMEDIATE;")), QString());
    QSemaphore waiting;
    SqliteBusyWait::setWaitHook([&waiting]() { waiting.release(); });
    QString shownWhileWaiting;
    QString released = QStringLiteral("not let go");
    ModalAnswerer answerer;
    answerer.passOver([](QWidget* widget) { return qobject_cast<DialogProgress*>(widget) != nullptr; });
    answerer.onShown([&](QWidget* widget) {
        auto* progress = qobject_cast<DialogProgress*>(widget);
        if (!progress)
            return;
        QMetaObject::invokeMethod(
            progress,
            [&, progress]() {
                // The worker waits in SQLite now; its news reaches the window through its events.
                waiting.acquire();
                auto* info = progress->findChild<QLabel*>(QStringLiteral("detailedInfo"));
                const bool told =
                    QTest::qWaitFor([info]() { return info->text().startsWith(QLatin1String("Another program")); }, 60000);
                shownWhileWaiting = told ? info->text() : QStringLiteral("never told, but: ") + info->text();
                released = other.run(QStringLiteral("ROLLBACK;"));
            },
            Qt::QueuedConnection);
    });
    answerer.answer(QMessageBox::Yes);
    ReportCapture reports;
    selectAllAndChange(page, Change(change));
    QCOMPARE(answerer.shownCount("DialogProgress"), 1);
    QCOMPARE(released, QString());
    QVERIFY2(shownWhileWaiting.startsWith(QStringLiteral("Another program holds the database. The program waits for it "
                                                         "to finish: ")),
             qPrintable(shownWhileWaiting));
    QCOMPARE(reports.count(), 0);
    QCOMPARE(recycledCount(m_db), change == Restore ? 0 : 3000);
    QCOMPARE(assetCount(m_db), 3000);
    QCOMPARE(page.model.rowCount(), 0);
}

void TestBulkAssets::abortRollsBack_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QString>("told");
    QTest::newRow("move") << int(Move)
                          << "The move was aborted: nothing was moved to the recycle bin. The 3,000 selected assets "
                             "are where they were.";
    QTest::newRow("restore") << int(Restore)
                             << "The restore was aborted: nothing was restored. The 3,000 selected assets are still in "
                                "the recycle bin.";
    QTest::newRow("delete") << int(Delete)
                            << "The delete was aborted: nothing was deleted. The 3,000 selected assets are still in "
                               "the recycle bin.";
}

// Abort pressed in the progress window while the change is under way (its first asset changed
// on the worker's connection, which waits there until the press is made) leaves every asset
// where it was, and says so once the progress window has gone: its count of assets done is no
// count of assets changed.
void TestBulkAssets::abortRollsBack()
{
    QFETCH(int, change);
    QFETCH(QString, told);
    QVERIFY(m_db.open());
    QVERIFY(m_db.run(manyAssets(3000, change != Move)));
    const QLocale before = *applicationLocale();
    setApplicationLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const auto restoreLocale = qScopeGuard([&before] { setApplicationLocale(before); });
    AssetPage page(nullptr);
    page.show(change != Move);

    struct Step
    {
        QSemaphore underWay;
        QSemaphore goOn;
        bool first = true;
    } step;
    ThreadDatabaseConnection::setOpenedHook([&step](QSqlDatabase& connection, const QString&) {
        const QVariant handle = connection.driver()->handle();
        if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
            return;
        sqlite3_update_hook(
            *static_cast<sqlite3* const*>(handle.data()),
            [](void* context, int, const char*, const char*, sqlite3_int64) {
                auto* step = static_cast<Step*>(context);
                if (!step->first)
                    return;
                step->first = false;
                step->underWay.release();
                step->goOn.acquire();
            },
            &step);
    });
    ModalAnswerer answerer;
    answerer.passOver([](QWidget* widget) { return qobject_cast<DialogProgress*>(widget) != nullptr; });
    answerer.onShown([&step](QWidget* widget) {
        auto* progress = qobject_cast<DialogProgress*>(widget);
        if (!progress)
            return;
        QMetaObject::invokeMethod(
            progress,
            [progress, &step]() {
                step.underWay.acquire();
                QTest::mouseClick(progress->findChild<QPushButton*>(QStringLiteral("abortButton")), Qt::LeftButton);
                step.goOn.release();
            },
            Qt::QueuedConnection);
    });
    answerer.answer(QMessageBox::Yes);
    answerer.answer(QMessageBox::Ok);
    ReportCapture reports;
    selectAllAndChange(page, Change(change));
    QCOMPARE(answerer.shownCount("DialogProgress"), 1);
    QVERIFY(!step.first);
    QCOMPARE(reports.count(), 0);
    QCOMPARE(answerer.boxesShown().size(), 2);
    QCOMPARE(answerer.boxesShown().last(), told + QStringLiteral(" | "));
    QCOMPARE(recycledCount(m_db), change == Move ? 0 : 3000);
    QCOMPARE(assetCount(m_db), 3000);
    QCOMPARE(page.model.rowCount(), 3000);
}

// On a small file system filled up for real, a move of 3,000 assets moves none of them and says
// so once (skipped where no file system can be mounted).
void TestBulkAssets::moveOnFullDisk()
{
    QVERIFY(m_db.open(QStringLiteral("made.db")));
    QVERIFY(m_db.run(manyAssets(3000, false)));
    m_db.close();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString folder = dir.filePath(QStringLiteral("small"));
    QVERIFY(QDir().mkpath(folder));
    const TestHarness::ChildResult result = TestHarness::runChild(QStringLiteral("moveOnFullDisk"), {folder, m_db.file()});
    QVERIFY(result.finished);
    if (result.exitCode == 77)
        QSKIP(result.out.constData());
    QVERIFY2(result.exitCode == 0, (result.out + result.err).constData());
}

ORVALIS_TEST_MAIN(TestBulkAssets)
#include "tst_bulkassets.moc"
