// Downloads every result the simulated analyser holds, over a pseudo-terminal, in the order the
// download uses (count, identity, then per result its info and its data in chunks with both
// CRCs checked, then the end), and turns each result into its stored blob, rebuilds it from
// there, makes its result object, decodes it and files it into a SQLite file of the current
// schema (the analyser as an instrument, each result's equipment, asset, result set and result in
// one transaction), as the download does. The program's time is set against the peer's: the time
// the bytes of the whole exchange (requests and replies, as framed) take on the wire at 921600
// baud, plus the time the bound peer takes for the filing: the filing's statements, traced in an
// untimed download, run in this process through the SQLite C API with their values bound, one
// prepared statement per text, every row read. Each run files into fresh files, whose connection
// both sides open before the clock (warm on both sides); both must end alike. The side that goes
// first changes from run to run, and runs go on until five agree.
//
// Usage: bench_dx7download [results] [runs]     (defaults 40 and 7)

#include "BenchStart.h"
#include "BoundPeer.h"
#include "ProgramRun.h"
#include "SqliteTestDatabase.h"
#include "SqliteTool.h"
#include "DX7Analyser.h"
#include "DX7Records.h"
#include "PtyInstrument.h"

#include "defib/DX7CmdEndDownload.h"
#include "defib/DX7CmdFirmWareVersion.h"
#include "defib/DX7CmdResultCount.h"
#include "defib/DX7CmdResultData.h"
#include "defib/DX7CmdResultInfo.h"
#include "defib/DX7CmdSerialNumber.h"
#include "defib/DX7CmdServiceDate.h"
#include "defib/DX7Error.h"
#include "defib/DX7LinkClock.h"
#include "defib/DX7DefibPulseTest.h"
#include "defib/DX7PerformCmd.h"
#include "defib/DX7PulseProfile.h"
#include "defib/DX7ResultDecoder.h"
#include "defib/DX7ResultFactory.h"
#include "defib/DX7ResultFiling.h"
#include "defib/DX7InstrumentIdentity.h"
#include "defib/DX7SerialPort.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

QVector<quint16> benchSamples(int i)
{
    return DX7Records::pulse(31250, 2048, 1200 + 10 * (i % 20), 2500 + 4 * i);
}

DX7Analyser::StoredResult benchResult(int i)
{
    DX7Analyser::StoredResult result;
    result.info = quint32(0x10000 + i);
    result.criteria = DX7Records::criteria(16, quint8(i % 2), "Asset " + QByteArray::number(i));
    const QVector<quint16> samples = benchSamples(i);
    result.raw = DX7Records::element(18, QByteArray(1, '\x01')) + DX7Records::element(19, DX7Records::le16(2048))
        + DX7Records::element(20, DX7Records::real(0.5f)) + DX7Records::element(21, DX7Records::le16(50))
        + DX7Records::element(22, DX7Records::real(50.5f)) + DX7Records::element(25, DX7Records::packDifferences(samples))
        + DX7Records::element(17, "Bench pulse " + QByteArray::number(i));
    return result;
}

struct RunOutcome
{
    bool ok = false;
    QString failure;
    double ms = 0;
    qint64 wireBytes = 0;
};

