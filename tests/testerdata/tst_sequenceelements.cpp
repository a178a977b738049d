/*
 * Checks the byte format of the steps in a test sequence, together with the factory, the copying
 * and the class-dependent defaults behind them. writeOne and writeList turn elements into bytes,
 * and readBlob turns bytes into a ReadResult that owns what was read, so a test can go both ways
 * and compare with hand-written hex. Unlike result lists, these lists have no terminator: reading
 * goes on to the end of the data, and id 255 is skipped as unknown. graphDefaults and the hex
 * constants feed more than one slot, so a change there moves several expectations.
 */
#include "TestHarness.h"
#include "TesterStreams.h"

#include "testerdata/Enumerations.h"
#include "testerdata/PnqEsaSequenceElement.h"
#include "testerdata/PnqSequenceElements.h"
#include "testerdata/PnqTestSequenceElementDextanEnergy.h"
#include "testerdata/PnqTestSequenceElementECGStartSimulation.h"
#include "testerdata/PnqTestSequenceElementEmptyTest.h"
#include "testerdata/PnqTestSequenceElementInsulationTest.h"
#include "testerdata/PnqTestSequenceElementIrvenaOcclusion.h"
#include "testerdata/PnqTestSequenceElementIrvenaVolume.h"
#include "testerdata/PnqTestSequenceElementLeakageTest.h"
#include "testerdata/PnqTestSequenceElementMerritSetOxletRCurveSettings.h"
#include "testerdata/PnqTestSequenceElementMerritSetOxletSettings.h"
#include "testerdata/PnqTestSequenceElementMerritSetPreskSettings.h"
#include "testerdata/PnqTestSequenceElementNIBPSettingsOCurve.h"
#include "testerdata/PnqTestSequenceElementPatientLeakageTest.h"
#include "testerdata/PnqTestSequenceElementResistanceTest.h"
#include "testerdata/PnqTestSequenceElementSPO2MonitorType.h"
#include "testerdata/PnqTestSequenceElementSPO2MonitorTypeRCurve.h"
#include "testerdata/PnqTestSequenceElementSPO2Simulation.h"
#include "testerdata/PnqTestSequenceElementUserTest.h"

#include "support/Settings.h"

#include <QTest>

#include <memory>
#include <typeinfo>

namespace {
QByteArray z(int n)
{
    return QByteArray(n, '\0');
}

QByteArray writeList(const Zv::PnqSequenceElementList& list)
{
    return streamed([&](QDataStream& s) { Zv::writeSequenceElements(s, list); });
}

// Sends the element through the list writer, so the bytes include the length and id header. The
// temporary list holds just the pointer, and the element stays the caller's.
QByteArray writeOne(Zv::PnqTestSequenceElement& element)
{
    return writeList({&element});
}

// Reads a blob into a list owned by the returned holder.
struct ReadResult
{
    // Elements stay valid while the holder lives, so a test keeps the holder in a variable for as
    // long as it uses a pointer taken from this list.
    Zv::PnqSequenceElementList elements;
    QDataStream::Status status = QDataStream::Ok;
    qint64 position = 0;
    ~ReadResult() { qDeleteAll(elements); }
};

// The reader drops a record it could not finish, so status is what tells cut-short data from a
// list that simply ended, and position shows how far it got.
std::unique_ptr<ReadResult> readBlob(const QByteArray& blob)
{
    auto result = std::make_unique<ReadResult>();
    QDataStream stream(blob);
    setUpStream(stream);
    Zv::readSequenceElements(stream, result->elements);
    result->status = stream.status();
    result->position = stream.device()->pos();
    return result;
}

// Element ids the factory knows, with the hand-written bytes of each default element.
const char* const kUpperValues = "3C 00 B4 00 68 01 68 01 3E 01 14 01 EA 00 C0 00 96 00 6C 00 42 00";
const char* const kLoads = "64 00 BE 00 18 01 72 01 CC 01 26 02 80 02 DA 02 34 03 8E 03 E8 03";
const char* const kLowerValues = "28 00 78 00 F0 00 F0 00 D4 00 B8 00 9C 00 80 00 64 00 48 00 2C 00";
// Twelve scaled limits, 24 bytes. The top two bits of a word are the scale: E8 43 is 0x43E8, 1000
// tenths or 100, and 88 93 is 0x9388, 5000 hundredths or 50.
const char* const kPatientA = "E8 43 E8 83 88 53 88 93 E8 43 E8 83 88 53 88 93 E8 83 E8 83 88 93 88 93";

// Builds the 177-byte graph record around a two-byte header. A curve has room for 20 words of
// values and 20 of loads; the 11 defaults fill 22 bytes and z(18) the 9 unused slots. That puts
// the upper count at offset 14, the upper values at 15, the lower count at 96 and the lower loads
// at 137, offsets that graphCurveCounts() patches by number.
QByteArray graphDefaults(const char* header)
{
    return hex(header) + hex("00 64 00 C8 00 E8 03 02 02 2C 01 0A 0B") + hex(kUpperValues) + z(18) + hex(kLoads) + z(18)
        + hex("00 0B") + hex(kLowerValues) + z(18) + hex(kLoads) + z(18);
}

// Discards the factory's debug lines for unknown ids while alive.
struct QuietDebug
{
    // Kept so that the destructor can put back the handler that was active before, normally
    // QTest's own, which must see the messages announced with ignoreMessage.
    QtMessageHandler previous;
    QuietDebug() { previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {}); }
    ~QuietDebug() { qInstallMessageHandler(previous); }
};
} // namespace

// initTestCase() runs ahead of the other slots, and if it fails QTest runs none of them. The class
// has no members, so the slots pass nothing on to one another and can be run singly.
class TestSequenceElements : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void factoryDefaults_data();
    void factoryDefaults();
    void factoryRecognisesExactlyTheTable();
    void classDefaults_data();
    void classDefaults();
    void copies();
    void copyWritesItsSourceBytes_data();
    void copyWritesItsSourceBytes();

    void readList_data();
    void readList();
    void readKeepsAvailableConditions();
    void limitClampedOnWrite();

    void textFieldsCutToTheirReaders_data();
    void textFieldsCutToTheirReaders();
    void userTestVectors();
    void tenthsTruncated();
    void rCurveBlock();
    void rCurveNameWithoutNul();
    void graphCurveCounts();
    void flowRateGenerations();
    void defibrillatorSlot();
};

