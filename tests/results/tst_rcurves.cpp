/*
 * Tests how RCurveManager turns the data.csv files under RCurves in the data folder into fixed
 * 213-byte records and combo box items. A test writes curve files with the helpers below, loads
 * them into the combo box's own item model and then checks the returned error lines, the state of
 * the items and the bytes of the records. An item and its record share one index, so list and
 * manager must agree in length and order after a load. The files must be on disk before
 * loadRCurves runs, and init() empties the folder so that curves of one test do not reach the
 * next.
 */
#include "TestHarness.h"

#include "results/RCurveManager.h"
#include "core/Accessors.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QStandardItemModel>
#include <QTest>

namespace {

// Writes "RCurves/<folder>/data.csv" in the data folder.
void writeCurve(const QString& folder, const QByteArray& text)
{
    const QString dir = dataFolderPath() + QStringLiteral("/RCurves/") + folder;
    // On failure QVERIFY leaves the function it stands in with a plain return, which is why this
    // helper returns void. mkpath also makes missing parent folders and succeeds when the folder
    // is already there.
    QVERIFY(QDir().mkpath(dir));
    QFile file(dir + QStringLiteral("/data.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The file is flushed and closed when the QFile goes out of scope, so the text is complete
    // before the caller starts a load.
    file.write(text);
}

// A curve file from its lines; pairs as "ratio,saturation".
QByteArray curve(const QString& name, const QByteArray& adaptorCount, const QByteArray& adaptors,
                 const QByteArray& sensor, const QByteArray& pairCount, const QList<QByteArray>& pairs,
                 const QByteArray& end = "[END]")
{
    QByteArray text = "[RCURVE]\n" + name.toLatin1() + "\n" + adaptorCount + "\n" + adaptors + "\n" + sensor + "\n"
                      + pairCount + "\n";
    for (const QByteArray& p : pairs)
        text += p + "\n";
    // The end text is written as given, so a caller can change the tag's case or append more lines
    // behind it.
    return text + end + "\n";
}

// A curve that loads without an error: three adaptors, five sensor values and three pairs whose
// saturations fall from 100 to 80. Tests that are about something else vary the name alone.
QByteArray goodCurve(const QString& name = QStringLiteral("Monitor A"))
{
    return curve(name, "3", "1,2,9", "2000,2100,50,60,1", "3", {"400,100", "600,90", "800,80"});
}

// The list a combo box offers, which the library loads into.
QStandardItemModel* itemsOf(QComboBox& combo)
{
    // A QComboBox makes a QStandardItemModel for itself unless it is given another model, so the
    // cast succeeds for the plain combo boxes used here.
    return qobject_cast<QStandardItemModel*>(combo.model());
}

// An item counts as usable when its enabled flag is set; the loader clears that flag on items that
// have no valid curve.
bool usable(const QComboBox& combo, int index)
{
    return combo.model()->flags(combo.model()->index(index, 0)) & Qt::ItemIsEnabled;
}

// Collects the item texts in list order, so that one comparison covers number, order and spelling.
QStringList texts(const QComboBox& combo)
{
    QStringList list;
    for (int i = 0; i < combo.count(); ++i)
        list << combo.itemText(i);
    return list;
}

} // namespace

// Qt Test runs each private slot as a test, takes the rows for a test from the slot of the same
// name ending in _data, and calls init() before each of them. As the Q_OBJECT class is declared in
// a .cpp file, the moc output has to be included at the end.
class TestRCurves : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void validRecord();
    void refused_data();
    void refused();
    void accepted_data();
    void accepted();
    void adaptorOutOfRangeReported();
    void names();
    void failedNewCurveLeavesUnusableItem();
    void builtInItems();
    void foldersInOrder();
    void outsideTheList();
};

void TestRCurves::init()
{
    // This runs before each data row too, not just once per test function. Removing a folder that
    // does not exist counts as success, so the first run needs no special case.
    QDir(dataFolderPath() + QStringLiteral("/RCurves")).removeRecursively();
}

// Checks the whole record byte by byte, which fixes the layout the other tests index into: name at
// byte 2, adaptor bits at 34, sensor values at 50 and pairs from 57 on, three bytes each.
void TestRCurves::validRecord()
{
    writeCurve(QStringLiteral("a"), goodCurve());
    QComboBox combo;
    RCurveManager manager;
    QCOMPARE(manager.loadRCurves(itemsOf(combo)), QStringList());
    QCOMPARE(texts(combo), QStringList{QStringLiteral("Monitor A")});
    QVERIFY(usable(combo, 0));
    // The item's user data is the absolute path of the curve's folder, not of the data.csv in it.
    QCOMPARE(combo.itemData(0).toString(), QDir(dataFolderPath() + QStringLiteral("/RCurves/a")).absolutePath());

    // Two-byte values are stored low byte first: 2000 is 0x07D0 and becomes D0 07, 400 is 0x0190
    // and becomes 90 01. Adaptors are single bits counted from 1, so 1 and 2 give 0x03 in the
    // first byte and 9 gives 0x01 in the second. The parts add up to 2 + 32 + 16 + 7 + 9 + 147 =
    // 213 bytes.
    const QByteArray expected = QByteArray::fromHex("0000"                          // reserved
                                                    "4D6F6E69746F722041")           // "Monitor A"
                                + QByteArray(23, '\0')                              // name padding
                                + QByteArray::fromHex("0301") + QByteArray(14, '\0') // adaptors 1, 2 and 9
                                + QByteArray::fromHex("D007" "3408" "32" "3C" "01")   // 2000, 2100, 50, 60, 1
                                + QByteArray::fromHex("900164" "58025A" "200350")     // 400/100, 600/90, 800/80
                                + QByteArray(49 * 3, '\0');
    QCOMPARE(expected.size(), 213);
    RCurveLibraryRecord record;
    QVERIFY(manager.rCurve(0, &record));
    // Comparing as hex text makes a mismatch readable in the test log.
    QCOMPARE(record.toByteArray().toHex(), expected.toHex());
    QVERIFY(!manager.differs(0, record));
    // Byte 212 is the last one, the saturation of slot 51 (57 + 3 * 51 + 2). Changing it shows
    // that differs() compares up to the very end of the record.
    record.bytes[212] = 1;
    QVERIFY(manager.differs(0, record));
}

// Each row breaks one thing in an otherwise valid curve and names the message expected for it.
// Where a field has a range, the row takes a value just outside it, and the fields checked earlier
// hold valid values so that their messages do not come first.
void TestRCurves::refused_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");
    const QList<QByteArray> pairs = {"400,100", "600,90", "800,80"};
    const QByteArray sensor = "2000,2100,50,60,1";

