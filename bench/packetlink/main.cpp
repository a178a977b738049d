// Receives packets of tester records from the simulated instrument over a pseudo-terminal, as
// fast as the program acknowledges them, through the serial download's own path (a socket
// notifier on the line, reads of up to 100 bytes, the packet layer), and sets the receiving
// thread's CPU time per packet against that packet's time on the wire at 115200 baud (10 bits
// per byte). Every packet must arrive whole and in order, or no ratio is printed.
//
// Usage: bench_packetlink [packets] [payload bytes]     (defaults 2000 and 300)

#include "BenchStart.h"
#include "PtyInstrument.h"
#include "TesterFrames.h"

#include "support/SerialPort.h"
#include "support/TransferPacket.h"

#include <QEventLoop>
#include <QSocketNotifier>
#include <QTimer>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>
#include <ctime>
#include <vector>

namespace {
double packetLinkThreadCpuNs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e9 + double(ts.tv_nsec);
}

// The application logs the links' debug narration only when asked; here it goes nowhere, but
// the links still build it, as they do in the application.
void quietHandler(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg)
        std::fprintf(stderr, "%s\n", qPrintable(text));
}
} // namespace

int main(int argc, char** argv)
{
    BenchStart start(argc, argv, BenchStart::Console);
    if (!start.isReady())
        return 2;
    qInstallMessageHandler(quietHandler);
    const int count = start.intArgument(1, 2000);
    const int payloadSize = start.intArgument(2, 300);
    const int baud = 115200;
    if (count <= 0 || payloadSize < 0 || payloadSize > 65535) {
        std::fprintf(stderr, "usage: bench_packetlink [packets] [payload bytes]\n");
        return 2;
    }

    QRandomGenerator random(20240611);
    std::vector<QByteArray> payloads;
    std::vector<QByteArray> frames;
    qint64 wireBytes = 0;
    for (int i = 0; i < count; ++i) {
        QByteArray payload(payloadSize, Qt::Uninitialized);
        for (char& c : payload)
            c = char(random.bounded(256));
        const quint8 id = quint8(4 + i % 123);
        frames.push_back(TesterFrames::packet(id, payload));
        payloads.push_back(payload);
        wireBytes += frames.back().size();
    }

    PtyInstrument instrument;
    if (!instrument.isValid()) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", qPrintable(instrument.errorString()));
        return 1;
    }
    Zv::SerialPort port;
    if (!port.open(instrument.portName(), baud)) {
        std::fprintf(stderr, "open failed: %s\n", qPrintable(port.errorString()));
        return 1;
    }
    Zv::TransferPacket link(&port, Zv::TransferPacket::ReceiveMode);
    int received = 0;
    int wrong = 0;
    QObject::connect(&link, &Zv::TransferPacket::packetReceived, [&](quint8 id, const QByteArray& payload) {
        if (received >= count || id != quint8(4 + received % 123) || payload != payloads[size_t(received)])
            ++wrong;
        ++received;
    });

    // The instrument sends the next packet as soon as it has read the ACK of the last.
    instrument.startScript([&frames](PtyInstrument& self) {
        for (size_t i = 0; i < frames.size() && !self.stopRequested(); ++i) {
            self.send(frames[i]);
            if (!self.expect(TesterFrames::ack(quint8(4 + i % 123)), 5000))
                return;
        }
    });

    // As the serial download receives: woken by a socket notifier on the line, each wake reads
    // up to 100 bytes, and the packet layer parses them and acknowledges each packet. The time
    // inside the wakes is the receiving side's work; the receiving thread's CPU time over the
    // whole run adds the event loop's own cost.
    QEventLoop loop;
    QSocketNotifier notifier(port.descriptor(), QSocketNotifier::Read);
    QElapsedTimer wake;
    qint64 busyNs = 0;
    int wakes = 0;
    QObject::connect(&notifier, &QSocketNotifier::activated, [&]() {
        wake.start();
        if (!port.read(100))
            notifier.setEnabled(false);
        busyNs += wake.nsecsElapsed();
        ++wakes;
        if (received >= count || !notifier.isEnabled())
            loop.quit();
    });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    guard.start(120000);
    QElapsedTimer wall;
    wall.start();
    const double cpuFrom = packetLinkThreadCpuNs();
    loop.exec();
    const double cpuNs = packetLinkThreadCpuNs() - cpuFrom;
    const qint64 wallNs = wall.nsecsElapsed();
    instrument.waitScript(5000);

    if (received != count || wrong != 0 || !instrument.failures().isEmpty()) {
        std::fprintf(stderr, "run failed: %d of %d packets, %d wrong\n%s\n", received, count, wrong,
                     qPrintable(instrument.failures().join(QLatin1Char('\n'))));
        return 1;
    }

    const double receiveUs = busyNs / 1000.0 / count;
    const double cpuUs = cpuNs / 1000.0 / count;
    const double roundTripUs = wallNs / 1000.0 / count;
    const double wireUs = double(wireBytes) * 10.0 / baud * 1e6 / count;
    std::printf("packets: %d count\n", count);
    std::printf("payload: %d bytes\n", payloadSize);
    std::printf("frame_on_wire: %.1f bytes\n", double(wireBytes) / count);
    std::printf("wakes_per_packet: %.2f count\n", double(wakes) / count);
    std::printf("receive_time_in_wakes_per_packet: %.1f us\n", receiveUs);
    std::printf("receiving_thread_cpu_per_packet: %.1f us\n", cpuUs);
    std::printf("round_trip_per_packet_over_pty: %.1f us\n", roundTripUs);
    std::printf("wire_time_per_packet_115200: %.1f us\n", wireUs);
    std::printf("ratio: %.4f\n", cpuUs / wireUs);
    return 0;
}