void TestSequenceElements::initTestCase()
{
    // The infusion steps take their pressure unit from the settings; the harness's store is empty.
    QVERIFY(!Zv::Settings().contains(QStringLiteral("GeneralSettings/DefaultPressureType")));
}

void TestSequenceElements::factoryDefaults_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("bytes");

    // The texts carry whole records. The first byte is the length with the header, as in 06 11 02
    // C8 C0 01: six bytes, id 17, duration 2, limit 200 thousandths and one test.
    const struct { int id; const char* bytes; } simple[] = {
        {1, "02 01"}, {177, "02 B1"}, {185, "02 B9"}, {191, "02 BF"},
        {17, "06 11 02 C8 C0 01"}, {18, "06 12 02 C8 C0 01"}, {21, "06 15 02 C8 C0 01"},
        {32, "06 20 02 E8 C3 01"}, {33, "06 21 02 E8 C3 01"}, {34, "06 22 02 E8 C3 01"}, {35, "06 23 02 E8 C3 01"},
        {46, "06 2E 02 58 9B 01"}, {47, "06 2F 02 58 9B 01"}, {114, "06 72 02 E8 C3 01"},
        {208, "06 D0 02 E8 C3 01"}, {209, "06 D1 02 E8 C3 01"}, {210, "06 D2 02 E8 C3 01"}, {211, "06 D3 02 E8 C3 01"},
        {212, "06 D4 02 58 9B 01"}, {213, "06 D5 02 58 9B 01"},
        {48, "08 30 02 88 13 10 27 03"}, {49, "08 31 02 88 13 10 27 00"}, {50, "08 32 02 88 53 E8 03 02"},
        {51, "08 33 02 88 13 10 27 03"}, {64, "08 40 02 E8 43 88 53 07"}, {66, "08 42 02 B8 4B B8 4B 01"},
        {67, "08 43 02 E8 43 88 53 07"}, {69, "08 45 02 88 53 88 53 01"}, {70, "08 46 02 E8 03 E8 03 00"},
        {83, "08 53 02 88 53 88 53 01"},
        {71, "07 47 02 88 13 88 93"}, {72, "07 48 02 88 13 88 93"},
        {96, "0C 60 02 88 13 88 13 88 93 88 93 09"}, {98, "0C 62 02 C4 89 C4 89 C4 89 C4 89 09"},
        {99, "0C 63 02 88 13 88 13 88 93 88 93 00"}, {100, "0C 64 02 88 13 88 13 88 93 88 93 09"},
        {145, "03 91 01"},
        {176, "06 B0 C8 00 1E 00"}, {190, "06 BE C8 00 14 00"}, {192, "06 C0 78 00 14 00"},
        {179, "08 B3 01 3C 00 00 00 B4"},
        {180, "17 B4 4E 65 6C 6C 63 6F 72 20 28 73 74 61 6E 64 61 72 64 29 00 00 00"},
        {181, "10 B5 1E 5A 00 32 01 00 00 84 03 00 00 00 00 01"},
        {183, "10 B7 1E 5A 00 32 01 00 00 84 03 00 00 00 00 01"},
        {184, "10 B8 1E 5A 00 32 01 00 00 84 03 00 00 00 00 01"},
        {182, "08 B6 01 3C 00 01 01 00"},
        {187, "18 BB 4D 61 73 69 6D 6F 00 00 03 5A 00 32 01 00 00 B6 03 00 00 00 00 01"},
        {189, "03 BD 1E"}, {193, "08 C1 00 00 0A 00 14 00"},
        {224, "07 E0 AB 90 01 64 00"}, {225, "0F E1 02 02 0A 64 00 00 00 C8 00 C8 00 C8 00"},
        {226, "11 E2 00 78 00 50 00 28 00 64 00 C8 00 0A 1E 64 00"},
        {238, "11 EE 00 78 00 50 00 28 00 64 00 C8 00 0A 1E 64 00"},
        {241, "11 F1 00 78 00 50 00 28 00 64 00 C8 00 0A 1E 64 00"},
        {228, "11 E4 00 78 00 50 00 28 00 F4 C1 C8 00 0A 1E 64 00"},
        {240, "11 F0 00 78 00 50 00 28 00 F4 C1 C8 00 0A 1E 64 00"},
        {243, "11 F3 00 78 00 50 00 28 00 F4 C1 C8 00 0A 1E 64 00"},
        {253, "04 FD 00 00"},
    };
    for (const auto& r : simple)
        QTest::addRow("id_%d", r.id) << r.id << hex(r.bytes);

    QTest::newRow("id_80") << 80 << hex("1C 50 02") + hex(kPatientA) + hex("07");
    QTest::newRow("id_85") << 85 << hex("1C 55 02") + hex(kPatientA) + hex("07");
    QTest::newRow("id_112") << 112 << hex("1C 70 02") + hex(kPatientA) + hex("07");
    QTest::newRow("id_115") << 115 << hex("1C 73 02") + hex(kPatientA) + hex("07");
    QTest::newRow("id_84") << 84 << hex("1C 54 02") + hex(kPatientA) + hex("06");
    QTest::newRow("id_81") << 81
                           << hex("1C 51 02 E8 43 E8 43 E8 43 88 93 00 C0 E8 83 88 53 88 93 E8 83 E8 83 88 93 88 93 06");
    QTest::newRow("id_113") << 113
                            << hex("1C 71 02 88 93 88 93 88 93 C4 89 28 E3 00 C0 00 C0 00 C0 00 C0 00 C0 00 C0 00 C0 00");
    // The text in this record is part of its length: B1 is 177, of which 170 are fixed and 7 are
    // the letters of the name. textFieldsCutToTheirReaders() relies on the same sum.
    QTest::newRow("id_178") << 178 << hex("B1 B2 78 00 50 00 5A 00 B4 44 65 66 61 75 6C 74 00") + z(160);
    QTest::newRow("id_186") << 186
                            << hex("BE BA 78 00 50 00 5A 00 B4 01 5A 00 00 00 78 44 61 74 65 78 2D 4F 6D 65 64 61 20 53 35 00")
                                   + z(160);
    QTest::newRow("id_188") << 188 << hex("1C BC 00 5A 00 05 7D 00 55 00 02 02 01 03 00 00 00 00") + z(10);
    // The length byte D7, 215, belongs to a name of 31 characters and is written for an empty one
    // as well, when the record has 184 bytes. Reading works because known ids are read field by
    // field. Id 195 below counts its real size, C1 or 193.
    QTest::newRow("id_194") << 194 << hex("D7 C2") + z(182);
    QTest::newRow("id_195") << 195 << hex("C1 C3 5A 00 32 01 00 00 B6 03 01") + z(182);
    QTest::newRow("id_227") << 227 << graphDefaults("B1 E3");
    QTest::newRow("id_239") << 239 << graphDefaults("B1 EF");
    QTest::newRow("id_242") << 242 << graphDefaults("B1 F2");
    for (int id : {229, 230, 233, 234})
        QTest::addRow("id_%d", id) << id << hex("2A") + QByteArray(1, char(id)) + hex("1A 00 00 00") + z(40);
    // Numbers held as float are streamed as eight-byte doubles: the group ending in E9 40 is the
    // format marker, 52704, and the one ending in 59 40 the flow rate, 100.
    QTest::newRow("id_235") << 235
                            << hex("3E EB 00 00 00 00  00 00 00 00 00 BC E9 40  00 00 00 00 00 00 59 40") + z(8)
                                   + hex("00 00 00 00 1E 00 00 00 0A 00 00 00 0A 00 00 00 00 00 00 00 01 00 00 00")
                                   + hex("00 00 00 00 00 00 4E 40") + z(12) + hex("00 00 00 00 00 00 F0 3F");
    QTest::newRow("id_236") << 236 << hex("1A EC 00 00 00 00 00 00 00 00") + z(8) + hex("00 00 00 00 0A 00 00 00 0A 00 00 00");
    QTest::newRow("id_237") << 237
                            << hex("2E ED 00 00 00 00") + z(16)
                                   + hex("00 00 00 00 0A 00 00 00 0A 00 00 00 01 00 00 00 00 00 00 00 00 00 4E 40") + z(12);
}

