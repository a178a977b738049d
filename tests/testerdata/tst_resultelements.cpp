/*
 * Checks how tester result records are read from bytes, written back, dumped as text and turned
 * into result rows. Byte vectors go through readResults, which runs the list reader and keeps the
 * elements together with the stream's end state; written turns an element back into bytes for
 * comparison. Both helpers take a byte order, because records arrive little-endian and are stored
 * big-endian. Slots with a _data partner run once per row of its table, so a new format case is
 * usually just a new row. Slots share no state apart from Qt's process-wide message handler, which
 * QuietDebug replaces for a while.
 */
#include "TestHarness.h"
#include "TesterStreams.h"

#include "testerdata/PnqEsaResultElement.h"
#include "testerdata/PnqResultElements.h"
#include "testerdata/PnqResultRow.h"
#include "testerdata/PnqTestResultElementApApLeakageTest.h"
#include "testerdata/PnqTestResultElementApLeakageTest.h"
#include "testerdata/PnqTestResultElementESAREMTest.h"
#include "testerdata/PnqTestResultElementHfTest.h"
#include "testerdata/PnqTestResultElementIECWiringTest.h"
#include "testerdata/PnqTestResultElementInsulationTest.h"
#include "testerdata/PnqTestResultElementLeakageTest.h"
#include "testerdata/PnqTestResultElementResistanceTest.h"
#include "testerdata/PnqTestResultElementSingleTest.h"
#include "testerdata/PnqTestResultElementUserTest.h"
#include "testerdata/PnqTestResultElementVisualTest.h"

#include <QTest>

#include <memory>
#include <typeinfo>

namespace {
// Owns the elements the reader allocates and deletes them when the test leaves its scope, also
// after a failed check returns early. It is handed round by unique_ptr because a copy would hold
// the same pointers and delete them a second time.
struct ResultList
{
    Zv::PnqResultElementList elements;
    QDataStream::Status status = QDataStream::Ok;
    qint64 position = 0;
    ~ResultList() { qDeleteAll(elements); }
};

// Runs the list reader over the bytes and notes where it stopped. Status and position are taken
// before the stream goes out of scope, since the list itself does not tell a clean end from one in
// the middle of a record. Position counts the bytes consumed from the start, terminator included
// when there is one.
std::unique_ptr<ResultList> readResults(const QByteArray& bytes, QDataStream::ByteOrder order = QDataStream::LittleEndian)
{
    auto list = std::make_unique<ResultList>();
    QDataStream s(bytes);
    setUpStream(s, order);
    Zv::readResultElements(s, list->elements);
    list->status = s.status();
    list->position = s.device()->pos();
    return list;
}

// Takes the element by non-const reference because writing can change it: a negative result sets a
// bit in the element's status that later writes keep, as negativeResults() shows.
QByteArray written(Zv::PnqTestResultElement& e, QDataStream::ByteOrder order = QDataStream::LittleEndian)
{
    return streamed([&](QDataStream& s) { Zv::writeResultElement(s, e); }, order);
}

// Swallows Qt messages while alive and puts the earlier handler back at the end of its scope. A
// QTest::ignoreMessage expectation cannot be met in that time, because the message does not reach
// QTest's handler.
struct QuietDebug
{
    QtMessageHandler previous;
    QuietDebug() { previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {}); }
    ~QuietDebug() { qInstallMessageHandler(previous); }
};

// factory() tries the 256 possible ids against this list, so an id added to or dropped from
// createResultElement must be changed here too.
const QList<int> kKnownIds = {1,   17,  18,  21,  32,  33,  34,  35,  46,  47,  48,  49,  50,  51,  64,  66,  67,  69,
                              70,  71,  72,  80,  81,  82,  83,  84,  85,  96,  98,  99,  100, 112, 113, 114, 115, 144,
                              145, 146, 147, 148, 149, 208, 209, 210, 211, 212, 213, 224, 225, 226, 227, 228, 238, 239,
                              240, 241, 242, 243, 253};
} // namespace

class TestResultElements : public QObject
{
    Q_OBJECT
private slots:
    void vectors_data();
    void vectors();
    void factory();
    void readList_data();
    void readList();
    void negativeResults();
    void userTestTexts();
    void storedFormIsBigEndian();
    void dumps();
    void esuDumps_data();
    void esuDumps();
    void resultRows_data();
    void resultRows();
    void graphRuns_data();
    void graphRuns();
};

