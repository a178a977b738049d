/*
 * Checks that result widgets turn a stored database row into the right box texts. A test writes a
 * record as hex, wraps it in a column map with dataRow, has m_rows make a result row of it, passes
 * that to loadResult and reads the boxes back by object name through texts. init and cleanup put
 * fresh rows and the C locale around each test, so one that switches to German leaves nothing
 * behind for the next.
 */
#include "TestHarness.h"

#include "ResultRows.h"

#include "core/Accessors.h"
#include "results/TestResultCurrentContP2P.h"
#include "results/TestResultCurrentExtP2P.h"
#include "results/TestResultHF.h"
#include "results/TestResultPowerCont.h"
#include "results/TestResultPowerContP2P.h"
#include "results/TestResultPowerExt.h"
#include "results/TestResultPowerExtP2P.h"
#include "results/TestResultREM.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <memory>

namespace {

// Records as the Data column holds them (16-bit fields big-endian), written from the layouts.
// Continuous power: 17, 226, status, setting 50, load 400, power 0x9388 (50.00), current 354,
// rms voltage 141, peak voltage 200, crest factor 0xC582 (1.410).
const char* const kPowerCont = "11E201" "0032" "0190" "9388" "0162" "008D" "00C8" "C582";
// Point to point: 19, 238, status, setting 80, load 200, power 0x9F40 (80.00), current 632,
// rms voltage 126, peak 0x46F9 (178.5), peak to peak 0x4DF2 (357.0), crest 0xC582 (1.410).
const char* const kPowerContP2P = "13EE01" "0050" "00C8" "9F40" "0278" "007E" "46F9" "4DF2" "C582";

// Adjacent literals join before the call, so "11E201" "0032" arrives as one string and becomes the
// bytes 11 E2 01 00 32; the gaps in the source only mark the fields.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// The order here is the order of the expected texts in power_data, so both must change together.
const QStringList kPowerBoxes = {"esu_power", "load_resistance", "power", "current", "voltage", "peak_voltage",
                                 "crest_factor"};
// The same as kPowerBoxes with the peak-to-peak voltage before the crest factor, as the record
// stores it.
const QStringList kP2PBoxes = {"esu_power", "load_resistance", "power",       "current",
                               "voltage",   "peak_voltage",    "p2p_voltage", "crest_factor"};

// Looks up each box as prefix + name + "_value", for example "pc_current_value". A box that isn't
// found yields "<missing>", so the comparison fails with a readable list instead of a null pointer
// being followed.
QStringList texts(const QWidget& widget, const QString& prefix, const QStringList& names)
{
    QStringList shown;
    for (const QString& name : names) {
        auto* box = widget.findChild<QLineEdit*>(prefix + name + QStringLiteral("_value"));
        shown << (box ? box->text() : QStringLiteral("<missing>"));
    }
    return shown;
}

// Data is a QVariant rather than a QByteArray so that a null value and an empty text can be passed
// too.
QVariantMap dataRow(int testId, const QVariant& data, double result = 0)
{
    return {{QStringLiteral("TestId"), testId},
            {QStringLiteral("Status"), 1},
            {QStringLiteral("Result"), result},
            {QStringLiteral("Data"), data}};
}

} // namespace

// Widgets are made on the test's stack or in a unique_ptr after their parent, so they are
// destroyed first and detach themselves; the other order would let the parent delete them a second
// time.
class TestEsuResults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void powerForms();
    void power_data();
    void power();
    void p2p_data();
    void p2p();
    void p2pForm();
    void hf();
    void rem();
    void nullAgainstEmpty();

private:
    // Made anew by init for each test function and each data row.
    std::unique_ptr<ResultRows> m_rows;
};

void TestEsuResults::init()
{
    setApplicationLocale(QLocale::c());
    m_rows = std::make_unique<ResultRows>();
}

// Qt Test calls this after a failed test as well, so a locale set before the failure is still
// undone.
void TestEsuResults::cleanup()
{
    m_rows.reset();
    setApplicationLocale(QLocale::c());
}

