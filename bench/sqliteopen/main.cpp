// Opening a database of many assets and result sets: what the program does when it opens a
// SQLite file and checks it (MetaInfo, version, update decision, schema check), timed against
// the bound peer: the very statements the program ran (traced in an untimed open), run in this
// process through the SQLite C API with their values bound, one prepared statement per text, every
// row and column read, run after run, the side that goes first changing each run. Both sides open
// a fresh connection and close it inside the clock (cold on both sides). A run takes about a
// millisecond: many repeats make the medians steady.
//
// Usage: bench_sqliteopen [assets] [result sets] [repeats]   (defaults 50000 500000 201)

#include "database/SqliteDatabase.h"

#include "BenchStart.h"
#include "BoundPeer.h"
#include "ProgramRun.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

bool run(QSqlDatabase& db, const QString& statement)
{
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    std::fprintf(stderr, "failed: %s\n%s\n", qPrintable(statement), qPrintable(query.lastError().text()));
    return false;
}

bool generate(const QString& file, int assets, int resultSets)
{
    SqliteDatabase db;
    if (db.create(file) != 0)
        return false;
    QSqlDatabase& c = db.connection();
    const QString numbers = QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) ");
    const int locations = std::max(1, assets / 50);
    return run(c, QStringLiteral("BEGIN"))
        && run(c, numbers.arg(10) + QStringLiteral("INSERT INTO Client (Id, Name) SELECT i, 'Client ' || i FROM n"))
        && run(c, numbers.arg(100) + QStringLiteral("INSERT INTO Site (Id, ClientId, Name) SELECT i, 1 + i % 10, 'Site ' || i FROM n"))
        && run(c, numbers.arg(locations)
                      + QStringLiteral("INSERT INTO Location (Id, SiteId, Name) SELECT i, 1 + i % 100, 'Location ' || i FROM n"))
        && run(c, numbers.arg(500)
                      + QStringLiteral("INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) "
                                       "SELECT i, 'Maker ' || (i % 20), 'Model ' || i, 'S' || i, 1 + i % 2 FROM n"))
        && run(c, numbers.arg(assets)
                      + QStringLiteral("INSERT INTO Asset (Id, Name, Description, ServiceCode, SerialNo, LocationId, "
                                       "EquipmentId, RetestPeriod) SELECT i, 'Asset ' || i, 'Infusion pump', 'SC' || i, "
                                       "'SN' || i, 1 + i % %1, 1 + i % 500, 12 FROM n").arg(locations))
        && run(c, numbers.arg(resultSets)
                      + QStringLiteral("INSERT INTO ResultSet (Id, OverallResult, Date, AssetId, TesterType, UserName, "
                                       "ClientName, SiteName, LocationName, Comments) SELECT i, 1, "
                                       "strftime('%Y-%m-%dT%H:%M:%S', 1600000000 + i * 600, 'unixepoch'), 1 + i % %1, "
                                       "1, 'tester', 'Client', 'Site', 'Location', 'Routine test' FROM n").arg(assets))
        && run(c, QStringLiteral("UPDATE Asset SET LatestResultSetId=(SELECT max(Id) FROM ResultSet r WHERE r.AssetId=Asset.Id)"))
        && run(c, QStringLiteral("COMMIT"));
}

// Opens the file as the program does, checks its schema and closes it again; milliseconds, or
// -1 on failure. The close is inside the clock, as the bound peer's is.
double openOnce(const QString& file)
{
    QElapsedTimer timer;
    timer.start();
    bool ok = false;
    {
        SqliteDatabase db;
        ok = db.open(file, false) == 0 && db.checkSchema();
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    return ok ? ms : -1.0;
}

} // namespace

int main(int argc, char** argv)
{
    BenchStart start(argc, argv, BenchStart::Widgets);
    if (!start.isReady())
        return 2;
    BenchEnvironment& environment = start.environment();
    const int assets = std::max(1, start.intArgument(1, 50000));
    const int resultSets = std::max(1, start.intArgument(2, 500000));
    const int repeats = std::max(3, start.intArgument(3, 201));

    const QString file = environment.filePath(QStringLiteral("large.db"));
    QElapsedTimer generation;
    generation.start();
    if (!generate(file, assets, resultSets))
        return 1;
    std::printf("assets: %d count\n", assets);
    std::printf("result_sets: %d count\n", resultSets);
    std::printf("generation: %.0f ms\n", generation.nsecsElapsed() / 1e6);

    // The statements of one open, as the peer runs them.
    StatementTrace trace;
    if (!trace.start())
        return 1;
    const double warm = openOnce(file);
    trace.stop();
    if (warm < 0) {
        std::fprintf(stderr, "the database did not open\n");
        return 1;
    }
    trace.print();
    BoundPeer peer(trace);
    Samples ours, bound;
    if (!runAlternating(
            repeats, [&]() { return openOnce(file); }, [&]() { return peer.timedRun(true); }, &ours, &bound))
        return 1;
    std::printf("runs: %d count\n", repeats);
    printLoadAverage();
    printConnections(true);
    ours.print("orvalis_open");
    bound.print("bound_peer");
    printPeakMemory();
    printRatio(ours, bound);
    return 0;
}
