// Conversion of version-1 texts and test sequences: every expected byte is written out by hand.

#include "TestHarness.h"

#include "database/FixedLengthString.h"
#include "database/V1Conversions.h"
#include "database/V1SequenceRow.h"
#include "database/V1SqElement.h"
#include "database/V1TestSequence.h"
#include "database/V1Word.h"
#include "testerdata/PnqTestSequenceElementUserTest.h"

#include <QBuffer>
#include <QDataStream>
#include <QtTest>

namespace {
// Opens a new buffer on each call, so the result holds the bytes of one element and nothing else,
// and its size can be checked against the record's own length byte.
QByteArray recordOf(const Sq::Element& element)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);
    // Words are written low byte first whatever the stream's order.
    stream.setByteOrder(QDataStream::BigEndian);
    element.write(stream);
    return bytes;
}
} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus _data. The names and
// types given to addColumn must match the QFETCH calls exactly, or the fetch fails at run time.
// The class has no fields, so no slot depends on another having run first.
class TestV1Conversion : public QObject
{
    Q_OBJECT
private slots:
    void v1Word_data();
    void v1Word();
    void wordList_data();
    void wordList();
    void fixedLengthString_data();
    void fixedLengthString();
    void stepRecord_data();
    void stepRecord();
    void stepsWithoutKind();
    void sequenceBlob();
    void equipmentClass_data();
    void equipmentClass();
    void parseDateTime_data();
    void parseDateTime();
    void testType_data();
    void testType();
    void resultValue_data();
    void resultValue();
    void rowCodes();
};

void TestV1Conversion::v1Word_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("word");
    QTest::newRow("hex_with_prefix") << "0x1F4" << 500;
    QTest::newRow("hex_upper_x") << "0X1f4" << 500;
    // A pair is low byte, then high byte: 244 + 1 * 256 = 500.
    QTest::newRow("byte_pair") << "244,1" << 500;
    // A part that is no number counts as 0 without spoiling the other one: 0 + 2 * 256 = 512.
    QTest::newRow("byte_pair_bad_part") << "a,2" << 512;
    // A single number without the 0x prefix is not read as decimal; it gives 0, just as an empty
    // text does.
    QTest::newRow("plain_decimal") << "500" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("three_parts") << "1,2,3" << 0;
    QTest::newRow("hex_cut_to_16_bits") << "0x12345" << 0x2345;
    QTest::newRow("hex_not_a_number") << "xyz" << 0;
    // The high part is not limited to a byte before it is shifted: 256 * 256 = 65536, whose low 16
    // bits are 0.
    QTest::newRow("pair_cut_to_16_bits") << "0,256" << 0;
}

void TestV1Conversion::v1Word()
{
    QFETCH(QString, text);
    QFETCH(int, word);
    // QCOMPARE needs the same type on both sides, hence the cast to the int of the column.
    QCOMPARE(int(V1Word(text).value), word);
}

void TestV1Conversion::wordList_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<quint16>>("words");
    // Four parts make two words: 200 + 0 * 256 = 200 and 44 + 1 * 256 = 300.
    QTest::newRow("two_pairs") << "200,0,44,1" << QVector<quint16>{200, 300};
    QTest::newRow("empty") << "" << QVector<quint16>{};
    QTest::newRow("unpaired_last_dropped") << "5,0,7" << QVector<quint16>{5};
    // The outer empty parts count as 0 and hold their places: 0 + 1 * 256 = 256, then 3 + 0 * 256
    // = 3. Skipping them would pair 1 with 3 and give the single word 769.
    QTest::newRow("empty_parts_kept") << ",1,3," << QVector<quint16>{256, 3};
}

void TestV1Conversion::wordList()
{
    QFETCH(QString, text);
    QFETCH(QVector<quint16>, words);
    QCOMPARE(V1Word::list(text), words);
}

void TestV1Conversion::fixedLengthString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("filled") << "ABC" << 5 << QByteArray::fromHex("4142430000");
    // A text that fills or exceeds the length gets no terminating zero, so a reader has to know
    // the field's length.
    QTest::newRow("cut") << "ABC" << 2 << QByteArray::fromHex("4142");
    QTest::newRow("latin1") << QString::fromUtf8("\xc3\xa9") << 2 << QByteArray::fromHex("e900");
    // U+03A9 has no Latin-1 code and becomes a zero byte that keeps its place. A zero can
    // therefore stand before further text and does not always mark the end.
    QTest::newRow("outside_latin1") << QString::fromUtf8("\xce\xa9Z") << 3 << QByteArray::fromHex("005a00");
    QTest::newRow("zero_length") << "ABC" << 0 << QByteArray();
}