void TestEsuResults::powerForms()
{
    QWidget parent;
    TestResultPowerCont cont(&parent);
    QCOMPARE(cont.objectName(), QStringLiteral("TestResultPowerCont"));
    QVERIFY(cont.findChild<QGridLayout*>(QStringLiteral("gridLayout")));
    QCOMPARE(cont.findChild<QLabel*>(QStringLiteral("pc_esu_power_label"))->text(), QStringLiteral("ESU Power Setting:"));
    QCOMPARE(cont.findChild<QLabel*>(QStringLiteral("pc_crest_factor_label"))->text(), QStringLiteral("Crest Factor:"));
    QCOMPARE(cont.findChild<QLabel*>(QStringLiteral("pc_load_resistance_units"))->text(), QString(QChar(0x03A9)));
    // The crest factor is a ratio, so it has no unit label.
    QVERIFY(!cont.findChild<QLabel*>(QStringLiteral("pc_crest_factor_units")));
    for (QLineEdit* box : cont.findChildren<QLineEdit*>()) {
        QVERIFY(box->isReadOnly());
        QVERIFY(box->text().isEmpty());
    }
    // Quantity k: caption in row 2k, box in row 2k + 1, unit beside it.
    auto* grid = cont.findChild<QGridLayout*>(QStringLiteral("gridLayout"));
    int row, column, rowSpan, columnSpan;
    grid->getItemPosition(grid->indexOf(cont.findChild<QLineEdit*>(QStringLiteral("pc_current_value"))), &row, &column,
                          &rowSpan, &columnSpan);
    // Counting from 0 the current is quantity 3, after setting, load and power, so its box is in
    // row 2 * 3 + 1 = 7.
    QCOMPARE(row, 7);
    QCOMPARE(column, 0);
    TestResultPowerExt ext(&parent);
    QCOMPARE(ext.findChild<QLabel*>(QStringLiteral("pe_peak_voltage_label"))->text(), QStringLiteral("Peak Voltage:"));
    QCOMPARE(ext.findChildren<QLineEdit*>().size(), 7);
}

void TestEsuResults::power_data()
{
    QTest::addColumn<int>("testId");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("shown");
    // A scaled word keeps its number of decimals in the top two bits and its digits in the other
    // 14: 0x9388 is 2 and 5000, so 50.00, and 0xC582 is 3 and 1410, so 1.410. The boxes drop
    // trailing zeros, hence "50" and "1.41".
    const QStringList stored = {"50", "400", "50", "354", "141", "200", "1.41"};
    QTest::newRow("continuous") << 226 << hex(kPowerCont) << "C" << stored;
    QTest::newRow("comma_locale_keeps_points") << 226 << hex(kPowerCont) << "de_DE" << stored;
    QTest::newRow("only_the_first_record") << 226 << hex(kPowerCont) + hex("11E202" "0001" "0002" "0003" "0004" "0005" "0006" "0007")
                                           << "C" << stored;
    // The id byte 0xE3 is 227, not 226, yet the widget reads the fields by its own layout without
    // rejecting the record.
    QTest::newRow("another_kind_shown_as_it_falls") << 226 << hex("11E301" "0032" "0190" "9388" "0162" "008D" "00C8" "C582")
                                                    << "C" << stored;
    // The load 0x84E2 is read as a plain unsigned number here, 34018, and the peak voltage 0xFFFF
    // as 65535.
    QTest::newRow("continuous_load_is_a_word") << 226 << hex("11E201" "0032" "84E2" "9388" "0162" "008D" "FFFF" "C582")
                                               << "C" << QStringList{"50", "34018", "50", "354", "141", "65535", "1.41"};
    // The same load word is scaled for the external kind: top bits 2, digits 1250, so 12.5.
    QTest::newRow("external_load_is_scaled") << 228 << hex("11E401" "0032" "84E2" "9388" "0162" "008D" "00C8" "C582")
                                             << "C" << QStringList{"50", "12.5", "50", "354", "141", "200", "1.41"};
    // The setting is complete, but only one byte of the load is left. That half field reads as 0,
    // not as 1 or 256, and so do the fields after it.
    QTest::newRow("cut_short") << 226 << hex("11E201" "0032" "01") << "C"
                               << QStringList{"50", "0", "0", "0", "0", "0", "0"};
}

