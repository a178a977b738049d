// Exporting a database of many results with blobs as an SQL script, the way the export command
// does it (the job stepping on its worker thread, the file written whole through the save-file
// helper), timed against the bound peer (the statements of the export, traced in an untimed run,
// run in this process through the SQLite C API with one prepared statement per text, every row and
// column read, but nothing written) and against the sqlite3 command-line tool's ".dump" of the
// same file (the tool started as a program of its own, only its own time counted), run after run,
// the side that goes first changing each run, until five runs agree. The export opens its own
// connection on its worker inside the clock; so does the bound peer (cold on both sides). Ours
// and the tool write to a file in the same folder. At the end the export is restored with the
// tool and its dump compared with the dump of the original; a difference fails the run and no
// ratio is printed.
//
// Usage: bench_sqlexport [results] [runs]   (defaults 100000 7; at least 3 runs)

#include "database/Database.h"
#include "database/SqliteDatabase.h"
#include "shell/ExportDatabaseThread.h"
#include "support/SaveFile.h"

#include "BenchStart.h"
#include "BoundPeer.h"
#include "ProgramRun.h"
#include "SqliteTool.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

bool run(QSqlQuery& query)
{
    if (query.exec())
        return true;
    std::fprintf(stderr, "failed: %s\n%s\n", qPrintable(query.lastQuery()), qPrintable(query.lastError().text()));
    return false;
}

// One result blob: a result element of 40 to 300 bytes, every byte value among them.
QByteArray blob(int i)
{
    QByteArray data(40 + (i * 37) % 261, '\0');
    for (int k = 0; k < data.size(); ++k)
        data[k] = char((i + k * 13) & 0xff);
    return data;
}

bool generate(const QString& file, int results)
{
    SqliteDatabase db;
    if (db.create(file) != 0)
        return false;
    QSqlDatabase& c = db.connection();
    c.transaction();
    QSqlQuery q(c);
    const int perSet = 20;
    const int sets = (results + perSet - 1) / perSet;
    if (!q.exec(QStringLiteral("INSERT INTO Client (Id, Name) VALUES (1, 'O''Brien Hospital')"))
        || !q.exec(QStringLiteral("INSERT INTO Site (Id, ClientId, Name) VALUES (1, 1, 'Main')"))
        || !q.exec(QStringLiteral("INSERT INTO Location (Id, SiteId, Name) VALUES (1, 1, 'Ward 1')"))
        || !q.exec(QStringLiteral("INSERT INTO Equipment (Id, Manufacturer, Model, SerialNo, EquipmentClass) "
                                  "VALUES (1, 'Maker', 'Pump', NULL, 1)"))) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return false;
    }
    const int assets = std::max(1, sets / 10);
    q.prepare(QStringLiteral("INSERT INTO Asset (Id, Name, Description, ServiceCode, LocationId, EquipmentId, "
                             "RetestPeriod) VALUES (?, ?, ?, ?, 1, 1, 12)"));
    for (int a = 1; a <= assets; ++a) {
        q.addBindValue(a);
        q.addBindValue(QStringLiteral("Asset %1").arg(a));
        q.addBindValue(QStringLiteral("Infusion pump, ward's own"));
        q.addBindValue(QStringLiteral("SC%1").arg(a));
        if (!run(q))
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO ResultSet (Id, OverallResult, Date, RetestPeriod, TestType, TestMode, "
                             "AssetId, SiteName, UserName, ClientName, Comments, APModulesData, TesterType, "
                             "TesterSerialNo) VALUES (?, 1, '2024-03-05T14:07:09', 12, 0, 2, ?, 'Main', 'Tester', "
                             "'O''Brien Hospital', NULL, ?, 1024, 'SN1')"));
    for (int s = 1; s <= sets; ++s) {
        q.addBindValue(s);
        q.addBindValue(1 + s % assets);
        q.addBindValue(blob(s).left(44));
        if (!run(q))
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO Result (Id, ResultSetId, TestId, Status, ResultLimit, Result, ResultACDC, "
                             "ResultGreaterThan, SingleFaultCondition, MainsPolarity, PatientConnection, "
                             "PatientAuxConnection, CustomName, CustomUnits, Data) "
                             "VALUES (?, ?, ?, 1, 0.1, ?, 0, 0, 0, 1, 0, 0, NULL, 'mA', ?)"));
    for (int r = 1; r <= results; ++r) {
        q.addBindValue(r);
        q.addBindValue(1 + (r - 1) / perSet);
        q.addBindValue(17 + r % 40);
        q.addBindValue(r * 0.001 + 0.1);
        q.addBindValue(blob(r));
        if (!run(q))
            return false;
    }
    return c.commit();
}

