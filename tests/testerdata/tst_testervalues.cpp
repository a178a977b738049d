/*
 * Checks how tester data converts to and from its stored and displayed forms: instrument names and
 * codes, the 16-bit Patval word, pressure units, the table of test elements, and text fields in a
 * QDataStream. Most checks are table-driven: a _data slot adds columns and rows, and the slot of
 * the same name fetches one row at a time, calls the converter and compares. The details checks
 * work on one shared singleton table, two of them against the hand-written list kDetailsRows. The
 * text checks compare exact bytes or stream positions as well as text, so they pin the byte layout
 * too.
 */
#include "TestHarness.h"
#include "TesterStreams.h"

#include "testerdata/AsciiString.h"
#include "testerdata/Enumerations.h"
#include "testerdata/EquipmentClassString.h"
#include "testerdata/InstrumentTypeString.h"
#include "testerdata/MainsPolarityString.h"
#include "testerdata/Patval.h"
#include "testerdata/PatientConnectionTypeString.h"
#include "testerdata/PnqTestElementDetails.h"
#include "testerdata/PnqTextFields.h"
#include "testerdata/Pressure.h"
#include "testerdata/ReadPnqString.h"
#include "testerdata/ResultACDCString.h"
#include "testerdata/SingleFaultConditionString.h"
#include "testerdata/StatusString.h"
#include "testerdata/TestModeString.h"

#include <QTest>

#include <cmath>
#include <limits>

// Qt Test finds the private slots through the meta-object and runs them in declaration order. A
// slot named like another plus "_data" is not run as a test; it supplies the rows for its
// namesake. The names and types given to addColumn must match the QFETCH lines in the partner
// slot, so change both together.
class TestTesterValues : public QObject
{
    Q_OBJECT
private slots:
    void instrumentFromName_data();
    void instrumentFromName();
    void valueTexts_data();
    void valueTexts();

    void patvalEncode_data();
    void patvalEncode();
    void patvalDecode_data();
    void patvalDecode();
    void patvalClampMessages();

    void pressure_data();
    void pressure();
    void pressureDecimals();

    void detailsTable_data();
    void detailsTable();
    void detailsMissingIds();
    void detailsChooser_data();
    void detailsChooser();
    // Stands after the other details slots, so the table is released once their lookups are done.
    // Slots that need the table ask instance() for it again and keep no pointer between tests.
    void detailsRelease();

    void textReaders_data();
    void textReaders();
    void textWriters_data();
    void textWriters();
    void paddedFields_data();
    void paddedFields();
};

// Pins how strict the name match is. Case matters ("halvern merrit" gives 0), a trailing blank
// spoils "Halvern TX8 ", and unknown or empty names give 0. Extra text after the name is accepted
// for "Halvern Merrit", as "Halvern Merrit 2 rev B" still gives 16.
void TestTesterValues::instrumentFromName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("type");
    QTest::newRow("tx6_tx8") << "Halvern TX6/TX8" << 1;
    QTest::newRow("tx6") << "Halvern TX6" << 1;
    // The name without a blank between maker and model is accepted for TX6 as well.
    QTest::newRow("tx6_no_blank") << "HalvernTX6" << 1;
    QTest::newRow("tx8") << "Halvern TX8" << 2;
    QTest::newRow("merrit_exact") << "Halvern Merrit" << 16;
    QTest::newRow("merrit_prefix") << "Halvern Merrit 2 rev B" << 16;
    QTest::newRow("merrit_lower_case") << "halvern merrit" << 0;
    QTest::newRow("presk") << "Halvern Presk" << 4;
    QTest::newRow("oxlet") << "Halvern Oxlet" << 8;
    QTest::newRow("esa_ex9") << "Halvern ESA-EX9" << 32;
    // The plus sign decides the code: ESA-EX9 is 32 and ESA-EX9+ is 64, so a match that ignored
    // the last character would confuse the two.
    QTest::newRow("esa_ex9_plus") << "Halvern ESA-EX9+" << 64;
    QTest::newRow("ex9") << "Halvern EX9" << 32;
    QTest::newRow("ex9_plus") << "Halvern EX9+" << 64;
    QTest::newRow("calvor") << "Halvern Calvor" << 128;
    QTest::newRow("dextan") << "Halvern Dextan" << 256;
    QTest::newRow("irvena") << "Halvern Irvena" << 512;
    QTest::newRow("tx6_tx8_plus") << "Halvern TX6+/TX8+" << 1024;
    QTest::newRow("tx6_plus") << "Halvern TX6+" << 1024;
    QTest::newRow("tx8_plus") << "Halvern TX8+" << 2048;
    // Begins with the whole of "Halvern Dextan" yet must give 8192 and not 256, so a plain prefix
    // match on the shorter name would be wrong here.
    QTest::newRow("dx7") << "Halvern Dextan DX7" << 8192;
    QTest::newRow("trailing_blank") << "Halvern TX8 " << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestTesterValues::instrumentFromName()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    QCOMPARE(Zv::instrumentTypeFromName(name), type);
}