void TestV1Conversion::fixedLengthString()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(QByteArray, bytes);
    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    QDataStream stream(&buffer);
    stream.setVersion(QDataStream::Qt_4_8);
    stream.setByteOrder(QDataStream::LittleEndian);
    writeFixedLengthString(stream, FixedLengthString{text, length});
    QCOMPARE(written.toHex(), bytes.toHex());
}

// Byte 0 of each record is its full size, itself included, and byte 1 is the type. What follows
// depends on the type, so each row also fixes which fields of the sequence row are used and which
// are ignored.
void TestV1Conversion::stepRecord_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<int>("times");
    QTest::addColumn<QString>("sfc");
    QTest::addColumn<int>("condition");
    QTest::addColumn<QString>("bLimit");
    QTest::addColumn<QString>("cLimit");
    QTest::addColumn<QByteArray>("record");

    QTest::newRow("visual") << 1 << 9 << "1,1" << 3 << "" << 0 << "" << "" << QByteArray::fromHex("0201");
    // After size and type come the duration in one byte, the limit as a word and the number of
    // times: 05, c8 00 (200), 01.
    QTest::newRow("earth_bond_200mA") << 17 << 5 << "200,0" << 1 << "" << 0 << "" << ""
                                      << QByteArray::fromHex("061105c80001");
    // The duration is cut to its low byte, so 0x105 is written as 05. The limit text may be in hex
    // as well as a byte pair.
    QTest::newRow("earth_bond_25A_hex_limit") << 21 << 0x105 << "0x64" << 2 << "" << 0 << "" << ""
                                              << QByteArray::fromHex("061505640002");
    QTest::newRow("insulation_50V_keeps_its_id") << 208 << 1 << "" << 1 << "" << 0 << "" << ""
                                                 << QByteArray::fromHex("06d001000001");
    QTest::newRow("insulation_eut_ap_100V") << 213 << 2 << "2,0" << 1 << "" << 0 << "" << ""
                                            << QByteArray::fromHex("06d502020001");
    // Two words follow the duration: the limit 0x1F4 as f4 01 and sfc, 232 + 3 * 256 = 1000, as e8
    // 03. The test condition closes the record; the number of times is not written.
    QTest::newRow("earth_leakage") << 48 << 1 << "0x1F4" << 0 << "232,3" << 3 << "" << ""
                                   << QByteArray::fromHex("083001f401e80303");
    QTest::newRow("auxiliary_leakage_ap_all") << 114 << 4 << "10,0" << 0 << "" << 1 << "" << ""
                                              << QByteArray::fromHex("0872040a00000001");
    // Only the first word of each list is used: 10 from bLimit and 20 from cLimit. The second pair
    // of bLimit, 99,9, is dropped.
    QTest::newRow("applied_part_leakage") << 71 << 10 << "" << 0 << "" << 0 << "10,0,99,9" << "20,0"
                                          << QByteArray::fromHex("07470a0a001400");
    QTest::newRow("applied_part_leakage_no_words") << 72 << 1 << "" << 0 << "" << 0 << "" << ""
                                                   << QByteArray::fromHex("074801" "0000" "0000");
    // Size 0x1c = 28: three leading bytes, twelve words (eight from bLimit, then four from cLimit)
    // and a closing byte. That last byte is 0 although the condition given is 5.
    QTest::newRow("patient_leakage") << 80 << 3 << "" << 0 << "" << 5
                                     << "1,0,2,0,3,0,4,0,5,0,6,0,7,0,8,0" << "9,0,10,0,11,0,12,0"
                                     << QByteArray::fromHex("1c5003" "0100020003000400050006000700080009000a000b000c00" "00");
    // Missing words are filled with zeros, so the record keeps its 28 bytes: 3 + 2 + 22 + 1.
    QTest::newRow("patient_leakage_few_words") << 115 << 0 << "" << 0 << "" << 0 << "1,0" << ""
                                               << QByteArray::fromHex("1c7300" "0100") + QByteArray(22, 0) + QByteArray(1, 0);
    // This type takes the first two words of each list, so the 3 in bLimit is left out. Unlike
    // type 80, it does write the condition, 6, as its last byte.
    QTest::newRow("patient_leakage_ftype") << 96 << 2 << "" << 0 << "" << 6 << "1,0,2,0,3,0" << "4,0,5,0"
                                           << QByteArray::fromHex("0c6002" "0100020004000500" "06");
    QTest::newRow("iec_lead_polarity") << 145 << 0 << "" << 2 << "" << 0 << "" << ""
                                       << QByteArray::fromHex("039102");
    // For type 253 bLimit carries the test name and cLimit the unit, each ended by a zero byte. An
    // empty unit still takes its zero: 2 + 5 + 1 + 1 = 9.
    QTest::newRow("user_test") << 253 << 0 << "" << 0 << "" << 0 << "Check" << ""
                               << QByteArray::fromHex("09fd436865636b0000");
    QTest::newRow("user_test_two_texts") << 253 << 0 << "" << 0 << "" << 0 << "A" << "mV"
                                         << QByteArray::fromHex("07fd41006d5600");
    // Texts cut as the user-test element's writer cuts them: the name to 200 characters, the
    // unit to 25, so the length byte (200 + 25 + 4 = 0xe5) does not wrap.
    QTest::newRow("user_test_long_texts") << 253 << 0 << "" << 0 << "" << 0 << QString(300, QLatin1Char('N'))
                                          << QString(30, QLatin1Char('u'))
                                          << QByteArray::fromHex("e5fd") + QByteArray(200, 'N') + QByteArray(1, 0)
                                                 + QByteArray(25, 'u') + QByteArray(1, 0);
    // Uncut, this name would need 252 + 4 = 256 bytes, and the length byte would wrap to 0. Cut to
    // 200 it gives 204 = 0xcc.
    QTest::newRow("user_test_name_of_252") << 253 << 0 << "" << 0 << "" << 0 << QString(252, QLatin1Char('N')) << ""
                                           << QByteArray::fromHex("ccfd") + QByteArray(200, 'N') + QByteArray(2, 0);
}