// Element bytes (little-endian, with header) and what the getters give for them. Each row is
// read, checked, and written back to the same bytes.
void TestResultElements::vectors_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<float>("limit");
    QTest::addColumn<float>("result");
    QTest::addColumn<int>("acDc");
    QTest::addColumn<int>("relation");
    QTest::addColumn<int>("conditions");
    QTest::addColumn<int>("connection");
    QTest::addColumn<int>("auxConnection");

    // 08 is the length of the whole record and 30 the id, 48. Scaled words keep a scale in the top
    // two bits and the digits in the lower 14: F4 C1 is 0xC1F4, scale 3, 500 thousandths, so 0.5;
    // E8 43 is 0x43E8, scale 1, 1000 tenths, so 100. In 21, the high digit is the connection, 2.
    QTest::newRow("leakage_0.5_bf_reversed") << hex("08 30 F4 C1 E8 43 01 21") << 1 << 100.0f << 0.5f << 0 << -1 << 33 << 2 << 0;
    // Status byte 62 splits into status 2 in the low two bits, relation field 2 in bits 4 and 5,
    // and AC/DC 1 in the top two. The relation getter is one less than its field, so 2 gives 1
    // here, 1 gives 0 in the next row, and 0 gives -1.
    QTest::newRow("ap_leakage_84") << hex("08 54 E8 83 88 93 62 30") << 2 << 50.0f << 10.0f << 1 << 1 << 0x30 << 3 << 0;
    // One more byte than for id 84 follows the condition byte; its high digit is the auxiliary
    // connection, so 20 gives 2.
    QTest::newRow("ap_ap_leakage_113") << hex("09 71 E8 83 88 93 12 30 20") << 2 << 50.0f << 10.0f << 0 << 0 << 0x30 << 3 << 2;
    QTest::newRow("resistance_pass") << hex("07 11 7B C0 C8 C0 01") << 1 << 0.2f << 0.123f << 0 << -1 << 0 << 0 << 0;
    // The scaled word holds a magnitude: 80 CC is 0xCC80, 3200 thousandths. The sign is bit 3 of
    // the status byte, so 09 means status 1 with a negative result, giving -3.2.
    QTest::newRow("insulation_negative") << hex("07 20 80 CC E8 C3 09") << 1 << 1.0f << -3.2f << 0 << -1 << 0 << 0 << 0;
    QTest::newRow("insulation_dc_greater") << hex("07 D4 58 9B E8 C3 A2") << 2 << 1.0f << 70.0f << 2 << 1 << 0 << 0 << 0;
    QTest::newRow("visual_status_0_is_info") << hex("03 01 00") << 4 << 0.0f << 0.0f << 0 << -1 << 0 << 0 << 0;
    QTest::newRow("visual_skipped") << hex("03 01 03") << 3 << 0.0f << 0.0f << 0 << -1 << 0 << 0 << 0;
    // Here the body is a bare code, which result() returns as it is. Code 1 maps to status 1,
    // while codes 3 and 0 map to 2, the latter in the iec_fail row of resultRows_data().
    QTest::newRow("iec_wiring_pass") << hex("03 91 01") << 1 << 0.0f << 1.0f << 0 << -1 << 0 << 0 << 0;
    QTest::newRow("iec_wiring_code_3_fails") << hex("03 91 03") << 2 << 0.0f << 3.0f << 0 << -1 << 0 << 0 << 0;
    QTest::newRow("single_voltage_ac") << hex("05 92 01 49 41") << 1 << 0.0f << 230.5f << 1 << -1 << 0 << 0 << 0;
    QTest::newRow("rem") << hex("07 E0 01 90 01 64 00") << 1 << 0.0f << 0.0f << 0 << -1 << 0 << 0 << 0;
    QTest::newRow("hf") << hex("0B E1 02 64 00 C8 00 96 00 05 00") << 2 << 0.0f << 150.0f << 0 << -1 << 0 << 0 << 0;
    QTest::newRow("continuous_power") << hex("11 E2 01 64 00 C8 00 DE A6 C1 02 8D 00 90 01 82 C5") << 1 << 0.0f << 99.5f << 0
                                      << -1 << 0 << 0 << 0;
    QTest::newRow("external_power") << hex("11 E4 01 64 00 F4 C1 DE A6 C1 02 8D 00 90 01 82 C5") << 1 << 0.0f << 99.5f << 0
                                    << -1 << 0 << 0 << 0;
    QTest::newRow("graph_power") << hex("16 E3 01 2C 01 64 00 3E 97 20 03 C8 00 90 01 82 C5 78 00 50 00 05") << 1 << 0.0f
                                 << 59.5f << 0 << -1 << 0 << 0 << 0;
    QTest::newRow("continuous_p2p") << hex("13 EE 01 64 00 C8 00 DE A6 C1 02 8D 00 A0 0F 40 1F 82 C5") << 1 << 0.0f << 99.5f
                                    << 0 << -1 << 0 << 0 << 0;
    QTest::newRow("continuous_current_as_power") << hex("13 F1 01 64 00 C8 00 DE A6 C1 02 8D 00 A0 0F 40 1F 82 C5") << 1
                                                 << 0.0f << 99.5f << 0 << -1 << 0 << 0 << 0;
    QTest::newRow("external_p2p") << hex("13 F0 01 64 00 F4 C1 DE A6 C1 02 8D 00 A0 0F 40 1F 82 C5") << 1 << 0.0f << 99.5f
                                  << 0 << -1 << 0 << 0 << 0;
    QTest::newRow("graph_p2p") << hex("18 EF 02 2C 01 64 00 3E 97 20 03 C8 00 A0 0F 40 1F 82 C5 78 00 50 00 0B") << 2 << 0.0f
                               << 59.5f << 0 << -1 << 0 << 0 << 0;
    // Two NUL-terminated texts of variable size stand before the scaled result, so the length byte
    // changes with them: 2 for the header, 5 for the name, 3 for the units, 2 for the result and 1
    // for the status make 0D, 13.
    QTest::newRow("user_test") << hex("0D FD 4C 65 61 6B 00 6D 41 00 C4 C9 51") << 1 << 0.0f << 2.5f << 1 << 0 << 0 << 0 << 0;
    QTest::newRow("user_test_empty_texts") << hex("07 FD 00 00 00 C0 00") << 4 << 0.0f << 0.0f << 0 << -1 << 0 << 0 << 0;
}