// Gathers the small code-to-text converters in one table; the kind column tells valueTexts which
// converter to call. A new kind needs rows here and a branch there.
void TestTesterValues::valueTexts_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");

    // Codes and names are not one to one. Instrument 1 and 2 share a text, as do 256 and 4096, so
    // a name turned into a code and back may differ: "Halvern TX8" gives 2, which prints as
    // "Halvern TX6/TX8". Codes are matched whole and not bit by bit: instrument 3 (1 and 2
    // together) gives "?", and sfc 6 (2 and 4 together) gives " - ". The fallback differs by
    // converter: unlisted modes give "?", while polarity 2 reads as "Normal".
    const struct { const char* kind; int value; const char* text; } rows[] = {
        {"instrument", 1, "Halvern TX6/TX8"}, {"instrument", 2, "Halvern TX6/TX8"}, {"instrument", 3, "?"},
        {"instrument", 4, "Halvern Presk"}, {"instrument", 8, "Halvern Oxlet"}, {"instrument", 16, "Halvern Merrit"},
        {"instrument", 32, "Halvern ESA-EX9"}, {"instrument", 64, "Halvern ESA-EX9+"}, {"instrument", 128, "Halvern Calvor"},
        {"instrument", 256, "Halvern Dextan"}, {"instrument", 4096, "Halvern Dextan"}, {"instrument", 512, "Halvern Irvena"},
        {"instrument", 1024, "Halvern TX6+/TX8+"}, {"instrument", 2048, "Halvern TX6+/TX8+"},
        {"instrument", 8192, "Halvern Dextan DX7"}, {"instrument", 0, ""}, {"instrument", -1, "?"},
        {"mode", 0, "Manual"}, {"mode", 1, "Semi-automatic"}, {"mode", 2, "Automatic"}, {"mode", 3, "?"},
        {"status", -1, ""}, {"status", 0, "Deleted"}, {"status", 1, "Pass"}, {"status", 2, "Fail"}, {"status", 3, "Skipped"},
        {"status", 4, "Info"}, {"status", 5, "Alert"}, {"status", 255, "Uploaded"}, {"status", 6, "?"},
        {"connection_short", 1, "B"}, {"connection_short", 2, "BF"}, {"connection_short", 3, "CF"},
        {"connection_short", 0, "?"}, {"connection_long", 1, "Type B"}, {"connection_long", 2, "Type BF"},
        {"connection_long", 3, "Type CF"}, {"connection_long", 4, "?"},
        {"acdc", 0, "AC/DC combined"}, {"acdc", 1, "AC"}, {"acdc", 2, "DC"}, {"acdc", 3, "?"},
        {"sfc", 2, "Neutral O/C"}, {"sfc", 4, "Earth O/C"}, {"sfc", 8, "Source Reversed"}, {"sfc", 6, " - "},
        {"sfc", 1, " - "}, {"polarity", 1, "Reversed"}, {"polarity", 0, "Normal"}, {"polarity", 2, "Normal"},
        {"class", 0, " - "}, {"class", 1, "Class I"}, {"class", 2, "Class II"}, {"class", 3, "?"},
    };
    // addRow formats its tag printf-style, so a failure is reported as, for example, "status_255".
    // The tag is built from kind and value alone, so keep each such pair to one row.
    for (const auto& r : rows)
        QTest::addRow("%s_%d", r.kind, r.value) << r.kind << r.value << r.text;
}

void TestTesterValues::valueTexts()
{
    QFETCH(QString, kind);
    QFETCH(int, value);
    QFETCH(QString, text);
    QString got;
    if (kind == "instrument")
        got = Zv::InstrumentTypeString::toString(value);
    else if (kind == "mode")
        got = Zv::TestModeString::toString(value);
    else if (kind == "status")
        got = Zv::StatusString::toString(value);
    else if (kind == "connection_short")
        got = Zv::PatientConnectionTypeString::toString(value, true);
    else if (kind == "connection_long")
        got = Zv::PatientConnectionTypeString::toString(value, false);
    else if (kind == "acdc")
        got = Zv::ResultACDCString::toString(value);
    else if (kind == "sfc")
        got = Zv::SingleFaultConditionString::toString(value);
    else if (kind == "polarity")
        got = Zv::MainsPolarityString::toString(value);
    else if (kind == "class")
        got = Zv::EquipmentClassString::toString(value);
    QCOMPARE(got, text);
}

