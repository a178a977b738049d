// Opening a database of many assets and result sets: what the program does when it opens a
// SQLite file and checks it (MetaInfo, version, update decision, schema check), timed against
// the sqlite3 command-line tool running the very statements the program ran.
//
// Usage: bench_sqliteopen [assets] [result sets] [repeats]   (defaults 50000 500000 7)

#include "database/SqliteDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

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

// Runs the statements through the command-line tool on the file; milliseconds, or -1.
double cliOnce(const QString& sqlite3, const QString& file, const QByteArray& script)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    process.start(sqlite3, QStringList() << QStringLiteral("-bail") << file);
    if (!process.waitForStarted())
        return -1.0;
    process.write(script);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return -1.0;
    return timer.nsecsElapsed() / 1e6;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    qputenv("ORVALIS_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int assets = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50000;
    const int resultSets = argc > 2 ? std::max(1, std::atoi(argv[2])) : 500000;
    const int repeats = argc > 3 ? std::max(1, std::atoi(argv[3])) : 7;
    const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (sqlite3.isEmpty()) {
        std::fprintf(stderr, "the sqlite3 command-line tool is needed\n");
        return 2;
    }
    sqlite3_auto_extension(reinterpret_cast<void (*)(void)>(traceNewConnection));

    const QString file = dir.filePath(QStringLiteral("large.db"));
    QElapsedTimer generation;
    generation.start();
    if (!generate(file, assets, resultSets))
        return 1;
    std::printf("assets: %d count\n", assets);
    std::printf("result_sets: %d count\n", resultSets);
    std::printf("generation: %.0f ms\n", generation.nsecsElapsed() / 1e6);

    // The statements of one open, as the command-line tool's script.
    QStringList statements;
    g_traced = &statements;
    const double warm = openOnce(file);
    g_traced = nullptr;
    if (warm < 0) {
        std::fprintf(stderr, "the database did not open\n");
        return 1;
    }
    QByteArray script;
    for (const QString& statement : statements)
        script += statement.trimmed().toUtf8() + ";\n";
    std::printf("statements: %d count\n", int(statements.size()));
    if (qEnvironmentVariableIsSet("BENCH_VERBOSE"))
        std::fprintf(stderr, "%s", script.constData());
    if (cliOnce(sqlite3, file, script) < 0) {
        std::fprintf(stderr, "sqlite3 failed on the statements\n");
        return 1;
    }

    std::vector<double> ours;
    std::vector<double> peer;
    std::vector<double> peerStart;
    for (int i = 0; i < repeats; ++i) {
        ours.push_back(openOnce(file));
        peer.push_back(cliOnce(sqlite3, file, script));
        peerStart.push_back(cliOnce(sqlite3, file, QByteArray()));
    }
    const double oursMs = median(ours);
    const double peerMs = median(peer);
    std::printf("orvalis_open: %.3f ms\n", oursMs);
    std::printf("sqlite3_cli: %.3f ms\n", peerMs);
    // For reading the figures: the tool's own start with no statement at all.
    std::printf("sqlite3_cli_without_statements: %.3f ms\n", median(peerStart));
    std::printf("ratio: %.3f\n", oursMs / peerMs);
    return 0;
}
