/*
 * Fills small certificate templates from electrosurgical test rows in a database and compares the
 * resulting HTML, plots and printed PDF with values written out by hand. QtTest calls init()
 * before each test function and each of its data rows, so every case starts with the database
 * opened anew and two different locales set, and cleanup() undoes this. A test adds a result set
 * through m_rows, keeps the id it gets back and hands that id with a template to
 * CertificateRows::filled() or to a CertificateMaker. The checks cover the text of single members,
 * the order in which sections are placed, and the numbering and drawing of graphs.
 */
#include "CertificateRows.h"
#include "EsuRecords.h"
#include "PdfTools.h"
#include "StoredResultRow.h"
#include "TestHarness.h"

#include "certificates/CertificateTemplate.h"
#include "certificates/HtmlPrinter.h"
#include "core/Accessors.h"
#include "support/Settings.h"

#include <QLocale>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <qwt_plot.h>
#include <qwt_text.h>

namespace {

// Member endings of the power blocks, in the order the template prints them. This is also the
// order of the values in the records below, so the expected text reads in step with the hex words:
// nine endings give a name, seven values and a status.
const QStringList kPowerEndings{"_TEST", "_DATA_ESU", "_DATA_LOAD", "_DATA_RMS", "_DATA_MA_RMS", "_DATA_V_RMS",
                                "_DATA_PEAK_V", "_DATA_CFRESULT", "_DATA_STATUS"};
// The point-to-point records hold one value more, peak to peak, between the peak voltage and the
// crest factor. A Skipped section therefore shows eight dashes here and seven with the list above.
const QStringList kP2PEndings{"_TEST", "_DATA_ESU", "_DATA_LOAD", "_DATA_RMS", "_DATA_MA_RMS", "_DATA_V_RMS",
                              "_DATA_PEAK_V", "_DATA_PEAK_2_PEAK_V", "_DATA_CFRESULT", "_DATA_STATUS"};

} // namespace

// QtTest runs the private slots in the order of their declaration and takes the rows for a slot
// from the one of the same name ending in _data. A pair has to keep matching names, or the test
// runs without its columns.
class TestCertificateEsu : public QObject
{
    Q_OBJECT
private:
    AssetsTestDatabase m_db;
    // Replaced in init(), so what one case has added is not carried in this object into the next.
    CertificateRows m_rows;

private slots:
    void init()
    {
        // Certificate settings left by an earlier run could change the output, so they go before
        // anything is filled.
        Zv::Settings().remove(QStringLiteral("win/Certificates"));
        QVERIFY(m_db.open(QStringLiteral("esu.db")));
        QVERIFY(m_db.run(certificateFixtureRows()));
        m_rows = CertificateRows();
        // The two locales differ on purpose. With a decimal point in the default one and a decimal
        // comma in the application's, an expected 1,41 shows that a bare number was formatted with
        // the application locale and not with QLocale's default.
        QLocale::setDefault(QLocale(QStringLiteral("en_GB")));
        setApplicationLocale(QLocale(QStringLiteral("de_DE")));
    }
    void cleanup()
    {
        m_db.close();
        // Both locales are global to the process, so they are put back even when a check has
        // failed: QtTest calls cleanup() after a failed test function too.
        QLocale::setDefault(QLocale::c());
        setApplicationLocale(QLocale::c());
    }

    void numericMembers_data();
    void numericMembers();
    void infusionUserTest();
    void placement_data();
    void placement();
    void twoCertificatesStartAfresh();
    void graphSections();
    void graphStatus_data();
    void graphStatus();
    void graphPlacementOtherInstruments();
    void missingBlocks();
};