    QTest::newRow("no_rcurve_tag") << QByteArray("[CURVE]\nX\n[END]") << "Data is not in a Rcurve format.";
    // The end tag must be in capitals, while the first line is accepted in lower case, as
    // accepted_data() shows.
    QTest::newRow("lower_case_end_tag") << curve("X", "1", "1", sensor, "3", pairs, "[end]") << "End tag not found.";
    QTest::newRow("name_33") << goodCurve(QString(33, QLatin1Char('n')))
                             << "Manufacturer name string is too long, maximum 32 characters.";
    // A count line must hold one number. A second value after a comma is refused, although the
    // first one would be a valid count.
    QTest::newRow("adaptor_count_with_comma") << curve("X", "1,2", "1", sensor, "3", pairs)
                                              << "Counter for number of adaptors is incorrect.";
    QTest::newRow("adaptor_count_0") << curve("X", "0", "", sensor, "3", pairs)
                                     << "Counter for number of adaptors is incorrect, value must be from 1 to 128.";
    QTest::newRow("adaptor_count_129") << curve("X", "129", "1", sensor, "3", pairs)
                                       << "Counter for number of adaptors is incorrect, value must be from 1 to 128.";
    QTest::newRow("adaptors_fewer_than_count") << curve("X", "3", "1,2", sensor, "3", pairs)
                                               << "Number of adaptors found do not match the counter value.";
    // 70000 does not fit into the two bytes the record has for it, so the range must be checked
    // before the value is narrowed.
    QTest::newRow("threshold_red_70000") << curve("X", "1", "1", "70000,2100,50,60,1", "3", pairs)
                                         << "Kerno 1st (ThresholdRed) value is incorrect, value must be from 0 to 4095.";
    QTest::newRow("threshold_red_minus_1") << curve("X", "1", "1", "-1,2100,50,60,1", "3", pairs)
                                           << "Kerno 1st (ThresholdRed) value is incorrect, value must be from 0 to 4095.";
    QTest::newRow("threshold_infrared_4096")
        << curve("X", "1", "1", "0,4096,50,60,1", "3", pairs)
        << "Kerno 2nd (ThresholdInfraRed) value is incorrect, value must be from 0 to 4095.";
    // The thresholds of 0 pass here, as they are the low end of their range, so the first message
    // is the one for the third value.
    QTest::newRow("digipot_red_0") << curve("X", "1", "1", "0,0,0,60,1", "3", pairs)
                                   << "Kerno 3rd (DigipotRed) value is incorrect, value must be from 1 to 99.";
    QTest::newRow("digipot_infrared_100") << curve("X", "1", "1", "0,0,1,100,1", "3", pairs)
                                          << "Kerno 4th (DigipotInfraRed) value is incorrect, value must be from 1 to 99.";
    QTest::newRow("control_2") << curve("X", "1", "1", "0,0,1,1,2", "3", pairs)
                               << "Kerno 5th (KernoControl) value is incorrect, value must be from 0 to 1.";
    QTest::newRow("sensor_four_values") << curve("X", "1", "1", "0,0,1,1", "3", pairs)
                                        << "Kerno values incomplete, five comma separated values are required.";
    QTest::newRow("pair_count_with_comma") << curve("X", "1", "1", sensor, "3,4", pairs)
                                           << "Counter for number of data pairs is incorrect.";
    QTest::newRow("pair_count_1") << curve("X", "1", "1", sensor, "1", {"400,100"})
                                  << "Counter for number of data pairs is incorrect, value must be from 2 to 51 pairs.";
    // The file has three pairs, yet the range message is expected: the limit of 51 is checked
    // before the count is compared with the data.
    QTest::newRow("pair_count_52") << curve("X", "1", "1", sensor, "52", pairs)
                                   << "Counter for number of data pairs is incorrect, value must be from 2 to 51 pairs.";
    QTest::newRow("pair_count_5_of_3") << curve("X", "1", "1", sensor, "5", pairs)
                                       << "Number of data pairs found exceed length of data.";
    QTest::newRow("pair_count_4_of_3") << curve("X", "1", "1", sensor, "4", pairs)
                                       << "Number of data pairs found do not match the counter value.";
    // A count that is too low is refused as well, so a surplus pair is not dropped silently.
    QTest::newRow("pair_count_2_of_3") << curve("X", "1", "1", sensor, "2", pairs)
                                       << "Number of data pairs found do not match the counter value.";
    QTest::newRow("pair_of_one_value") << curve("X", "1", "1", sensor, "3", {"400,100", "600", "800,80"})
                                       << "Data pair not found, make sure each data entry has a command delimited pair of values.";
    QTest::newRow("ratio_8192") << curve("X", "1", "1", sensor, "2", {"8192,100", "600,90"})
                                << "SPo2Ratio value is incorrect, value must be from 1 to 8191.";
    QTest::newRow("saturation_0") << curve("X", "1", "1", sensor, "2", {"400,100", "600,0"})
                                  << "SaturationPercent value is incorrect, value must be from 1 to 100.";
    // Descending is meant strictly: two equal saturations are already an error.
    QTest::newRow("saturations_99_99") << curve("X", "1", "1", sensor, "2", {"400,99", "600,99"})
                                       << "SaturationPercent value must be in descending order in the data pair list.";
    // Files that stop before a line the checks read.
    QTest::newRow("ends_before_name") << QByteArray("[RCURVE][END]") << "Data ends before line 2.";
    QTest::newRow("ends_before_adaptors") << QByteArray("[RCURVE]\nX\n3 [END]") << "Data ends before line 4.";
    QTest::newRow("ends_before_sensor") << QByteArray("[RCURVE]\nX\n1\n1 [END]") << "Data ends before line 5.";
    QTest::newRow("ends_before_pair_count") << QByteArray("[RCURVE]\nX\n1\n1\n0,0,1,1,0 [END]")
                                            << "Data ends before line 6.";
}