// The word holds a scale in its top two bits and a 14-bit magnitude below; the value is the
// magnitude divided by 10 to the power of the scale. So 0.2 becomes 200 (0x0C8) with scale 3
// (0xC000), giving 0xC0C8, and 70.0 becomes 7000 (0x1B58) with scale 2 (0x8000), giving 0x9B58.
// The decoded column holds what survives the rounding.
void TestTesterValues::patvalEncode_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("word");
    QTest::addColumn<float>("decoded");
    QTest::newRow("0.2") << 0.2f << 0xC0C8 << 0.2f;
    QTest::newRow("1.0") << 1.0f << 0xC3E8 << 1.0f;
    QTest::newRow("70.0") << 70.0f << 0x9B58 << 70.0f;
    QTest::newRow("5000.0") << 5000.0f << 0x1388 << 5000.0f;
    QTest::newRow("500.0") << 500.0f << 0x5388 << 500.0f;
    QTest::newRow("50.0") << 50.0f << 0x9388 << 50.0f;
    QTest::newRow("10.0") << 10.0f << 0x83E8 << 10.0f;
    // The scale is chosen from the value before rounding. 999.96 is below 1000, so it gets scale
    // 1; 9999.6 then rounds to 10000 (0x2710), and with 0x4000 the word is 0x6710. The magnitude
    // still fits in 14 bits, so it decodes to 1000.0 without moving to scale 0.
    QTest::newRow("999.96_rounds_into_next_scale") << 999.96f << 0x6710 << 1000.0f;
    QTest::newRow("9.9996_rounds_into_next_scale") << 9.9996f << 0xE710 << 10.0f;
    // A half rounds up at scale 0, where no decimals are kept, so this value does not survive the
    // round trip: 1234.5 comes back as 1235.
    QTest::newRow("1234.5_half_up") << 1234.5f << 1235 << 1235.0f;
    QTest::newRow("1234.4_down") << 1234.4f << 1234 << 1234.0f;
    // Zero takes the finest scale like other values below 10, so its word is 0xC000 and not 0.
    QTest::newRow("zero") << 0.0f << 0xC000 << 0.0f;
    QTest::newRow("15500_top") << 15500.0f << 0x3C8C << 15500.0f;
    QTest::newRow("99.99") << 99.99f << 0xA70F << 99.99f;
    // The boundaries belong to the coarser scale. 99.99 still uses scale 2 with magnitude 9999,
    // while 100.0 uses scale 1 with magnitude 1000 (0x3E8), giving 0x43E8.
    QTest::newRow("100_scale_boundary") << 100.0f << 0x43E8 << 100.0f;
    QTest::newRow("1000_scale_boundary") << 1000.0f << 0x03E8 << 1000.0f;
}

// Checks the exact word first and then decodes the expected word, not the encoder's result, so
// each direction is tested on its own. The float QCOMPARE is Qt's fuzzy comparison, which allows
// for the last digits of a decoded value.
void TestTesterValues::patvalEncode()
{
    QFETCH(float, value);
    QFETCH(int, word);
    QFETCH(float, decoded);
    QCOMPARE(int(Zv::patvalEncode(value)), word);
    QCOMPARE(Zv::patvalDecode(Zv::Patval(word)), decoded);
}

// Uses the largest magnitude, 0x3FFF or 16383, at each of the four scales. Decoding applies no
// upper limit of 15500: scale 0 gives the full 16383, and scale 3 gives 16.383.
void TestTesterValues::patvalDecode_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<float>("value");
    QTest::newRow("scale0_max_magnitude") << 0x3FFF << 16383.0f;
    QTest::newRow("scale1") << 0x7FFF << 1638.3f;
    QTest::newRow("scale2") << 0xBFFF << 163.83f;
    QTest::newRow("scale3") << 0xFFFF << 16.383f;
    QTest::newRow("scale3_zero") << 0xC000 << 0.0f;
}

void TestTesterValues::patvalDecode()
{
    QFETCH(int, word);
    QFETCH(float, value);
    QCOMPARE(Zv::patvalDecode(Zv::Patval(word)), value);
}

// Pins the clamping at both ends: values below 0 become 0 (0xC000) and values above 15500 become
// 15500 (0x3C8C). Each ignoreMessage must come before the call that logs, and it also makes the
// test fail if that exact message never arrives, so the message texts are part of the check.
void TestTesterValues::patvalClampMessages()
{
    QTest::ignoreMessage(QtDebugMsg, "Warning - Patval <0. Setting to 0");
    QCOMPARE(int(Zv::patvalEncode(-3.0f)), 0xC000);
    QTest::ignoreMessage(QtDebugMsg, "Warning - Patval >15500.0 Setting to 15500.0");
    QCOMPARE(int(Zv::patvalEncode(20000.0f)), 0x3C8C);
    // Not a number is no value the instrument could take; it goes out as 0 like a negative one.
    QTest::ignoreMessage(QtDebugMsg, "Warning - Patval <0. Setting to 0");
    QCOMPARE(int(Zv::patvalEncode(std::numeric_limits<float>::quiet_NaN())), 0xC000);
    QTest::ignoreMessage(QtDebugMsg, "Warning - Patval >15500.0 Setting to 15500.0");
    QCOMPARE(int(Zv::patvalEncode(std::numeric_limits<float>::infinity())), 0x3C8C);
}

