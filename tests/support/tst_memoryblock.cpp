/*
 * Allocates memory blocks from zero bytes up to three huge pages, checks their size and alignment
 * and writes them to the end, then follows one allocation through two moves. The table of sizes
 * feeds the first test row by row; the move test keeps the original address and expects to meet it
 * again in each new owner.
 */
#include "TestHarness.h"

#include "support/MemoryBlock.h"

#include <QTest>

#include <cstdint>
#include <cstring>
#include <utility>

class TestMemoryBlock : public QObject
{
    Q_OBJECT
private slots:
    void blocksOfEverySize_data();
    void blocksOfEverySize();
    void movedBlockKeepsItsBytes();
};

void TestMemoryBlock::blocksOfEverySize_data()
{
    QTest::addColumn<qulonglong>("size");
    QTest::addColumn<bool>("hugePageAligned");
    QTest::newRow("empty") << qulonglong(0) << false;
    QTest::newRow("small") << qulonglong(100) << false;
    // One byte short of a huge page is the largest size for which no alignment is asked; the next
    // row, one byte more, must start on a huge page boundary.
    QTest::newRow("below_a_huge_page") << qulonglong(Zv::MemoryBlock::HugePageSize - 1) << false;
    QTest::newRow("one_huge_page") << qulonglong(Zv::MemoryBlock::HugePageSize) << true;
    QTest::newRow("three_huge_pages") << qulonglong(3 * Zv::MemoryBlock::HugePageSize) << true;
}

void TestMemoryBlock::blocksOfEverySize()
{
    QFETCH(qulonglong, size);
    QFETCH(bool, hugePageAligned);
    Zv::MemoryBlock block(size);
    QCOMPARE(qulonglong(block.size()), size);
    QCOMPARE(block.data() != nullptr, size > 0);
    if (hugePageAligned)
        QCOMPARE(reinterpret_cast<std::uintptr_t>(block.data()) % Zv::MemoryBlock::HugePageSize, std::uintptr_t(0));
    // Every byte is the block's own, to its last.
    if (size > 0) {
        std::memset(block.data(), 0x5a, size);
        QCOMPARE(block.data()[0], char(0x5a));
        QCOMPARE(block.data()[size - 1], char(0x5a));
    }
}

void TestMemoryBlock::movedBlockKeepsItsBytes()
{
    Zv::MemoryBlock first(Zv::MemoryBlock::HugePageSize);
    std::memcpy(first.data(), "rows", 4);
    char* const bytes = first.data();
    Zv::MemoryBlock second(std::move(first));
    QCOMPARE(second.data(), bytes);
    QVERIFY(!first.data());
    QCOMPARE(first.size(), std::size_t(0));
    // The target already owns 16 bytes, so the assignment has to replace a live allocation and not
    // merely fill an empty block.
    Zv::MemoryBlock third(16);
    third = std::move(second);
    QCOMPARE(third.data(), bytes);
    QCOMPARE(QByteArray(third.data(), 4), QByteArray("rows"));
}

ORVALIS_TEST_MAIN(TestMemoryBlock)
#include "tst_memoryblock.moc"
