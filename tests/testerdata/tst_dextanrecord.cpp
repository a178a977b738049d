/*
 * Checks how an energy record is read from and written to its big-endian Qt stream. StoredRecord
 * builds the stored bytes by hand, so the reader is held against a form that does not come from
 * the writer; readStored and write carry a record each way. The tests pin byte offsets, the round
 * trip, the limits of the fixed text and sample areas, and what remains of a record when the data
 * is cut or a length in it is wrong. The lookup of the selected slot and the debug text are
 * covered at the end.
 */
#include "ReadSizeBuffer.h"
#include "TestHarness.h"
#include "TesterStreams.h"

#include "testerdata/DextanRecordStream.h"

#include <QTest>

#include <cstddef>
#include <cstring>
#include <memory>

namespace {
// The stored form written out field by field from its table, independent of the writer.
struct StoredRecord
{
    // A text takes 30 bytes in the stream, a four-byte length and 26 characters, so the four end
    // at offset 120. The first is the asset name, the last the serial number.
    QByteArray texts[4] = {QByteArray(26, '\0'), QByteArray(26, '\0'), QByteArray(26, '\0'), QByteArray(26, '\0')};
    QByteArray date = QByteArray(4, '\0');
    QByteArray sequenceName = QByteArray(26, '\0');
    quint8 stepIndex = 0;
    // Kept apart from the samples, whose array carries its own length, so that a test can let the
    // two disagree.
    quint16 count = 0;
    QByteArray samples;
    int cutAt = -1; // bytes kept; -1 keeps all

    // With the default text sizes this gives 4626 bytes plus the samples: 120 for the texts, 8 for
    // the date, 2 single bytes, 48 for six doubles, 11 up to the step index, 31 for the sequence
    // name and its index, 4400 for the slots, 2 for the count and 4 for the array length.
    QByteArray bytes() const
    {
        QByteArray out;
        QDataStream s(&out, QIODevice::WriteOnly);
        setUpStream(s, QDataStream::BigEndian);
        for (const QByteArray& t : texts)
            s << t;
        s << date << quint8(9) << quint8(1);
        // Values that a float holds exactly (0.00390625 is 1/256), so narrowing and widening again
        // loses nothing.
        for (double v : {200.0, 1500.5, 30.25, -10.0, 2000.0, 0.00390625})
            s << v;
        s << qint16(-40) << 5.5 << stepIndex << sequenceName << quint8(3);
        // A slot takes 44 bytes, 30 for its name and 14 for the numbers. The loop index becomes
        // the nominal energy, so slot 99 must read back 99 and a shifted slot shows up.
        for (int i = 0; i < 100; ++i) {
            s << QByteArray(26, '\0') << quint8(50) << quint16(i) << quint16(0) << quint16(0) << quint8(0) << quint16(60)
              << quint8(1) << quint8(0) << quint8(0) << quint8(0);
        }
        s << count << samples;
        return cutAt < 0 ? out : out.left(cutAt);
    }
};

// A failed read still returns the record with what was read before; only a caller that passes
// status learns of the failure.
std::unique_ptr<DextanEnergyRecord> readStored(const QByteArray& bytes, QDataStream::Status* status = nullptr)
{
    auto record = std::make_unique<DextanEnergyRecord>();
    QDataStream s(bytes);
    setUpStream(s, QDataStream::BigEndian);
    using Zv::operator>>;
    s >> *record; // through the record's stream operator
    if (status)
        *status = s.status();
    return record;
}

QByteArray write(const DextanEnergyRecord& record)
{
    // The order must be named, since streamed writes little-endian by default.
    return streamed([&](QDataStream& s) { writeDextanRecord(s, record); }, QDataStream::BigEndian);
}

// Copies the floats as they lie in memory. To the stream the samples are one block of bytes, so
// they are not turned into its big-endian order.
QByteArray floatBytes(const QVector<float>& values)
{
    QByteArray out(values.size() * 4, '\0');
    std::memcpy(out.data(), values.constData(), size_t(out.size()));
    return out;
}
} // namespace

// Qt Test calls a _data slot first and then runs the slot it belongs to once for each row.
class TestDextanRecord : public QObject
{
    Q_OBJECT
private slots:
    void storedLayout();
    void sizesAndRoundTrip();
    void samples_data();
    void samples();
    void texts_data();
    void texts();
    void truncatedStream();
    void announcedLengthBeyondData_data();
    void announcedLengthBeyondData();
    void selectedSlot();
    void dumps();
};