// The unit codes are 0 mmHg, 1 psi, 2 kPa and 3 bar. Conversion goes to or from mmHg: a pair
// without unit 0, such as psi to kPa, leaves the value as it was, and so does a code outside 0 to
// 3. To get from psi to kPa a caller has to pass through mmHg in two calls.
void TestTesterValues::pressure_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<float>("expected");
    QTest::newRow("mmhg_to_psi") << 100.0f << 0 << 1 << 1.9336775f;
    QTest::newRow("mmhg_to_kpa") << 100.0f << 0 << 2 << 13.332237f;
    QTest::newRow("mmhg_to_bar") << 100.0f << 0 << 3 << 0.13332237f;
    QTest::newRow("psi_to_mmhg") << 1.9336775f << 1 << 0 << 100.0f;
    QTest::newRow("kpa_to_mmhg") << 13.332237f << 2 << 0 << 100.0f;
    QTest::newRow("bar_to_mmhg") << 0.13332237f << 3 << 0 << 100.0f;
    QTest::newRow("psi_to_kpa_unchanged") << 5.0f << 1 << 2 << 5.0f;
    QTest::newRow("same_unit_unchanged") << 5.0f << 0 << 0 << 5.0f;
    QTest::newRow("unit_out_of_range_unchanged") << 5.0f << 0 << 4 << 5.0f;
    QTest::newRow("negative_from_unchanged") << 5.0f << -1 << 0 << 5.0f;
}

void TestTesterValues::pressure()
{
    QFETCH(float, value);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(float, expected);
    // Changes value in place, which is why the fetched variable itself is compared below.
    convertPressure(value, from, to);
    // The tolerance is relative, one part in 100000, so it suits both 100 mmHg (0.001 allowed) and
    // 0.13332237 bar (about 0.0000013 allowed). The message prints nine significant digits, enough
    // to tell neighbouring floats apart.
    QVERIFY2(std::fabs(value - expected) <= 1e-5f * std::fabs(expected), qPrintable(QString::number(double(value), 'g', 9)));
}

// mmHg is shown with 2 decimals and the other units with 5. Codes outside the range, here 4 and
// -1, also get 5.
void TestTesterValues::pressureDecimals()
{
    QCOMPARE(decimalsForPressureUnit(0), 2);
    for (int unit : {1, 2, 3, 4, -1})
        QCOMPARE(decimalsForPressureUnit(unit), 5);
}