// Loads a bad curve next to a good one and checks that the bad one costs exactly one error line
// and does not disturb the other.
void TestRCurves::refused()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    writeCurve(QStringLiteral("Bad"), text);
    writeCurve(QStringLiteral("Good"), goodCurve(QStringLiteral("Good one")));
    QComboBox combo;
    RCurveManager manager;
    // One line for the bad curve; the good one loads whatever the other did.
    QCOMPARE(manager.loadRCurves(itemsOf(combo)), QStringList{QStringLiteral("Bad : ") + error});
    const int good = combo.findText(QStringLiteral("Good one"));
    QVERIFY(good >= 0);
    QVERIFY(usable(combo, good));
    // Whether the bad curve gets an item of its own depends on how far its name was accepted, so
    // the loop allows for both and only demands that such an item cannot be chosen.
    for (int i = 0; i < combo.count(); ++i) {
        if (i != good)
            QVERIFY(!usable(combo, i));
    }
    // Items without a valid curve need a record too, or the indexes of later items would no longer
    // match.
    QCOMPARE(manager.count(), combo.count());
}

// Variations in form that must load without a message. The second column is the ratio of the last
// pair, which shows that the pairs were read to the end and no further.
void TestRCurves::accepted_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("lastSlotRatio");
    const QByteArray sensor = "2000,2100,50,60,1";
    const QList<QByteArray> pairs = {"400,100", "600,90", "800,80"};
    QTest::newRow("lower_case_first_line") << QByteArray(goodCurve()).replace("[RCURVE]", "[rcurve]") << 800;
    // The text behind the end tag contains a line of numbers and one of bare commas; neither may
    // be taken for a pair.
    QTest::newRow("lines_after_end_tag") << curve("Monitor A", "1", "1", sensor, "3", pairs, "[END]\nx\n\n,,\n9,9,9")
                                         << 800;
    // A comma at the end of a line adds no value. The two count lines have none here, since a
    // comma in a count is an error.
    QTest::newRow("trailing_commas") << QByteArray("[RCURVE],\nMonitor A,\n1\n1,\n2000,2100,50,60,1,\n3\n400,100,\n"
                                                   "600,90,\n800,80,\n[END],\n")
                                     << 800;
    QTest::newRow("crlf_and_blanks") << QByteArray("[RCURVE]\r\n Monitor A \r\n 1 \r\n 1 \r\n2000, 2100 ,50,60,1\r\n3\r\n"
                                                   "400 , 100\r\n600,90\r\n800,80\r\n[END]\r\n")
                                     << 800;
    // Adaptor 0 is accepted and counts towards the number of adaptors, so a count of 2 matches
    // "0,1".
    QTest::newRow("adaptor_0") << curve("Monitor A", "2", "0,1", sensor, "3", pairs) << 800;
    // The largest pair count allowed. Ratios run from 100 to 150 and saturations from 100 down to
    // 50, so the last pair is 150,50. The lambda is called on the spot and the row receives the
    // text it returns.
    QTest::newRow("fifty_one_pairs") << [&] {
        QList<QByteArray> many;
        for (int i = 0; i < 51; ++i)
            many << QByteArray::number(100 + i) + "," + QByteArray::number(100 - i);
        return curve("Monitor A", "1", "1", sensor, "51", many);
    }() << 150;
}