// Every id the factory knows: its default element writes the hand-written bytes, and reading
// those bytes gives an element of the same class and id that writes them again.
void TestSequenceElements::factoryDefaults()
{
    QFETCH(int, id);
    QFETCH(QByteArray, bytes);
    // The record is built, read and built again. Comparing just the second output with the first
    // would miss an error that reading and writing share, so both are held against the
    // hand-written bytes.
    std::unique_ptr<Zv::PnqTestSequenceElement> element(Zv::createSequenceElement(quint8(id)));
    QVERIFY(element);
    QCOMPARE(int(element->id), id);
    QCOMPARE(writeOne(*element).toHex(' '), bytes.toHex(' '));

    auto read = readBlob(bytes);
    QCOMPARE(read->elements.size(), 1);
    QCOMPARE(read->status, QDataStream::Ok);
    // Known ids are read without regard to the length byte, so the position is what proves that
    // the class reads as many bytes as it writes.
    QCOMPARE(read->position, qint64(bytes.size()));
    Zv::PnqTestSequenceElement* back = read->elements.first();
    // typeid on the dereferenced pointers gives the run-time class, which the id alone would not
    // prove, since several ids share a class.
    QCOMPARE(typeid(*back).name(), typeid(*element).name());
    QCOMPARE(int(back->id), id);
    QCOMPARE(writeOne(*back).toHex(' '), bytes.toHex(' '));
}

void TestSequenceElements::factoryRecognisesExactlyTheTable()
{
    const QList<int> known = {1, 17, 18, 21, 32, 33, 34, 35, 46, 47, 48, 49, 50, 51, 64, 66, 67, 69, 70, 71, 72, 80, 81, 83, 84, 85,
                              96, 98, 99, 100, 112, 113, 114, 115, 145, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186,
                              187, 188, 189, 190, 191, 192, 193, 194, 195, 208, 209, 210, 211, 212, 213, 224, 225, 226, 227,
                              228, 229, 230, 233, 234, 235, 236, 237, 238, 239, 240, 241, 242, 243, 253};
    {
        // The braces end QuietDebug before the check for id 254, whose message has to reach QTest
        // again to count as expected.
        QuietDebug quiet;
        for (int id = 0; id < 256; ++id) {
            std::unique_ptr<Zv::PnqTestSequenceElement> e(Zv::createSequenceElement(quint8(id)));
            QVERIFY2(bool(e) == known.contains(id), qPrintable(QString::number(id)));
        }
    }
    QTest::ignoreMessage(QtDebugMsg, "Unrecognised id with value: 254");
    QVERIFY(!Zv::createSequenceElement(254));
}

// Defaults that follow the sequence's equipment class, built as the step editors build them.
void TestSequenceElements::classDefaults_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("equipmentClass");
    QTest::addColumn<QByteArray>("bytes");
    // Class 2 doubles the limit for ids 32 and 211, from 0xC3E8, 1.0, to 0xC7D0, 2.0. Class 0
    // gives the factory default, and ids 46 and 114 keep theirs under class 2.
    QTest::newRow("insulation_32_class2") << 32 << 2 << hex("06 20 02 D0 C7 01");
    QTest::newRow("insulation_211_class2") << 211 << 2 << hex("06 D3 02 D0 C7 01");
    QTest::newRow("insulation_32_no_class") << 32 << 0 << hex("06 20 02 E8 C3 01");
    QTest::newRow("insulation_46_class2") << 46 << 2 << hex("06 2E 02 58 9B 01");
    QTest::newRow("insulation_114_class2") << 114 << 2 << hex("06 72 02 E8 C3 01");
    // For leakage steps the class can change limits or conditions. Ids 64 and 67 lose condition
    // bit 2, 07 becoming 05; ids 69 and 83 drop from limits of 500 to 100, and id 70 from 1000 to
    // 500.
    QTest::newRow("leakage_64_class2") << 64 << 2 << hex("08 40 02 E8 43 88 53 05");
    QTest::newRow("leakage_67_class2") << 67 << 2 << hex("08 43 02 E8 43 88 53 05");
    QTest::newRow("leakage_69_class2") << 69 << 2 << hex("08 45 02 E8 43 E8 43 01");
    QTest::newRow("leakage_83_class2") << 83 << 2 << hex("08 53 02 E8 43 E8 43 01");
    QTest::newRow("leakage_70_class2") << 70 << 2 << hex("08 46 02 88 53 88 53 00");
    QTest::newRow("leakage_48_class2") << 48 << 2 << hex("08 30 02 88 13 10 27 03");
    // Patient steps keep their limits and lose condition bit 4, so 07 becomes 03 and 06 becomes
    // 02.
    QTest::newRow("patient_80_class2") << 80 << 2 << hex("1C 50 02") + hex(kPatientA) + hex("03");
    QTest::newRow("patient_84_class2") << 84 << 2 << hex("1C 54 02") + hex(kPatientA) + hex("02");
    QTest::newRow("patient_81_class2")
        << 81 << 2 << hex("1C 51 02 E8 43 E8 43 E8 43 88 93 00 C0 E8 83 88 53 88 93 E8 83 E8 83 88 93 88 93 02");
}