void TestResultElements::vectors()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(float, limit);
    QFETCH(float, result);
    QFETCH(int, acDc);
    QFETCH(int, relation);
    QFETCH(int, conditions);
    QFETCH(int, connection);
    QFETCH(int, auxConnection);
    // The 02 FF terminator is added here so that the position check proves the element took its
    // own bytes and no more: a record of 8 bytes must leave the stream at 10.
    auto list = readResults(bytes + hex("02 FF"));
    QCOMPARE(list->elements.size(), 1);
    QCOMPARE(list->position, qint64(bytes.size() + 2));
    Zv::PnqTestResultElement* e = list->elements.first();
    QCOMPARE(int(e->id), int(quint8(bytes.at(1))));
    QCOMPARE(e->status(), status);
    QCOMPARE(e->limit(), limit);
    QCOMPARE(e->result(), result);
    QCOMPARE(e->acDc(), acDc);
    QCOMPARE(e->relation(), relation);
    QCOMPARE(e->conditions(), conditions);
    QCOMPARE(e->patientConnection(), connection);
    QCOMPARE(e->patientAuxConnection(), auxConnection);
    QCOMPARE(written(*e).toHex(' '), bytes.toHex(' '));
    QCOMPARE(int(e->length), bytes.size());
}

void TestResultElements::factory()
{
    // The counter is an int because a quint8 would wrap from 255 to 0 and the loop would not end.
    // A new QuietDebug per round silences the message for unknown ids and is gone before the
    // expected message below.
    for (int id = 0; id < 256; ++id) {
        QuietDebug quiet;
        std::unique_ptr<Zv::PnqTestResultElement> e(Zv::createResultElement(quint8(id)));
        QVERIFY2(bool(e) == kKnownIds.contains(id), qPrintable(QString::number(id)));
        if (!e)
            continue;
        QCOMPARE(int(e->id), id);
        // A fresh element reads back from its own bytes; statuses of zero bytes read as info.
        const QByteArray bytes = written(*e);
        QCOMPARE(bytes.size(), int(e->length));
        // Two cases are left out of the rule that a zero status gives 4: elements whose status()
        // is -1, and id 145, whose code 0 counts as a failure, status 2.
        if (e->status() != -1 && id != 145)
            QCOMPARE(e->status(), 4);
        QCOMPARE(e->result(), 0.0f);
    }
    std::unique_ptr<Zv::PnqTestResultElement> leakage(Zv::createResultElement(64));
    QCOMPARE(int(dynamic_cast<Zv::PnqTestResultElementLeakageTest&>(*leakage).Condition.validConditions), 15);
    std::unique_ptr<Zv::PnqTestResultElement> ap(Zv::createResultElement(82));
    QVERIFY(dynamic_cast<Zv::PnqTestResultElementApLeakageTest*>(ap.get()));
    std::unique_ptr<Zv::PnqTestResultElement> current(Zv::createResultElement(242));
    QCOMPARE(int(current->length), 24);
    // The expectation has to stand before the call that prints, and QTest fails the slot if the
    // message does not come.
    QTest::ignoreMessage(QtDebugMsg, "Unrecognised id with value: 254");
    QVERIFY(!Zv::createResultElement(254));
}