// The first fields of a stored record, byte for byte.
void TestDextanRecord::storedLayout()
{
    auto record = std::make_unique<DextanEnergyRecord>();
    // Only six letters are copied; the rest of the field must already be zero to give the 20 zero
    // bytes expected below.
    std::memcpy(record->assetName, "DEF-01", 6);
    record->timeBytes[0] = 0x10;
    record->timeBytes[3] = 0x60;
    record->reserved = 9;
    record->passFlag = 1;
    record->energy = 200.0f;
    record->syncTime = -40;
    record->chargeTime = 5.5f;
    record->stepIndex = 7;
    const QByteArray out = write(*record);
    QCOMPARE(out.size(), 4626 + 19992);
    QCOMPARE(out.left(30).toHex(' '), (hex("00 00 00 1A 44 45 46 2D 30 31") + QByteArray(20, '\0')).toHex(' '));
    QCOMPARE(out.mid(120, 10).toHex(' '), hex("00 00 00 04 10 00 00 60 09 01").toHex(' '));
    QCOMPARE(out.mid(130, 8).toHex(' '), hex("40 69 00 00 00 00 00 00").toHex(' '));
    // 178 is 130 plus six doubles. -40 is FF D8 in 16 bits, 5.5 goes out as the double 40 16 with
    // six zero bytes, and the step index stands at 188.
    QCOMPARE(out.mid(178, 11).toHex(' '), hex("FF D8 40 16 00 00 00 00 00 00 07").toHex(' '));
    QCOMPARE(out.mid(189, 4).toHex(' '), hex("00 00 00 1A").toHex(' '));
    // A count of 0 still writes the whole sample area: 4E 18 is 19992, room for 4998 floats. With
    // a count of 1000 only those samples go out, as the round trip below shows.
    QCOMPARE(out.mid(4620, 6).toHex(' '), hex("00 00 00 00 4E 18").toHex(' '));
    QCOMPARE(out.mid(4626), QByteArray(19992, '\0'));
}

void TestDextanRecord::sizesAndRoundTrip()
{
    StoredRecord stored;
    stored.texts[0] = QByteArray("Asset 1234").leftJustified(26, '\0');
    stored.sequenceName = QByteArray("Energy run").leftJustified(26, '\0');
    stored.stepIndex = 42;
    QVector<float> values;
    // Steps of 0.25 are exact in a float, and the values from -100 to 149.75 all differ, so a
    // misplaced sample is noticed.
    for (int i = 0; i < 1000; ++i)
        values << float(i) * 0.25f - 100.0f;
    stored.count = 1000;
    stored.samples = floatBytes(values);
    const QByteArray bytes = stored.bytes();
    QCOMPARE(bytes.size(), 8626);

    QDataStream::Status status;
    auto record = readStored(bytes, &status);
    QCOMPARE(status, QDataStream::Ok);
    QCOMPARE(QByteArray(record->assetName), QByteArray("Asset 1234"));
    QCOMPARE(int(record->reserved), 9);
    QCOMPARE(int(record->passFlag), 1);
    QCOMPARE(float(record->energy), 200.0f);
    QCOMPARE(float(record->peakVoltage), 1500.5f);
    QCOMPARE(float(record->minimumVoltage), -10.0f);
    QCOMPARE(float(record->pulseWidth), 0.00390625f);
    QCOMPARE(int(record->syncTime), -40);
    QCOMPARE(float(record->chargeTime), 5.5f);
    QCOMPARE(int(record->stepIndex), 42);
    QCOMPARE(int(record->sequence.storedSequenceIndex), 3);
    QCOMPARE(int(record->sequence.testSlots[99].nominalEnergy), 99);
    QCOMPARE(int(record->sequence.testSlots[5].defibFlag), 1);
    QCOMPARE(int(record->sampleCount), 1000);
    QCOMPARE(float(record->samples[999]), values.at(999));
    QCOMPARE(float(record->samples[1000]), 0.0f);
    // The writer gives the same stream back: each double narrows back to the same float.
    QCOMPARE(write(*record), bytes);
}

// Count written, bytes of the sample array, count and first absent sample after reading,
// stream status.
void TestDextanRecord::samples_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("arrayBytes");
    QTest::addColumn<int>("countRead");
    QTest::addColumn<bool>("ok");
    // An empty record is written with a full array, so the reader must accept one beside a count
    // of 0 and take nothing from it: its bytes are 0x41 here, yet the area has to come out zero.
    QTest::newRow("no_samples_zero_array_left_unread") << 0 << 19992 << 0 << true;
    QTest::newRow("full_area") << 4998 << 19992 << 4998 << true;
    // Ten bytes hold two whole floats: the count drops from 1000 to 2 and the two odd bytes are
    // not kept.
    QTest::newRow("array_shorter_than_count") << 1000 << 10 << 2 << true;
    QTest::newRow("array_longer_than_count") << 10 << 400 << 10 << true;
    // One sample more than the area holds. The count is refused, not cut to 4998, although the
    // array does have its 19996 bytes.
    QTest::newRow("count_above_area_refused") << 4999 << 19996 << 0 << false;
    QTest::newRow("count_65535_refused") << 65535 << 16 << 0 << false;
    QTest::newRow("array_missing") << 5 << -1 << 0 << false;
}