void TestSequenceElements::classDefaults()
{
    QFETCH(int, id);
    QFETCH(int, equipmentClass);
    QFETCH(QByteArray, bytes);
    std::unique_ptr<Zv::PnqTestSequenceElement> e;
    // The length byte of the expected record tells the three classes apart: 6 is insulation, 8
    // leakage, and what is left, 1C, patient leakage. A row for another class needs a branch of
    // its own.
    if (bytes.at(0) == 6)
        e.reset(new Zv::PnqTestSequenceElementInsulationTest(quint8(id), equipmentClass));
    else if (bytes.at(0) == 8)
        e.reset(new Zv::PnqTestSequenceElementLeakageTest(quint8(id), equipmentClass));
    else
        e.reset(new Zv::PnqTestSequenceElementPatientLeakageTest(quint8(id), equipmentClass));
    QCOMPARE(writeOne(*e).toHex(' '), bytes.toHex(' '));
}

void TestSequenceElements::copies()
{
    // The available conditions come from the copied element, not from the id.
    Zv::PnqTestSequenceElementLeakageTest source(48, Zv::EquipmentClassI);
    // The braces set selected to 9 and available to 15; id 70 would start with 0 selected, so
    // finding 9 in the copy shows that the source won.
    source.conditions = {9, 15};
    source.mainsLimit = 123;
    Zv::PnqTestSequenceElementLeakageTest copy(70, Zv::EquipmentClassII, &source);
    QCOMPARE(int(copy.id), 70);
    QCOMPARE(int(copy.conditions.available), 15);
    QCOMPARE(int(copy.conditions.selected), 9);
    QCOMPARE(copy.mainsLimit, 123.0);

    // A flow-rate copy always carries the current format marker.
    Zv::PnqTestSequenceElementIrvenaVolume volume;
    // Reading a record marked 52705 stops before the expected volume, see flowRateGenerations();
    // the copy gets 52704, the marker of records that carry that field.
    volume.formatMarker = 52705.0f;
    volume.name = QStringLiteral("Pump A");
    volume.expectedVolume = 7.5f;
    Zv::PnqTestSequenceElementIrvenaVolume volumeCopy(&volume);
    QCOMPARE(volumeCopy.formatMarker, 52704.0f);
    QCOMPARE(volumeCopy.name, QStringLiteral("Pump A"));
    QCOMPARE(volumeCopy.expectedVolume, 7.5f);

    // The defibrillator step copies its id and its slot.
    Zv::PnqTestSequenceElementDextanEnergy energy;
    energy.id = 233;
    energy.slot.nominalEnergy = 200;
    Zv::PnqTestSequenceElementDextanEnergy energyCopy(&energy);
    QCOMPARE(int(energyCopy.id), 233);
    QCOMPARE(int(energyCopy.slot.nominalEnergy), 200);

    Zv::PnqTestSequenceElementSPO2Simulation sim(181);
    sim.perfusion = 2.5;
    Zv::PnqTestSequenceElementSPO2Simulation simCopy(184, &sim);
    QCOMPARE(int(simCopy.id), 184);
    QCOMPARE(simCopy.perfusion, 2.5);
}

// Blob, ids of the elements read, whether the stream stays good, bytes taken.
// Every class of the factory: a source whose fields all differ from the defaults (every
// non-zero byte of its default record changed, so texts keep their ends) and its copy write
// the same record.
void TestSequenceElements::copyWritesItsSourceBytes_data()
{
    QTest::addColumn<int>("id");
    for (int id = 0; id < 256; ++id) {
        std::unique_ptr<Zv::PnqTestSequenceElement> e(Zv::createSequenceElement(quint8(id)));
        if (e)
            QTest::addRow("id_%d", id) << id;
    }
}

void TestSequenceElements::copyWritesItsSourceBytes()
{
    QFETCH(int, id);
    std::unique_ptr<Zv::PnqTestSequenceElement> defaults(Zv::createSequenceElement(quint8(id)));
    QByteArray record = writeOne(*defaults);
    // Starts at 2 to leave length and id alone, since a changed id would name another step.
    for (int i = 2; i < record.size(); ++i) {
        const quint8 b = quint8(record.at(i));
        // Adds 1 to the byte, with 0xFE going to 1 and 0xFF to 2. The result is never 0 and never
        // the old value, so texts get no early end and the byte differs from its default.
        if (b != 0)
            record[i] = char(b % 0xFE + 1);
    }
    std::unique_ptr<Zv::PnqTestSequenceElement> source(Zv::createSequenceElement(quint8(id)));
    QDataStream in(record);
    in.setByteOrder(QDataStream::LittleEndian);
    // The true tells read() that the stream starts with the length and id bytes. Writing with
    // false, in flowRateGenerations(), leaves those two out.
    source->read(in, true);
    const QByteArray sourceBytes = writeOne(*source);

    std::unique_ptr<Zv::PnqTestSequenceElement> copy(Zv::copySequenceElement(source.get()));
    QVERIFY(copy);
    QCOMPARE(typeid(*copy).name(), typeid(*source).name());
    QCOMPARE(int(copy->id), id);
    QCOMPARE(writeOne(*copy).toHex(' '), sourceBytes.toHex(' '));
}