void TestV1Conversion::stepRecord()
{
    V1SequenceRow row;
    QFETCH(int, type);
    row.type = type;
    QFETCH(int, duration);
    row.duration = duration;
    QFETCH(QString, limit);
    row.limit = limit;
    QFETCH(int, times);
    row.numberOfTimes = times;
    QFETCH(QString, sfc);
    row.sfc = sfc;
    QFETCH(int, condition);
    row.testCondition = condition;
    QFETCH(QString, bLimit);
    row.bLimit = bLimit;
    QFETCH(QString, cLimit);
    row.cLimit = cLimit;
    QFETCH(QByteArray, record);

    const std::unique_ptr<Sq::Element> element = row.element();
    // element() returns null for a type it has no kind for; QVERIFY leaves the slot here, before
    // the pointer is used.
    QVERIFY(element);
    QCOMPARE(int(element->id), type);
    QCOMPARE(recordOf(*element).toHex(), record.toHex());
    // The cast to quint8 matters where char is signed: 0xe5 would otherwise read as -27 instead of
    // 229.
    QCOMPARE(int(quint8(record.at(0))), record.size());
    if (type == 253) {
        // The element's own reader takes the record whole, both texts included.
        QDataStream in(record);
        in.setByteOrder(QDataStream::LittleEndian);
        Zv::PnqTestSequenceElementUserTest read;
        read.read(in, true);
        // Status Ok shows that the reader did not run past the end, and atEnd that it left nothing
        // over; together they prove that it took exactly one record.
        QCOMPARE(in.status(), QDataStream::Ok);
        QVERIFY(in.atEnd());
        // left() returns a shorter text whole, so the same check serves both the short and the cut
        // rows.
        QCOMPARE(read.testName, bLimit.left(200));
        QCOMPARE(read.testUnits, cLimit.left(25));
    }
}

void TestV1Conversion::stepsWithoutKind()
{
    // Several values sit right beside types that do give an element, such as 18 after 17, and 144
    // and 146 around 145. 300 does not fit the one-byte type and would become 44 if it were cut.
    for (int type : {0, 2, 18, 65, 144, 146, 252, 254, 255, 300}) {
        V1SequenceRow row;
        row.type = type;
        QVERIFY2(!row.element(), qPrintable(QString::number(type)));
    }
}

