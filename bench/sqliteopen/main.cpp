// Opening a database of many assets and result sets: what the program does when it opens a
// SQLite file and checks it (MetaInfo, version, update decision, schema check), timed against
// the very statements the program ran (traced with their values), run in this process through
// the SQLite C API on a fresh connection to the same file, run after run, the side that goes
// first changing each run. A run takes about a millisecond: many repeats make the medians steady.
//
// Usage: bench_sqliteopen [assets] [result sets] [repeats]   (defaults 50000 500000 201)

#include "database/SqliteDatabase.h"

#include "BenchStart.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

// Statements of the connections opened while it is set, with their bound values.
QStringList* g_traced = nullptr;

int traceStatement(unsigned type, void*, void* statement, void*)
{
    if (type == SQLITE_TRACE_STMT && g_traced) {
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql)
            g_traced->append(QString::fromUtf8(sql));
        sqlite3_free(sql);
    }
    return 0;
}

// Runs for every connection SQLite opens in this process.
int traceNewConnection(sqlite3* db, const char**, const struct sqlite3_api_routines*)
{
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, traceStatement, nullptr);
    return SQLITE_OK;
}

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

// Opens the file as the program does and checks its schema; milliseconds, or -1 on failure.
double openOnce(const QString& file)
{
    QElapsedTimer timer;
    timer.start();
    SqliteDatabase db;
    const bool ok = db.open(file, false) == 0 && db.checkSchema();
    const double ms = timer.nsecsElapsed() / 1e6;
    return ok ? ms : -1.0;
}

// Runs the statements in this process through the SQLite C API on a fresh connection to the
// file, stepping every row of each, as the program's open does; milliseconds, or -1.
double capiOnce(const QString& file, const QList<QByteArray>& statements)
{
    QElapsedTimer timer;
    timer.start();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1.0;
    }
    bool ok = true;
    for (const QByteArray& statement : statements) {
        sqlite3_stmt* step = nullptr;
        if (sqlite3_prepare_v2(db, statement.constData(), statement.size(), &step, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", statement.constData(), sqlite3_errmsg(db));
            ok = false;
            break;
        }
        const int columns = sqlite3_column_count(step);
        int outcome;
        while ((outcome = sqlite3_step(step)) == SQLITE_ROW) {
            for (int i = 0; i < columns; ++i)
                sqlite3_column_value(step, i);
        }
        sqlite3_finalize(step);
        if (outcome != SQLITE_DONE) {
            ok = false;
            break;
        }
    }
    sqlite3_close(db);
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
    sqlite3_auto_extension(reinterpret_cast<void (*)(void)>(traceNewConnection));

    const QString file = environment.filePath(QStringLiteral("large.db"));
    QElapsedTimer generation;
    generation.start();
    if (!generate(file, assets, resultSets))
        return 1;
    std::printf("assets: %d count\n", assets);
    std::printf("result_sets: %d count\n", resultSets);
    std::printf("generation: %.0f ms\n", generation.nsecsElapsed() / 1e6);

    // The statements of one open, as the peer runs them.
    QStringList traced;
    g_traced = &traced;
    const double warm = openOnce(file);
    g_traced = nullptr;
    if (warm < 0) {
        std::fprintf(stderr, "the database did not open\n");
        return 1;
    }
    QList<QByteArray> statements;
    for (const QString& statement : qAsConst(traced))
        statements << statement.trimmed().toUtf8();
    std::printf("statements: %d count\n", int(statements.size()));
    if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
        for (const QByteArray& statement : qAsConst(statements))
            std::fprintf(stderr, "%s;\n", statement.constData());
    if (capiOnce(file, statements) < 0) {
        std::fprintf(stderr, "the statements failed through the C API\n");
        return 1;
    }

    Samples ours, peer;
    if (!runAlternating(
            repeats, [&]() { return openOnce(file); }, [&]() { return capiOnce(file, statements); }, &ours, &peer))
        return 1;
    std::printf("runs: %d count\n", repeats);
    ours.print("orvalis_open");
    peer.print("sqlite_c_api");
    printRatio(ours, peer);
    return 0;
}