// One download into the database file; the trace, when given, is told where the download begins.
RunOutcome runOnce(const QVector<DX7Analyser::StoredResult>& results, const QString& databaseFile,
                   StatementTrace* trace = nullptr)
{
    RunOutcome outcome;
    PtyInstrument instrument;
    DX7Analyser analyser;
    analyser.results = results;
    DX7::DX7SerialPort port;
    if (!instrument.isValid() || !port.open(instrument.portName())) {
        outcome.failure = QStringLiteral("no pseudo-terminal: %1").arg(port.errorText());
        return outcome;
    }
    int requests = 5;
    for (const DX7Analyser::StoredResult& result : results)
        requests += 1 + (DX7Analyser::resultBytes(result).size() + 4095) / 4096;
    instrument.startScript([&analyser, requests](PtyInstrument& self) { analyser.serve(self, requests, 10000); });
    setCurrentDatabase(new SqliteTestDatabase(databaseFile));
    if (trace)
        trace->markWorkStart();
    DX7::DX7ResultFiling filing;

    QVector<DX7::DX7CmdResultInfo*> infos;
    QVector<DX7::DX7CmdResultData*> fetched;
    // Each rebuilt result must outlive its result object.
    std::vector<std::unique_ptr<DX7::DX7CmdResultData>> rebuilt;
    std::vector<std::unique_ptr<DX7::DX7Result>> decoded;
    QElapsedTimer timer;
    timer.start();
    try {
        DX7::DX7PerformCmd perform(&port);
        DX7::DX7CmdResultCount count;
        count.accept(perform);
        DX7::DX7CmdSerialNumber serial;
        DX7::DX7CmdFirmWareVersion firmware;
        DX7::DX7CmdServiceDate service;
        serial.accept(perform);
        firmware.accept(perform);
        service.accept(perform);
        filing.storeInstrument(serial.serialNumber(), service.date(), firmware.version());
        DX7::InstrumentIdentity identity;
        identity.serialNumber = serial.serialNumber();
        identity.serviceDate = service.date();
        identity.firmwareVersion = firmware.version();
        for (quint32 index = 0; index < count.count(); ++index) {
            // The data refer to their info, which must live as long.
            auto* info = new DX7::DX7CmdResultInfo { quint16(index) };
            infos.append(info);
            info->accept(perform);
            auto* data = new DX7::DX7CmdResultData(info, serial.serialNumber());
            fetched.append(data);
            data->accept(perform);
            rebuilt.emplace_back(new DX7::DX7CmdResultData(data->toByteArray()));
            std::unique_ptr<DX7::DX7Result> result = DX7::DX7ResultFactory::instance().create(*rebuilt.back());
            if (!result)
                throw std::runtime_error("no result object");
            DX7::DX7ResultDecoder decoder;
            result->accept(decoder);
            if (filing.file(*result, identity) < 0)
                throw std::runtime_error("the result was not filed");
            decoded.push_back(std::move(result));
        }
        DX7::DX7CmdEndDownload end;
        if (!end.accept(perform))
            throw std::runtime_error("no end of download");
    } catch (const std::runtime_error& error) {
        outcome.failure = DX7::errorText(error);
    }
    outcome.ms = timer.nsecsElapsed() / 1e6;
    setCurrentDatabase(nullptr);
    instrument.waitScript(10000);
    outcome.wireBytes = analyser.wireBytes();

    if (outcome.failure.isEmpty() && !instrument.failures().isEmpty())
        outcome.failure = instrument.failures().join(QLatin1Char('\n'));
    if (outcome.failure.isEmpty() && fetched.size() != results.size())
        outcome.failure = QStringLiteral("%1 of %2 results").arg(fetched.size()).arg(results.size());
    for (int i = 0; outcome.failure.isEmpty() && i < fetched.size(); ++i) {
        if (fetched[i]->criteria() != results[i].criteria || fetched[i]->raw() != results[i].raw
            || fetched[i]->info() != results[i].info)
            outcome.failure = QStringLiteral("result %1 differs").arg(i);
        else if (!(*rebuilt[size_t(i)] == *fetched[i]) || rebuilt[size_t(i)]->testerSerial() != QLatin1String("DX7-004711"))
            outcome.failure = QStringLiteral("result %1 rebuilt differs").arg(i);
    }
    for (int i = 0; outcome.failure.isEmpty() && i < int(decoded.size()); ++i) {
        const auto* pulse = dynamic_cast<const DX7::DX7DefibPulseTest*>(decoded[size_t(i)].get());
        const DX7::DX7PulseProfile* profile = pulse ? pulse->profile() : nullptr;
        if (!profile || profile->samples() != benchSamples(i) || profile->energy() <= 0 || profile->pulseWidth() <= 0
            || pulse->resultStatus() != (i % 2 ? 1 : 2) || pulse->assetId() != QStringLiteral("Asset %1").arg(i))
            outcome.failure = QStringLiteral("result %1 decoded wrongly").arg(i);
    }
    qDeleteAll(fetched);
    qDeleteAll(infos);
    outcome.ok = outcome.failure.isEmpty();
    return outcome;
}