void TestV1Conversion::sequenceBlob()
{
    // The length word counts the whole blob, itself included: 2 + 26 for the name + 1 for the step
    // count + 2 for the step + 2 for the closing record 02 fe = 33 = 0x21. The closing record is
    // not part of the step count, and the first argument, 7, does not appear in the bytes.
    V1TestSequence visualOnly(7, QStringLiteral("V"), 1);
    V1SequenceRow row;
    row.type = 1;
    visualOnly.append(row.element());
    QCOMPARE(visualOnly.blob().toHex(),
             QByteArray::fromHex("2100" "56" "00000000000000000000000000000000000000000000000000" "01" "0201" "02fe")
                 .toHex());

    // Steps in the order they were added; a name longer than 26 characters is cut.
    V1TestSequence twoSteps(8, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"), 2);
    row.type = 145;
    row.numberOfTimes = 1;
    // element() hands over a new object each time, so the row can be changed and used again
    // without touching steps already added.
    twoSteps.append(row.element());
    row.type = 1;
    twoSteps.append(row.element());
    QCOMPARE(twoSteps.stepCount(), 2);
    QCOMPARE(twoSteps.blob().toHex(),
             QByteArray::fromHex("2400" "4142434445464748494a4b4c4d4e4f505152535455565758595a" "02" "039101" "0201"
                                 "02fe")
                 .toHex());
}

void TestV1Conversion::equipmentClass_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("equipmentClass");
    QTest::newRow("class_I") << "I" << 1;
    QTest::newRow("class_II") << "II" << 2;
    // The class text must match exactly; a blank or a lower-case letter already gives 0, the same
    // as no class.
    QTest::newRow("not_trimmed") << "I " << 0;
    QTest::newRow("lower_case") << "i" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestV1Conversion::equipmentClass()
{
    QFETCH(QString, text);
    QFETCH(int, equipmentClass);
    V1SequenceRow row;
    row.equipmentClass = text;
    QCOMPARE(row.equipmentClassNumber(), equipmentClass);
}

void TestV1Conversion::parseDateTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    // The day comes before the month: 05/03 is 5 March. PM adds 12 to the hour, except for hour 12
    // itself, while 12 AM becomes hour 0.
    QTest::newRow("afternoon") << "05/03/2009 01:15:30 PM" << QDateTime(QDate(2009, 3, 5), QTime(13, 15, 30));
    QTest::newRow("noon_stays_12") << "05/03/2009 12:00:00 PM" << QDateTime(QDate(2009, 3, 5), QTime(12, 0, 0));
    QTest::newRow("half_past_midnight") << "05/03/2009 12:30:00 AM" << QDateTime(QDate(2009, 3, 5), QTime(0, 30, 0));
    QTest::newRow("morning") << "31/12/2010 09:05:01 AM" << QDateTime(QDate(2010, 12, 31), QTime(9, 5, 1));
    // Without AM or PM the hour is taken as it stands, on a 24-hour clock.
    QTest::newRow("no_half_of_day") << "01/02/2003 17:04:05" << QDateTime(QDate(2003, 2, 1), QTime(17, 4, 5));
    QTest::newRow("empty") << "" << QDateTime();
    QTest::newRow("other_layout") << "2009-03-05 13:15:30" << QDateTime();
}

void TestV1Conversion::parseDateTime()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const QDateTime parsed = V1Conversions::parseDateTime(text);
    QCOMPARE(parsed.isValid(), expected.isValid());
    if (expected.isValid()) {
        QCOMPARE(parsed, expected);
        // QDateTime compares points in time, so a UTC value could pass the check above on a
        // machine whose zone is UTC; the time spec is therefore checked on its own.
        QCOMPARE(parsed.timeSpec(), Qt::LocalTime);
    }
}

void TestV1Conversion::testType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("testId");
    QTest::newRow("earth_bond_200mA") << "Earth Bond DC(200mA)" << 17;
    // Gives 18, yet a sequence row of type 18 has no element: having a test id does not mean that
    // a step can be built from it.
    QTest::newRow("earth_bond_minus_200mA") << "Earth Bond DC(-200mA)" << 18;
    QTest::newRow("insulation_500v_lower_v") << "Insulation EUT(500v)" << 33;
    // The lookup is case sensitive down to the unit: only the lower-case v is known for 500,
    // whereas the 50V and 100V names below use the capital.
    QTest::newRow("insulation_500V_upper_is_unknown") << "Insulation EUT(500V)" << 0;
    QTest::newRow("insulation_ap_250v") << "Insulation AP(250v)" << 34;
    QTest::newRow("earth_leakage_slash") << "Earth Leakage AS/NZS3551" << 50;
    QTest::newRow("enclosure_leakage_nzs3200") << "Enclosure Leakage ASNZS3200" << 67;
    QTest::newRow("ap_leakage_alt") << "AP Leakage(Alt)" << 72;
    QTest::newRow("equipment_leakage_diff") << "Equipment Leakage(Diff)" << 83;
    QTest::newRow("ftype_nfpa") << "Patient Leakage FType NFPA99" << 98;
    QTest::newRow("auxiliary_all_ap") << "Patient Auxiliary Leakage(All AP)" << 114;
    QTest::newRow("insulation_50V") << "Insulation EUT(50V)" << 208;
    QTest::newRow("insulation_eut_ap_100V") << "Insulation EUT-AP(100V)" << 213;
    QTest::newRow("load") << "Load(kVA)" << 144;
    QTest::newRow("iec_lead") << "IEC Lead Polarity" << 145;
    QTest::newRow("live_neutral_voltage") << "Live Neutral Voltage" << 149;
    QTest::newRow("case_differs") << "iec lead polarity" << 0;
    QTest::newRow("trailing_blank") << "Load(kVA) " << 0;
    // An empty text gives -1 and an unknown one 0, so the two cases can be told apart.
    QTest::newRow("empty") << "" << -1;
}

