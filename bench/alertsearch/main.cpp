// Generates a database of the current schema with one asset per two result sets, four tests in
// each set (earth bond, insulation, leakage and a visual test), and runs the comparison-alert
// search of the comparison alerts dialog over it, progress dialog included, run after run, each
// on a fresh copy of the generated file. Side by side, the sqlite3 command-line tool runs on
// another fresh copy the same statements: the reading of the earlier marks and the selection of
// candidates, the grouping query of every comparison in read transactions of a few hundred, and
// in one transaction the statuses that change. The statements our search runs are traced in an untimed run first, and
// the bound peer runs them on a third copy with their values bound through the SQLite C API in
// this process (one prepared statement per statement text, in the same transactions), every row
// read. All files must end alike. The tool is started as a program of its own and only its own
// time counts; the side that goes first changes from run to run, and runs go on until five agree.
// Every side's connection is opened before its clock starts (warm on all sides).
//
// Beside the wall times, the CPU times of both sides' timed parts, of them the time in the
// kernel, and the page faults the kernel served them (a first touch of fresh memory, inside a
// read's copy too, is one): whether a side spends more in the kernel, and why, shows there.
//
// Beside the times, what our search writes: the bytes SQLite writes to the database and its
// journal, and how long the database is held for writing (the write lock that keeps another
// copy's reads out once the search's changes outgrow the page cache, and its writes out
// throughout), counted by a file layer under SQLite; then the same for a second search on the
// same file right after the first, which finds the same alerts.
//
// Of every ten assets: numbers 0 to 5 and 8, 9 have two passed sets, 6 a failed later set (no
// comparison), 7 a later set marked Alert by an earlier search (kept where it alerts again, set
// back to Pass elsewhere).
// Every third asset's earth bond changes by more than the threshold.
//
// Usage: bench_alertsearch [result sets, even] [runs] [folder]   (defaults 100000, 7 and
// /dev/shm when it exists, so that the figure is the statements' cost and not the disk's)

#include "BenchStart.h"
#include "BoundPeer.h"
#include "ProgramRun.h"
#include "SqliteTestDatabase.h"
#include "SqliteTool.h"
#include "WriteCountingVfs.h"

#include "database/ComparisonAlertProgress.h"
#include "database/ComparisonAlertThresholds.h"
#include "database/ResultSetComparison.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const double ResistanceAbsolute = 0.2;


bool alerts(int asset)
{
    return asset % 3 == 0;
}

bool compared(int asset)
{
    return asset % 10 != 6;
}

// Assets 1..n; asset a has the earlier set 2a-1 and the later set 2a.
QString fillScript(int assets)
{
    return QString::fromLatin1(
               "BEGIN;\n"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<{ASSETS}) "
               "INSERT INTO Asset (Id,Name,SerialNo) SELECT i, 'A'||i, 'SN'||i FROM n;\n"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<{ASSETS}) "
               "INSERT INTO ResultSet (Id,AssetId,OverallResult,Date) "
               "SELECT 2*i-1, i, 1, '2024-03-01T09:00:00' FROM n UNION ALL "
               "SELECT 2*i, i, CASE i%10 WHEN 6 THEN 2 WHEN 7 THEN 5 ELSE 1 END, '2025-03-01T09:00:00' FROM n;\n"
               "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2*{ASSETS}), "
               "t(id, earlier, later) AS (VALUES (17, 0.1, 0.1), (32, 100.0, 110.0), (48, 50.0, 60.0), (1, 0, 1)) "
               "INSERT INTO Result (ResultSetId,TestId,Status,Result) "
               "SELECT n.i, t.id, CASE WHEN n.i%2=0 AND ((n.i/2)%10=7 AND t.id=17) THEN 5 "
               "WHEN n.i%2=0 AND (n.i/2)%10=6 THEN 2 ELSE 1 END, "
               "CASE WHEN n.i%2=1 THEN t.earlier WHEN t.id=17 AND (n.i/2)%3=0 THEN 0.5 ELSE t.later END "
               "FROM n, t;\n"
               "COMMIT;\n")
        .replace(QLatin1String("{ASSETS}"), QString::number(assets));
}

bool markedBefore(int asset)
{
    return asset % 10 == 7;
}

