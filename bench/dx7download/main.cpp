// Downloads every result the simulated analyser holds, over a pseudo-terminal, in the order the
// download uses (count, identity, then per result its info and its data in chunks with both
// CRCs checked, then the end), and turns each result into its stored blob, rebuilds it from
// there, makes its result object and decodes it, as the download and the results view do. The
// program's time is set against the time the bytes of the whole exchange (requests and
// replies, as framed) take on the wire at 921600 baud.
//
// Usage: bench_dx7download [results] [runs]     (defaults 40 and 7)

#include "BenchEnvironment.h"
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

RunOutcome runOnce(const QVector<DX7Analyser::StoredResult>& results)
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
            decoded.push_back(std::move(result));
        }
        DX7::DX7CmdEndDownload end;
        if (!end.accept(perform))
            throw std::runtime_error("no end of download");
    } catch (const std::runtime_error& error) {
        outcome.failure = DX7::errorText(error);
    }
    outcome.ms = timer.nsecsElapsed() / 1e6;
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

} // namespace

int main(int argc, char** argv)
{
    BenchEnvironment environment;
    QCoreApplication app(argc, argv);
    BenchEnvironment::applyProgramLogging();
    const QStringList args = app.arguments();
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

    Samples ours;
    Samples wire;
    qint64 wireBytes = 0;
    for (int run = 0; run < runs; ++run) {
        const RunOutcome outcome = runOnce(results);
        if (!outcome.ok) {
            std::fprintf(stderr, "run %d failed: %s\n", run, qPrintable(outcome.failure));
            return 1;
        }
        if (wireBytes && outcome.wireBytes != wireBytes) {
            std::fprintf(stderr, "run %d moved %lld bytes, not %lld\n", run, outcome.wireBytes, wireBytes);
            return 1;
        }
        wireBytes = outcome.wireBytes;
        ours.add(outcome.ms);
        wire.add(double(wireBytes) * 10.0 / 921600.0 * 1000.0);
    }

    std::printf("results: %d count\n", count);
    std::printf("result_size: %.0f bytes\n", double(resultBytes) / count);
    std::printf("wire_bytes_both_ways: %lld bytes\n", wireBytes);
    ours.print("download");
    wire.print("wire_921600");
    printRatio(ours, wire);
    return 0;
}