// List bytes, ids read, stream still good, bytes taken.
void TestResultElements::readList_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("taken");
    QTest::newRow("terminator_alone") << hex("02 FF") << QList<int>{} << true << 2;
    QTest::newRow("nothing_after_terminator_read") << hex("02 FF 03 01 01") << QList<int>{} << true << 2;
    // The list ends as soon as id 255 is read, before its body: 3 bytes of the first record plus
    // length and id make 5, although the length byte says 9.
    QTest::newRow("id_255_ends_whatever_the_length") << hex("03 01 01 09 FF 03 01 01") << QList<int>{1} << true << 5;
    QTest::newRow("no_terminator_reads_to_end") << hex("03 01 01 03 91 01") << QList<int>{1, 145} << true << 6;
    QTest::newRow("unknown_ids_skipped") << hex("05 00 AA BB CC 03 01 01 04 FE 11 22 02 FF") << QList<int>{1} << true << 14;
    // The length byte wins over the size the class knows: 12 minus the header leaves 10 body
    // bytes, of which the resistance element uses 5 and the other 5 are dropped, so the next
    // record is found at offset 12.
    QTest::newRow("long_body_passed_over") << hex("0C 11 7B C0 C8 C0 01 AA BB CC DD EE 03 01 01 02 FF") << QList<int>{17, 1} << true
                                           << 17;
    // The body size is the length minus 2 in a byte, so length 1 wraps to 255 and length 0, in the
    // next row, to 254. Taken is then 2 + 255 + 3 = 260.
    QTest::newRow("length_1_takes_255") << hex("01 00") + QByteArray(255, '\x01') + hex("03 01 01") << QList<int>{1} << true << 260;
    QTest::newRow("length_0_takes_254") << hex("00 11") + QByteArray(254, '\x01') + hex("02 FF") << QList<int>{17} << true << 258;
    // An element whose body is incomplete is dropped rather than kept half filled; the one before
    // it stays in the list.
    QTest::newRow("body_cut_short_ends_list") << hex("03 01 01 08 30 F4 C1") << QList<int>{1} << false << 7;
    QTest::newRow("unknown_body_cut_short") << hex("09 00 01 02") << QList<int>{} << false << 4;
    QTest::newRow("lone_length_byte") << hex("03 01 01 08") << QList<int>{1} << false << 4;
    QTest::newRow("user_test_takes_its_length") << hex("0D FD 4C 65 61 6B 00 6D 41 00 C4 C9 01 03 01 01 02 FF")
                                                << QList<int>{253, 1} << true << 18;
    QTest::newRow("empty") << QByteArray() << QList<int>{} << true << 0;
}

void TestResultElements::readList()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, ids);
    QFETCH(bool, ok);
    QFETCH(int, taken);
    QuietDebug quiet;
    auto list = readResults(bytes);
    QList<int> got;
    for (auto* e : list->elements)
        got << e->id;
    QCOMPARE(got, ids);
    QCOMPARE(list->status == QDataStream::Ok, ok);
    QCOMPARE(list->position, qint64(taken));
}

void TestResultElements::negativeResults()
{
    // A short body leaves the later fields 0: length 2 gives an all-zero element.
    auto zero = readResults(hex("02 30 04 11 C8 C0"));
    // Shortness announced by the length byte is accepted, unlike data that ends early. The second
    // record, 04 11 C8 C0, holds a result of 0.2 but no limit, so the limit stays 0.
    QCOMPARE(zero->elements.size(), 2);
    QCOMPARE(zero->elements.at(0)->status(), 4);
    QCOMPARE(zero->elements.at(0)->result(), 0.0f);
    QCOMPARE(zero->elements.at(1)->result(), 0.2f);
    QCOMPARE(zero->elements.at(1)->limit(), 0.0f);

    Zv::PnqTestResultElementResistanceTest r;
    r.Result = -0.15f;
    r.Limit = 0.2f;
    // -0.15 goes out as its magnitude, 0xC096 or 150 thousandths, with 08 in the status byte for
    // the sign. The status bits under it are still 0, so status() is 4.
    QCOMPARE(written(r).toHex(' '), hex("07 11 96 C0 C8 C0 08").toHex(' '));
    QCOMPARE(r.status(), 4);
    // The bit stays set once a negative result was written.
    r.Result = 0.15f;
    QCOMPARE(written(r).toHex(' '), hex("07 11 96 C0 C8 C0 08").toHex(' '));

    Zv::PnqTestResultElementSingleTest single;
    single.Result = -12.5f;
    // 12.5 is written in hundredths, 0x84E2 holding 1250, where 0.15 above used thousandths; the
    // writer picks the scale from the value.
    QCOMPARE(written(single).toHex(' '), hex("05 90 E2 84 08").toHex(' '));

    // Electrosurgical values are never negative: a negative one goes out as 0.
    Zv::PnqTestResultElementContPowerTest power;
    power.WattResult = -1.0f;
    QTest::ignoreMessage(QtDebugMsg, "Warning - Patval <0. Setting to 0");
    QTest::ignoreMessage(QtDebugMsg, "Warning - Patval <0. Setting to 0");
    power.CFResult = -2.0;
    QCOMPARE(written(power).toHex(' '), hex("11 E2 00 00 00 00 00 00 C0 00 00 00 00 00 00 00 C0").toHex(' '));
}