void TestCertificateEsu::numericMembers_data()
{
    QTest::addColumn<int>("testerType");
    QTest::addColumn<int>("testId");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("sequence");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QStringList>("endings");
    QTest::addColumn<QString>("expected");

    // The comparison is with the HTML source and not with rendered text, so the sign has to appear
    // as its entity.
    const QString ohm = QStringLiteral("&#x2126;");
    const QStringList rem{"_TEST", "_DATA_DOWN", "_DATA_UP", "_DATA_STATUS"};
    // REM: up 50, down 150.
    const QByteArray remData = QByteArray::fromHex("07E001" "0032" "0096");
    // The record begins with its own length in bytes, here 7, and the test id, 0xE0 = 224; two
    // big-endian words follow the third byte. The words hold up before down, but the template asks
    // for down first, so 150 comes before 50. The plain string literals land in QString columns
    // because QtTest converts const char* in a data row.
    QTest::newRow("REM") << 128 << 224 << 1 << remData << QByteArray() << "TESTRESULT_REMTEST" << rem
                         << "[REM Test|150" + ohm + "|50" + ohm + "|Pass]";
    // The record is the same as above and still holds 50 and 150, so the dashes come from the
    // status 3 of the row and not from missing values.
    QTest::newRow("REM Skipped") << 128 << 224 << 3 << remData << QByteArray() << "TESTRESULT_REMTEST" << rem
                                 << "[REM Test|-|-|Skipped]";
    // HF: power 100, load 200, 150 mA, configuration 3.
    QTest::newRow("HF") << 32 << 225 << 2 << QByteArray::fromHex("0BE101" "0064" "00C8" "0096" "0003") << QByteArray()
                        << "TESTRESULT_HFTEST"
                        << QStringList{"_TEST", "_DATA_ESU", "_DATA_LOAD", "_DATA_RESULT", "_DATA_TESTCONFIG",
                                       "_DATA_STATUS"}
                        << "[HF Leakage Test|100W|200" + ohm + "|150mA|3|Fail]";
    // Continuous power: 300 W set, 50 ohm, 55.5 W, 1000 mA, 220 V, 500 V, crest factor 1.41;
    // a cut, bipolar step in the stored sequence.
    const QByteArray contData = QByteArray::fromHex("11E201" "012C" "0032" "422B" "03E8" "00DC" "01F4" "808D");
    // The two top bits of a word give the number of decimals and the other 14 the digits: 0x422B
    // is one decimal and 0x22B = 555, so 55.5, and 0x808D is two decimals and 0x8D = 141, so 1.41.
    // The crest factor has no unit and takes the comma; the watts have one and keep the point. The
    // step in the sequence adds the mode in brackets to the name.
    QTest::newRow("continuous power") << 64 << 226 << 1 << contData << esuContinuousStep(0, 1)
                                      << "TESTRESULT_CONTPOWERTEST" << kPowerEndings
                                      << "[Continuous Power Test - [ Cut, Bipolar ]|300W|50" + ohm
                                             + "|55.5W|1000mA|220V|500V|1,41|Pass]";
    // No sequence is stored here, so the name stands without a mode.
    QTest::newRow("continuous power Skipped")
        << 64 << 226 << 3 << contData << QByteArray() << "TESTRESULT_CONTPOWERTEST" << kPowerEndings
        << "[Continuous Power Test|-|-|-|-|-|-|-|Skipped]";
    // External load: 50 W set, 12.5 ohm (scaled), 1 W, 0 mA, 65535 V, 1 V, crest factor 0.
    QTest::newRow("external power") << 1 << 228 << 5
                                    << QByteArray::fromHex("11E401" "0032" "407D" "C3E8" "0000" "FFFF" "0001" "0000")
                                    << QByteArray() << "TESTRESULT_EXTPOWERTEST" << kPowerEndings
                                    << "[External Load Power Test|50W|12.5" + ohm + "|1W|0mA|65535V|1V|0|Alert]";
    // Point to point, continuous power: 30 W set, 100 ohm, 100 W, 2000 mA, 2200 V, peak 300 V,
    // peak to peak 400 V, crest factor 3.5.
    const QByteArray p2p = QByteArray::fromHex("001E" "0064" "43E8" "07D0" "0898" "4BB8" "4FA0" "815E");
    // The length is 0x13 = 19, three leading bytes and eight words. A scaled value that comes out
    // whole loses its zeros: 0x43E8 is 1000 with one decimal and prints as 100W, 0x815E is 350
    // with two and prints as 3,5.
    QTest::newRow("continuous power P2P") << 128 << 238 << 1 << QByteArray::fromHex("13EE01") + p2p << QByteArray()
                                          << "TESTRESULT_CONTPOWERTESTP2P" << kP2PEndings
                                          << "[Continuous Power Test (PtP)|30W|100" + ohm
                                                 + "|100W|2000mA|2200V|300V|400V|3,5|Pass]";
    // The same eight words as in the row above under another test id, 0xF1 = 241: only the name
    // and the block change, not the reading of the values.
    QTest::newRow("continuous current P2P") << 128 << 241 << 1 << QByteArray::fromHex("13F101") + p2p
                                            << QByteArray() << "TESTRESULT_CONTCURRENTTESTP2P" << kP2PEndings
                                            << "[Continuous Current Test|30W|100" + ohm
                                                   + "|100W|2000mA|2200V|300V|400V|3,5|Pass]";
    // External load point to point: 40 W set, 40.05 ohm, 15 W, 100 mA, 100 V, peak 0.1 V, peak to
    // peak 2 V, crest factor 1.
    const QByteArray extP2P = QByteArray::fromHex("0028" "8FA5" "4096" "0064" "0064" "4001" "0002" "0001");
    // Covers two decimals in a load and a value below one: 0x8FA5 is 4005 with two decimals, so
    // 40.05, and 0x4001 is 1 with one decimal, so 0.1V.
    QTest::newRow("external power P2P") << 128 << 240 << 2 << QByteArray::fromHex("13F001") + extP2P << QByteArray()
                                        << "TESTRESULT_EXTPOWERTESTP2P" << kP2PEndings
                                        << "[External Load Power Test (PtP)|40W|40.05" + ohm
                                               + "|15W|100mA|100V|0.1V|2V|1|Fail]";
    QTest::newRow("external current P2P") << 128 << 243 << 1 << QByteArray::fromHex("13F301") + extP2P
                                          << QByteArray() << "TESTRESULT_EXTCURRENTTESTP2P" << kP2PEndings
                                          << "[External Load Current Test|40W|40.05" + ohm
                                                 + "|15W|100mA|100V|0.1V|2V|1|Pass]";
    QTest::newRow("external current P2P Skipped")
        << 128 << 243 << 3 << QByteArray::fromHex("13F301") + extP2P << QByteArray() << "TESTRESULT_EXTCURRENTTESTP2P"
        << kP2PEndings << "[External Load Current Test|-|-|-|-|-|-|-|-|Skipped]";
    // Empty data reads as zeros.
    QTest::newRow("continuous power without data")
        << 128 << 226 << 1 << QByteArray() << QByteArray() << "TESTRESULT_CONTPOWERTEST" << kPowerEndings
        << "[Continuous Power Test|0W|0" + ohm + "|0W|0mA|0V|0V|0|Pass]";

    // User test: name "Grip <b>", units "N&m", 120.
    const QStringList user{"_TEST", "_DATA_DESC", "_DATA_RESULT", "_DATA_STATUS"};
    // User test records have no third leading byte. After the length, 0x12 = 18, and the id, 0xFD
    // = 253, come two zero-terminated texts, the value word and a last byte. The texts hold markup
    // characters, which have to arrive escaped or they would become part of the page's HTML.
    QTest::newRow("user test") << 1 << 253 << 1 << QByteArray::fromHex("12FD" "47726970203C623E00" "4E266D00" "0078" "01")
                               << QByteArray() << "TESTRESULT_USERTEST" << user
                               << "[User Test|Grip &lt;b&gt;|120 N&amp;m|Pass]";
    // Without units the value is a bare number: 12.5 (scaled) takes the decimal comma.
    QTest::newRow("user test without units") << 1 << 253 << 1 << QByteArray::fromHex("08FD" "4100" "00" "407D" "01")
                                             << QByteArray() << "TESTRESULT_USERTEST" << user
                                             << "[User Test|A|12,5 |Pass]";
    // An empty name gives a non-breaking space. The blank between value and units stays although
    // there are no units, hence the 0 with a blank after it.
    QTest::newRow("user test without data") << 1 << 253 << 2 << QByteArray() << QByteArray() << "TESTRESULT_USERTEST"
                                            << user << "[User Test|&nbsp;|0 |Fail]";
    // Name and value both turn into dashes, though the record holds A and 12.5.
    QTest::newRow("user test Skipped") << 1 << 253 << 3 << QByteArray::fromHex("08FD" "4100" "00" "407D" "01")
                                       << QByteArray() << "TESTRESULT_USERTEST" << user << "[User Test|-|-|Skipped]";
}