void TestEsuResults::power()
{
    QFETCH(int, testId);
    QFETCH(QByteArray, data);
    QFETCH(QString, locale);
    QFETCH(QStringList, shown);
    setApplicationLocale(QLocale(locale));
    QWidget parent;
    std::unique_ptr<TestResultBase> widget;
    if (testId == 226)
        widget.reset(new TestResultPowerCont(&parent));
    else
        widget.reset(new TestResultPowerExt(&parent));
    // loadResult returns false here although the values are shown, so its return value says
    // nothing about a failed load.
    QVERIFY(!widget->loadResult(m_rows->row(dataRow(testId, data))));
    QCOMPARE(texts(*widget, testId == 226 ? "pc_" : "pe_", kPowerBoxes), shown);
}

void TestEsuResults::p2p_data()
{
    QTest::addColumn<int>("testId");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("shown");
    // Peak and peak-to-peak voltage are scaled words in these records: 0x46F9 is 1 decimal and
    // 1785, so 178.5, and 0x4DF2 is 1 and 3570, so 357.
    const QStringList stored = {"80", "200", "80", "632", "126", "178.5", "357", "1.41"};
    QTest::newRow("continuous_power") << 238 << hex(kPowerContP2P) << stored;
    QTest::newRow("continuous_current") << 241 << hex("13F101" "0050" "00C8" "9F40" "0278" "007E" "46F9" "4DF2" "C582")
                                        << stored;
    // Continuous kinds take the load as a plain word: 0xC9C4 is 51652.
    QTest::newRow("continuous_load_word") << 238 << hex("13EE01" "0050" "C9C4" "9F40" "0278" "007E" "46F9" "4DF2" "C582")
                                          << QStringList{"80", "51652", "80", "632", "126", "178.5", "357", "1.41"};
    // External kinds scale it: 0xC9C4 has top bits 3 and digits 2500, so 2.5.
    QTest::newRow("external_power_scaled_load") << 240 << hex("13F001" "0050" "C9C4" "9F40" "0278" "007E" "46F9" "4DF2" "C582")
                                                << QStringList{"80", "2.5", "80", "632", "126", "178.5", "357", "1.41"};
    // With top bits 0 a scaled word has no decimals, so a peak-to-peak voltage of 0x0003 shows as
    // 3.
    QTest::newRow("external_current") << 243 << hex("13F301" "0050" "C9C4" "9F40" "0278" "007E" "46F9" "0003" "C582")
                                      << QStringList{"80", "2.5", "80", "632", "126", "178.5", "3", "1.41"};
}

void TestEsuResults::p2p()
{
    QFETCH(int, testId);
    QFETCH(QByteArray, data);
    QFETCH(QStringList, shown);
    // German would write 178,5; the expected texts with a point prove that the record's numbers
    // ignore the locale.
    setApplicationLocale(QLocale(QStringLiteral("de_DE")));
    QWidget parent;
    std::unique_ptr<TestResultBase> widget;
    switch (testId) {
    case 238: widget.reset(new TestResultPowerContP2P(&parent)); break;
    case 240: widget.reset(new TestResultPowerExtP2P(&parent)); break;
    case 241: widget.reset(new TestResultCurrentContP2P(&parent)); break;
    // Takes 243, the one id left in the table.
    default: widget.reset(new TestResultCurrentExtP2P(&parent)); break;
    }
    QVERIFY(!widget->loadResult(m_rows->row(dataRow(testId, data))));
    QCOMPARE(texts(*widget, testId == 238 || testId == 241 ? "pc_" : "pe_", kP2PBoxes), shown);
}

void TestEsuResults::p2pForm()
{
    QWidget parent;
    TestResultCurrentContP2P current(&parent);
    QCOMPARE(current.objectName(), QStringLiteral("TestResultCurrentContP2P"));
    // The current widgets keep the power captions.
    QCOMPARE(current.findChild<QLabel*>(QStringLiteral("pc_power_label"))->text(), QStringLiteral("Rms Power:"));
    QCOMPARE(current.findChild<QLabel*>(QStringLiteral("pc_p2p_voltage_label"))->text(),
             QStringLiteral("Peak 2 Peak Voltage:"));
    QCOMPARE(current.findChild<QLabel*>(QStringLiteral("pc_p2p_voltage_units"))->text(), QStringLiteral("V"));
    // Counts the boxes that can be edited, then checks that the single one is the peak-to-peak
    // voltage, so a second editable box or a different one both fail.
    int editable = 0;
    for (QLineEdit* box : current.findChildren<QLineEdit*>())
        editable += box->isReadOnly() ? 0 : 1;
    QCOMPARE(editable, 1);
    QVERIFY(!current.findChild<QLineEdit*>(QStringLiteral("pc_p2p_voltage_value"))->isReadOnly());
    TestResultPowerExtP2P ext(&parent);
    QCOMPARE(ext.findChildren<QLineEdit*>().size(), 8);
    QVERIFY(ext.findChild<QLineEdit*>(QStringLiteral("pe_p2p_voltage_value")));
}