void TestSequenceElements::readList_data()
{
    QTest::addColumn<QByteArray>("blob");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("taken");

    QTest::newRow("empty_blob") << QByteArray() << QList<int>{} << true << 0;
    QTest::newRow("visual_step") << hex("02 01") << QList<int>{1} << true << 2;
    // Length 2 means there is no body, which is valid for this known id and keeps its
    // constructor's values; readList() looks at them.
    QTest::newRow("resistance_length_2_keeps_defaults") << hex("02 11") << QList<int>{17} << true << 2;
    QTest::newRow("unknown_id_skipped_with_body") << hex("05 02 AA BB CC 02 01") << QList<int>{1} << true << 7;
    QTest::newRow("unknown_id_length_2") << hex("02 FF 02 01") << QList<int>{1} << true << 4;
    // For unknown ids the body size is the length minus 2 in one byte: 1 wraps to 255, and 0 in
    // the next row to 254, so the position is 2 + 255 + 2 = 259.
    QTest::newRow("unknown_length_1_skips_255") << hex("01 02") + QByteArray(255, '\x55') + hex("02 01") << QList<int>{1} << true
                                                 << 259;
    QTest::newRow("unknown_length_0_skips_254") << hex("00 02") + QByteArray(254, '\x55') + hex("02 01") << QList<int>{1} << true
                                                 << 258;
    QTest::newRow("unknown_length_past_end_ends_list") << hex("02 01 09 02 AA BB") << QList<int>{1} << false << 6;
    QTest::newRow("unknown_length_1_past_end") << hex("01 02 02 01") << QList<int>{} << false << 4;
    QTest::newRow("known_element_cut_short_dropped") << hex("02 01 06 11 02 C8") << QList<int>{1} << false << 6;
    QTest::newRow("lone_length_byte") << hex("02 01 02") << QList<int>{1} << false << 3;
    // Length 3 announces one body byte, yet the six bytes of id 48 are read and the following step
    // is found at offset 8. In result lists, by contrast, the length decides.
    QTest::newRow("known_id_reads_its_body_whatever_the_length") << hex("03 30 02 88 13 10 27 03 02 01") << QList<int>{48, 1}
                                                                 << true << 10;
    QTest::newRow("user_test_name_without_nul_at_end") << hex("10 FD 41 42") << QList<int>{} << false << 4;
    // The announced size is far beyond the data. The stream fails after the two bytes that exist,
    // at position 10, and the step before it is kept.
    QTest::newRow("infusion_name_beyond_data") << hex("02 01 1A EC FE FF FF 7F 41 00") << QList<int>{1} << false << 10;
    // The name is stored as two-byte characters, so a count of 3 bytes cannot be right and the
    // step is refused although the three bytes are there.
    QTest::newRow("infusion_name_odd_byte_count") << hex("1A EC 03 00 00 00 41 00 00") << QList<int>{} << false << 9;
    QTest::newRow("two_steps") << hex("06 11 02 C8 C0 01 03 91 01") << QList<int>{17, 145} << true << 9;
}

void TestSequenceElements::readList()
{
    QFETCH(QByteArray, blob);
    QFETCH(QList<int>, ids);
    QFETCH(bool, ok);
    QFETCH(int, taken);
    QuietDebug quiet;
    auto read = readBlob(blob);
    QList<int> got;
    for (auto* e : read->elements)
        got << e->id;
    QCOMPARE(got, ids);
    QCOMPARE(read->status == QDataStream::Ok, ok);
    QCOMPARE(read->position, qint64(taken));
    // The tag is a char pointer; building a QByteArray makes this a comparison of text and not of
    // addresses.
    if (QTest::currentDataTag() == QByteArray("resistance_length_2_keeps_defaults")) {
        auto* r = dynamic_cast<Zv::PnqTestSequenceElementResistanceTest*>(read->elements.first());
        QVERIFY(r);
        QCOMPARE(int(r->duration), 2);
        QCOMPARE(r->limit, 0.2);
        QCOMPARE(int(r->numberOfTests), 1);
        QCOMPARE(int(r->length), 6);
    }
}

void TestSequenceElements::readKeepsAvailableConditions()
{
    // The last byte of both records holds the selected conditions; which are available is not in
    // the data and comes from the id, 7 for 48 and 1 for 49. Reading does not mask one with the
    // other, so 15 stays selected with 1 available.
    auto read = readBlob(hex("08 30 01 88 13 10 27 05 08 31 01 88 13 10 27 0F"));
    QCOMPARE(read->elements.size(), 2);
    auto* first = dynamic_cast<Zv::PnqTestSequenceElementLeakageTest*>(read->elements.at(0));
    auto* second = dynamic_cast<Zv::PnqTestSequenceElementLeakageTest*>(read->elements.at(1));
    QVERIFY(first && second);
    QCOMPARE(int(first->conditions.selected), 5);
    QCOMPARE(int(first->conditions.available), 7);
    QCOMPARE(int(second->conditions.selected), 15);
    QCOMPARE(int(second->conditions.available), 1);
    QCOMPARE(first->mainsLimit, 5000.0);
    QCOMPARE(first->sfcLimit, 10000.0);
}

void TestSequenceElements::limitClampedOnWrite()
{
    Zv::PnqTestSequenceElementResistanceTest r(17);
    r.limit = 20000;
    QTest::ignoreMessage(QtDebugMsg, "Warning - Patval >15500.0 Setting to 15500.0");
    // A value has 14 bits beside the two scale bits. 20000 is 0x4E20 and would run into them,
    // reading back as 361.6, so the writer stops at 15500, which is 0x3C8C.
    QCOMPARE(writeOne(r).toHex(' '), hex("06 11 02 8C 3C 01").toHex(' '));
}