void TestDextanRecord::samples()
{
    QFETCH(int, count);
    QFETCH(int, arrayBytes);
    QFETCH(int, countRead);
    QFETCH(bool, ok);
    StoredRecord stored;
    stored.count = quint16(count);
    QByteArray bytes;
    if (arrayBytes >= 0) {
        stored.samples = QByteArray(arrayBytes, '\x41');
        bytes = stored.bytes();
    } else {
        bytes = stored.bytes();
        // A null array is written as the bare length FF FF FF FF, so these four bytes are all
        // there is of it.
        bytes.chop(4); // the array's length is missing too
    }
    // A record that held other samples before is cleared by the read.
    auto record = std::make_unique<DextanEnergyRecord>();
    std::memset(reinterpret_cast<char*>(record.get()) + offsetof(DextanEnergyRecord, samples), 0x3F, 19992);
    QDataStream s(bytes);
    setUpStream(s, QDataStream::BigEndian);
    readDextanRecord(s, *record);
    QCOMPARE(s.status() == QDataStream::Ok, ok);
    QCOMPARE(int(record->sampleCount), countRead);
    const QByteArray area(reinterpret_cast<const char*>(record->samples), sizeof(record->samples));
    // Compared as raw bytes, so byte order plays no part. With countRead 2 the first 8 bytes are
    // 0x41 and the other 19984 zero.
    QCOMPARE(area.left(countRead * 4), QByteArray(countRead * 4, '\x41'));
    QCOMPARE(area.mid(countRead * 4), QByteArray(19992 - countRead * 4, '\0'));
}

// Text array as stored, the 26-byte field after reading.
void TestDextanRecord::texts_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("field");
    QTest::newRow("26_chars_no_nul") << QByteArray(26, 'T') << QByteArray(26, 'T');
    QTest::newRow("longer_array_cut") << QByteArray(40, 'T') << QByteArray(26, 'T');
    QTest::newRow("shorter_array_nul_filled") << QByteArray("abc") << QByteArray("abc").leftJustified(26, '\0');
    // What follows the NUL must not reach a text field. The date is no text and keeps all four
    // bytes of this row.
    QTest::newRow("stops_at_nul") << hex("61 00 62 63") << hex("61").leftJustified(26, '\0');
    QTest::newRow("null_array") << QByteArray() << QByteArray(26, '\0');
}

void TestDextanRecord::texts()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, field);
    StoredRecord s;
    // The same bytes serve as a plain text, the sequence name and the date. Their changed lengths
    // move what comes after, so the reader must follow the stored lengths, not fixed offsets.
    s.texts[3] = stored;
    s.sequenceName = stored;
    s.date = stored;
    auto record = readStored(s.bytes());
    QCOMPARE(QByteArray(record->serialNumber, 26), field);
    QCOMPARE(QByteArray(record->sequence.name, 26), field);
    // The date takes at most its four bytes, the rest zero.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(record->timeBytes), 4), stored.leftJustified(4, '\0', true));
    // A 26-character name comes back whole from a write and a read.
    if (field.size() == 26 && field.at(25) == 'T') {
        auto again = readStored(write(*record));
        QCOMPARE(QByteArray(again->serialNumber, 26), field);
    }
}

void TestDextanRecord::truncatedStream()
{
    StoredRecord stored;
    stored.texts[0] = QByteArray(26, 'A');
    stored.count = 3;
    stored.samples = QByteArray(12, '\x42');
    const QByteArray full = stored.bytes();
    // Every cut point: the read stops at the end of the data, no field is read from beyond it.
    for (int cut : {0, 3, 29, 45, 125, 200, 1000, 4400, 4621, 4625, int(full.size()) - 1}) {
        auto record = std::make_unique<DextanEnergyRecord>();
        const QByteArray part = full.left(cut);
        QDataStream s(part);
        setUpStream(s, QDataStream::BigEndian);
        readDextanRecord(s, *record);
        QCOMPARE(s.status(), QDataStream::ReadPastEnd);
        QVERIFY(record->sampleCount <= 3);
    }
}

