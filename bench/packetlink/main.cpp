// Receives packets of tester records from the simulated instrument over a pseudo-terminal, as
// fast as the program acknowledges them, and sets the time the receiving side spends on each
// packet against that packet's time on the wire at 115200 baud (10 bits per byte).
//
// Usage: bench_packetlink [packets] [payload bytes]     (defaults 2000 and 300)

#include "PtyInstrument.h"
#include "TesterFrames.h"

#include "support/SerialPort.h"
#include "support/TransferPacket.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>

#include <cstdio>
#include <vector>

namespace {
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
    QCoreApplication app(argc, argv);
    qInstallMessageHandler(quietHandler);
    const QStringList args = app.arguments();
    const int count = args.size() > 1 ? args.at(1).toInt() : 2000;
    const int payloadSize = args.size() > 2 ? args.at(2).toInt() : 300;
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

    // The download polls the port for up to 100 bytes at a time; only polls that found bytes
    // count as the receiving side's work.
    QElapsedTimer wall;
    wall.start();
    QElapsedTimer poll;
    qint64 busyNs = 0;
    while (received < count && wall.elapsed() < 60000) {
        poll.start();
        if (port.read(100))
            busyNs += poll.nsecsElapsed();
    }
    const qint64 wallNs = wall.nsecsElapsed();
    instrument.waitScript(5000);

    if (received != count || wrong != 0 || !instrument.failures().isEmpty()) {
        std::fprintf(stderr, "run failed: %d of %d packets, %d wrong\n%s\n", received, count, wrong,
                     qPrintable(instrument.failures().join(QLatin1Char('\n'))));
        return 1;
    }

    const double receiveUs = busyNs / 1000.0 / count;
    const double roundTripUs = wallNs / 1000.0 / count;
    const double wireUs = double(wireBytes) * 10.0 / baud * 1e6 / count;
    std::printf("packets: %d count\n", count);
    std::printf("payload: %d bytes\n", payloadSize);
    std::printf("frame_on_wire: %.1f bytes\n", double(wireBytes) / count);
    std::printf("receive_time_per_packet: %.1f us\n", receiveUs);
    std::printf("round_trip_per_packet_over_pty: %.1f us\n", roundTripUs);
    std::printf("wire_time_per_packet_115200: %.1f us\n", wireUs);
    std::printf("ratio: %.4f\n", receiveUs / wireUs);
    return 0;
}