void TestRCurves::accepted()
{
    QFETCH(QByteArray, text);
    QFETCH(int, lastSlotRatio);
    writeCurve(QStringLiteral("a"), text);
    QComboBox combo;
    RCurveManager manager;
    QCOMPARE(manager.loadRCurves(itemsOf(combo)), QStringList());
    QCOMPARE(texts(combo), QStringList{QStringLiteral("Monitor A")});
    QVERIFY(usable(combo, 0));
    RCurveLibraryRecord record;
    QVERIFY(manager.rCurve(0, &record));
    QCOMPARE(record.name(), QStringLiteral("Monitor A"));
    QVERIFY(record.hasAdaptor(1));
    // The last pair filled its slot, and no slot after it is used.
    int lastUsed = -1;
    // A saturation of 0 marks an unused slot, because valid ones start at 1. The loop does not
    // stop at the first gap, so data in a later slot would be noticed.
    for (int slot = 0; slot < RCurveLibraryRecord::PairSlots; ++slot) {
        if (record.bytes[size_t(57 + 3 * slot + 2)] != 0)
            lastUsed = slot;
    }
    // Puts the ratio together from its low and high byte: for 800 these are 0x20 and 0x03, and
    // 0x20 | 0x300 gives 800.
    QCOMPARE(record.bytes[size_t(57 + 3 * lastUsed)] | (record.bytes[size_t(57 + 3 * lastUsed + 1)] << 8),
             lastSlotRatio);
}