// The table as the test vocabulary is meant to be, written out from the format description
// (megaohm as the views print it, "MΩ", not the instruments' "MO"):
// key|name|unit|mask|category|selectable|classes|numeric|decimals|hidden
static const char* const kDetailsRows[] = {
    "1|Visual Test||1025|0|1|7|0|0|0",
    "17|Earth Bond|Ω|1025|1|1|2|4|3|0",
    "18|Earth Bond Negative|Ω|0|1|1|2|4|3|0",
    "21|Earth Bond 25A|Ω|0|1|1|2|4|3|0",
    "32|Insulation EUT 250V|MΩ|1025|2|1|6|4|2|0",
    "33|Insulation EUT 500V|MΩ|1025|2|1|6|4|2|0",
    "34|Insulation AP 250V|MΩ|1025|2|1|6|4|2|0",
    "35|Insulation AP 500V|MΩ|1025|2|1|6|4|2|0",
    "46|Insulation Applied Parts Mains 250V|MΩ|1025|2|1|6|4|2|0",
    "47|Insulation Applied Parts Mains 500V|MΩ|1025|2|1|6|4|2|0",
    "48|Earth Leakage (Direct)|µA|1025|3|1|2|4|0|0",
    "49|Earth Leakage (NFPA99)|µA|0|3|0|2|4|0|0",
    "50|Earth Leakage (AS/NZS 3551)|µA|1025|3|1|2|4|0|0",
    "51|Earth Leakage (AS/NZS 3200)|µA|1025|3|1|2|4|0|0",
    "64|Enclosure Leakage (60601)|µA|1025|3|1|6|4|0|0",
    "66|Chassis Leakage (NFPA99)|µA|1025|3|1|6|4|0|0",
    "67|Enclosure Leakage (AS/NZS 3200)|µA|1025|3|1|6|4|0|0",
    "69|Equipment Leakage (Direct)|µA|1025|3|1|6|4|0|0",
    "70|Equipment Leakage (Alternative)|µA|1025|3|1|6|4|0|0",
    "71|Applied Part Leakage (Direct)|µA|1025|3|1|6|4|0|0",
    "72|Applied Part Leakage (Alternative)|µA|1025|3|1|6|4|0|0",
    "80|Patient Leakage (60601)|µA|1025|3|1|6|4|0|0",
    "81|Patient Leakage (NFPA99)|µA|1025|3|1|6|4|0|0",
    "83|Equipment Leakage (Differential)|µA|1025|3|1|6|4|0|0",
    "84|Applied Part Leakage (AS/NZS 3551)|µA|1025|3|1|6|4|0|0",
    "85|Patient Leakage (AS / NZS 3200)|µA|1025|3|1|6|4|0|0",
    "96|Patient Leakage F Type (60601)|µA|1025|3|1|6|4|0|0",
    "98|Patient Leakage F Type (NFPA 99)|µA|1025|3|1|6|4|0|0",
    "99|Mains Contact Current (AS/NZS 3551)|µA|1025|3|1|6|4|0|0",
    "100|Patient Leakage F Type (AS / NZS 3200)|µA|1025|3|1|6|4|0|0",
    "112|Patient Auxiliary Leakage (60601)|µA|1025|3|1|6|4|0|0",
    "113|Patient Auxiliary AP-AP|µA|1025|3|1|6|4|0|0",
    "114|Patient Auxiliary Applied Part to All Leakage|µA|0|3|1|6|4|0|0",
    "115|Patient Auxiliary Leakage (AS/NZS 3200)|µA|1025|3|1|6|4|0|0",
    "144|Load Test|kVA|0|0|0|6|4|2|0",
    "145|IEC Wiring Test||1025|0|1|6|4|3|0",
    "146|Live-PE voltage|V|0|0|0|6|4|0|0",
    "147|Load Current|A|0|0|0|6|4|2|0",
    "148|Neutral-PE Voltage|V|0|0|0|6|4|2|0",
    "149|Live-Neutral Voltage|V|0|0|0|6|4|2|0",
    "176|NIBP Leak Test||20|0|1|7|0|0|0",
    "177|NIBP Pop-off Test||20|0|1|7|0|0|0",
    "178|NIBP settings (O-curve)||4|0|1|7|0|0|0",
    "179|NIBP Simulation||4|0|1|7|0|0|0",
    "180|SPO2 Monitor Type||8|0|1|7|0|0|1",
    "181|SPO2 Start Simulation||8|0|1|7|0|0|0",
    "183|SPO2 Start Chronometer Test||8|0|1|7|0|0|0",
    "184|SPO2 Chronometer Test||8|0|1|7|0|0|0",
    "185|SPO2 End Chronometer Test||8|0|1|7|0|0|0",
    "186|NIBP Test Settings||16|0|1|7|0|0|0",
    "187|SPO2 Test Settings||16|0|1|7|0|0|1",
    "188|Patient Test Settings||16|0|1|7|0|0|0",
    "189|Start All Tests||16|0|1|7|0|0|0",
    "190|NIBP Static Pressure Test||20|0|1|7|0|0|0",
    "191|NIBP Stop Static Pressure Test||20|0|1|7|0|0|0",
    "192|IBP Static Test||16|0|1|7|0|0|0",
    "193|Performance Wave Test||16|0|1|7|0|0|0",
    "194|SPO2 Monitor Type||8|0|1|7|0|0|0",
    "195|SPO2 Test Settings||16|0|1|7|0|0|0",
    "208|Insulation EUT 50V|MΩ|1024|2|1|6|4|2|0",
    "209|Insulation EUT 100V|MΩ|1024|2|1|6|4|2|0",
    "210|Insulation AP 50V|MΩ|1024|2|1|6|4|2|0",
    "211|Insulation AP 100V|MΩ|1024|2|1|6|4|2|0",
    "212|Insulation Applied Parts Mains 50V|MΩ|1024|2|1|6|4|2|0",
    "213|Insulation Applied Parts Mains 100V|MΩ|1024|2|1|6|4|2|0",
    "224|REM Test||224|0|1|7|0|0|0",
    "225|HF Leakage Test||224|0|1|7|0|0|0",
    "226|Continuous Power Test||224|0|1|7|0|0|0",
    "227|Graph Power Test||224|0|1|7|0|0|0",
    "228|External Load Power Test||224|0|1|7|0|0|0",
    "229|Defib Test||256|0|1|1|4|4|0",
    "230|AED Test||256|0|1|1|4|4|0",
    "233|Synch Test||256|0|1|1|4|4|0",
    "234|Charge Test||256|0|1|1|4|4|0",
    "235|Flow Rate Test||512|0|1|1|4|4|0",
    "236|Occlusion Test||512|0|1|1|4|4|0",
    "237|PCA Test||512|0|1|1|4|4|0",
    "238|Continuous Power Test (PtP)||128|0|1|7|0|0|0",
    "239|Graph Power Test (PtP)||128|0|1|7|0|0|0",
    "240|External Load Power Test (PtP)||128|0|1|7|0|0|0",
    "241|Continuous Current Test||224|0|1|7|0|0|0",
    "242|Graph Current Test||224|0|1|7|0|0|0",
    "243|External Load Current Test||224|0|1|7|0|0|0",
    "253|User Test||1789|0|1|7|4|4|0",
};

void TestTesterValues::detailsTable_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("fields");
    for (const char* row : kDetailsRows) {
        // The rows hold Ω and µ as UTF-8, so they must be decoded as such before splitting. split
        // keeps empty parts by default, and the field positions depend on that: in "1|Visual
        // Test||1025|..." the unit is an empty field 2 and the mask stays at field 3.
        const QStringList f = QString::fromUtf8(row).split(QLatin1Char('|'));
        QTest::addRow("%s", qPrintable(f.at(0))) << f.at(0).toInt() << f;
    }
}