void TestResultElements::userTestTexts()
{
    Zv::PnqTestResultElementUserTest user;
    user.TestName = QString(200, QLatin1Char('n'));
    user.TestUnits = QString(25, QLatin1Char('u'));
    user.Result = 1.0f;
    const QByteArray whole = written(user);
    // The limits of 200 and 25 characters fit the one-byte length: header, texts with their NULs,
    // result and status make 2 + 201 + 26 + 2 + 1 = 232.
    QCOMPARE(int(quint8(whole.at(0))), 232);
    QCOMPARE(whole.size(), 232);
    auto list = readResults(whole + hex("03 01 01"));
    QCOMPARE(list->elements.size(), 2);
    QCOMPARE(list->elements.at(0)->testName(), user.TestName);
    QCOMPARE(list->elements.at(0)->testUnits(), user.TestUnits);

    // Longer texts are cut to the same limits, so the length byte stays right.
    user.TestName = QString(260, QLatin1Char('n'));
    user.TestUnits = QString(30, QLatin1Char('u'));
    QCOMPARE(written(user), whole);
    user.TestName = QString::fromUtf8("Ω");
    user.TestUnits = QString();
    QCOMPARE(written(user).toHex(' '), hex("08 FD 3F 00 00 E8 C3 00").toHex(' '));
}

void TestResultElements::storedFormIsBigEndian()
{
    auto list = readResults(hex("08 30 F4 C1 E8 43 01 21"));
    QCOMPARE(written(*list->elements.first(), QDataStream::BigEndian).toHex(' '), hex("08 30 C1 F4 43 E8 01 21").toHex(' '));
    // Read back one element from the stored form into an element made for its id.
    const QByteArray stored = hex("08 30 C1 F4 43 E8 01 21");
    QDataStream in(stored);
    setUpStream(in, QDataStream::BigEndian);
    Zv::PnqTestResultElementLeakageTest leakage;
    // Reads into an element the caller supplies, in contrast to the list reader, which creates one
    // from the id byte. The stream still contains length and id, so the caller must pass a class
    // that fits them.
    Zv::readResultElement(in, leakage);
    QCOMPARE(leakage.Result, 0.5f);
    QCOMPARE(leakage.Limit, 100.0f);
    QCOMPARE(int(leakage.Condition.condition), 0x21);
    // A list is written without terminator.
    const QByteArray two = streamed([&](QDataStream& s) { Zv::writeResultElements(s, {&leakage, &leakage}); });
    QCOMPARE(two.toHex(' '), hex("08 30 F4 C1 E8 43 01 21 08 30 F4 C1 E8 43 01 21").toHex(' '));
}

void TestResultElements::dumps()
{
    auto list = readResults(hex("08 54 E8 83 88 93 62 30 07 E0 01 90 01 64 00"));
    QString ap;
    // The temporary QDebug writes into the string and is destroyed at the end of the statement, so
    // the text is complete when the next line looks at it.
    list->elements.at(0)->dump(QDebug(&ap));
    QVERIFY2(ap.startsWith(QStringLiteral("Zv::PnqTestResultElementLeakageTest {\n\tId = 84\n\tLength = 8\n\tResult = 10\n")),
             qPrintable(ap));
    QVERIFY(ap.contains(QStringLiteral("\tStatus = Zv::PnqResultStatusByte {\n\tAC/DC = 1\n\tRelation = 1\n"
                                       "\tResult Negative = false\n\tResult NULL = false\n\tStatus = 2\n}\n")));
    // The record's condition byte is 30, with no condition bit set, so these four names are the
    // conditions valid for the element and not the ones that applied.
    QVERIFY(ap.contains(QStringLiteral("\tCondition = Zv::PnqConditionByte {\n\tValid Conditions: 'Mains Polarity Reversed' "
                                       "'SFC Neutral OC' 'SFC Earth OC' 'SFC Source Reversed' \n}\n")));
    QString rem;
    list->elements.at(1)->dump(QDebug(&rem));
    QVERIFY2(rem.contains(QStringLiteral("\tUpResult = 400\n\tDownResult = 100\n}")), qPrintable(rem));
    QVERIFY(rem.contains(QStringLiteral("\tstatus = Zv::PnqResultStatusByte {")));
}

