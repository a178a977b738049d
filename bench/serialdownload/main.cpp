// Downloads tester records over a pseudo-terminal as the program does: the simulated instrument
// sends a header, N asset records of about 1 KB with 20 results each and the end record, each
// packet as soon as the program has acknowledged the one before, into a SQLite file of the
// current schema. The program's total time is set against the peer's: the time the same bytes
// take on the wire at 115200 baud (10 bits per byte) plus the time the bound peer takes for the
// filing: the download's statements, traced in an untimed download, run in this process through
// the SQLite C API with their values bound, one prepared statement per text, every row read, into
// a fresh file whose connection, like ours, is opened before the clock (warm on both sides). The
// side that goes first changes from run to run, and runs go on until five agree. A second download measures the process CPU time while
// the instrument stays silent for 5 s. Each download must have stored every asset with its result
// set, results, applied parts and sequence; otherwise no ratio is printed and the run fails. The
// program's home, data folder and log are in a temporary folder of their own.
//
// Usage: bench_serialdownload [assets] [runs]     (defaults 200 and 5)

#include "BenchStart.h"
#include "BoundPeer.h"
#include "ProgramRun.h"
#include "PtyInstrument.h"
#include "SqliteTool.h"
#include "SchemaFixture.h"
#include "TesterFrames.h"
#include "transfer/RecordBytes.h"

#include "database/SqliteDatabase.h"
#include "transfer/DownloadSummary.h"
#include "transfer/PNQSerialDownload.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <thread>
#include <vector>

using namespace RecordBytes;

namespace {

void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    // The offscreen platform's notes about window hints say nothing about the download.
    if (type != QtDebugMsg && type != QtInfoMsg && !text.contains(QLatin1String("propagateSizeHints")))
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

class BenchDatabase : public SqliteDatabase
{
public:
    explicit BenchDatabase(const QString& file)
    {
        connection() = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionNameFor(file));
        connection().setDatabaseName(file);
        connection().open();
        QSqlQuery(connection()).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    QString name() const override { return QStringLiteral("bench"); }
};

QByteArray field(const QString& value)
{
    return text(value.toLatin1().constData());
}

// About 1 KB: long texts, ten applied parts, a sequence of 20 steps and 20 results.
QByteArray assetRecord(int i)
{
    QByteArray a = hex("01 09 1E 0F 0E 03 E9 07 0C 00 02");
    a += field(QStringLiteral("Asset %1 volumetric pump").arg(i, 6, 10, QLatin1Char('0')).left(25));
    a += field(QStringLiteral("North Campus Building %1").arg(i % 7)) + field(QStringLiteral("J. Moreau"));
    a += field(QStringLiteral("A1")) + field(QStringLiteral("SVC-%1").arg(i % 50));
    a += field(QStringLiteral("Ward %1 intensive care").arg(i % 9)) + field(QStringLiteral("Acme Medical Devices"));
    a += field(QStringLiteral("IP-200 series infusion")) + field(QStringLiteral("Volumetric infusion pump"));
    a += field(QStringLiteral("SN%1").arg(i, 8, 10, QLatin1Char('0'))) + field(QStringLiteral("City Hospital Trust"));
    a += field(QStringLiteral("Annual inspection after service; all accessories checked and cleaned, labels renewed, "
                              "battery replaced; no defects found."));
    for (int p = 0; p < 10; ++p)
        a += hex("01 02") + field(QStringLiteral("Applied part lead %1").arg(p));
    a += QByteArray(16, '\0');
    QByteArray b = padded("Class I default", 26) + hex("01");
    for (int s = 0; s < 20; ++s)
        b += hex("06 11 02 C8 C0 01");
    b += hex("02 FE");
    QByteArray results;
    for (int r = 0; r < 20; ++r)
        results += hex("07 11") + le16(0xC000 | (100 + (i + r) % 50)) + hex("C8 C0 01");
    return frame(0x02, testBody(a, b, results));
}

double processCpuSeconds()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// One download of the records from the instrument; the time until start() returned, in seconds,
// or a negative value when the instrument saw the download fail. The trace, when given, is told
// where the download begins.
double download(const QString& file, const std::vector<QByteArray>& frames, int silentMs, double* idleCpu,
                StatementTrace* trace = nullptr)
{
    setCurrentDatabase(new BenchDatabase(file));
    if (trace)
        trace->markWorkStart();
    PtyInstrument instrument;
    DownloadSummary summary;
    PNQSerialDownload downloader;
    downloader.setSummary(&summary);
    downloader.setName(instrument.portName());
    downloader.setBaudRate(115200);
    std::atomic<double> silentFrom{0};
    std::atomic<double> silentTo{0};
    // The instrument starts once the download runs: opening the port discards what came before.
    QTimer::singleShot(0, &downloader, [&] { instrument.startScript([&](PtyInstrument& p) {
        for (size_t i = 0; i < frames.size(); ++i) {
            if (silentMs > 0 && i == frames.size() - 1) {
                silentFrom = processCpuSeconds();
                std::this_thread::sleep_for(std::chrono::milliseconds(silentMs));
                silentTo = processCpuSeconds();
            }
            p.send(frames[i]);
            const QByteArray ack = p.readExactly(4, 60000);
            if (ack.size() != 4 || ack.at(1) != 0x06) {
                p.fail(QStringLiteral("no acknowledgement of packet %1").arg(i));
                return;
            }
        }
    }); });
    QElapsedTimer clock;
    clock.start();
    downloader.start();
    const double seconds = clock.nsecsElapsed() / 1e9;
    const bool ended = instrument.waitScript(60000);
    setCurrentDatabase(nullptr);
    if (!ended || !instrument.failures().isEmpty()) {
        std::fprintf(stderr, "download failed: %s\n", qPrintable(instrument.failures().join(QLatin1Char(' '))));
        return -1;
    }
    if (idleCpu)
        *idleCpu = (silentTo - silentFrom) / (silentMs / 1000.0) * 100.0;
    return seconds;
}

// What a download of the assets must have stored: every asset with its result set, results,
// applied parts and test sequence. False, with what differs printed, otherwise.
bool storedAll(const QString& file, int assets)
{
    const QStringList stored = queryLines(
        file, {QStringLiteral("SELECT count(*), count(DISTINCT Name), count(LatestResultSetId) FROM Asset"),
               QStringLiteral("SELECT count(*), count(DISTINCT AssetId) FROM ResultSet"),
               QStringLiteral("SELECT count(*) FROM Result"), QStringLiteral("SELECT count(*) FROM AppliedPart"),
               QStringLiteral("SELECT count(*), count(DISTINCT AssetId) FROM TestSequence")});
    const QString n = QString::number(assets);
    const QStringList expected = {n + QLatin1Char('|') + n + QLatin1Char('|') + n, n + QLatin1Char('|') + n,
                                  QString::number(20 * assets), QString::number(10 * assets),
                                  n + QLatin1Char('|') + n};
    return sameContents(stored, expected);
}

} // namespace