// Each member filled into a template of its block alone, compared with HTML written by hand:
// integers plain, reals with up to six digits and a point, units without a blank, the ohm sign
// as an entity; bare numbers take the application locale's decimal comma.
void TestCertificateEsu::numericMembers()
{
    QFETCH(int, testerType);
    QFETCH(int, testId);
    QFETCH(int, status);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, sequence);
    QFETCH(QString, section);
    QFETCH(QStringList, endings);
    QFETCH(QString, expected);
    // The status goes in beside the record and decides what is shown: the HF row carries 01 in its
    // third byte but is added with status 2 and reads Fail.
    const int set = m_rows.addSetWithRows(testerType, {{testId, data}}, status, sequence);
    QCOMPARE(CertificateRows::filled(set, CertificateRows::blockTemplate(section, endings)), QStringLiteral("<p>") + expected + QStringLiteral("</p>"));
}

// The infusion analyser's user tests keep its own record in Data: name, units and value come
// from the row, the texts escaped.
void TestCertificateEsu::infusionUserTest()
{
    const int set = m_rows.addSet(512);
    // These bytes do not follow the layout of the other user test records: the second one is 00
    // and not 0xFD. Read that way they could not give the expected texts, which are passed to
    // addResult() separately.
    m_rows.addResult(set, 253, 1, QByteArray::fromHex("0000002A0102"), QStringLiteral("Flow <check>"), QStringLiteral("ml/h"),
              42.5);
    // The value stands before units and so keeps its decimal point under the German application
    // locale, unlike the bare 12,5 of the user test without units.
    QCOMPARE(CertificateRows::filled(set, CertificateRows::blockTemplate(QStringLiteral("TESTRESULT_USERTEST"),
                                            {"_TEST", "_DATA_DESC", "_DATA_RESULT", "_DATA_STATUS"})),
             QStringLiteral("<p>[User Test|Flow &lt;check&gt;|42.5 ml/h|Pass]</p>"));
}