// The nine electrosurgical power and current results: each dumps under its own name, with the
// peak-to-peak voltage only where it has one and the graph fields only for a point of a graph.
void TestResultElements::esuDumps_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("fields");

    const QString wholeLoad = QStringLiteral("LoadResistance = 200");
    const QString scaledLoad = QStringLiteral("LoadResistance = 0.5");
    const QStringList measured = {"WattResult = 99.5", "mARmsResult = 705", "RmsVoltsResult = 141"};
    const QStringList graphMeasured = {"EsuPowerSetting = 300", "LoadResistance = 100", "WattResult = 59.5",
                                       "mARmsResult = 800", "RmsVoltsResult = 200"};
    const QStringList peak = {"PeakVoltsResult = 400", "CFResult = 1.41"};
    const QStringList p2p = {"PeakVoltsResult = 4000", "Peak2PeakVoltsResult = 8000", "CFResult = 1.41"};
    const QString setting = QStringLiteral("EsuPowerSetting = 100");
    const QString body = QStringLiteral("DE A6 C1 02 8D 00 ");
    const QString graphBody = QStringLiteral("2C 01 64 00 3E 97 20 03 C8 00 ");
    const QStringList graph = {"UpperLimit = 120", "LowerLimit = 80"};
    auto bytesOf = [](const QString& text) { return hex(text.toLatin1().constData()); };
    auto head = [](int id, int length) { return QStringList{QStringLiteral("Id = %1").arg(id), QStringLiteral("Length = %1").arg(length)}; };

    QTest::newRow("226") << bytesOf("11 E2 01 64 00 C8 00 " + body + "90 01 82 C5") << "PnqTestResultElementContPowerTest"
                         << head(226, 17) + QStringList{setting, wholeLoad} + measured + peak;
    QTest::newRow("227") << bytesOf("16 E3 01 " + graphBody + "90 01 82 C5 78 00 50 00 05") << "PnqTestResultElementGraphPowerTest"
                         << head(227, 22) + graphMeasured + peak + graph + QStringList{"u8NumResults = 5"};
    QTest::newRow("228") << bytesOf("11 E4 01 64 00 F4 C1 " + body + "90 01 82 C5") << "PnqTestResultElementExtPowerTest"
                         << head(228, 17) + QStringList{setting, scaledLoad} + measured + peak;
    // The P2P records have one more word than the plain ones, which makes 13, or 19 bytes, instead
    // of 11, or 17: A0 0F is 4000 and 40 1F is 8000.
    QTest::newRow("238") << bytesOf("13 EE 01 64 00 C8 00 " + body + "A0 0F 40 1F 82 C5") << "PnqTestResultElementContPowerTestP2P"
                         << head(238, 19) + QStringList{setting, wholeLoad} + measured + p2p;
    QTest::newRow("239") << bytesOf("18 EF 02 " + graphBody + "A0 0F 40 1F 82 C5 78 00 50 00 0B")
                         << "PnqTestResultElementGraphPowerTestP2P"
                         << head(239, 24) + graphMeasured + p2p + graph + QStringList{"u8NumResults = 11"};
    QTest::newRow("240") << bytesOf("13 F0 01 64 00 F4 C1 " + body + "A0 0F 40 1F 82 C5") << "PnqTestResultElementExtPowerTestP2P"
                         << head(240, 19) + QStringList{setting, scaledLoad} + measured + p2p;
    QTest::newRow("241") << bytesOf("13 F1 01 64 00 C8 00 " + body + "A0 0F 40 1F 82 C5")
                         << "PnqTestResultElementContCurrentTestP2P"
                         << head(241, 19) + QStringList{setting, wholeLoad} + measured + p2p;
    QTest::newRow("242") << bytesOf("18 F2 02 " + graphBody + "A0 0F 40 1F 82 C5 78 00 50 00 0B")
                         << "PnqTestResultElementGraphCurrentTestP2P"
                         << head(242, 24) + graphMeasured + p2p + graph + QStringList{"u8NumResults = 11"};
    QTest::newRow("243") << bytesOf("13 F3 01 64 00 F4 C1 " + body + "A0 0F 40 1F 82 C5") << "PnqTestResultElementExtCurrentTestP2P"
                         << head(243, 19) + QStringList{setting, scaledLoad} + measured + p2p;
}

