// The receive side of the infusion analyser's live link: wire bytes arrive in reads of varying
// size and go through the packet controller, with every channel running, into the window's
// record, identity and test-end calls. The first byte sets the sizes of the reads. Whatever the
// bytes were, three whole records that follow them bring the link back into step: the last of
// them is acknowledged.

#include "FuzzSupport.h"

#include "infusion/IrvenaClock.h"
#include "infusion/IrvenaDataPacket.h"
#include "infusion/IrvenaDataRecord.h"
#include "infusion/OrvalisDataPacket.h"
#include "infusion/PacketController.h"
#include "infusion/PacketControllerHost.h"

#include <QDateTime>
#include <QtEndian>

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
        lastSent = frame;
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
    bool askStoreIncompleteData() override
    {
        FUZZ_CHECK(false);
        return false;
    }

    bool active[4] = {true, true, true, true};
    int sent = 0;
    QByteArray lastSent;
    int records = 0;
    int frames = 0;
};

// The analyser's Data frame for channel index 0 with the elapsed time, every other field 0.
QByteArray irvenaRecordFrame(quint32 elapsed)
{
    QByteArray frame(110, '\0');
    qToLittleEndian<quint32>(1, frame.data() + 2);
    qToLittleEndian<quint32>(108, frame.data() + 6);
    qToLittleEndian<quint32>(1, frame.data() + 10);
    qToLittleEndian<quint32>(elapsed, frame.data() + 27);
    qToLittleEndian<quint16>(IrvenaPacket::DataPacket::computeCrc(frame.constData() + 2, 108), frame.data());
    return frame;
}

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
    // No frame is longer than 200 bytes, so one begun in the wire bytes ends within the first
    // two of these records, and the third is met in step.
    const quint32 lastElapsed = 0x7FFFFF03;
    const QByteArray tail = irvenaRecordFrame(lastElapsed - 2) + irvenaRecordFrame(lastElapsed - 1)
                            + irvenaRecordFrame(lastElapsed);
    {
        PacketController controller(&host);
        for (int at = 0, n = 0; at < wire.size(); at += n) {
            n = qMin(wire.size() - at, 1 + (step * (at + 1)) % 211);
            controller.receive(wire.mid(at, n));
            // What waits for the next read is never more than one frame.
            FUZZ_CHECK(controller.pendingBytes() < PacketController::LargestFrame);
        }
        controller.receive(tail);
        FUZZ_CHECK(controller.pendingBytes() == 0);
    }
    QByteArray lastPoll(5, '\0');
    qToLittleEndian<quint32>(lastElapsed, lastPoll.data() + 1);
    FUZZ_CHECK(host.lastSent.mid(14) == lastPoll);
    // The smallest handled frame is 15 bytes; every record and every acknowledgement needs a
    // Data frame or a confirmation.
    const int total = wire.size() + tail.size();
    FUZZ_CHECK((host.records + host.frames) * 15 <= total);
    FUZZ_CHECK(host.sent * 15 <= total);
    return 0;
}