void TestCertificateEsu::placement_data()
{
    QTest::addColumn<int>("testerType");
    QTest::addColumn<QString>("expected");
    // The first row, H10, goes to the place of its own block, after B. Each later row then follows
    // the section placed before it, so R20 lands behind H10 and leaves its own place between A and
    // B empty.
    QTest::newRow("electrosurgical analyser: row order after the first placed") << 128 << "AB(H10W)(R20)(H30W)C";
    QTest::newRow("electrosurgical analyser (32)") << 32 << "AB(H10W)(R20)(H30W)C";
    // Each section goes directly after its prototype, ahead of those already there, so sections of
    // one kind come out in reverse: H30 stands before H10.
    QTest::newRow("other instrument: after each prototype") << 1 << "A(R20)B(H30W)(H10W)C";
}

// Rows HF, REM, HF with the REM block before the HF block.
void TestCertificateEsu::placement()
{
    QFETCH(int, testerType);
    QFETCH(QString, expected);
    // The records stop after their first value, as the template asks for no other: 0x0A, 0x14 and
    // 0x1E are the 10, 20 and 30 in the expected text, which tell the rows apart.
    const int set = m_rows.addSetWithRows(testerType, {{225, QByteArray::fromHex("0BE101000A")},
                                                {224, QByteArray::fromHex("07E0010014")},
                                                {225, QByteArray::fromHex("0BE101001E")}});
    // The ohm sign after the REM value is removed to keep the expected strings short; only the
    // order matters here.
    QCOMPARE(CertificateRows::filled(set, "A<!--###TESTRESULT_REMTEST_START###-->(R<!--###TESTRESULT_REMTEST_DATA_UP###-->)"
                         "<!--###TESTRESULT_REMTEST_END###-->B<!--###TESTRESULT_HFTEST_START###-->(H"
                         "<!--###TESTRESULT_HFTEST_DATA_ESU###-->)<!--###TESTRESULT_HFTEST_END###-->C")
                 .remove(QStringLiteral("&#x2126;")),
             expected);
}