void TestResultElements::esuDumps()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QStringList, fields);

    auto list = readResults(bytes);
    QCOMPARE(list->elements.size(), 1);
    QString dump;
    list->elements.first()->dump(QDebug(&dump));
    // QDebug ends what it wrote with a space.
    QStringList lines = dump.trimmed().split(QLatin1Char('\n'));
    // First and last line are taken off before the search below, so the next bare closing brace it
    // can meet is that of the status block.
    QCOMPARE(lines.takeFirst(), QStringLiteral("Zv::%1 {").arg(name));
    QCOMPARE(lines.takeLast(), QStringLiteral("}"));
    // The status byte's own block, from its opening line to its closing brace, is checked by dumps().
    const int status = lines.indexOf(QStringLiteral("\tstatus = Zv::PnqResultStatusByte {"));
    QVERIFY2(status >= 0, qPrintable(dump));
    const int statusEnd = lines.indexOf(QStringLiteral("}"), status);
    QVERIFY2(statusEnd > status, qPrintable(dump));
    lines.erase(lines.begin() + status, lines.begin() + statusEnd + 1);
    for (QString& line : lines)
        line.remove(0, 1); // the tab
    QCOMPARE(lines, fields);
}

// Element bytes and the Result row values they give: status, limit and result, then the
// nullable columns ACDC, greater-than, single fault, mains polarity, connection, aux connection,
// custom name and units ("-" for NULL).
void TestResultElements::resultRows_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<float>("limit");
    QTest::addColumn<float>("result");
    QTest::addColumn<QStringList>("nullable");
    QTest::newRow("leakage_bf_reversed") << hex("08 30 F4 C1 E8 43 01 21") << 1 << 100.0f << 0.5f
                                         << QStringList{"-", "-", "-", "1", "2", "-", "-", "-"};
    // In the condition byte, bit 0 is the mains polarity, bits 1 to 3 the single fault and the
    // high digit the connection. So 32 gives fault 2, no polarity and connection 3, and 1F in the
    // next row gives fault 14, polarity 1 and connection 1.
    QTest::newRow("leakage_neutral_open_ac_greater") << hex("08 30 F4 C1 E8 43 62 32") << 2 << 100.0f << 0.5f
                                                     << QStringList{"true", "true", "2", "-", "3", "-", "-", "-"};
    QTest::newRow("leakage_all_conditions_dc_not_greater") << hex("08 30 F4 C1 E8 43 91 1F") << 1 << 100.0f << 0.5f
                                                           << QStringList{"false", "false", "14", "1", "1", "-", "-", "-"};
    // Fields without a meaning become NULL instead of a number: AC/DC 3 is neither of the two
    // modes, 1 for true and 2 for false.
    QTest::newRow("acdc_3_names_no_mode") << hex("07 11 7B C0 C8 C0 C1") << 1 << 0.2f << 0.123f
                                          << QStringList{"-", "-", "-", "-", "-", "-", "-", "-"};
    QTest::newRow("negative_result") << hex("07 20 80 CC E8 C3 09") << 1 << 1.0f << -3.2f
                                     << QStringList{"-", "-", "-", "-", "-", "-", "-", "-"};
    QTest::newRow("ap_ap_aux_connection") << hex("09 71 E8 83 88 93 12 30 20") << 2 << 50.0f << 10.0f
                                          << QStringList{"-", "false", "-", "-", "3", "2", "-", "-"};
    QTest::newRow("visual_info") << hex("03 01 00") << 4 << 0.0f << 0.0f << QStringList{"-", "-", "-", "-", "-", "-", "-", "-"};
    QTest::newRow("user_test_texts") << hex("0D FD 4C 65 61 6B 00 6D 41 00 C4 C9 51") << 1 << 0.0f << 2.5f
                                     << QStringList{"true", "false", "-", "-", "-", "-", "Leak", "mA"};
    QTest::newRow("user_test_empty_texts_null") << hex("07 FD 00 00 00 C0 00") << 4 << 0.0f << 0.0f
                                                << QStringList{"-", "-", "-", "-", "-", "-", "-", "-"};
    QTest::newRow("iec_fail") << hex("03 91 00") << 2 << 0.0f << 0.0f << QStringList{"-", "-", "-", "-", "-", "-", "-", "-"};
    QTest::newRow("hf_result") << hex("0B E1 01 64 00 C8 00 96 00 05 00") << 1 << 0.0f << 150.0f
                               << QStringList{"-", "-", "-", "-", "-", "-", "-", "-"};
}