// One export; milliseconds, or -1 on failure. The trace, when given, records the export.
double ourExport(const QString& file, const QString& output, StatementTrace* trace = nullptr)
{
    auto* db = new SqliteDatabase;
    if (db->open(file, false) != 0) {
        delete db;
        return -1;
    }
    setCurrentDatabase(db);
    if (trace && !trace->start())
        return -1;
    QElapsedTimer clock;
    clock.start();
    {
        Zv::SaveFile out(output);
        if (!out.open())
            return -1;
        ExportDatabaseThread thread(&out, nullptr);
        if (thread.exportDatabase() != 1)
            return -1;
    }
    const double ms = clock.nsecsElapsed() / 1e6;
    if (trace)
        trace->stop();
    setCurrentDatabase(nullptr);
    return ms;
}

// The tool's dump of the file, started as a program of its own; only its own time counts.
double dump(const QString& sqlite, const QString& file, const QString& output)
{
    QString error;
    const double ms = runProgram(sqlite, {file, QStringLiteral(".dump")}, QString(), output, &error);
    if (ms < 0)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return ms;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

int main(int argc, char** argv)
{
    BenchStart start(argc, argv, BenchStart::Widgets);
    if (!start.isReady())
        return 2;
    BenchEnvironment& environment = start.environment();
    const int results = start.intArgument(1, 100000);
    const int repeats = std::max(3, start.intArgument(2, 7));
    const QString sqlite = BenchStart::sqliteTool();
    if (sqlite.isEmpty())
        return 2;
    const QString file = environment.filePath(QStringLiteral("results.db"));
    if (!generate(file, results)) {
        std::fprintf(stderr, "could not generate the database\n");
        return 1;
    }

    const QString exported = environment.filePath(QStringLiteral("export.sql"));
    const QString dumped = environment.filePath(QStringLiteral("dump.sql"));
    // The statements of the export, traced in an untimed run, for the bound peer.
    StatementTrace trace;
    if (ourExport(file, exported, &trace) < 0) {
        std::fprintf(stderr, "the traced export failed\n");
        return 1;
    }
    BoundPeer boundPeer(trace);
    Samples ours, bound, peer;
    if (!runAlternating(repeats,
                        {{"our", [&]() { return ourExport(file, exported); }, &ours},
                         {"the bound peer's", [&]() { return boundPeer.timedRun(true); }, &bound},
                         {"the sqlite3 tool's", [&]() { return dump(sqlite, file, dumped); }, &peer}}))
        return 1;

    // The export restores to the same database: the tool's dumps of the two are the same.
    const QString restored = environment.filePath(QStringLiteral("restored.db"));
    const QString restoredDump = environment.filePath(QStringLiteral("restored.sql"));
    QString error;
    if (!runSqlite(sqlite, restored, exported, &error) || dump(sqlite, restored, restoredDump) < 0) {
        std::fprintf(stderr, "the export did not restore: %s\n", qPrintable(error));
        return 1;
    }
    const QByteArray original = fileBytes(dumped);
    if (original.isEmpty() || original != fileBytes(restoredDump)) {
        std::fprintf(stderr, "the restored export differs from the original database\n");
        return 1;
    }

    std::printf("results: %d rows\n", results);
    std::printf("runs: %d count\n", repeats);
    std::printf("export_size: %lld bytes\n", static_cast<long long>(QFile(exported).size()));
    std::printf("dump_size: %lld bytes\n", static_cast<long long>(QFile(dumped).size()));
    std::printf("restored_dump_identical: 1 bool\n");
    trace.print();
    printLoadAverage();
    printConnections(true);
    ours.print("export");
    bound.print("bound_peer_reads");
    peer.print("sqlite3_dump");
    printRatio("sqlite3_tool_ratio", ours, peer);
    printPeakMemory();
    printRatio(ours, bound);
    return 0;
}