// Two certificates filled by one generator, the second after the first: each places its
// sections and numbers its figures from 1, nothing of the first certificate is an anchor.
void TestCertificateEsu::twoCertificatesStartAfresh()
{
    // The two sets hold the same kinds of rows in opposite order, HF then graph and graph then HF.
    // An anchor or a figure count left from the first would show in the second.
    const int first = m_rows.addSetWithRows(128, {{225, QByteArray::fromHex("0BE101000A")},
                                           {242, esuGraphPoints(242, 2, 900, 0)}});
    const int second = m_rows.addSetWithRows(128, {{242, esuGraphPoints(242, 2, 900, 0)},
                                            {225, QByteArray::fromHex("0BE101001E")}});
    const QByteArray text = "<!--###TESTRESULT_HFTEST_START###-->(H<!--###TESTRESULT_HFTEST_DATA_ESU###-->)"
                            "<!--###TESTRESULT_HFTEST_END###-->|<!--###TESTRESULT_CURRENTGRAPHTESTP2P_START###-->("
                            "<!--###TESTRESULT_CURRENTGRAPHTESTP2P_TEST###-->)<!--###TESTRESULT_CURRENTGRAPHTESTP2P_END###-->";
    // The maker is a member of this object and is used by reference, so the object has to live
    // until the last fill.
    CertificateRows::Maker made;
    CertificateMaker& maker = made.maker;
    // The set has to be chosen before the fill; the template is passed in separately, so one maker
    // can serve several.
    maker.setResultSetId(first);
    CertificateTemplate a;
    a.loadBytes(text);
    maker.fillCertificate(&a, 1);
    maker.setResultSetId(second);
    CertificateTemplate b;
    b.loadBytes(text);
    maker.fillCertificate(&b, 1);
    // The bar marks the border between the two blocks. In the first certificate the HF section is
    // placed first and draws the graph to its side, before the bar; in the second the graph comes
    // first and draws the HF section behind it.
    QCOMPARE(a.render(), QStringLiteral("(H10W)(Graph Current Test : Figure 1)|"));
    QCOMPARE(b.render(), QStringLiteral("|(Graph Current Test : Figure 1)(H30W)"));
    QCOMPARE(a.graphs().size(), 1);
    // One graph and not two: the plot of the first certificate stays with the first template.
    QCOMPARE(b.graphs().size(), 1);
    QCOMPARE(b.graphs().first()->title().text(), QStringLiteral("Graph Current Test : Figure 1"));

    // Filling the same template again (a regeneration) starts afresh too.
    CertificateTemplate again;
    again.loadBytes(text);
    // The maker still has the second set, so the output has to equal b, again with Figure 1 and
    // not Figure 2.
    maker.fillCertificate(&again, 1);
    QCOMPARE(again.render(), b.render());
}