// An adaptor above 128 is reported, but unlike the errors in refused_data() it does not cost the
// curve: the item stays usable and the other adaptors are kept.
void TestRCurves::adaptorOutOfRangeReported()
{
    writeCurve(QStringLiteral("c"), curve("Monitor C", "3", "1,2,300", "0,0,1,1,0", "2", {"1,100", "2,50"}));
    QComboBox combo;
    RCurveManager manager;
    QCOMPARE(manager.loadRCurves(itemsOf(combo)),
             QStringList{QStringLiteral("c : An adaptor value is incorrect, value must be from 0 to 128.")});
    QVERIFY(usable(combo, 0));
    RCurveLibraryRecord record;
    QVERIFY(manager.rCurve(0, &record));
    QVERIFY(record.hasAdaptor(1));
    QVERIFY(record.hasAdaptor(2));
    QCOMPARE(record.bytes[34], quint8(0x03));
    // The remaining adaptor bytes, 35 to 49, must be zero, so the value 300 has not set some other
    // adaptor's bit.
    for (int i = 35; i < 50; ++i)
        QCOMPARE(record.bytes[size_t(i)], quint8(0));
}

// The name field holds 32 characters. A name of exactly that length must be kept whole, and one
// character more refuses the curve without adding an item for it.
void TestRCurves::names()
{
    const QString name32 = QStringLiteral("0123456789abcdefghijklmnopqrstuv");
    QCOMPARE(name32.size(), 32);
    writeCurve(QStringLiteral("n32"), goodCurve(name32));
    writeCurve(QStringLiteral("n33"), goodCurve(name32 + QLatin1Char('w')));
    QComboBox combo;
    RCurveManager manager;
    QCOMPARE(manager.loadRCurves(itemsOf(combo)),
             QStringList{QStringLiteral("n33 : Manufacturer name string is too long, maximum 32 characters.")});
    QCOMPARE(texts(combo), QStringList{name32});
    RCurveLibraryRecord record;
    QVERIFY(manager.rCurve(0, &record));
    // Thirty-two characters and no terminator: the next byte is the first adaptor byte.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(record.bytes.data() + 2), 32), name32.toLatin1());
    QCOMPARE(record.bytes[34], quint8(0x03));
    // Reading the name back must stop at 32 characters by itself, as there is no zero byte to end
    // it.
    QCOMPARE(record.name(), name32);
}

void TestRCurves::failedNewCurveLeavesUnusableItem()
{
    // The saturations rise from 90 to 95, which refuses the curve after its name has been read.
    writeCurve(QStringLiteral("f"), curve("New Monitor", "1", "1", "0,0,1,1,0", "2", {"1,90", "2,95"}));
    QComboBox combo;
    combo.addItem(QStringLiteral("Built In"));
    RCurveManager manager;
    QCOMPARE(manager.loadRCurves(itemsOf(combo)).size(), 1);
    QCOMPARE(texts(combo), (QStringList{QStringLiteral("Built In"), QStringLiteral("New Monitor")}));
    QVERIFY(!usable(combo, 1));
    // The item that was in the list before the load has a record as well, so the new curve's
    // record is at index 1.
    QCOMPARE(manager.count(), 2);
    // Its record holds the name only.
    RCurveLibraryRecord expected;
    expected.setName(QStringLiteral("New Monitor"));
    RCurveLibraryRecord record;
    QVERIFY(manager.rCurve(1, &record));
    QCOMPARE(record.toByteArray().toHex(), expected.toByteArray().toHex());
}