// What the search runs, as statements for the tool: the reading of the earlier marks and the
// selection of candidates in one read, and the grouping query of every comparison, reading only;
// then, in one transaction, the statuses that change written: the earlier marks the search no
// longer finds set back to Pass, the new ones set to Alert.
QString peerScript(int assets, int* expectedAlerts)
{
    QString text;
    QTextStream out(&text);
    // The earlier marks and the candidates in one read.
    out << "BEGIN DEFERRED;\n"
        << ComparisonAlertSearch::markedResultsStatement() << ";\n"
        << ComparisonAlertSearch::markedResultSetsStatement() << ";\n"
        << "SELECT MIN(AssetId), MAX(AssetId) FROM ResultSet;\n"
        << ComparisonAlertSearch::candidateStatement(SqliteDatabaseType) << ";\nCOMMIT;\n";
    *expectedAlerts = 0;
    // The comparisons in read transactions of a few hundred each, as the search reads them.
    const int assetsPerRead = 250;
    for (int a = 1; a <= assets; ++a) {
        if ((a - 1) % assetsPerRead == 0)
            out << "BEGIN DEFERRED;\n";
        if (compared(a)) {
            const int earlier = 2 * a - 1;
            const int later = 2 * a;
            out << "SELECT TestId,ResultSetId,Result FROM Result WHERE ResultSetId=" << earlier
                << " OR ResultSetId=" << later
                << " GROUP BY TestId,ResultSetId,Result ORDER BY TestId,ResultSetId,Result;\n";
            if (alerts(a))
                ++*expectedAlerts;
        }
        if (a % assetsPerRead == 0 || a == assets)
            out << "COMMIT;\n";
    }
    out << "BEGIN TRANSACTION;\n";
    QString passTests, passSets, alertTests, alertSets;
    QTextStream pt(&passTests), ps(&passSets), at(&alertTests), as(&alertSets);
    for (int a = 1; a <= assets; ++a) {
        const int later = 2 * a;
        const bool alerting = compared(a) && alerts(a);
        if (markedBefore(a) && !alerting) {
            pt << "UPDATE Result SET Status=1 WHERE ResultSetId=" << later << " AND TestId=17 AND Status=5;\n";
            ps << "UPDATE ResultSet SET OverallResult=1 WHERE Id=" << later << " AND OverallResult=5;\n";
        } else if (alerting && !markedBefore(a)) {
            at << "UPDATE Result SET Status=5 WHERE ResultSetId=" << later << " AND TestId=17 AND Status=1;\n";
            as << "UPDATE ResultSet SET OverallResult=5 WHERE Id=" << later << " AND OverallResult=1;\n";
        }
    }
    pt.flush();
    ps.flush();
    at.flush();
    as.flush();
    out << passTests << passSets << alertTests << alertSets << "COMMIT TRANSACTION;\n";
    return text;
}

QStringList contents(const QString& dbFile)
{
    return queryLines(dbFile, {QStringLiteral("SELECT OverallResult, count(*), sum(Id) FROM ResultSet GROUP BY OverallResult"),
                               QStringLiteral("SELECT Status, count(*), sum(Id) FROM Result GROUP BY Status")});
}

bool freshCopy(const QString& from, const QString& to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

// Figures of one kind, one per run, printed as "name_min: X unit" and so on.
void printFigures(const char* name, std::vector<double> values, const char* unit)
{
    if (values.empty())
        return;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
    std::printf("%s_min: %.0f %s\n", name, values.front(), unit);
    std::printf("%s_median: %.0f %s\n", name, median, unit);
    std::printf("%s_max: %.0f %s\n", name, values.back(), unit);
}

void printMs(const char* name, const std::vector<double>& values)
{
    Samples samples;
    for (double value : values)
        samples.add(value);
    if (!samples.isEmpty())
        samples.print(name);
}

} // namespace