int main(int argc, char** argv)
{
    BenchStart start(argc, argv, BenchStart::Widgets);
    if (!start.isReady())
        return 2;
    qInstallMessageHandler(quietHandler);
    const int assets = start.intArgument(1, 200);
    const int runs = start.intArgument(2, 5);
    if (assets <= 0 || assets > 100000 || runs < 1) {
        std::fprintf(stderr, "usage: bench_serialdownload [assets] [runs]\n");
        return 2;
    }

    std::vector<QByteArray> frames;
    qint64 wireBytes = 0;
    auto add = [&](const QByteArray& record) {
        frames.push_back(TesterFrames::packet(quint8(4 + frames.size() % 123), record));
        wireBytes += frames.back().size() + 4; // and its acknowledgement
    };
    add(headerRecord("Halvern TX6/TX8", QByteArray::number(assets).constData()));
    qint64 recordBytes = 0;
    for (int i = 0; i < assets; ++i) {
        add(assetRecord(i));
        recordBytes += frames.back().size();
    }
    add(endRecord());
    const double wireSeconds = wireBytes * 10.0 / 115200.0;

    // Each download into a new file of the current schema in the benchmark's own folder.
    SchemaFixture fixture;
    auto newDatabase = [&](const QString& name) {
        const QString file = start.environment().filePath(name);
        return fixture.runScript(file, SchemaFixture::schemasFolder() + QStringLiteral("/schema.sqlite.sql")) ? file
                                                                                                                : QString();
    };
    // The download's statements, traced in an untimed download.
    StatementTrace trace;
    const QString tracedFile = newDatabase(QStringLiteral("traced.db"));
    if (tracedFile.isEmpty() || !trace.start()) {
        std::fprintf(stderr, "no database: %s\n", qPrintable(fixture.lastError()));
        return 1;
    }
    const bool traced = download(tracedFile, frames, 0, nullptr, &trace) >= 0;
    trace.stop();
    if (!traced || !storedAll(tracedFile, assets))
        return 1;
    BoundPeer boundPeer(trace);
    const QString boundFile = start.environment().filePath(QStringLiteral("bound.db"));
    boundPeer.useFile(tracedFile, boundFile);

    Samples times, filed, peer;
    int run = 0;
    const bool ran = runAlternating(
        runs,
        [&]() {
            ++run;
            const QString file = newDatabase(QStringLiteral("run%1.db").arg(run));
            if (file.isEmpty()) {
                std::fprintf(stderr, "no database: %s\n", qPrintable(fixture.lastError()));
                return -1.0;
            }
            const double seconds = download(file, frames, 0, nullptr);
            if (seconds < 0 || !storedAll(file, assets)) {
                std::fprintf(stderr, "run %d did not store what was sent\n", run);
                return -1.0;
            }
            QFile::remove(file);
            return seconds * 1e3;
        },
        [&]() {
            QFile::remove(boundFile);
            const double ms = newDatabase(QStringLiteral("bound.db")).isEmpty() ? -1.0 : boundPeer.timedRun(false);
            if (ms < 0 || !storedAll(boundFile, assets))
                return -1.0;
            filed.add(ms);
            return wireSeconds * 1e3 + ms;
        },
        &times, &peer);
    if (!ran)
        return 1;
    double idleCpu = 0;
    const QString idleFile = newDatabase(QStringLiteral("idle.db"));
    if (idleFile.isEmpty() || download(idleFile, {frames.front(), frames.back()}, 5000, &idleCpu) < 0
        || !storedAll(idleFile, 0)) {
        std::fprintf(stderr, "the download with a silent instrument failed\n");
        return 1;
    }

    std::printf("assets: %d\n", assets);
    std::printf("record_bytes_per_asset: %lld bytes\n", recordBytes / assets);
    std::printf("wire_bytes: %lld bytes\n", wireBytes);
    std::printf("wire_time: %.3f s\n", wireSeconds);
    trace.print();
    printLoadAverage();
    printConnections(false);
    times.print("program_time");
    filed.print("bound_peer_filing");
    peer.print("wire_and_bound_filing");
    std::printf("wire_alone_ratio: %.3f\n", times.median() / 1e3 / wireSeconds);
    std::printf("idle_cpu: %.2f %%\n", idleCpu);
    printPeakMemory();
    printRatio(times, peer);
    return 0;
}
