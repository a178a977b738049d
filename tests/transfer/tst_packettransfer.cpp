/*
 * Checks that PacketTransfer keeps the latest payload for each packet id and announces every
 * arrival, first fed by a signal within one thread, then by direct calls from a writer thread
 * while the test thread reads.
 */
#include "TestHarness.h"

#include "transfer/PacketTransfer.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {
// An object that receives packets and tells them by the signal the collector listens to.
class PacketSource : public QObject
{
    Q_OBJECT
signals:
    void readPacket(quint8 id, const QByteArray& data);
};
} // namespace

class TestPacketTransfer : public QObject
{
    Q_OBJECT
private slots:
    void collectsBySignal();
    void storedOnOneThreadReadOnAnother();
};

void TestPacketTransfer::collectsBySignal()
{
    PacketSource source;
    PacketTransfer transfer(7, &source);
    QSignalSpy finished(&transfer, &PacketTransfer::packetTransferFinished);
    emit source.readPacket(4, QByteArray("first"));
    emit source.readPacket(5, QByteArray("other"));
    emit source.readPacket(4, QByteArray("again"));

    // The second payload for id 4 replaces the first; nothing is appended.
    QCOMPARE(transfer.packet(4), QByteArray("again"));
    QCOMPARE(transfer.packet(5), QByteArray("other"));
    QVERIFY(transfer.packet(6).isEmpty());
    QCOMPARE(finished.count(), 3);
    QCOMPARE(finished.at(2).at(0).toInt(), 4);
    QCOMPARE(transfer.value(), 7);
    // Starting the thread runs nothing; the destructor waits for it.
    transfer.start();
    transfer.quit();
    QVERIFY(transfer.isStopRequested());
}

void TestPacketTransfer::storedOnOneThreadReadOnAnother()
{
    PacketTransfer transfer(0, nullptr);
    std::atomic<int> told{0};
    // The direct connection counts on the emitting thread, hence the atomic; queued calls would
    // need an event loop, which this test never runs.
    connect(&transfer, &PacketTransfer::packetTransferFinished, &transfer, [&](int) { ++told; },
            Qt::DirectConnection);
    const int rounds = 2000;
    QThread* writer = QThread::create([&] {
        // The payload reveals its id: n = 13 goes to id 9, and 13 % 8 + 4 is 9 again.
        for (int n = 0; n < rounds; ++n)
            transfer.packetReceived(quint8(4 + n % 8), QByteArray::number(n));
    });
    writer->start();
    // Every read while the writer stores is a whole payload of its id.
    while (!writer->isFinished()) {
        for (quint8 id = 4; id < 12; ++id) {
            // Empty means the writer has not reached this id yet.
            const QByteArray payload = transfer.packet(id);
            if (!payload.isEmpty())
                QCOMPARE((payload.toInt() % 8) + 4, int(id));
        }
    }
    // Joining first makes the count and payloads final.
    writer->wait();
    delete writer;
    QCOMPARE(told.load(), rounds);
    // The last eight rounds remain: id 4 holds 1992, id 11 holds 1999.
    for (quint8 id = 4; id < 12; ++id)
        QCOMPARE(transfer.packet(id), QByteArray::number(rounds - 8 + (id - 4)));
}

ORVALIS_TEST_MAIN(TestPacketTransfer)
#include "tst_packettransfer.moc"