// Texts longer than their readers take are cut on writing, so the length byte is right and the
// fields after the text stay where the reader looks for them.
void TestSequenceElements::textFieldsCutToTheirReaders_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("nameLength");
    QTest::addColumn<int>("lengthByte");
    QTest::addColumn<int>("recordSize");
    QTest::newRow("monitor_type_31") << 180 << 31 << 36 << 36;
    QTest::newRow("monitor_type_40_cut") << 180 << 40 << 36 << 36;
    QTest::newRow("oxlet_settings_90_cut") << 187 << 90 << 49 << 49;
    // Uncut, the name would make 170 + 90 = 260, which a length byte turns into 4; cut to 31 it is
    // 201. For id 186 the fixed part is 176, so 207.
    QTest::newRow("ocurve_90_would_wrap") << 178 << 90 << 201 << 201;
    QTest::newRow("presk_settings_90_would_wrap") << 186 << 90 << 207 << 207;
}

void TestSequenceElements::textFieldsCutToTheirReaders()
{
    QFETCH(int, id);
    QFETCH(int, nameLength);
    QFETCH(int, lengthByte);
    QFETCH(int, recordSize);
    const QString name(nameLength, QLatin1Char('M'));
    std::unique_ptr<Zv::PnqTestSequenceElement> e(Zv::createSequenceElement(quint8(id)));
    if (auto* m = dynamic_cast<Zv::PnqTestSequenceElementSPO2MonitorType*>(e.get()))
        m->monitorName = name;
    else if (auto* o = dynamic_cast<Zv::PnqTestSequenceElementMerritSetOxletSettings*>(e.get()))
        o->monitorName = name;
    else if (auto* c = dynamic_cast<Zv::PnqTestSequenceElementNIBPSettingsOCurve*>(e.get()))
        c->monitorName = name;
    else if (auto* p = dynamic_cast<Zv::PnqTestSequenceElementMerritSetPreskSettings*>(e.get()))
        p->monitorName = name;
    // The appended visual step must come out as the second element, which fails if the cut text
    // and the bytes read for it differ in size.
    const QByteArray bytes = writeOne(*e) + hex("02 01");
    QCOMPARE(int(quint8(bytes.at(0))), lengthByte);
    QCOMPARE(bytes.size() - 2, recordSize);

    auto read = readBlob(bytes);
    QCOMPARE(read->elements.size(), 2);
    QCOMPARE(int(read->elements.at(1)->id), 1);
    QString back;
    if (auto* m = dynamic_cast<Zv::PnqTestSequenceElementSPO2MonitorType*>(read->elements.first()))
        back = m->monitorName;
    else if (auto* o = dynamic_cast<Zv::PnqTestSequenceElementMerritSetOxletSettings*>(read->elements.first()))
        back = o->monitorName;
    else if (auto* c = dynamic_cast<Zv::PnqTestSequenceElementNIBPSettingsOCurve*>(read->elements.first()))
        back = c->monitorName;
    else if (auto* p = dynamic_cast<Zv::PnqTestSequenceElementMerritSetPreskSettings*>(read->elements.first()))
        back = p->monitorName;
    QCOMPARE(back, name.left(31));
}

void TestSequenceElements::userTestVectors()
{
    Zv::PnqTestSequenceElementUserTest user;
    user.testName = QStringLiteral("Mains check");
    user.testUnits = QStringLiteral("V");
    QCOMPARE(writeOne(user).toHex(' '), hex("10 FD 4D 61 69 6E 73 20 63 68 65 63 6B 00 56 00").toHex(' '));

    // The editors' limits: 200 and 25 characters come back whole, length byte 229.
    user.testName = QString(200, QLatin1Char('n'));
    user.testUnits = QString(25, QLatin1Char('u'));
    QByteArray bytes = writeOne(user);
    QCOMPARE(bytes.toHex(' '), (hex("E5 FD") + QByteArray(200, 'n') + hex("00") + QByteArray(25, 'u') + hex("00")).toHex(' '));
    auto read = readBlob(bytes + hex("02 01"));
    QCOMPARE(read->elements.size(), 2);
    auto* back = dynamic_cast<Zv::PnqTestSequenceElementUserTest*>(read->elements.first());
    QVERIFY(back);
    QCOMPARE(back->testName, user.testName);
    QCOMPARE(back->testUnits, user.testUnits);

    // Longer texts are cut to the same limits; the length byte never wraps.
    user.testName = QString(300, QLatin1Char('n'));
    user.testUnits = QString(40, QLatin1Char('u'));
    QCOMPARE(writeOne(user), bytes);

    // Characters outside Latin-1 go out as '?'.
    user.testName = QString::fromUtf8("Ω test");
    user.testUnits = QString::fromUtf8("µA");
    // The micro sign exists in Latin-1 as B5 and survives; the omega does not.
    QCOMPARE(writeOne(user).toHex(' '), hex("0C FD 3F 20 74 65 73 74 00 B5 41 00").toHex(' '));
}

void TestSequenceElements::tenthsTruncated()
{
    Zv::PnqTestSequenceElementSPO2Simulation sim(181);
    sim.perfusion = 0.3;
    sim.spo2 = 97.79;
    // The fields hold tenths cut off, not rounded: 97.79 becomes 977, D1 03, where rounding would
    // give 978. 0.3 becomes 3.
    QCOMPARE(writeOne(sim).toHex(' '), hex("10 B5 1E 5A 00 03 01 00 00 D1 03 00 00 00 00 01").toHex(' '));
    // Values beyond the field are held at its top instead of wrapping.
    sim.perfusion = 30.0;
    sim.spo2 = -1;
    // The perfusion field is one byte, so 300 tenths stop at FF; a saturation below zero goes out
    // as 0.
    QCOMPARE(writeOne(sim).toHex(' '), hex("10 B5 1E 5A 00 FF 01 00 00 00 00 00 00 00 00 01").toHex(' '));

    auto read = readBlob(hex("10 B5 1E 5A 00 2D 01 00 00 E8 03 00 00 00 00 01"));
    // value(0) gives a null pointer for an empty list, so a failed read ends in the QVERIFY below
    // and not in a crash.
    auto* back = dynamic_cast<Zv::PnqTestSequenceElementSPO2Simulation*>(read->elements.value(0));
    QVERIFY(back);
    QCOMPARE(back->perfusion, 4.5);
    QCOMPARE(back->spo2, 100.0);
}

