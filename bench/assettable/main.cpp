// For each count of assets, fills a database of the current schema with clients x 10 sites x 10
// locations and one asset per location (each with equipment and a latest result set; every 50th
// asset recycled), then measures side by side, run after run:
//  (a) the asset table's default view (all live assets) through the table view and its model,
//      read to the last row, against the sqlite3 command-line tool running the same statement;
//  (b) the asset tree filled from the database, against the tool running one joined query of
//      clients, sites and locations;
//  (c) select-all in the table's default view, and a Ctrl-click that takes one row out of that
//      whole selection, with the asset page's controller following the selection as the main
//      window connects it (every action's state worked out); no peer: these are timed against
//      the build before a change, run alternately;
//  (d) a move of every live asset to the recycle bin, their restore and their permanent delete,
//      each through the data layer in a transaction of its own that is rolled back after it is
//      timed (so that every run starts from the same file), against the build before a change.
// Each against the bound peer too, which runs the statements traced from an untimed run of ours
// with their values bound through the SQLite C API in this process (one prepared statement per
// statement text), every row read. Both our side and the bound peer open a fresh connection and
// close it inside the clock (cold on both sides); so does the tool, which opens the file at its
// start. The tool is started as a program of its own and only its own time counts; the side that
// goes first changes from run to run, and runs go on until five agree.
//
// Every count is measured for both views, as a view's fixed cost per opening hides behind many
// assets: a clinic holds a few thousand, a service company a hundred thousand. Each count's
// figures carry its number ("table_ratio_3000", "tree_ratio_20000"); the last line is the highest
// of the table's ratios against the bound peer, named before it ("ratio_is:").
//
// Usage: bench_assettable [assets, comma-separated multiples of 100] [runs] [folder]   (defaults
// 3000,20000,100000, 11 and /dev/shm when it exists, so that the figure is the statements' cost
// and not the disk's)

#include "BenchStart.h"
#include "BoundPeer.h"
#include "ProgramRun.h"
#include "SampleCounts.h"
#include "SqliteTestDatabase.h"
#include "SqliteTool.h"

#include "assets/AssetManager.h"
#include "assets/AssetQueryModel.h"
#include "assets/AssetTableView.h"
#include "assets/AssetTreeItem.h"
#include "assets/AssetTreeModel.h"
#include "database/Database.h"
#include "database/SqlQuery.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QItemSelectionModel>

#include <cstdio>
#include <functional>
#include <string>

namespace {

QString fillScript(int assets)
{
    const int clients = assets / 100;
    return QString::fromLatin1(
               "BEGIN;\n"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<{CLIENTS}) "
               "INSERT INTO Client (Id,Name) SELECT i, 'Client '||i FROM n;\n"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<{CLIENTS}*10) "
               "INSERT INTO Site (Id,ClientId,Name) SELECT i, (i-1)/10+1, 'Site '||((i-1)%10) FROM n;\n"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<{ASSETS}) "
               "INSERT INTO Location (Id,SiteId,Name) SELECT i, (i-1)/10+1, 'Room '||((i-1)%10) FROM n;\n"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<1000) "
               "INSERT INTO Equipment (Id,Manufacturer,Model,SerialNo,EquipmentClass) "
               "SELECT i, 'Maker '||(i%20), 'Model '||(i%50), 'EQ-'||i, 1+i%2 FROM n;\n"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<{ASSETS}) "
               "INSERT INTO ResultSet (Id,AssetId,OverallResult,Date,TesterType) "
               "SELECT i, i, 1+i%2, '2012-'||substr('0'||(1+i%12),-2)||'-15T10:20:30', "
               "CASE WHEN i%10=0 THEN 512 ELSE 1 END FROM n;\n"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<{ASSETS}) "
               "INSERT INTO Asset (Id,Name,Description,ServiceCode,SerialNo,LocationId,EquipmentId,LatestResultSetId,"
               "RetestPeriod,RetestDate,DeletedLocation) "
               "SELECT i, 'A'||i, 'Infusion pump '||(i%7), 'SC'||(i%100), 'SN'||i, i, 1+i%1000, i, 12, "
               "'2013-'||substr('0'||(1+i%12),-2)||'-15T10:20:30', "
               "CASE WHEN i%50=0 THEN 'Client / Site / Room' ELSE NULL END FROM n;\n"
               "COMMIT;\n")
        .replace(QLatin1String("{CLIENTS}"), QString::number(clients))
        .replace(QLatin1String("{ASSETS}"), QString::number(assets));
}