// Power graph, Skipped point-to-point power graph, current graph: figures 1 and 2 on the drawn
// ones, the bare name on the Skipped one, the power graph without its mode, a Fail graph without
// limits still Fail; after the text page one graph page with both graphs.
void TestCertificateEsu::graphSections()
{
    // Each graph has its step in the sequence, so the power graph's name without a mode is not due
    // to a missing step; the step of test 242 does give its section one.
    const QByteArray sequence = esuGraphStep(227, 1, 0) + esuGraphStep(239, 1, 0) + esuGraphStep(242, 0, 1);
    const int set = m_rows.addSet(128, sequence);
    m_rows.addResult(set, 227, 1, esuGraphPoints(227, 3, 450, 10));
    m_rows.addResult(set, 239, 3, esuGraphPoints(239, 3, 450, 10));
    m_rows.addResult(set, 242, 2, esuGraphPoints(242, 3, 8000, 0));
    QByteArray text = "<h1>Graphs</h1>";
    for (const char* section : {"TESTRESULT_POWERGRAPHTEST", "TESTRESULT_POWERGRAPHTESTP2P", "TESTRESULT_CURRENTGRAPHTESTP2P"})
        text += QByteArray("<!--###") + section + "_START###--><p>[<!--###" + section + "_TEST###-->|<!--###" + section
                + "_DATA_STATUS###-->]</p><!--###" + section + "_END###-->";
    CertificateTemplate certificate;
    // The Skipped graph uses up no number, so the current graph, third in the row order, is Figure
    // 2.
    QCOMPARE(CertificateRows::filled(set, text, certificate),
             QStringLiteral("<h1>Graphs</h1><p>[Graph Power Test : Figure 1|Pass]</p>"
                            "<p>[Graph Power Test (PtP)|Skipped]</p>"
                            "<p>[Graph Current Test - [ Cut, Bipolar ] : Figure 2|Fail]</p>"));
    const QList<QPointer<QwtPlot>> graphs = certificate.graphs();
    // Two plots for three sections: none is made for the Skipped one.
    QCOMPARE(graphs.size(), 2);
    QCOMPARE(graphs.at(0)->title().text(), QStringLiteral("Graph Power Test : Figure 1"));
    // The plot's title leaves out the mode in brackets that the section's text shows, but both
    // carry the same figure number, which ties them together.
    QCOMPARE(graphs.at(1)->title().text(), QStringLiteral("Graph Current Test : Figure 2"));
    QCOMPARE(graphs.at(1)->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Current (mA)"));
    // The plots are not children of any widget, so no parent deletes or shows them.
    for (const QPointer<QwtPlot>& plot : graphs)
        QVERIFY(!plot->parentWidget());

    QTemporaryDir dir;
    HtmlPrinter printer;
    printer.addPage(certificate.render(), certificate.graphs(), certificate.graphsPerPage());
    const QString pdf = dir.filePath(QStringLiteral("graphs.pdf"));
    QVERIFY(printer.printToPdf(pdf));
    // One page of text and one for both graphs; a page for each graph would make three.
    QCOMPARE(PdfTools::pages(pdf), 2);
    const QStringList texts = PdfTools::pageTexts(pdf);
    QCOMPARE(texts.size(), 2);
    QVERIFY(texts.at(0).contains(QStringLiteral("Graph Power Test (PtP)")));
    const QString& power = texts.at(1);
    // Both graphs are on the second page, so both names refer to the same text.
    const QString& current = power;
    QVERIFY2(power.contains(QStringLiteral("Graph Power Test : Figure 1")), qPrintable(power));
    QVERIFY2(current.contains(QStringLiteral("Graph Current Test : Figure 2")), qPrintable(current));
    for (const char* legend : {"Upper Limit", "Lower Limit", "Power", "Load (Ohms)", "Power (Watts)"})
        QVERIFY2(power.contains(QLatin1String(legend)), legend);
    for (const char* legend : {"Upper Limit", "Lower Limit", "Current", "Current (mA)"})
        QVERIFY2(current.contains(QLatin1String(legend)), legend);
}

void TestCertificateEsu::graphStatus_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<quint16>("upper");
    QTest::addColumn<QString>("shown");
    // The cast is needed because QtTest checks the type of each value against its column, and a
    // plain int does not match quint16. An upper value of 500 with a lower one of 0 counts as no
    // limits; 499 is already a limit, so the same status reads Pass.
    QTest::newRow("pass without limits") << 1 << quint16(500) << "Info";
    QTest::newRow("fail without limits") << 2 << quint16(500) << "Fail";
    QTest::newRow("alert without limits") << 5 << quint16(500) << "Alert";
    QTest::newRow("pass with limits") << 1 << quint16(499) << "Pass";
    QTest::newRow("fail with limits") << 2 << quint16(499) << "Fail";
}

