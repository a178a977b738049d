// The receive side of the infusion analyser's live link: wire bytes arrive in reads of varying
// size and go through the packet controller, with every channel running, into the window's
// record, identity and test-end calls. The first byte sets the sizes of the reads.

#include "FuzzSupport.h"

#include "infusion/IrvenaClock.h"
#include "infusion/IrvenaDataRecord.h"
#include "infusion/OrvalisDataPacket.h"
#include "infusion/PacketController.h"
#include "infusion/PacketControllerHost.h"

#include <QDateTime>

namespace {

// A window whose four channels run tests; it checks what the controller hands over.
class FuzzIrvenaHost : public PacketControllerHost
{
public:
    QByteArray readAll() override { return QByteArray(); }
    void sendPacket(const OrvalisPacket::DataPacket& packet) override
    {
        const QByteArray frame = packet.frame();
        FUZZ_CHECK(frame.size() == 19 || frame.size() == 15);
        ++sent;
    }
    bool isChannelActive(int channel) const override
    {
        FUZZ_CHECK(channel >= 0 && channel < 4);
        return active[channel];
    }
    void setChannelActive(int channel, bool on) override
    {
        FUZZ_CHECK(channel >= 0 && channel < 4);
        active[channel] = on;
    }
    void dispatchData(int channel, const IrvenaDataRecord& record) override
    {
        FUZZ_CHECK(channel >= 0 && channel < 4);
        FUZZ_CHECK(record.elapsedSeconds != 0xFFFFFFFFu);
        ++records;
    }
    void setChannelStatus(int channelNumber, const QString& deviceSerial, const QString& deviceInfo,
                          const QString& channelInfo, const QString& extra1, const QString& extra2) override
    {
        FUZZ_CHECK(channelNumber >= 1 && channelNumber <= 4);
        FUZZ_CHECK(deviceSerial.size() <= 30 && deviceInfo.size() <= 30 && channelInfo.size() <= 30);
        FUZZ_CHECK(extra1.size() <= 30 && extra2.size() <= 30);
        ++frames;
    }
    void storeTestResult(int channel, const QString& tag, bool store, bool timedOut, bool stoppedByUser) override
    {
        FUZZ_CHECK(channel >= 0 && channel < 4);
        FUZZ_CHECK(tag.size() <= 64);
        // Every channel runs again, so stops keep reaching the window.
        active[channel] = true;
        ++frames;
    }
    void channelTimedOut(int channel) override { FUZZ_CHECK(false); }

    bool active[4] = {true, true, true, true};
    int sent = 0;
    int records = 0;
    int frames = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static bool ready = [] {
        Fuzz::coreApplication();
        // Time stands still: no resend timer runs out.
        IrvenaClock::instance()->setManual(QDateTime(QDate(2024, 1, 1), QTime(0, 0)));
        return true;
    }();
    Q_UNUSED(ready);
    Fuzz::quietMessages();
    if (size < 1)
        return 0;
    const int step = 1 + data[0] % 128;
    const QByteArray wire = Fuzz::bytes(data + 1, size - 1);

    FuzzIrvenaHost host;
    {
        PacketController controller(&host);
        for (int at = 0, n = 0; at < wire.size(); at += n) {
            n = qMin(wire.size() - at, 1 + (step * (at + 1)) % 211);
            controller.receive(wire.mid(at, n));
            // What waits for the next read is never more than one frame.
            FUZZ_CHECK(controller.pendingBytes() < PacketController::LargestFrame);
        }
    }
    // The smallest handled frame is 15 bytes; every record and every acknowledgement needs a
    // Data frame or a confirmation.
    FUZZ_CHECK((host.records + host.frames) * 15 <= wire.size());
    FUZZ_CHECK(host.sent * 15 <= wire.size());
    return 0;
}