int main(int argc, char** argv)
{
    BenchStart start(argc, argv, BenchStart::Widgets, 3);
    if (!start.isReady())
        return 2;
    BenchEnvironment& environment = start.environment();
    const int sets = start.intArgument(1, 100000);
    const int runs = start.intArgument(2, 7);
    if (sets < 20 || sets % 2 != 0 || runs < 3) {
        std::fprintf(stderr, "usage: bench_alertsearch [result sets, even] [runs, at least 3] [folder]\n");
        return 2;
    }
    const QString sqlite = BenchStart::sqliteTool();
    if (sqlite.isEmpty())
        return 2;
    WriteCountingVfs* written = WriteCountingVfs::install();
    if (!written) {
        std::fprintf(stderr, "cannot count what SQLite writes\n");
        return 2;
    }
    const int assets = sets / 2;

    const QString generated = environment.filePath(QStringLiteral("generated.db"));
    const QString fill = environment.filePath(QStringLiteral("fill.sql"));
    const QString search = environment.filePath(QStringLiteral("search.sql"));
    int expectedAlerts = 0;
    QString error;
    if (!runSqlite(sqlite, generated, QStringLiteral(ORVALIS_SOURCE_DIR "/Schemas/schema.sqlite.sql"), &error)
        || !writeScript(fill, fillScript(assets)) || !runSqlite(sqlite, generated, fill, &error)
        || !writeScript(search, peerScript(assets, &expectedAlerts))) {
        std::fprintf(stderr, "database: %s\n", qPrintable(error));
        return 1;
    }
    ComparisonAlertThresholds::setResistanceAbsolute(ResistanceAbsolute);

    const QString ours = environment.filePath(QStringLiteral("ours.db"));
    const QString peer = environment.filePath(QStringLiteral("peer.db"));
    std::printf("result_sets: %d count\n", sets);
    std::printf("assets: %d count\n", assets);
    std::printf("alerts: %d count\n", expectedAlerts);

    // One search on a fresh copy; milliseconds, or -1 when it did not find what it should. The
    // trace, when given, is told where the search begins.
    Samples ourCpu, boundCpu, toolCpu, ourSystem, boundSystem, ourFaults, boundFaults;
    std::vector<double> bytesWritten, lockHeld, longestLock, againBytes, againLock, againMs;
    auto ourSearch = [&](StatementTrace* trace) {
        if (!freshCopy(generated, ours)) {
            std::fprintf(stderr, "cannot copy the generated database\n");
            return -1.0;
        }
        setCurrentDatabase(new SqliteTestDatabase(ours));
        if (trace)
            trace->markWorkStart();
        QElapsedTimer timer;
        const KernelUse kernelFrom = processKernelUse();
        const double cpuFrom = processCpuMs();
        written->reset();
        timer.start();
        QList<ResultSetComparison> alerts;
        const bool completed = findComparisonAlerts(alerts, *currentDatabase());
        const double ms = timer.nsecsElapsed() / 1e6;
        if (!trace) {
            ourCpu.add(processCpuMs() - cpuFrom);
            const KernelUse kernelTo = processKernelUse();
            ourSystem.add(kernelTo.systemMs - kernelFrom.systemMs);
            ourFaults.add(double(kernelTo.minorFaults - kernelFrom.minorFaults));
            bytesWritten.push_back(double(written->bytesWritten()));
            lockHeld.push_back(written->lockHeldMs());
            longestLock.push_back(written->longestLockMs());
        }
        int found = completed ? alerts.size() : -1;
        // The same search again, untimed among the sides: it finds what the first one marked.
        if (!trace && found == expectedAlerts) {
            written->reset();
            timer.start();
            const bool again = findComparisonAlerts(alerts, *currentDatabase());
            againMs.push_back(timer.nsecsElapsed() / 1e6);
            againBytes.push_back(double(written->bytesWritten()));
            againLock.push_back(written->lockHeldMs());
            found = again ? alerts.size() : -1;
        }
        setCurrentDatabase(nullptr);
        if (found != expectedAlerts) {
            std::fprintf(stderr, "%d alerts found, %d expected\n", found, expectedAlerts);
            return -1.0;
        }
        return ms;
    };
    StatementTrace trace;
    if (!trace.start())
        return 1;
    const bool traced = ourSearch(&trace) >= 0;
    trace.stop();
    if (!traced)
        return 1;
    const QString bound = environment.filePath(QStringLiteral("bound.db"));
    BoundPeer boundPeer(trace);
    boundPeer.useFile(ours, bound);

    // Wall times decide; the CPU times of all sides are shown beside them, as the machine may be
    // shared.
    Samples ourRuns, boundRuns, toolRuns;
    const bool ran = runAlternating(
        runs,
        {{"our", [&]() { return ourSearch(nullptr); }, &ourRuns},
         {"the bound peer's",
          [&]() {
              if (!freshCopy(generated, bound))
                  return -1.0;
              const double ms = boundPeer.timedRun(false);
              boundCpu.add(boundPeer.cpuMs());
              boundSystem.add(boundPeer.systemMs());
              boundFaults.add(double(boundPeer.minorFaults()));
              return ms;
          },
          &boundRuns},
         {"the sqlite3 tool's",
          [&]() {
              double ms = -1;
              double cpuMs = 0;
              if (!freshCopy(generated, peer) || !runSqlite(sqlite, peer, search, &error, &ms, &cpuMs))
                  std::fprintf(stderr, "sqlite3: %s\n", qPrintable(error));
              toolCpu.add(cpuMs);
              return ms;
          },
          &toolRuns}},
        [&]() {
            const QStringList ourContents = contents(ours);
            return sameContents(ourContents, contents(bound)) && sameContents(ourContents, contents(peer));
        });
    if (!ran)
        return 1;
    trace.print();
    printLoadAverage();
    printConnections(false);
    ourRuns.print("alert_search_ours");
    printFigures("alert_search_bytes_written", bytesWritten, "bytes");
    printMs("alert_search_write_lock_held", lockHeld);
    printMs("alert_search_longest_write_lock", longestLock);
    printMs("repeated_search_ours", againMs);
    printFigures("repeated_search_bytes_written", againBytes, "bytes");
    printMs("repeated_search_write_lock_held", againLock);
    boundRuns.print("bound_peer");
    toolRuns.print("same_statements_sqlite3");
    printCpuMedians("alert_search_sqlite3_tool", ourCpu, toolCpu);
    printCpuMedians("alert_search", ourCpu, boundCpu);
    printCpuMedians("alert_search_system", ourSystem, boundSystem);
    std::printf("alert_search_minor_faults_median: %.0f ours, %.0f peer\n", ourFaults.median(), boundFaults.median());
    printRatio("sqlite3_tool_ratio", ourRuns, toolRuns);
    printPeakMemory();
    printRatio(ourRuns, boundRuns);
    return 0;
}