void TestTesterValues::detailsTable()
{
    QFETCH(int, key);
    QFETCH(QStringList, fields);
    const Zv::PnqTestElementInfo* info = Zv::PnqTestElementDetails::instance()->details(quint8(key));
    QVERIFY(info);
    // Key and id agree except for key 180, whose entry carries id 194. Code that looks up 180 and
    // then stores the id of the entry therefore ends up with 194.
    QCOMPARE(int(info->id), key == 180 ? 194 : key);
    QCOMPARE(info->name, fields.at(1));
    QCOMPARE(info->unit, fields.at(2));
    QCOMPARE(info->instrumentMask, fields.at(3).toInt());
    QCOMPARE(info->category, fields.at(4).toInt());
    QCOMPARE(info->selectable, fields.at(5) == "1");
    QCOMPARE(int(info->equipmentClasses), fields.at(6).toInt());
    QCOMPARE(info->numeric, fields.at(7).toInt());
    QCOMPARE(info->decimals, fields.at(8).toInt());
    QCOMPARE(info->hidden, fields.at(9) == "1");
    QCOMPARE(Zv::testName(key), fields.at(1));
}

// The counterpart of detailsTable: that test shows each listed key is present, this one that no
// other key is. Comparing the sizes and then walking the whole byte range means that an entry
// added to the table without a row in kDetailsRows fails here.
void TestTesterValues::detailsMissingIds()
{
    QSet<int> listed;
    for (const char* row : kDetailsRows)
        listed.insert(QString::fromUtf8(row).section(QLatin1Char('|'), 0, 0).toInt());
    const Zv::PnqTestElementDetails* table = Zv::PnqTestElementDetails::instance();
    QCOMPARE(table->entries().size(), listed.size());
    // The counter is an int because a quint8 wraps from 255 to 0 and would never reach 256.
    for (int id = 0; id < 256; ++id)
        QCOMPARE(table->details(quint8(id)) != nullptr, listed.contains(id));
    for (int id : {0, 82, 182, 254, 255})
        QVERIFY(!table->details(quint8(id)));
    // testName takes an int, so it can be asked about numbers that no quint8 key can hold, such as
    // -1 and 1000. Unknown ids give an empty string.
    QCOMPARE(Zv::testName(182), QString());
    QCOMPARE(Zv::testName(-1), QString());
    QCOMPARE(Zv::testName(1000), QString());
    // Ascending key order, as the step chooser lists them.
    const QList<quint8> keys = table->entries().keys();
    QVERIFY(std::is_sorted(keys.begin(), keys.end()));
}

// The step chooser's rule, as its callers apply it to the table.
static QList<int> chooserIds(int instrumentType, int equipmentClass)
{
    QList<int> ids;
    const auto& entries = Zv::PnqTestElementDetails::instance()->entries();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const Zv::PnqTestElementInfo* e = it.value();
        // The mask has one bit for each instrument type. For example, 1025 is 1024 + 1, so the
        // entry is offered for types 1 and 1024 but not for 2. A mask of 0 matches no type, which
        // keeps entries such as 18 (Earth Bond Negative) out even though they are selectable.
        if (!e->selectable || e->hidden || !(e->instrumentMask & instrumentType))
            continue;
        // The class number is a bit position: class 0 tests bit 1, class 1 bit 2 and class 2 bit
        // 4. An entry with classes 6 is thus offered for classes 1 and 2, and one with 2 for class
        // 1 alone. Type 32 skips this filter.
        if (instrumentType != 32 && !(e->equipmentClasses & (1 << equipmentClass)))
            continue;
        // Adds the id of the entry and not its map key. The hidden check above keeps key 180 from
        // adding a second 194 next to the entry with key 194.
        ids << e->id;
    }
    return ids;
}

// Each row names ids that must appear and ids that must not; ids in neither list are not checked.
// The absent ids cover different reasons: 17 has classes 2 and so fails for class 2, 208 has mask
// 1024 and fails for type 1, and 49 is neither selectable nor in any mask.
void TestTesterValues::detailsChooser_data()
{
    QTest::addColumn<int>("instrument");
    QTest::addColumn<int>("equipmentClass");
    QTest::addColumn<QList<int>>("listed");
    QTest::addColumn<QList<int>>("notListed");
    QTest::newRow("tx6_class2_no_earth_tests") << 1 << 2 << QList<int>{1, 32, 64, 80, 145} << QList<int>{17, 48, 50, 51, 208};
    QTest::newRow("tx6_class1") << 1 << 1 << QList<int>{17, 48, 32} << QList<int>{208, 209, 213, 49, 144};
    QTest::newRow("tx6plus_class1_low_voltage") << 1024 << 1 << QList<int>{208, 209, 210, 211, 212, 213} << QList<int>{146};
    QTest::newRow("esa_any_class") << 32 << 0 << QList<int>{224, 225, 226, 227, 228, 241, 242, 243, 253}
                                   << QList<int>{238, 239, 240};
    QTest::newRow("oxlet_hidden_twin") << 8 << 1 << QList<int>{194, 181} << QList<int>{180};
}

void TestTesterValues::detailsChooser()
{
    QFETCH(int, instrument);
    QFETCH(int, equipmentClass);
    QFETCH(QList<int>, listed);
    QFETCH(QList<int>, notListed);
    const QList<int> ids = chooserIds(instrument, equipmentClass);
    for (int id : listed)
        QVERIFY2(ids.contains(id), qPrintable(QString::number(id)));
    for (int id : notListed)
        QVERIFY2(!ids.contains(id), qPrintable(QString::number(id)));
    // Key 180 is listed under no type: its entry is hidden and answers with id 194.
    QCOMPARE(ids.count(194), instrument == 8 ? 1 : 0);
}