// What both files must hold alike after a run.
QStringList contents(const QString& dbFile)
{
    return queryLines(dbFile,
                      {"SELECT count(*), group_concat(SerialNo), max(CalibrationDate), group_concat(FirmwareVersion) "
                       "FROM Instrument",
                       "SELECT count(*), group_concat(Manufacturer), group_concat(Model) FROM Equipment",
                       "SELECT count(*), group_concat(Name), sum(EquipmentId), sum(LatestResultSetId) FROM Asset",
                       "SELECT count(*), max(Date), sum(OverallResult), sum(AssetId), group_concat(TesterSerialNo) "
                       "FROM ResultSet",
                       "SELECT count(*), sum(ResultSetId), sum(TestId), sum(Status), sum(length(Data)), "
                       "group_concat(hex(substr(Data, 1, 16))) FROM Result"});
}

} // namespace

int main(int argc, char** argv)
{
    BenchStart start(argc, argv, BenchStart::Console);
    if (!start.isReady())
        return 2;
    BenchEnvironment& environment = start.environment();
    const QStringList args = QCoreApplication::arguments();
    const int count = args.size() > 1 ? args.at(1).toInt() : 40;
    const int runs = args.size() > 2 ? args.at(2).toInt() : 7;
    if (count <= 0 || count > 65535 || runs <= 0) {
        std::fprintf(stderr, "usage: bench_dx7download [results] [runs]\n");
        return 2;
    }

    // A reply on a loaded machine may wait for the analyser's thread longer than the link's
    // 200 ms; the margin only decides when a run gives up, never how long a run takes.
    DX7::DX7LinkClock::setReplyMarginMs(5000);

    QVector<DX7Analyser::StoredResult> results;
    qint64 resultBytes = 0;
    for (int i = 0; i < count; ++i) {
        results.append(benchResult(i));
        resultBytes += DX7Analyser::resultBytes(results.last()).size();
    }

    const QString sqlite = BenchStart::sqliteTool();
    if (sqlite.isEmpty())
        return 2;
    const QString schema = QStringLiteral(ORVALIS_SOURCE_DIR "/Schemas/schema.sqlite.sql");
    const QString ourFile = environment.filePath(QStringLiteral("ours.db"));
    const QString boundFile = environment.filePath(QStringLiteral("bound.db"));

    // The filing's statements, traced in an untimed download.
    StatementTrace trace;
    if (!freshSchemaFile(sqlite, ourFile, schema) || !trace.start())
        return 1;
    const RunOutcome traced = runOnce(results, ourFile, &trace);
    trace.stop();
    if (!traced.ok) {
        std::fprintf(stderr, "the traced download failed: %s\n", qPrintable(traced.failure));
        return 1;
    }
    const qint64 wireBytes = traced.wireBytes;
    const double wireMs = double(wireBytes) * 10.0 / 921600.0 * 1000.0;
    BoundPeer boundPeer(trace);
    boundPeer.useFile(ourFile, boundFile);

    Samples ours, filed, peer;
    int run = 0;
    const bool ran = runAlternating(
        runs,
        [&]() {
            ++run;
            if (!freshSchemaFile(sqlite, ourFile, schema))
                return -1.0;
            const RunOutcome outcome = runOnce(results, ourFile);
            if (!outcome.ok) {
                std::fprintf(stderr, "run %d failed: %s\n", run, qPrintable(outcome.failure));
                return -1.0;
            }
            if (outcome.wireBytes != wireBytes) {
                std::fprintf(stderr, "run %d moved %lld bytes, not %lld\n", run, outcome.wireBytes, wireBytes);
                return -1.0;
            }
            return outcome.ms;
        },
        [&]() {
            const double ms = freshSchemaFile(sqlite, boundFile, schema) ? boundPeer.timedRun(false) : -1.0;
            if (ms < 0)
                return -1.0;
            filed.add(ms);
            return wireMs + ms;
        },
        &ours, &peer, [&]() { return sameContents(contents(ourFile), contents(boundFile)); });
    if (!ran)
        return 1;

    Samples wire;
    wire.add(wireMs);
    std::printf("results: %d count\n", count);
    std::printf("result_size: %.0f bytes\n", double(resultBytes) / count);
    std::printf("wire_bytes_both_ways: %lld bytes\n", wireBytes);
    trace.print();
    printLoadAverage();
    printConnections(false);
    ours.print("download_and_filing");
    std::printf("wire_921600: %.3f ms\n", wireMs);
    filed.print("bound_peer_filing");
    peer.print("wire_and_bound_filing");
    printRatio("wire_alone_ratio", ours, wire);
    printPeakMemory();
    printRatio(ours, peer);
    return 0;
}