void TestSequenceElements::rCurveBlock()
{
    // A block as the R-curve library fills it: a 31-character name fills the 32-byte field.
    const QByteArray name(31, 'R');
    const QByteArray block = hex("00 00") + name + hex("00") + hex("07 00 00 00 00 00 00 00 00 00 00 00 00 00 00 80")
        + hex("FF 0F 10 00 05 63 01") + hex("C8 00 64 2C 01 5A") + z(150);
    // Two leading bytes, the name with its NUL, 16 adaptor bytes, 7 threshold and control bytes
    // and 52 pairs of 3 bytes: 182 plus the length of the name, here 31.
    QCOMPARE(block.size(), 31 + 182);
    const QByteArray record = hex("E0 C3 5A 00 32 01 00 00 B6 03 01") + block;

    auto read = readBlob(record + hex("02 01"));
    QCOMPARE(read->elements.size(), 2);
    auto* e = dynamic_cast<Zv::PnqTestSequenceElementMerritSetOxletRCurveSettings*>(read->elements.first());
    QVERIFY(e);
    QCOMPARE(QByteArray(e->rCurve.name, 32), name + hex("00"));
    QCOMPARE(int(e->rCurve.adaptors[0]), 7);
    QCOMPARE(int(e->rCurve.adaptors[15]), 0x80);
    QCOMPARE(int(e->rCurve.thresholdRed), 4095);
    QCOMPARE(int(e->rCurve.thresholdInfraRed), 16);
    QCOMPARE(int(e->rCurve.digipotRed), 5);
    QCOMPARE(int(e->rCurve.digipotInfraRed), 99);
    QCOMPARE(int(e->rCurve.sensorControl), 1);
    QCOMPARE(int(e->rCurve.pairs[0].ratio), 200);
    QCOMPARE(int(e->rCurve.pairs[0].saturation), 100);
    QCOMPARE(int(e->rCurve.pairs[1].ratio), 300);
    QCOMPARE(int(e->rCurve.pairs[1].saturation), 90);
    QCOMPARE(int(e->rCurve.pairs[51].ratio), 0);
    QCOMPARE(writeOne(*e).toHex(' '), record.toHex(' '));

    // The 194 step writes 215 whatever the name's length.
    Zv::PnqTestSequenceElementSPO2MonitorTypeRCurve monitor;
    monitor.rCurve = e->rCurve;
    QCOMPARE(writeOne(monitor).toHex(' '), (hex("D7 C2") + block).toHex(' '));

    // A library name of 32 characters has no NUL in the field; on the wire it keeps the 31 its
    // reader holds, so the length byte and the fields after it stay right.
    std::fill(monitor.rCurve.name, monitor.rCurve.name + 32, 'S');
    e->rCurve = monitor.rCurve;
    const QByteArray cut = writeOne(*e);
    QCOMPARE(int(quint8(cut.at(0))), 31 + 193);
    QCOMPARE(cut.size(), 31 + 193);
    QCOMPARE(cut.mid(13, 32), QByteArray(31, 'S') + hex("00"));
}

void TestSequenceElements::rCurveNameWithoutNul()
{
    // A damaged block whose name has no NUL: the name stops at its 32-byte field and the rest of
    // the block is read from the bytes after it; nothing is written past the field.
    const QByteArray record = hex("D7 C2 00 00") + QByteArray(40, 'N') + QByteArray(171, '\x01');
    auto read = readBlob(record);
    QCOMPARE(read->elements.size(), 1);
    auto* e = dynamic_cast<Zv::PnqTestSequenceElementSPO2MonitorTypeRCurve*>(read->elements.first());
    QVERIFY(e);
    QCOMPARE(QByteArray(e->rCurve.name, 32), QByteArray(32, 'N'));
    QCOMPARE(int(e->rCurve.adaptors[0]), 'N');
    // The 40 letters are used up as 32 for the name and 8 for adaptors 0 to 7, so adaptor 8 is the
    // first to get a 01.
    QCOMPARE(int(e->rCurve.adaptors[8]), 1);

    // A block cut short leaves what it did not reach at zero.
    auto shortRead = readBlob(hex("D7 C2 00 00 41 42 00 FF FF"));
    QCOMPARE(shortRead->elements.size(), 0);
    QCOMPARE(shortRead->status, QDataStream::ReadPastEnd);
}

void TestSequenceElements::graphCurveCounts()
{
    // Counts above the 20 slots: every slot is read as it stands, copies take 20 points.
    QByteArray bytes = graphDefaults("B1 E3");
    bytes[14] = char(25);
    bytes[96] = char(25);
    for (int i = 0; i < 20; ++i) {
        bytes[15 + 2 * i] = char(i + 1);
        bytes[16 + 2 * i] = 0;
        bytes[137 + 2 * i] = char(i + 101);
        bytes[138 + 2 * i] = 0;
    }
    auto read = readBlob(bytes);
    auto* e = dynamic_cast<Zv::PnqTestSequenceElementESAGraphPowerTest*>(read->elements.value(0));
    QVERIFY(e);
    QCOMPARE(int(e->upperCount), 25);
    QCOMPARE(int(e->upperValues[19]), 20);
    QCOMPARE(int(e->lowerLoads[19]), 120);
    Zv::PnqTestSequenceElementESAGraphPowerTest copy(e);
    // The copy keeps the count of 25 as it is and limits just the number of slots it copies to 20,
    // the size of the arrays; that way the copy writes the same bytes.
    QCOMPARE(int(copy.upperCount), 25);
    QCOMPARE(int(copy.upperValues[19]), 20);
    QCOMPARE(int(copy.lowerLoads[19]), 120);
    QCOMPARE(writeOne(copy), bytes);

    // Slots past a smaller count are not copied.
    e->upperCount = 3;
    e->lowerCount = 0;
    Zv::PnqTestSequenceElementESAGraphPowerTest fewer(e);
    // With a count of 3, slots 0 to 2 are copied and slot 3 stays 0 in both arrays of the curve; a
    // count of 0 copies nothing.
    QCOMPARE(int(fewer.upperValues[2]), 3);
    QCOMPARE(int(fewer.upperValues[3]), 0);
    QCOMPARE(int(fewer.upperLoads[3]), 0);
    QCOMPARE(int(fewer.lowerLoads[0]), 0);
}