void TestEsuResults::hf()
{
    // 11, 225, status, setting 100, load 200, the record's own result 150, configuration 5.
    const QByteArray record = hex("0BE101" "0064" "00C8" "0096" "0005");
    setApplicationLocale(QLocale(QStringLiteral("de_DE")));
    QWidget parent;
    TestResultHF widget(&parent);
    QCOMPARE(widget.findChild<QLabel*>(QStringLiteral("label_2"))->text(), QStringLiteral("Result:"));
    QVERIFY(!widget.loadResult(m_rows->row(dataRow(225, record, 12.5))));
    // Only the Result column follows the application's locale.
    QCOMPARE(texts(widget, "hf_", {"esu_power", "esu_load_resistance"}), (QStringList{"100", "200"}));
    // The text comes from the row's Result, 12.5, and not from the 150 (0x0096) inside the record.
    // It has four digits, as does the 3.000 expected in nullAgainstEmpty.
    QCOMPARE(widget.findChild<QLineEdit*>(QStringLiteral("result"))->text(), QStringLiteral("12,50"));
}

void TestEsuResults::rem()
{
    QWidget parent;
    TestResultREM widget(&parent);
    // Both counts are plain unsigned words: 0x0014 is 20, and 0xFFFF is 65535 rather than -1.
    QVERIFY(!widget.loadResult(m_rows->row(dataRow(224, hex("07E001" "0014" "FFFF")))));
    QCOMPARE(texts(widget, "rem_", {"up", "down"}), (QStringList{"20", "65535"}));
    QCOMPARE(widget.findChild<QLabel*>(QStringLiteral("rem_up_label"))->text(), QStringLiteral("UP Result:"));
}

// A null Data column leaves a form blank, while an empty value is read like a record cut off
// before its first field and shows zeros.
void TestEsuResults::nullAgainstEmpty()
{
    QWidget parent;
    TestResultHF hfNull(&parent);
    TestResultHF hfEmpty(&parent);
    TestResultPowerExtP2P p2pNull(&parent);
    TestResultPowerExtP2P p2pEmpty(&parent);
    hfNull.loadResult(m_rows->row(dataRow(225, QVariant(QVariant::ByteArray), 3.0)));
    p2pNull.loadResult(m_rows->row(dataRow(240, QVariant(QVariant::ByteArray))));
    // SQLite gives a zero-length blob back as NULL; an empty text is the empty value a server
    // database gives.
    hfEmpty.loadResult(m_rows->row(dataRow(225, QString(""), 3.0)));
    p2pEmpty.loadResult(m_rows->row(dataRow(240, QString(""))));
    // This covers the result box too: with null Data even the stored Result of 3.0 is not shown.
    for (QLineEdit* box : hfNull.findChildren<QLineEdit*>())
        QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
    for (QLineEdit* box : p2pNull.findChildren<QLineEdit*>())
        QVERIFY2(box->text().isEmpty(), qPrintable(box->objectName()));
    QCOMPARE(texts(hfEmpty, "hf_", {"esu_power", "esu_load_resistance"}), (QStringList{"0", "0"}));
    QCOMPARE(hfEmpty.findChild<QLineEdit*>(QStringLiteral("result"))->text(), QStringLiteral("3.000"));
    QCOMPARE(texts(p2pEmpty, "pe_", kP2PBoxes), QStringList({"0", "0", "0", "0", "0", "0", "0", "0"}));
}

ORVALIS_TEST_MAIN(TestEsuResults)

#include "tst_esuresults.moc"
