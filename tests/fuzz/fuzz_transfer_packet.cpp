// The receive side of the tester packet link: wire bytes arrive in reads of varying size, lose
// their byte stuffing and go through the frame state machine of a receiving link; the same
// bytes go to a sending link as replies. The first byte sets the sizes of the reads.

#include "FuzzSupport.h"

#include "support/Escaping.h"
#include "support/SerialPort.h"
#include "support/TransferPacket.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fuzz::quietMessages();
    if (size < 1)
        return 0;
    const int step = 1 + data[0] % 64;
    const QByteArray wire = Fuzz::bytes(data + 1, size - 1);

    // An unopened port: the link's replies go nowhere.
    Zv::SerialPort port;
    Zv::TransferPacket receiver(&port, Zv::TransferPacket::ReceiveMode);
    Zv::TransferPacket sender(&port, Zv::TransferPacket::SendMode);
    int packets = 0;
    QObject::connect(&receiver, &Zv::TransferPacket::packetReceived, [&packets](quint8 id, const QByteArray& payload) {
        FUZZ_CHECK(id >= 4 && id <= 126);
        FUZZ_CHECK(payload.size() <= 0xFFFF);
        ++packets;
    });
    bool afterEscape = false;
    for (int at = 0, n = 0; at < wire.size(); at += n) {
        // Reads of growing and shrinking size, as a serial line delivers them.
        n = qMin(wire.size() - at, 1 + (step * (at + 1)) % 97);
        const QByteArray read = wire.mid(at, n);
        receiver.readPacket(Zv::unescape(read, &afterEscape));
        sender.readAckNck(read);
    }
    // A packet needs at least its start, id, two length bytes, two checksum bytes and its end.
    FUZZ_CHECK(packets * 7 <= wire.size());
    return 0;
}