// Releasing twice in a row must do no harm, and the next lookup must work again without any set-up
// call. The pointer taken before the release is not used afterwards, since the object behind it
// may be gone.
void TestTesterValues::detailsRelease()
{
    Zv::PnqTestElementDetails* first = Zv::PnqTestElementDetails::instance();
    QCOMPARE(Zv::PnqTestElementDetails::instance(), first);
    Zv::PnqTestElementDetails::release();
    Zv::PnqTestElementDetails::release();
    QCOMPARE(Zv::testName(17), QString::fromUtf8("Earth Bond"));
    QVERIFY(Zv::PnqTestElementDetails::instance()->details(17));
}

// Reader name, input bytes, text read, bytes taken, stream status afterwards.
void TestTesterValues::textReaders_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("taken");
    QTest::addColumn<bool>("ok");

    // One character more than fits beside a NUL in the 26 bytes that readPnqString takes at most.
    // The limit counts the NUL: 25 characters and the NUL are 26 bytes, but after 26 characters
    // the reader stops and leaves the NUL in the stream for whatever is read next.
    const QByteArray x26(26, 'x');
    QTest::newRow("pnq_text_and_nul") << "pnq" << hex("41 42 00 43") << "AB" << 3 << true;
    QTest::newRow("pnq_empty") << "pnq" << hex("00 41") << "" << 1 << true;
    QTest::newRow("pnq_25_chars") << "pnq" << QByteArray(25, 'x') + hex("00 01") << QString(25, 'x') << 26 << true;
    QTest::newRow("pnq_26_chars_leaves_nul") << "pnq" << x26 + hex("00") << QString(x26) << 26 << true;
    QTest::newRow("pnq_no_nul_stops_at_26") << "pnq" << QByteArray(40, 'y') << QString(26, 'y') << 26 << true;
    // Running out of data before a NUL or the limit keeps the characters read so far but leaves
    // the stream status not Ok, so a caller has to check the status to notice the cut.
    QTest::newRow("pnq_stream_ends") << "pnq" << hex("41 42") << "AB" << 2 << false;
    QTest::newRow("pnq_nothing_left") << "pnq" << QByteArray() << "" << 0 << false;
    QTest::newRow("pnq_latin1_bytes") << "pnq" << hex("B5 E9 00") << QString::fromUtf8("µé") << 3 << true;
    QTest::newRow("pnq5_code") << "pnq5" << hex("31 32 33 34 00") << "1234" << 5 << true;
    QTest::newRow("pnq5_no_nul") << "pnq5" << hex("31 32 33 34 35 36") << "12345" << 5 << true;
    QTest::newRow("pnq128_comment") << "pnq128" << QByteArray(127, 'c') + hex("00") << QString(127, 'c') << 128 << true;
    QTest::newRow("pnq128_stops") << "pnq128" << QByteArray(130, 'c') << QString(128, 'c') << 128 << true;
    QTest::newRow("ascii_200") << "ascii" << QByteArray(200, 'n') + hex("00 09") << QString(200, 'n') << 201 << true;
    QTest::newRow("ascii_201_leaves_nul") << "ascii" << QByteArray(201, 'n') + hex("00") << QString(201, 'n') << 201 << true;
    QTest::newRow("ascii32_31") << "ascii32" << QByteArray(31, 'm') + hex("00") << QString(31, 'm') << 32 << true;
    QTest::newRow("ascii32_stops_at_32") << "ascii32" << QByteArray(40, 'm') << QString(32, 'm') << 32 << true;
    QTest::newRow("nul_no_limit") << "nul" << QByteArray(300, 'z') + hex("00") << QString(300, 'z') << 301 << true;
    // Without a limit, a missing NUL makes the reader run to the end of the data. The ten
    // characters are still returned, and the status reports the failure.
    QTest::newRow("nul_runs_to_end") << "nul" << QByteArray(10, 'z') << QString(10, 'z') << 10 << false;
}

void TestTesterValues::textReaders()
{
    QFETCH(QString, reader);
    QFETCH(QByteArray, input);
    QFETCH(QString, text);
    QFETCH(int, taken);
    QFETCH(bool, ok);
    QDataStream stream(input);
    setUpStream(stream);
    // A marker that no row expects. A reader that returned without setting its output would be
    // caught, even in the rows that expect an empty text.
    QString got = QStringLiteral("unset");
    if (reader == "pnq")
        readPnqString(stream, got);
    else if (reader == "pnq5")
        Zv::readPnqString5(stream, got);
    else if (reader == "pnq128")
        Zv::readPnqString128(stream, got);
    else if (reader == "ascii")
        readAsciiString(stream, got);
    else if (reader == "ascii32")
        Zv::readAsciiString32(stream, got);
    else if (reader == "nul")
        Zv::readNulString(stream, got);
    QCOMPARE(got, text);
    // The position shows how many bytes the reader took. It matters as much as the text, because a
    // reader that takes one byte too many or too few shifts each field after it.
    QCOMPARE(int(stream.device()->pos()), taken);
    QCOMPARE(stream.status() == QDataStream::Ok, ok);
}