// A graph whose points all carry the no-limit values reads as information only in place of a
// pass.
void TestCertificateEsu::graphStatus()
{
    QFETCH(int, status);
    QFETCH(quint16, upper);
    QFETCH(QString, shown);
    // All four points get the same upper and lower value, since one point with a limit is enough
    // to make the graph a judged one.
    const int set = m_rows.addSetWithRows(1, {{239, esuGraphPoints(239, 4, upper, 0)}}, status);
    QCOMPARE(CertificateRows::filled(set, "<!--###TESTRESULT_POWERGRAPHTESTP2P_START###--><!--###TESTRESULT_POWERGRAPHTESTP2P_DATA_STATUS###-->"
                         "<!--###TESTRESULT_POWERGRAPHTESTP2P_END###-->"),
             shown);
}

// Other instruments chain their graph sections, of all kinds, after the prototype of the first
// one placed; numeric sections still go after their own prototype.
void TestCertificateEsu::graphPlacementOtherInstruments()
{
    const int set = m_rows.addSetWithRows(1, {{239, esuGraphPoints(239, 2, 450, 0)},
                                       {225, QByteArray::fromHex("0BE101000A")},
                                       {242, esuGraphPoints(242, 2, 450, 0)},
                                       {225, QByteArray::fromHex("0BE101001E")},
                                       {239, esuGraphPoints(239, 2, 450, 0)}});
    CertificateTemplate certificate;
    // The power graph is the first one placed, so the current graph and the second power graph
    // follow it after the second bar, and the current graph's own place between the bars stays
    // empty. The two HF sections keep to their own block, the later one first.
    QCOMPARE(CertificateRows::filled(set, "<!--###TESTRESULT_HFTEST_START###-->(H<!--###TESTRESULT_HFTEST_DATA_ESU###-->)"
                         "<!--###TESTRESULT_HFTEST_END###-->|"
                         "<!--###TESTRESULT_CURRENTGRAPHTESTP2P_START###-->(<!--###TESTRESULT_CURRENTGRAPHTESTP2P_TEST###-->)"
                         "<!--###TESTRESULT_CURRENTGRAPHTESTP2P_END###-->|"
                         "<!--###TESTRESULT_POWERGRAPHTESTP2P_START###-->(<!--###TESTRESULT_POWERGRAPHTESTP2P_TEST###-->)"
                         "<!--###TESTRESULT_POWERGRAPHTESTP2P_END###-->",
                    certificate),
             QStringLiteral("(H30W)(H10W)||(Graph Power Test (PtP) : Figure 1)(Graph Current Test : Figure 2)"
                            "(Graph Power Test (PtP) : Figure 3)"));
    QCOMPARE(certificate.graphs().size(), 3);
}

// A template without the blocks shows nothing of the rows and draws no graph; a figure is taken
// only by graphs drawn.
void TestCertificateEsu::missingBlocks()
{
    // Only the last of the three rows has a block in the first template. It gets Figure 1, which
    // shows that the power graph before it, without a block, has taken no number.
    const int set = m_rows.addSetWithRows(128, {{227, esuGraphPoints(227, 2, 450, 0)},
                                         {226, QByteArray()},
                                         {242, esuGraphPoints(242, 2, 450, 0)}});
    CertificateTemplate certificate;
    QCOMPARE(CertificateRows::filled(set, "x<!--###TESTRESULT_CURRENTGRAPHTESTP2P_START###-->(<!--###TESTRESULT_CURRENTGRAPHTESTP2P_TEST###-->)"
                         "<!--###TESTRESULT_CURRENTGRAPHTESTP2P_END###-->y",
                    certificate),
             QStringLiteral("x(Graph Current Test : Figure 1)y"));
    QCOMPARE(certificate.graphs().size(), 1);
    CertificateTemplate none;
    // The same rows with no block at all: the text passes through unchanged.
    QCOMPARE(CertificateRows::filled(set, "plain", none), QStringLiteral("plain"));
    QVERIFY(none.graphs().isEmpty());
}

// The class has Q_OBJECT in a .cpp file, so the moc output has to be included below it; without
// that the program does not link.
ORVALIS_TEST_MAIN(TestCertificateEsu)
#include "tst_certificateesu.moc"
