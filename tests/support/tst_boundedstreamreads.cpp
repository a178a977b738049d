/*
 * Feeds hand-written streams to Zv::readString and Zv::readByteArray and checks the value read,
 * the stream status and how much was asked of the device. The data functions supply rows that the
 * tests of matching name fetch. In those tests the stream sits on a ReadSizeBuffer, whose
 * largestRead shows whether a false length was passed on as a request. The last test uses a plain
 * byte array and compares positions instead.
 */
#include "ReadSizeBuffer.h"
#include "TestHarness.h"

#include "support/BoundedStreamReads.h"

#include <QTest>

namespace {
QByteArray hex(const char* text)
{
    // fromHex skips characters that are not hex digits, so the blanks in the rows only set the
    // length apart from the content.
    return QByteArray::fromHex(text);
}
} // namespace

class TestBoundedStreamReads : public QObject
{
    Q_OBJECT
private slots:
    void strings_data();
    void strings();
    void byteArrays_data();
    void byteArrays();
    void nothingReadAfterAFailure();
};

// Stored bytes, byte order, the text read (null for none), the status after the read.
void TestBoundedStreamReads::strings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("bigEndian");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("status");
    QTest::newRow("big_endian") << hex("00000004 0041 00E9") << true << QStringLiteral("A\u00E9") << int(QDataStream::Ok);
    QTest::newRow("little_endian") << hex("04000000 4100 E900") << false << QStringLiteral("A\u00E9") << int(QDataStream::Ok);
    // FFFFFFFF is the stream's mark for a null string. The two bytes after it must stay unread,
    // which the position check in strings() confirms.
    QTest::newRow("null") << hex("FFFFFFFF 0041") << true << QString() << int(QDataStream::Ok);
    QTest::newRow("empty") << hex("00000000") << true << QString("") << int(QDataStream::Ok);
    // The length counts bytes and a UTF-16 unit takes two, so 3 is corrupt even though all three
    // bytes are there.
    QTest::newRow("odd_byte_count") << hex("00000003 004100") << true << QString() << int(QDataStream::ReadCorruptData);
    QTest::newRow("one_unit_more_than_left") << hex("00000006 0041 0042") << true << QString() << int(QDataStream::ReadPastEnd);
    // The count is even, so only a comparison with the bytes left can refuse it.
    QTest::newRow("count_0x10000000") << hex("10000000 0041") << true << QString() << int(QDataStream::ReadPastEnd);
    QTest::newRow("count_0xFFFFFFFE") << hex("FFFFFFFE 0041") << true << QString() << int(QDataStream::ReadPastEnd);
    QTest::newRow("length_cut_short") << hex("0000") << true << QString() << int(QDataStream::ReadPastEnd);
}

// What QDataStream's own operator reads, without ever asking the device for more than it holds.
void TestBoundedStreamReads::strings()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, bigEndian);
    QFETCH(QString, text);
    QFETCH(int, status);
    ReadSizeBuffer device(bytes);
    QDataStream in(&device);
    in.setVersion(QDataStream::Qt_4_8);
    in.setByteOrder(bigEndian ? QDataStream::BigEndian : QDataStream::LittleEndian);
    // A value to overwrite: the failing rows expect null, so a read that left its target alone
    // would be noticed.
    QString read = QStringLiteral("before");
    Zv::readString(in, read);
    QCOMPARE(int(in.status()), status);
    QCOMPARE(read, text);
    // A null and an empty string compare equal, so only this line tells the "null" row from the
    // "empty" one.
    QCOMPARE(read.isNull(), text.isNull());
    // The 4-byte length itself is asked for whole.
    QVERIFY2(device.largestRead <= qMax(bytes.size(), 4), qPrintable(QString::number(device.largestRead)));
    if (status == QDataStream::Ok) {
        // Qt's own operator reads the same bytes again. Equal end positions show that the bounded
        // read consumed neither too little nor too much.
        QDataStream qt(bytes);
        qt.setVersion(QDataStream::Qt_4_8);
        qt.setByteOrder(in.byteOrder());
        QString own;
        qt >> own;
        QCOMPARE(read, own);
        QCOMPARE(device.pos(), qt.device()->pos());
    }
}

void TestBoundedStreamReads::byteArrays_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("read");
    QTest::addColumn<int>("status");
    QTest::newRow("three_bytes") << hex("00000003 414243 44") << QByteArray("ABC") << int(QDataStream::Ok);
    QTest::newRow("null") << hex("FFFFFFFF") << QByteArray() << int(QDataStream::Ok);
    QTest::newRow("empty") << hex("00000000") << QByteArray("") << int(QDataStream::Ok);
    QTest::newRow("one_byte_more_than_left") << hex("00000004 414243") << QByteArray() << int(QDataStream::ReadPastEnd);
    // This length still fits a signed 32-bit integer, so a test for a negative size would let it
    // through.
    QTest::newRow("length_0x7FFFFFF0") << hex("7FFFFFF0 41") << QByteArray() << int(QDataStream::ReadPastEnd);
}

void TestBoundedStreamReads::byteArrays()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, read);
    QFETCH(int, status);
    ReadSizeBuffer device(bytes);
    QDataStream in(&device);
    in.setVersion(QDataStream::Qt_4_8);
    QByteArray got("before");
    Zv::readByteArray(in, got);
    QCOMPARE(int(in.status()), status);
    QCOMPARE(got, read);
    QCOMPARE(got.isNull(), read.isNull());
    // No floor of 4 is needed here, since each row holds at least the four length bytes.
    QVERIFY2(device.largestRead <= bytes.size(), qPrintable(QString::number(device.largestRead)));
    // A failed read leaves nothing to read after it, as QDataStream's own operator does.
    if (status != QDataStream::Ok)
        QVERIFY(device.atEnd());
}

void TestBoundedStreamReads::nothingReadAfterAFailure()
{
    // The first length, 3, is odd. Past those three bytes stands a well-formed string of one unit,
    // so a second read that ignored the failed status could return text.
    const QByteArray bytes = hex("00000003 004100 00000002 0042");
    QDataStream in(bytes);
    in.setByteOrder(QDataStream::BigEndian);
    QString first, second;
    Zv::readString(in, first);
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    const qint64 at = in.device()->pos();
    Zv::readString(in, second);
    QVERIFY(second.isNull());
    QCOMPARE(in.device()->pos(), at);
}

ORVALIS_TEST_MAIN(TestBoundedStreamReads)
#include "tst_boundedstreamreads.moc"