// The time of the work in milliseconds, or -1 when it did not read what it should; the CPU time
// it used is added to the samples.
double timed(const std::function<bool()>& work, Samples* cpu)
{
    QElapsedTimer timer;
    const double cpuFrom = processCpuMs();
    timer.start();
    const bool ok = work();
    const double ms = timer.nsecsElapsed() / 1e6;
    cpu->add(processCpuMs() - cpuFrom);
    return ok ? ms : -1;
}

std::string named(const char* name, int assets)
{
    return std::string(name) + "_" + std::to_string(assets);
}

// The medians of one count of assets: ours and the bound peer's, for each view.
struct SizeMedians
{
    int assets = 0;
    double table = 0, tableBound = 0, tree = 0, treeBound = 0;
};

// Measures both views at one count of assets in a database of its own; prints that count's
// figures. False when a run failed or read what it should not.
bool measureAt(BenchEnvironment& environment, const QString& sqlite, int assets, int runs, SizeMedians* medians)
{
    const QString db = environment.filePath(QStringLiteral("assets-%1.db").arg(assets));
    const QString fill = environment.filePath(QStringLiteral("fill-%1.sql").arg(assets));
    QString error;
    if (!runSqlite(sqlite, db, QStringLiteral(ORVALIS_SOURCE_DIR "/Schemas/schema.sqlite.sql"), &error)
        || !writeScript(fill, fillScript(assets)) || !runSqlite(sqlite, db, fill, &error)) {
        std::fprintf(stderr, "database: %s\n", qPrintable(error));
        return false;
    }

    // The peer's statements: the table's default view exactly as the view runs it, and the tree's
    // places in one joined query.
    const QString tableScript = environment.filePath(QStringLiteral("table-%1.sql").arg(assets));
    const QString treeScript = environment.filePath(QStringLiteral("tree-%1.sql").arg(assets));
    if (!writeScript(tableScript, AssetQueryModel::baseStatement() + QStringLiteral("WHERE DeletedLocation IS NULL;\n"))
        || !writeScript(treeScript, QStringLiteral("SELECT c.Id,c.Name,s.Id,s.Name,l.Id,l.Name FROM Client c "
                                                   "LEFT JOIN Site s ON s.ClientId=c.Id LEFT JOIN Location l ON l.SiteId=s.Id;\n"))) {
        std::fprintf(stderr, "cannot write the scripts\n");
        return false;
    }

    const int liveAssets = assets - assets / 50;
    const int treeItems = 3 + assets / 100 + assets / 10 + assets;
    std::printf("assets: %d (live %d), tree items: %d\n", assets, liveAssets, treeItems);

    // The tool's scripts read what our side reads, checked in an untimed run of each (the timed
    // runs print to the null device): the table every live asset, the last one last with its
    // client; the tree every client, site and location.
    {
        const QString printed = environment.filePath(QStringLiteral("printed-%1.txt").arg(assets));
        const auto toolLines = [&](const QString& script) {
            QFile::remove(printed);
            QFile file(printed);
            if (!runSqlite(sqlite, db, script, &error, nullptr, nullptr, printed) || !file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "sqlite3: %s\n", qPrintable(error));
                return QList<QByteArray>();
            }
            QList<QByteArray> lines = file.readAll().split('\n');
            if (!lines.isEmpty() && lines.last().isEmpty())
                lines.removeLast();
            return lines;
        };
        const QList<QByteArray> tableLines = toolLines(tableScript);
        const QList<QByteArray> lastFields = tableLines.isEmpty() ? QList<QByteArray>() : tableLines.last().split('|');
        const QList<QByteArray> treeLines = toolLines(treeScript);
        QSet<QByteArray> clients, sites, locations;
        for (const QByteArray& line : treeLines) {
            const QList<QByteArray> fields = line.split('|');
            if (fields.size() == 6) {
                clients.insert(fields.at(0));
                sites.insert(fields.at(2));
                locations.insert(fields.at(4));
            }
        }
        if (tableLines.size() != liveAssets || !lastFields.contains(QStringLiteral("A%1").arg(assets - 1).toUtf8())
            || !lastFields.contains(QStringLiteral("Client %1").arg(assets / 100).toUtf8())
            || treeLines.size() != assets || clients.size() != assets / 100 || sites.size() != assets / 10
            || locations.size() != assets) {
            std::fprintf(stderr, "the sqlite3 tool's scripts read %d table rows (%d expected) and %d tree rows of %d "
                                 "clients, %d sites and %d locations (%d, %d and %d expected)\n",
                         int(tableLines.size()), liveAssets, int(treeLines.size()), int(clients.size()),
                         int(sites.size()), int(locations.size()), assets / 100, assets / 10, assets);
            return false;
        }
    }

    // Our side's work, each on a fresh connection opened and closed inside the clock.
    auto table = [&]() {
        setCurrentDatabase(new SqliteTestDatabase(db));
        AssetQueryModel model;
        AssetTableView view;
        view.setAssetModel(&model);
        view.showAllAssets();
        // The last row read is the last live asset, every column of it.
        const int last = model.rowCount() - 1;
        const bool ok = model.rowCount() == liveAssets
            && model.index(last, AssetQueryModel::NameColumn).data().toString() == QStringLiteral("A%1").arg(assets - 1)
            && model.index(last, AssetQueryModel::ClientColumn).data().toString()
                == QStringLiteral("Client %1").arg(assets / 100);
        setCurrentDatabase(nullptr);
        return ok;
    };
    auto tree = [&]() {
        setCurrentDatabase(new SqliteTestDatabase(db));
        AssetTreeItem::initIcons();
        bool ok;
        {
            AssetTreeItem root(0, QStringLiteral("root"), AssetTreeItem::Root, nullptr);
            auto* database = new AssetTreeItem(0, QStringLiteral("assets.db"), AssetTreeItem::DatabaseItem, &root);
            root.appendChild(database);
            database->appendChild(
                new AssetTreeItem(0, AssetTreeItem::recycledName(), AssetTreeItem::Recycled, database));
            AssetTreeModel model(&root);
            model.populate();
            ok = AssetTreeItem::registeredCount() == treeItems;
        }
        setCurrentDatabase(nullptr);
        return ok;
    };
    // The statements of each, traced in an untimed run.
    StatementTrace tableTrace, treeTrace;
    const bool tableTraced = tableTrace.start() && table();
    tableTrace.stop();
    const bool treeTraced = treeTrace.start() && tree();
    treeTrace.stop();
    if (!tableTraced || !treeTraced) {
        std::fprintf(stderr, "the traced runs did not read what they should\n");
        return false;
    }
    BoundPeer tablePeer(tableTrace), treePeer(treeTrace);

    // Wall times decide; the CPU times of all sides are shown beside them, as the machine may be
    // shared.
    Samples ourTable, boundTable, toolTable, ourTree, boundTree, toolTree;
    Samples ourTableCpu, boundTableCpu, toolTableCpu, ourTreeCpu, boundTreeCpu, toolTreeCpu;
    auto tool = [&](const QString& script, Samples* cpu) {
        double ms = -1;
        double cpuMs = 0;
        if (!runSqlite(sqlite, db, script, &error, &ms, &cpuMs))
            std::fprintf(stderr, "sqlite3: %s\n", qPrintable(error));
        cpu->add(cpuMs);
        return ms;
    };
    auto bound = [&](BoundPeer& peer, Samples* cpu) {
        return timed([&]() { return peer.timedRun(true) >= 0; }, cpu);
    };
    const bool tableRan = runAlternating(
        runs,
        {{"our", [&]() { return timed(table, &ourTableCpu); }, &ourTable},
         {"the bound peer's", [&]() { return bound(tablePeer, &boundTableCpu); }, &boundTable},
         {"the sqlite3 tool's", [&]() { return tool(tableScript, &toolTableCpu); }, &toolTable}});
    const bool treeRan = tableRan
        && runAlternating(runs,
                          {{"our", [&]() { return timed(tree, &ourTreeCpu); }, &ourTree},
                           {"the bound peer's", [&]() { return bound(treePeer, &boundTreeCpu); }, &boundTree},
                           {"the sqlite3 tool's", [&]() { return tool(treeScript, &toolTreeCpu); }, &toolTree}});
    if (!tableRan || !treeRan)
        return false;


    // Select-all, then a Ctrl-click on the middle row, on a table read outside the clock.
    Samples selectAll, ctrlClick;
    for (int run = 0; run < runs; ++run) {
        setCurrentDatabase(new SqliteTestDatabase(db));
        bool ok = false;
        double allMs = -1, clickMs = -1;
        {
            AssetQueryModel model;
            AssetTableView view;
            view.setAssetModel(&model);
            AssetManager manager(&view, nullptr);
            QObject::connect(view.selectionModel(), &QItemSelectionModel::selectionChanged, &manager,
                             &AssetManager::tableSelectionChanged);
            view.showAllAssets();
            QElapsedTimer timer;
            timer.start();
            view.selectAll();
            allMs = timer.nsecsElapsed() / 1e6;
            QList<int> all;
            manager.selectedAssetIds(all);
            timer.restart();
            view.selectionModel()->select(model.index(model.rowCount() / 2, AssetQueryModel::NameColumn),
                                          QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
            clickMs = timer.nsecsElapsed() / 1e6;
            QList<int> rest;
            manager.selectedAssetIds(rest);
            ok = all.size() == liveAssets && rest.size() == liveAssets - 1;
        }
        setCurrentDatabase(nullptr);
        if (!ok) {
            std::fprintf(stderr, "the selection did not reach every asset\n");
            return false;
        }
        selectAll.add(allMs);
        ctrlClick.add(clickMs);
    }

    // Move, restore and delete of every live asset, each timed in a transaction rolled back after.
    Samples moveAll, restoreAll, deleteAll;
    QList<int> live;
    for (int id = 1; id <= assets; ++id)
        if (id % 50 != 0)
            live << id;
    const auto count = [](const QString& statement) {
        SqlQuery query(currentDatabase()->connection());
        return query.execOrReport(statement) && query.next() ? query.value(0).toInt() : -1;
    };
    for (int run = 0; run < runs; ++run) {
        setCurrentDatabase(new SqliteTestDatabase(db));
        Database* database = currentDatabase();
        bool ok = true;
        const auto timedChange = [&](Samples* samples, const std::function<void()>& change, const QString& check,
                                     int expected) {
            if (!database->transaction()) {
                ok = false;
                return;
            }
            QElapsedTimer timer;
            timer.start();
            change();
            samples->add(timer.nsecsElapsed() / 1e6);
            ok = ok && count(check) == expected;
            database->rollback();
        };
        timedChange(&moveAll, [&]() { database->moveAssetsToRecycleBin(live); },
                    QStringLiteral("SELECT count(*) FROM Asset WHERE DeletedLocation IS NULL"), 0);
        // The restore's assets are put into the recycle bin, untimed, in its own transaction.
        if (database->transaction()) {
            database->moveAssetsToRecycleBin(live);
            QElapsedTimer timer;
            timer.start();
            database->restoreAssets(live);
            restoreAll.add(timer.nsecsElapsed() / 1e6);
            ok = ok && count(QStringLiteral("SELECT count(*) FROM Asset WHERE DeletedLocation IS NULL")) == liveAssets;
            database->rollback();
        } else {
            ok = false;
        }
        timedChange(&deleteAll, [&]() { database->deleteAssets(live); }, QStringLiteral("SELECT count(*) FROM Asset"),
                    assets - liveAssets);
        setCurrentDatabase(nullptr);
        if (!ok) {
            std::fprintf(stderr, "a change of every asset did not store what it should\n");
            return false;
        }
    }

    tableTrace.print(named("table_traced", assets).c_str());
    tableTrace.printOpenFlags(named("table_traced", assets).c_str());
    treeTrace.print(named("tree_traced", assets).c_str());
    ourTree.print(named("tree_populate_ours", assets).c_str());
    boundTree.print(named("tree_bound_peer", assets).c_str());
    toolTree.print(named("tree_joined_query_sqlite3", assets).c_str());
    printCpuMedians(named("tree", assets).c_str(), ourTreeCpu, boundTreeCpu);
    printRatio(named("tree_sqlite3_tool_ratio", assets).c_str(), ourTree, toolTree);
    printRatio(named("tree_ratio", assets).c_str(), ourTree, boundTree);
    ourTable.print(named("table_view_to_last_row_ours", assets).c_str());
    boundTable.print(named("table_bound_peer", assets).c_str());
    toolTable.print(named("table_statement_sqlite3", assets).c_str());
    printCpuMedians(named("table", assets).c_str(), ourTableCpu, boundTableCpu);
    printRatio(named("table_sqlite3_tool_ratio", assets).c_str(), ourTable, toolTable);
    printRatio(named("table_ratio", assets).c_str(), ourTable, boundTable);
    selectAll.print(named("selection_select_all_ours", assets).c_str());
    ctrlClick.print(named("selection_ctrl_click_out_of_all_ours", assets).c_str());
    moveAll.print(named("bulk_move_to_recycle_bin_ours", assets).c_str());
    restoreAll.print(named("bulk_restore_ours", assets).c_str());
    deleteAll.print(named("bulk_delete_ours", assets).c_str());
    *medians = {assets, ourTable.median(), boundTable.median(), ourTree.median(), boundTree.median()};
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    BenchStart start(argc, argv, BenchStart::Widgets, 3);
    if (!start.isReady())
        return 2;
    const QList<int> sizes = sampleCounts(argc, argv, 1, {3000, 20000, 100000});
    const int runs = start.intArgument(2, 11);
    bool sizesValid = !sizes.isEmpty();
    for (int assets : sizes)
        sizesValid = sizesValid && assets >= 100 && assets % 100 == 0;
    if (!sizesValid || runs < 3) {
        std::fprintf(stderr, "usage: bench_assettable [assets, comma-separated multiples of 100] [runs, at least 3] "
                             "[folder]\n");
        return 2;
    }
    const QString sqlite = BenchStart::sqliteTool();
    if (sqlite.isEmpty())
        return 2;

    printConnections(true);
    std::vector<SizeMedians> measured;
    for (int assets : sizes) {
        SizeMedians medians;
        if (!measureAt(start.environment(), sqlite, assets, runs, &medians))
            return 1;
        measured.push_back(medians);
    }
    // Every count's ratios together, then the highest of the table's as the last line.
    const SizeMedians* highest = &measured.front();
    for (const SizeMedians& m : measured) {
        std::printf("summary_%d_assets: table %.3f (ours %.3f ms, bound peer %.3f ms), tree %.3f (ours %.3f ms, "
                    "bound peer %.3f ms)\n",
                    m.assets, m.table / m.tableBound, m.table, m.tableBound, m.tree / m.treeBound, m.tree,
                    m.treeBound);
        if (m.table / m.tableBound > highest->table / highest->tableBound)
            highest = &m;
    }
    printLoadAverage();
    printPeakMemory();
    std::printf("ratio_is: table_ratio_%d (the highest of the table's ratios against the bound peer)\n",
                highest->assets);
    std::printf("ratio: %.3f\n", highest->table / highest->tableBound);
    return 0;
}