void TestResultElements::resultRows()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(float, limit);
    QFETCH(float, result);
    QFETCH(QStringList, nullable);
    auto list = readResults(bytes);
    QCOMPARE(list->elements.size(), 1);
    const QList<Zv::PnqResultRow> rows = Zv::PnqResultRow::fromElements(list->elements);
    QCOMPARE(rows.size(), 1);
    const Zv::PnqResultRow& row = rows.first();
    QCOMPARE(row.testId, int(quint8(bytes.at(1))));
    QCOMPARE(row.status.toInt(), status);
    QCOMPARE(float(row.resultLimit.toDouble()), limit);
    QCOMPARE(float(row.result.toDouble()), result);
    const QVariant columns[] = {row.resultACDC, row.resultGreaterThan, row.singleFaultCondition, row.mainsPolarity,
                                row.patientConnection, row.patientAuxConnection, row.customName, row.customUnits};
    QStringList got;
    for (const QVariant& v : columns)
        got << (v.isNull() ? QStringLiteral("-") : v.toString());
    QCOMPARE(got, nullable);
    // Data holds the element in the stored (big-endian) form.
    QCOMPARE(row.data, written(*list->elements.first(), QDataStream::BigEndian));
}

// Graph points (id 227): status byte and number-of-points byte of each, and the rows expected
// as "id:status:points" (points = elements stored in the row's Data).
void TestResultElements::graphRuns_data()
{
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QStringList>("rows");
    // The first status of 2 or 3 sticks for the run: the fourth point fails, so the skip of the
    // sixth changes nothing and the row has status 2. The next row has the skip first and ends
    // with 3.
    QTest::newRow("eleven_points_fail_then_skip") << QList<int>{1, 1, 1, 2, 1, 3, 1, 1, 1, 1, 1}
                                                  << QList<int>{11, 11, 11, 11, 11, 11, 11, 11, 11, 11, 11} << QStringList{"227:2:11"};
    QTest::newRow("skip_before_fail") << QList<int>{1, 3, 2} << QList<int>{3, 3, 3} << QStringList{"227:3:3"};
    QTest::newRow("all_pass") << QList<int>{1, 1} << QList<int>{2, 2} << QStringList{"227:1:2"};
    QTest::newRow("info_points_keep_pass") << QList<int>{0, 0} << QList<int>{2, 2} << QStringList{"227:1:2"};
    QTest::newRow("list_ends_first") << QList<int>{1, 2} << QList<int>{5, 5} << QStringList{"227:2:2"};
    QTest::newRow("two_runs") << QList<int>{1, 1, 2, 1} << QList<int>{2, 2, 2, 2} << QStringList{"227:1:2", "227:2:2"};
    // The count byte of a run's first point says how many points to gather, and 0 is treated as 1,
    // so both points become rows of their own.
    QTest::newRow("zero_points_is_one") << QList<int>{1, 2} << QList<int>{0, 0} << QStringList{"227:1:1", "227:2:1"};
    // The 9 in the second point is ignored because the first point's 2 fixed the size. The third
    // point starts a new run that asks for 2 but finds one.
    QTest::newRow("last_point_count_differs") << QList<int>{1, 1, 1} << QList<int>{2, 9, 2} << QStringList{"227:1:2", "227:1:1"};
}

void TestResultElements::graphRuns()
{
    QFETCH(QList<int>, statuses);
    QFETCH(QList<int>, counts);
    QFETCH(QStringList, rows);
    QByteArray bytes;
    for (int i = 0; i < statuses.size(); ++i)
        bytes += hex("16 E3") + QByteArray(1, char(statuses.at(i))) + hex("2C 01 64 00 3E 97 20 03 C8 00 90 01 82 C5 78 00 50 00")
            + QByteArray(1, char(counts.at(i)));
    // A record of another id ends the points; it checks that a run still waiting for more, as in
    // list_ends_first, stops there and leaves this element its own row.
    auto list = readResults(bytes + hex("07 E0 01 90 01 64 00"));
    QCOMPARE(list->elements.size(), statuses.size() + 1);
    const QList<Zv::PnqResultRow> got = Zv::PnqResultRow::fromElements(list->elements);
    QStringList described;
    // A graph record is 22 bytes, 16 in hex, so the size of Data gives the number of points. The
    // 224 element's 7 bytes divide to 0, hence the 224:1:0 below.
    for (const Zv::PnqResultRow& row : got)
        described << QStringLiteral("%1:%2:%3").arg(row.testId).arg(row.status.toInt()).arg(row.data.size() / 22);
    QCOMPARE(described, rows + QStringList{"224:1:0"});
    // A run's Data holds its points one after another in the stored form.
    Zv::PnqResultElementList firstRun = list->elements.mid(0, got.first().data.size() / 22);
    QCOMPARE(got.first().data, streamed([&](QDataStream& s) { Zv::writeResultElements(s, firstRun); }, QDataStream::BigEndian));
}

ORVALIS_TEST_MAIN(TestResultElements)
#include "tst_resultelements.moc"