// Where a damaged length stands (its offset in the stored record) and its value.
void TestDextanRecord::announcedLengthBeyondData_data()
{
    QTest::addColumn<int>("offset");
    QTest::addColumn<quint32>("length");
    QTest::newRow("asset_name_2_gigabytes") << 0 << quint32(0x7FFFFFF0);
    // One below FF FF FF FF, which would stand for a null array, so this still counts as a length.
    QTest::newRow("asset_name_4_gigabytes") << 0 << quint32(0xFFFFFFFE);
    QTest::newRow("sequence_name") << 189 << quint32(0x00FFFF61);
    QTest::newRow("first_slot_name") << 220 << quint32(0x10000000);
    // Slots begin at 220 and take 44 bytes each, which puts this length at 4576.
    QTest::newRow("last_slot_name") << 220 + 99 * 44 << quint32(0x01000000);
    // 4634 bytes follow the first length, so 4635 is the smallest claim that cannot be met.
    QTest::newRow("one_byte_more_than_left") << 0 << quint32(4638 - 4 + 1);
    QTest::newRow("sample_array") << -1 << quint32(0x40000000);
}

// A length the data cannot hold ends the read where it stands, without asking the device for
// more bytes than it has (the stream operator asked for a megabyte at a time).
void TestDextanRecord::announcedLengthBeyondData()
{
    QFETCH(int, offset);
    QFETCH(quint32, length);
    StoredRecord stored;
    stored.texts[0] = QByteArray(26, 'A');
    stored.count = 3;
    stored.samples = QByteArray(12, '\x42');
    QByteArray bytes = stored.bytes();
    QCOMPARE(bytes.size(), 4638);
    // The length replaced is a text's 26 or the sample array's 12.
    if (offset < 0)
        offset = bytes.size() - 16;
    // Guards the offsets: after a change of layout the damage would land in other bytes and the
    // test would prove nothing.
    QCOMPARE(bytes.mid(offset, 4), offset == bytes.size() - 16 ? hex("00 00 00 0C") : hex("00 00 00 1A"));
    // Highest byte first, as the stream reads it: 0x00FFFF61 becomes 00 FF FF 61.
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = char(length >> (24 - 8 * i));

    ReadSizeBuffer device(bytes);
    QDataStream s(&device);
    setUpStream(s, QDataStream::BigEndian);
    auto record = std::make_unique<DextanEnergyRecord>();
    readDextanRecord(s, *record);
    QCOMPARE(s.status(), QDataStream::ReadPastEnd);
    QVERIFY2(device.largestRead <= bytes.size(), qPrintable(QString::number(device.largestRead)));
    QVERIFY(device.atEnd());
    // Zero also in the sample_array row, where the count 3 stood whole before the damage: a count
    // is not kept without its samples.
    QCOMPARE(int(record->sampleCount), 0);
    if (offset > 0)
        QCOMPARE(QByteArray(record->assetName, 26), QByteArray(26, 'A'));
    else
        QCOMPARE(QByteArray(record->assetName, 26), QByteArray(26, '\0'));
}

void TestDextanRecord::selectedSlot()
{
    auto record = std::make_unique<DextanEnergyRecord>();
    record->stepIndex = 99;
    QCOMPARE(record->selectedSlot(), &record->sequence.testSlots[99]);
    record->stepIndex = 0;
    QCOMPARE(record->selectedSlot(), &record->sequence.testSlots[0]);
    // 99 is the last slot. From 100 on there is none and the pointer is null, so callers must test
    // it.
    for (int index : {100, 200, 255}) {
        record->stepIndex = quint8(index);
        QVERIFY(!record->selectedSlot());
    }
    // The writer keeps to the area: a count above it goes out as 4998 samples.
    record->sampleCount = 6000;
    QCOMPARE(write(*record).size(), 4626 + 4998 * 4);
}

void TestDextanRecord::dumps()
{
    auto record = std::make_unique<DextanEnergyRecord>();
    std::memcpy(record->assetName, "Unit", 4);
    std::memcpy(record->sequence.name, "Seq", 3);
    std::memcpy(record->sequence.testSlots[0].name, "Step", 4);
    record->sequence.testSlots[0].nominalLoad = 50;
    record->sampleCount = 2;
    record->samples[1] = 2.5f;
    QString text;
    // The temporary QDebug is gone at the end of the statement, so text is complete before the
    // checks.
    Zv::dumpDextanEnergyRecord(QDebug(&text), *record);
    QVERIFY(text.startsWith(QStringLiteral("energy_result= { Unit , ")));
    QVERIFY(text.contains(QStringLiteral("Seq testseq= { 0 ,  testparam Step = { 50 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 , 0 }")));
    // Only the two counted samples are listed, the untouched first one as 0.
    QVERIFY2(text.trimmed().endsWith(QStringLiteral(" , 2 , 0 , 2.5 }")), qPrintable(text.right(40)));
}

ORVALIS_TEST_MAIN(TestDextanRecord)
#include "tst_dextanrecord.moc"