void TestV1Conversion::testType()
{
    QFETCH(QString, text);
    QFETCH(int, testId);
    QCOMPARE(V1Conversions::testIdFromType(text), testId);
}

void TestV1Conversion::resultValue_data()
{
    QTest::addColumn<int>("testId");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("relation");
    // A leading sign is removed from the text and reported as the relation: 1 for >, 0 for < and
    // -1 for none.
    QTest::newRow("greater_than") << 32 << ">200" << "200" << 1;
    QTest::newRow("less_than") << 17 << "<0.1" << "0.1" << 0;
    QTest::newRow("plain") << 17 << "0.05" << "0.05" << -1;
    QTest::newRow("empty") << 48 << "" << "" << -1;
    QTest::newRow("iec_short") << 145 << "Live/Neutral Short" << "4" << -1;
    QTest::newRow("iec_ok") << 145 << "OK" << "1" << -1;
    QTest::newRow("iec_not_complete") << 145 << "Test(Not complete)" << "0" << -1;
    // For test 145 the whole text is looked up and replaced by a code, with no sign removed first.
    // Otherwise >OK would give 1 as OK does, instead of the -1 for unknown texts.
    QTest::newRow("iec_unknown") << 145 << ">OK" << "-1" << -1;
}

void TestV1Conversion::resultValue()
{
    QFETCH(int, testId);
    QFETCH(QString, result);
    QFETCH(QString, text);
    QFETCH(int, relation);
    const V1Conversions::ResultValue value = V1Conversions::resultValue(testId, result);
    QCOMPARE(value.text, text);
    QCOMPARE(value.relation, relation);
}

void TestV1Conversion::rowCodes()
{
    using namespace V1Conversions;
    QCOMPARE(statusFromText(QStringLiteral("Passed")), 1);
    QCOMPARE(statusFromText(QStringLiteral("Failed")), 2);
    QCOMPARE(statusFromText(QStringLiteral("passed")), 0);
    QCOMPARE(statusFromText(QString()), 0);
    QCOMPARE(mainsPolarity(QStringLiteral("Reversed")), 1);
    QCOMPARE(mainsPolarity(QStringLiteral("Normal")), 0);
    // The fault conditions are separate bits, 2, 4 and 8, with 0 for normal.
    QCOMPARE(singleFaultCondition(QStringLiteral("Neutral O/C")), 2);
    QCOMPARE(singleFaultCondition(QStringLiteral("Earth O/C")), 4);
    QCOMPARE(singleFaultCondition(QStringLiteral("S/R")), 8);
    QCOMPARE(singleFaultCondition(QStringLiteral("Normal")), 0);
    QCOMPARE(patientConnection(QStringLiteral("3")), 3);
    QCOMPARE(patientConnection(QStringLiteral("all")), 0);
    // The literal is split because A is a hex digit: written in one piece, the escape \xb5 would
    // swallow it.
    QCOMPARE(resultAcdc(QString::fromUtf8("\xc2\xb5" "A(AC)")), 1);
    QCOMPARE(resultAcdc(QString::fromUtf8("\xc2\xb5" "A(DC)")), 2);
    // The unit must begin with the micro sign; a plain u is unknown and gives -1, not 0.
    QCOMPARE(resultAcdc(QStringLiteral("uA(DC)")), -1);
    QCOMPARE(connectionClass(QStringLiteral("B")), 1);
    QCOMPARE(connectionClass(QStringLiteral("BF")), 2);
    QCOMPARE(connectionClass(QStringLiteral("CF")), 3);
    QCOMPARE(connectionClass(QStringLiteral("BF ")), 0);
    // Only the number before the dash counts; a text without a number gives 0, as an empty one
    // does.
    QCOMPARE(connectionNumber(QStringLiteral("2-4")), 2);
    QCOMPARE(connectionNumber(QStringLiteral("7")), 7);
    QCOMPARE(connectionNumber(QString()), 0);
    QCOMPARE(connectionNumber(QStringLiteral("left")), 0);
}

// The class with Q_OBJECT is defined in this source file, so the moc output is included after it
// rather than compiled on its own.
ORVALIS_TEST_MAIN(TestV1Conversion)
#include "tst_v1conversion.moc"
