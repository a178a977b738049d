// Fills a database of the current schema with clients x 10 sites x 10 locations and one asset
// per location (each with equipment and a latest result set; every 50th asset recycled), then
// measures side by side, run after run:
//  (a) the asset table's default view (all live assets) through the table view and its model,
//      read to the last row, against the sqlite3 command-line tool running the same statement;
//  (b) the asset tree filled from the database, against the tool running one joined query of
//      clients, sites and locations.
// Each against the bound peer too, which runs the statements traced from an untimed run of ours
// with their values bound through the SQLite C API in this process (one prepared statement per
// statement text), every row read. Both our side and the bound peer open a fresh connection and
// close it inside the clock (cold on both sides); so does the tool, which opens the file at its
// start. The tool is started as a program of its own and only its own time counts; the side that
// goes first changes from run to run, and runs go on until five agree. The ratio is that of (a)
// against the bound peer; (b)'s is the tree_ratio.
//
// Usage: bench_assettable [assets, a multiple of 100] [runs] [folder]   (defaults 100000, 11 and
// /dev/shm when it exists, so that the figure is the statements' cost and not the disk's)

#include "BenchStart.h"
#include "BoundPeer.h"
#include "ProgramRun.h"
#include "SqliteTestDatabase.h"
#include "SqliteTool.h"

#include "assets/AssetQueryModel.h"
#include "assets/AssetTableView.h"
#include "assets/AssetTreeItem.h"
#include "assets/AssetTreeModel.h"

#include <QElapsedTimer>

#include <cstdio>
#include <functional>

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
               "INSERT INTO ResultSet (Id,AssetId,OverallResult,Date) "
               "SELECT i, i, 1+i%2, '2012-'||substr('0'||(1+i%12),-2)||'-15T10:20:30' FROM n;\n"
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

} // namespace

int main(int argc, char** argv)
{
    BenchStart start(argc, argv, BenchStart::Widgets, 3);
    if (!start.isReady())
        return 2;
    BenchEnvironment& environment = start.environment();
    const int assets = start.intArgument(1, 100000);
    const int runs = start.intArgument(2, 11);
    if (assets < 100 || assets % 100 != 0 || runs < 3) {
        std::fprintf(stderr, "usage: bench_assettable [assets, a multiple of 100] [runs, at least 3] [folder]\n");
        return 2;
    }
    const QString sqlite = BenchStart::sqliteTool();
    if (sqlite.isEmpty())
        return 2;

    const QString db = environment.filePath(QStringLiteral("assets.db"));
    const QString fill = environment.filePath(QStringLiteral("fill.sql"));
    QString error;
    if (!runSqlite(sqlite, db, QStringLiteral(ORVALIS_SOURCE_DIR "/Schemas/schema.sqlite.sql"), &error)
        || !writeScript(fill, fillScript(assets)) || !runSqlite(sqlite, db, fill, &error)) {
        std::fprintf(stderr, "database: %s\n", qPrintable(error));
        return 1;
    }

    // The peer's statements: the table's default view exactly as the view runs it, and the tree's
    // places in one joined query.
    const QString tableScript = environment.filePath(QStringLiteral("table.sql"));
    const QString treeScript = environment.filePath(QStringLiteral("tree.sql"));
    if (!writeScript(tableScript, AssetQueryModel::baseStatement() + QStringLiteral("WHERE DeletedLocation IS NULL;\n"))
        || !writeScript(treeScript, QStringLiteral("SELECT c.Id,c.Name,s.Id,s.Name,l.Id,l.Name FROM Client c "
                                                   "LEFT JOIN Site s ON s.ClientId=c.Id LEFT JOIN Location l ON l.SiteId=s.Id;\n"))) {
        std::fprintf(stderr, "cannot write the scripts\n");
        return 1;
    }

    const int liveAssets = assets - assets / 50;
    const int treeItems = 3 + assets / 100 + assets / 10 + assets;
    std::printf("assets: %d (live %d), tree items: %d\n", assets, liveAssets, treeItems);

    // Our side's work, each on a fresh connection opened and closed inside the clock.
    auto table = [&]() {
        setCurrentDatabase(new SqliteTestDatabase(db));
        AssetQueryModel model;
        AssetTableView view;
        view.setAssetModel(&model);
        view.showAllAssets();
        model.fetchAll();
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
        return 1;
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
        return 1;

    printLoadAverage();
    printConnections(true);
    tableTrace.print("table_traced");
    treeTrace.print("tree_traced");
    ourTree.print("tree_populate_ours");
    boundTree.print("tree_bound_peer");
    toolTree.print("tree_joined_query_sqlite3");
    printCpuMedians("tree", ourTreeCpu, boundTreeCpu);
    printRatio("tree_sqlite3_tool_ratio", ourTree, toolTree);
    printRatio("tree_ratio", ourTree, boundTree);
    ourTable.print("table_view_to_last_row_ours");
    boundTable.print("table_bound_peer");
    toolTable.print("table_statement_sqlite3");
    printCpuMedians("table", ourTableCpu, boundTableCpu);
    printRatio("table_sqlite3_tool_ratio", ourTable, toolTable);
    printPeakMemory();
    printRatio(ourTable, boundTable);
    return 0;
}