void TestRCurves::builtInItems()
{
    // A curve named like a built-in monitor gives that item its record; the others stay
    // unusable with empty records, and a reload starts again from scratch.
    writeCurve(QStringLiteral("b"), goodCurve(QStringLiteral("Second")));
    QComboBox combo;
    combo.addItems({QStringLiteral("First"), QStringLiteral("Second"), QStringLiteral("Third")});
    RCurveManager manager;
    QVERIFY(manager.loadRCurves(itemsOf(combo)).isEmpty());
    QCOMPARE(combo.count(), 3);
    QCOMPARE(manager.count(), 3);
    QVERIFY(!usable(combo, 0));
    QVERIFY(usable(combo, 1));
    QVERIFY(!usable(combo, 2));
    RCurveLibraryRecord record;
    QVERIFY(manager.rCurve(1, &record));
    QCOMPARE(record.name(), QStringLiteral("Second"));
    // The same variable is reused on purpose: the call succeeds for an item without a curve and
    // must overwrite the previous curve with an empty record.
    QVERIFY(manager.rCurve(0, &record));
    QCOMPARE(record, RCurveLibraryRecord());

    // Called by hand to empty the curve folder between the two loads. The second load must then
    // disable "Second" again and not keep the record of the first.
    init();
    QVERIFY(manager.loadRCurves(itemsOf(combo)).isEmpty());
    QCOMPARE(manager.count(), 3);
    QVERIFY(!usable(combo, 1));
}

void TestRCurves::foldersInOrder()
{
    // Sorted without regard to case; a folder without a readable data.csv is passed over; a
    // name in two folders keeps the later valid one.
    writeCurve(QStringLiteral("b"), curve("Shared", "1", "5", "0,0,1,1,0", "2", {"1,90", "2,80"}));
    writeCurve(QStringLiteral("A"), goodCurve(QStringLiteral("First")));
    // With case ignored the order is A, b, C, d, so C comes after b and its adaptor 7 wins. Were
    // capitals sorted first, b would come after C and adaptor 5 would remain.
    writeCurve(QStringLiteral("C"), curve("Shared", "1", "7", "0,0,1,1,0", "2", {"1,90", "2,80"}));
    // The last folder has the same name but rising saturations. It is reported, and the valid
    // curve from C keeps its place.
    writeCurve(QStringLiteral("d"), curve("Shared", "1", "9", "0,0,1,1,0", "2", {"1,90", "2,95"}));
    QVERIFY(QDir().mkpath(dataFolderPath() + QStringLiteral("/RCurves/0empty")));
    QComboBox combo;
    RCurveManager manager;
    QCOMPARE(manager.loadRCurves(itemsOf(combo)),
             QStringList{QStringLiteral(
                 "d : SaturationPercent value must be in descending order in the data pair list.")});
    QCOMPARE(texts(combo), (QStringList{QStringLiteral("First"), QStringLiteral("Shared")}));
    RCurveLibraryRecord record;
    QVERIFY(manager.rCurve(1, &record));
    QVERIFY(record.hasAdaptor(7));
    QVERIFY(!record.hasAdaptor(5));
    QVERIFY(usable(combo, 1));
}

void TestRCurves::outsideTheList()
{
    writeCurve(QStringLiteral("a"), goodCurve());
    QComboBox combo;
    RCurveManager manager;
    manager.loadRCurves(itemsOf(combo));
    RCurveLibraryRecord untouched;
    // A pattern unlike any loaded record, so that a write to the destination, even of zeros, would
    // show in the comparison.
    untouched.bytes.fill(0xAB);
    RCurveLibraryRecord destination = untouched;
    // One curve is loaded, so index 1 is the first one past the end. rCurve() must return false
    // and leave the destination alone, and differs() must say true even against an empty record.
    for (int index : {-1, 1, 1000}) {
        QVERIFY(!manager.rCurve(index, &destination));
        QCOMPARE(destination, untouched);
        QVERIFY(manager.differs(index, RCurveLibraryRecord()));
    }
    // An item the editor adds after the load has no record.
    combo.addItem(QStringLiteral("Stored curve"));
    QVERIFY(!manager.rCurve(1, &destination));
    manager.addRCurve(untouched);
    // The manager still counts the one record from the load after this call.
    QCOMPARE(manager.count(), 1);
}

ORVALIS_TEST_MAIN(TestRCurves)

#include "tst_rcurves.moc"
