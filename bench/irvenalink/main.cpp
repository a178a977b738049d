// Feeds Data frames of four running channels (one in eleven with a damaged CRC) to the infusion
// link's packet controller in reads of random size, as the port delivers them; every record is
// acknowledged with a poll that goes nowhere. Every good frame must be passed on, and nothing
// else. Prints the share of good frames passed on, the bytes parsed per second, the time the
// same bytes take on the wire at 115200 baud (10 bits per byte) and the ratio of the two.
//
// Usage: bench_irvenalink [frames] [runs, at least 5] [folder]     (defaults 20000 and 9)

#include "BenchEnvironment.h"
#include "IrvenaAnalyser.h"

#include "infusion/IrvenaClock.h"
#include "infusion/IrvenaDataRecord.h"
#include "infusion/OrvalisDataPacket.h"
#include "infusion/PacketController.h"
#include "infusion/PacketControllerHost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>
#include <vector>

namespace {

class BenchIrvenaHost : public PacketControllerHost
{
public:
    QByteArray readAll() override { return QByteArray(); }
    // The poll is built; the line takes it nowhere.
    void sendPacket(const OrvalisPacket::DataPacket& packet) override { polls += packet.header().length; }
    bool isChannelActive(int) const override { return true; }
    void setChannelActive(int, bool) override {}
    void dispatchData(int channel, const IrvenaDataRecord& record) override
    {
        ++records;
        elapsedSum += record.elapsedSeconds + quint64(channel);
    }
    void setChannelStatus(int, const QString&, const QString&, const QString&, const QString&,
                          const QString&) override
    {
    }
    void storeTestResult(int, const QString&, bool, bool, bool) override {}
    void channelTimedOut(int) override {}
    bool askStoreIncompleteData() override { return false; }

    qint64 polls = 0;
    qint64 records = 0;
    quint64 elapsedSum = 0;
};

} // namespace

int main(int argc, char** argv)
{
    const QString base = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    BenchEnvironment environment(base);
    if (!environment.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchEnvironment::applyProgramLogging();
    const QStringList args = app.arguments();
    const int frames = args.size() > 1 ? args.at(1).toInt() : 20000;
    const int runs = args.size() > 2 ? args.at(2).toInt() : 9;
    if (frames < 1 || runs < 5) {
        std::fprintf(stderr, "usage: bench_irvenalink [frames] [runs, at least 5] [folder]\n");
        return 2;
    }
    // The resend timers never run out during a run.
    IrvenaClock::instance()->setManual(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));

    QRandomGenerator random(20240506);
    QByteArray wire;
    qint64 goodFrames = 0;
    quint64 expectedSum = 0;
    for (int i = 0; i < frames; ++i) {
        const quint8 channel = quint8(i % 4);
        IrvenaAnalyser::Record record;
        record.elapsedSeconds = quint64(i / 4 + 1);
        record.volume = float(i) * 0.01f;
        record.instantFlow = 100.0f + float(random.bounded(100)) * 0.1f;
        QByteArray frame = IrvenaAnalyser::data(channel, record);
        if (i % 11 == 5) {
            frame[0] = char(frame.at(0) ^ 0x5A);
        } else {
            ++goodFrames;
            expectedSum += record.elapsedSeconds + channel;
        }
        wire += frame;
    }
    std::vector<int> pieces;
    for (int at = 0; at < wire.size();) {
        const int n = qMin(wire.size() - at, 1 + int(random.bounded(400)));
        pieces.push_back(n);
        at += n;
    }

    Samples parse;
    qint64 records = 0;
    for (int run = 0; run < runs; ++run) {
        BenchIrvenaHost host;
        PacketController controller(&host);
        QElapsedTimer timer;
        timer.start();
        int at = 0;
        for (int n : pieces) {
            controller.receive(QByteArray::fromRawData(wire.constData() + at, n));
            at += n;
        }
        const double ms = timer.nsecsElapsed() / 1e6;
        // Each damaged frame costs itself alone: every good frame is passed on and acknowledged.
        records = host.records;
        if (host.records != goodFrames || host.polls != host.records * 17 || host.elapsedSum != expectedSum) {
            std::fprintf(stderr, "run failed: %lld records of %lld good frames (%.2f %%)\n", host.records, goodFrames,
                         100.0 * double(host.records) / double(goodFrames));
            return 1;
        }
        parse.add(ms);
    }

    const double wireMs = double(wire.size()) * 10.0 / 115200.0 * 1000.0;
    std::printf("frames: %d count\n", frames);
    std::printf("bytes: %d bytes\n", wire.size());
    std::printf("reads: %d count\n", int(pieces.size()));
    std::printf("records_passed_on: %lld count\n", records);
    std::printf("good_frames: %lld count\n", goodFrames);
    std::printf("good_frames_passed_on: %.2f %%\n", 100.0 * double(records) / double(goodFrames));
    parse.print("parse");
    std::printf("parse_rate: %.0f bytes/s\n", wire.size() / (parse.median() / 1000.0));
    std::printf("wire_time_115200: %.1f ms\n", wireMs);
    std::printf("ratio: %.4f\n", parse.median() / wireMs);
    return 0;
}