// Writers cut each text to what its reader takes before the NUL, so the NUL always follows.
void TestTesterValues::textWriters_data()
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("pnq_short") << "pnq" << "AB" << hex("41 42 00");
    QTest::newRow("pnq_empty") << "pnq" << "" << hex("00");
    QTest::newRow("pnq_cut_to_25") << "pnq" << QString(30, 'a') << QByteArray(25, 'a') + hex("00");
    QTest::newRow("pnq_outside_latin1_is_question_mark") << "pnq" << QString::fromUtf8("Ω µ") << hex("3F 20 B5 00");
    // The length is given because the literal contains a NUL, at which a plain C string would end.
    // The writer has to stop there too, since a reader would take that NUL as the end and then
    // read "cd" as the next field.
    QTest::newRow("pnq_embedded_nul_ends_text") << "pnq" << QString::fromLatin1("ab\0cd", 5) << hex("61 62 00");
    QTest::newRow("ascii_cut_to_200") << "ascii" << QString(250, 'b') << QByteArray(200, 'b') + hex("00");
    QTest::newRow("ascii_200_whole") << "ascii" << QString(200, 'b') << QByteArray(200, 'b') + hex("00");
    QTest::newRow("ascii_latin1") << "ascii" << QString::fromUtf8("é€") << hex("E9 3F 00");
    // The limit passed for this row is the reader's, 5 bytes with the NUL, so the writer keeps 4
    // characters: "123456" goes out as "1234" and a NUL.
    QTest::newRow("pnq_code_limit") << "pnq5" << "123456" << hex("31 32 33 34 00");
    QTest::newRow("pnq_no_limit") << "nul" << QString(300, 'c') << QByteArray(300, 'c') + hex("00");
}

void TestTesterValues::textWriters()
{
    QFETCH(QString, writer);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // Collects what the chosen writer puts into the stream, so the comparison below covers the
    // terminator and the length as well as the characters.
    const QByteArray out = streamed([&](QDataStream& s) {
        if (writer == "pnq")
            Zv::writePnqString(s, text);
        else if (writer == "ascii")
            writeAsciiString(s, text);
        else if (writer == "pnq5")
            Zv::writePnqString(s, text, Zv::PnqString5ReadLimit);
        else if (writer == "nul")
            Zv::writePnqString(s, text, Zv::NoTextLimit);
    });
    QCOMPARE(out.toHex(' '), bytes.toHex(' '));
}

// Fixed-width fields are filled up with zero bytes and need no terminator: a text of 26 characters
// uses all of a 26-byte field. Longer text is cut to the width. Characters outside Latin-1 become
// "?", so "€1" reads back as "?1".
void TestTesterValues::paddedFields_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("readBack");
    QTest::newRow("w16_short") << 16 << "ab" << hex("61 62") + QByteArray(14, '\0') << "ab";
    QTest::newRow("w20_empty") << 20 << "" << QByteArray(20, '\0') << "";
    QTest::newRow("w26_exact_no_nul") << 26 << QString(26, 'q') << QByteArray(26, 'q') << QString(26, 'q');
    QTest::newRow("w26_cut") << 26 << QString(30, 'q') << QByteArray(26, 'q') << QString(26, 'q');
    QTest::newRow("w20_question_mark") << 20 << QString::fromUtf8("€1") << hex("3F 31") + QByteArray(18, '\0') << "?1";
}

void TestTesterValues::paddedFields()
{
    QFETCH(int, width);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, readBack);
    const QByteArray out = streamed([&](QDataStream& s) {
        if (width == 16)
            Zv::writePaddedString16(s, text);
        else if (width == 20)
            Zv::writePaddedString20(s, text);
        else
            Zv::writePaddedString26(s, text);
    });
    QCOMPARE(out.toHex(' '), bytes.toHex(' '));

    // The extra byte 0x7E stands for the start of the next field. For a full 26-byte field it
    // shows that the reader stops at the width and does not search on for a NUL.
    QByteArray input = bytes + hex("7E");
    QDataStream in(input);
    setUpStream(in);
    QString got;
    if (width == 16)
        Zv::readPaddedString16(in, got);
    else if (width == 20)
        Zv::readPaddedString20(in, got);
    else
        Zv::readPaddedString26(in, got);
    QCOMPARE(got, readBack);
    QCOMPARE(int(in.device()->pos()), width);

    // A field cut short by the end of the data reads what is there.
    QByteArray shortInput = bytes.left(width / 2);
    QDataStream cut(shortInput);
    setUpStream(cut);
    Zv::readPaddedString(cut, got, width);
    QCOMPARE(got, readBack.left(width / 2));
    QCOMPARE(cut.status(), QDataStream::ReadPastEnd);
}

// The moc file included below is needed because a class with Q_OBJECT is defined in this .cpp and
// not in a header; without it the meta-object code would be missing at link time.
ORVALIS_TEST_MAIN(TestTesterValues)
#include "tst_testervalues.moc"