void TestSequenceElements::flowRateGenerations()
{
    // The part both generations share, 52 bytes from the back pressure to the seconds. What
    // differs is in front of it and after it.
    const QByteArray tail = hex("00 00 00 00 00 00 24 40") // back pressure 10.0
        + hex("02 00 00 00 1E 00 00 00 05 00 00 00 06 00 00 00 02 00 00 00 00 00 00 00") // six ints
        + hex("00 00 00 00 00 00 4E 40") // duration volume 60.0
        + hex("01 00 00 00 02 00 00 00 03 00 00 00"); // h, m, s
    // Older generation: no marker, the first float is the flow rate, no expected volume.
    const QByteArray older = hex("3E EB 02 00 00 00 41 00 00 00 00 00 00 00 59 40") + tail + hex("02 01");
    auto read = readBlob(older);
    QCOMPARE(read->elements.size(), 2);
    auto* v = dynamic_cast<Zv::PnqTestSequenceElementIrvenaVolume*>(read->elements.first());
    QVERIFY(v);
    QCOMPARE(v->name, QStringLiteral("A"));
    QCOMPARE(v->flowRate, 100.0f);
    // Reading the older form turns the element into the current one: the marker is set to 52704
    // and the expected volume, absent from the data, keeps its default of 1. A record with 52705
    // keeps its marker.
    QCOMPARE(v->formatMarker, 52704.0f);
    QCOMPARE(v->backPressure, 10.0f);
    QCOMPARE(v->pressureUnit, 2);
    QCOMPARE(v->errorType, 2);
    QCOMPARE(v->seconds, 3);
    QCOMPARE(v->expectedVolume, 1.0f);
    // Written back in the newer generation: marker first, expected volume last.
    QCOMPARE(writeOne(*v).toHex(' '), (hex("3E EB 02 00 00 00 41 00 00 00 00 00 00 BC E9 40 00 00 00 00 00 00 59 40") + tail
                                       + hex("00 00 00 00 00 00 F0 3F"))
                                          .toHex(' '));

    // A marker of minor version 1 (52705.0) ends the record after the seconds.
    const QByteArray minor1 = hex("3E EB 00 00 00 00 00 00 00 00 20 BC E9 40 00 00 00 00 00 00 59 40") + tail + hex("02 01");
    auto readMinor = readBlob(minor1);
    // If the reader looked for an expected volume here, it would take the 02 01 of the next step
    // as part of it and the second element would be missing.
    QCOMPARE(readMinor->elements.size(), 2);
    auto* m = dynamic_cast<Zv::PnqTestSequenceElementIrvenaVolume*>(readMinor->elements.first());
    QCOMPARE(m->formatMarker, 52705.0f);
    QCOMPARE(m->expectedVolume, 1.0f);

    // The occlusion step's empty name is an empty, not a null, string.
    Zv::PnqTestSequenceElementIrvenaOcclusion occlusion;
    QVERIFY(!occlusion.name.isNull());
    const QByteArray body = streamed([&](QDataStream& s) { occlusion.write(s, false); });
    // 24 is the 26, 1A, of the full record less the two header bytes. The body written is four
    // bytes longer, which equals the size of the name's byte count.
    QCOMPARE(int(occlusion.length), 24);
    QCOMPARE(body.size(), 28);
}

void TestSequenceElements::defibrillatorSlot()
{
    Zv::PnqTestSequenceElementDextanEnergy e;
    e.id = 234;
    const char name[] = "Charge 200J";
    // The - 1 leaves the NUL out; the bytes behind the 11 letters are the zeros the slot starts
    // with, which the z(15) below expects.
    std::copy(name, name + sizeof(name) - 1, e.slot.name);
    e.slot.nominalLoad = 50;
    e.slot.nominalEnergy = 200;
    e.slot.energyLowerLimit = 180;
    e.slot.energyUpperLimit = 0x1234;
    e.slot.ecgWaveform = 32;
    e.slot.heartRate = 60;
    e.slot.defibFlag = 1;
    e.slot.chargeFlag = 1;
    // The 26-byte name field is 11 letters and 15 zeros. The 14 bytes after it follow the order
    // load, energy, lower and upper limit, waveform, heart rate and four flag bytes, of which the
    // last is chargeFlag.
    const QByteArray bytes = hex("2A EA 1A 00 00 00") + QByteArray(name) + z(15)
        + hex("32 C8 00 B4 00 34 12 20 3C 00 01 00 00 01");
    QCOMPARE(writeOne(e).toHex(' '), bytes.toHex(' '));
    auto read = readBlob(bytes + hex("02 01"));
    QCOMPARE(read->elements.size(), 2);
    auto* back = dynamic_cast<Zv::PnqTestSequenceElementDextanEnergy*>(read->elements.first());
    QVERIFY(back);
    // This constructor reads up to the first NUL, so the padding of the field drops out; the name
    // of 26 letters further down fills the field and is compared with an explicit length.
    QCOMPARE(QByteArray(back->slot.name), QByteArray(name));
    QCOMPARE(int(back->slot.energyUpperLimit), 0x1234);
    QCOMPARE(int(back->slot.chargeFlag), 1);
    QCOMPARE(int(back->slot.aedFlag), 0);

    // A name array longer than the field: 26 bytes are kept, the rest of the array is consumed.
    const QByteArray longName = hex("2A E5 28 00 00 00") + QByteArray(40, 'L') + z(14) + hex("02 01");
    auto readLong = readBlob(longName);
    QCOMPARE(readLong->elements.size(), 2);
    auto* l = dynamic_cast<Zv::PnqTestSequenceElementDextanEnergy*>(readLong->elements.first());
    QCOMPARE(QByteArray(l->slot.name, 26), QByteArray(26, 'L'));

    // An announced name array far beyond the data ends the list without reading past it.
    auto readHuge = readBlob(hex("2A E5 FF FF FF 7F 41 42"));
    QCOMPARE(readHuge->elements.size(), 0);
}

ORVALIS_TEST_MAIN(TestSequenceElements)
#include "tst_sequenceelements.moc"
