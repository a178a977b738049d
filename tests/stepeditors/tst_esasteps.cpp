/*
 * Runs Qt Test cases against the step editors for ids 224 to 228 and 238 to 243, and against the
 * configuration code table. A typical case builds an editor for a new or stored step, finds
 * widgets by object name, acts as a user would, then compares the shown texts, the number of
 * modified signals and the record bytes of the element. Hand-written little-endian records give
 * the expected defaults, and elementFrom turns bytes back into an element so that a stored step
 * can be opened. Byte offsets are spelled out in the data tables, so a change of record layout
 * must be followed there. The locale and the editor registrations outlive a test, so cleanup
 * resets both.
 */
#include "TestHarness.h"

#include "ModalAnswerer.h"
#include "sequences/StepEditorTestSupport.h"
#include "assets/AssetsTestDatabase.h"

#include "core/Accessors.h"
#include "core/CW_QDoubleSpinBox.h"
#include "results/EsuStepMode.h"
#include "results/TestResult.h"
#include "sequences/TestSequence.h"
#include "shell/EsaStepEditorServices.h"
#include "stepeditors/EsaConfigurationCode.h"
#include "stepeditors/EsaTestConfigurationCodes.h"
#include "stepeditors/TestSequenceWidgetCurrentContP2P.h"
#include "stepeditors/TestSequenceWidgetCurrentExtP2P.h"
#include "stepeditors/TestSequenceWidgetCurrentGraphP2P.h"
#include "stepeditors/TestSequenceWidgetHFTest.h"
#include "stepeditors/TestSequenceWidgetPowerCont.h"
#include "stepeditors/TestSequenceWidgetPowerContP2P.h"
#include "stepeditors/TestSequenceWidgetPowerExt.h"
#include "stepeditors/TestSequenceWidgetPowerExtP2P.h"
#include "stepeditors/TestSequenceWidgetPowerGraph.h"
#include "stepeditors/TestSequenceWidgetPowerGraphP2P.h"
#include "stepeditors/TestSequenceWidgetREMTest.h"
#include "testerdata/PnqSequenceElements.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_legend.h>

#include <memory>
#include <type_traits>

namespace {

// The step ids covered here. The list drives the rows of textFields and the unregistering in
// cleanup, so an id added here also needs a case in esaEditor and a field list in textFields_data.
const QList<int> kEsaIds{224, 225, 226, 227, 228, 238, 239, 240, 241, 242, 243};

// An editor of the class over a copy of the element (or a new step); a graph editor also takes
// the stored-step flag.
template<class Editor, class Element>
std::unique_ptr<TestSequenceWidget> editorOf(Zv::PnqTestSequenceElement* element, bool stored)
{
    // The constructor signature picks the branch at compile time, so one helper serves editors
    // with and without the flag; for the latter, stored is ignored. A null element stays null
    // through dynamic_cast and means a new step. An element of another type also becomes null, so
    // a wrong pairing in esaEditor would open a new step instead of failing.
    if constexpr (std::is_constructible_v<Editor, const Element*, bool, QWidget*>)
        return std::make_unique<Editor>(dynamic_cast<Element*>(element), stored, nullptr);
    else
        return std::make_unique<Editor>(dynamic_cast<Element*>(element), nullptr);
}

// The editor of the id over a copy of the element (or a new step), as the sequence editor
// makes it.
std::unique_ptr<TestSequenceWidget> esaEditor(int id, Zv::PnqTestSequenceElement* element = nullptr,
                                              bool stored = false)
{
    using namespace Zv;
    // Each case must pair the editor with the element class of the same id, since the cast in
    // editorOf does not report a mismatch.
    switch (id) {
    case 224: return editorOf<TestSequenceWidgetREMTest, PnqTestSequenceElementESARemTest>(element, stored);
    case 225: return editorOf<TestSequenceWidgetHFTest, PnqTestSequenceElementESAHfTest>(element, stored);
    case 226: return editorOf<TestSequenceWidgetPowerCont, PnqTestSequenceElementESAContPowerTest>(element, stored);
    case 227: return editorOf<TestSequenceWidgetPowerGraph, PnqTestSequenceElementESAGraphPowerTest>(element, stored);
    case 228: return editorOf<TestSequenceWidgetPowerExt, PnqTestSequenceElementESAExtPowerTest>(element, stored);
    case 238: return editorOf<TestSequenceWidgetPowerContP2P, PnqTestSequenceElementESAContPowerTestP2P>(element, stored);
    case 239: return editorOf<TestSequenceWidgetPowerGraphP2P, PnqTestSequenceElementESAGraphPowerTestP2P>(element, stored);
    case 240: return editorOf<TestSequenceWidgetPowerExtP2P, PnqTestSequenceElementESAExtPowerTestP2P>(element, stored);
    case 241: return editorOf<TestSequenceWidgetCurrentContP2P, PnqTestSequenceElementESAContCurrentTestP2P>(element, stored);
    case 242: return editorOf<TestSequenceWidgetCurrentGraphP2P, PnqTestSequenceElementESAGraphCurrentTestP2P>(element, stored);
    case 243: return editorOf<TestSequenceWidgetCurrentExtP2P, PnqTestSequenceElementESAExtCurrentTestP2P>(element, stored);
    }
    // An id without a case gives an empty pointer. The tests use the result without checking it,
    // so every id in their data tables has to be listed above.
    return nullptr;
}

// An element of the id read from its record bytes.
std::unique_ptr<Zv::PnqTestSequenceElement> elementFrom(const QByteArray& bytes)
{
    // Byte 1 of a record is the step id, which selects the element class; byte 0 holds the
    // record's length, for example 0x11 for the 17 bytes of a continuous step. The input must
    // therefore have at least two bytes. The quint8 cast keeps ids above 127 from turning
    // negative.
    std::unique_ptr<Zv::PnqTestSequenceElement> element(Zv::createSequenceElement(quint8(bytes.at(1))));
    QDataStream stream(bytes);
    // QDataStream is big-endian by default, while the records store the low byte first: 7800 is
    // 120. Without this line every 16-bit field would be read with its bytes swapped. The stream
    // starts at byte 0, so read also meets the length and id bytes.
    stream.setByteOrder(QDataStream::LittleEndian);
    element->read(stream, true);
    return element;
}

// Fills the unused slots of a graph's fixed-size arrays. Two bytes make one slot, so zeros(18)
// stands for nine empty slots after eleven used ones.
QByteArray zeros(int count)
{
    return QByteArray(count, '\0');
}

// The hand-written records of new steps.
QByteArray continuousDefaults(const char* idHex)
{
    // The fields in order are length, id, cut/coag, upper limit 120, lower limit 80, duration 40,
    // mode, load 100, start delay 200, on time 10, off time 30 and power 100. The spaces only
    // group the digits, as fromHex skips characters that are not hexadecimal.
    return QByteArray::fromHex(QByteArray("11") + idHex + "00 7800 5000 28 00 6400 c800 0a 1e 6400");
}

// Same layout as continuousDefaults; only the load at offsets 9 and 10 differs, because it is held
// in scaled form. Read low byte first, f4c1 is 0xc1f4: the top two bits are 11 and the remaining
// 0x01f4 is 500.
QByteArray externalDefaults(const char* idHex)
{
    // 0.5 ohm as the scaled value: 500 thousandths with the top bits 11.
    return QByteArray::fromHex(QByteArray("11") + idHex + "00 7800 5000 28 00 f4c1 c800 0a 1e 6400");
}

// Builds the 177-byte graph record: 15 bytes up to the upper count, 40 bytes of upper limits, 40
// of their loads, then mode and lower count, then 40 bytes of lower limits and 40 of loads. Each
// array has room for 20 points, of which a new step uses 11 (0b).
QByteArray graphDefaults(const char* idHex)
{
    // Loads run from 100 to 1000 ohm in steps of 90: 6400 is 100, be00 is 190, e803 is 1000. Both
    // limit curves use the same loads.
    const QByteArray loads = QByteArray::fromHex("6400 be00 1801 7201 cc01 2602 8002 da02 3403 8e03 e803") + zeros(18);
    return QByteArray::fromHex(QByteArray("b1") + idHex + "00 6400 c800 e803 02 02 2c01 0a 0b")
           + QByteArray::fromHex("3c00 b400 6801 6801 3e01 1401 ea00 c000 9600 6c00 4200") + zeros(18) + loads
           + QByteArray::fromHex("00 0b")
           + QByteArray::fromHex("2800 7800 f000 f000 d400 b800 9c00 8000 6400 4800 2c00") + zeros(18) + loads;
}

// "name=text" of every line edit, spin box and label of the editor, sorted.
QStringList shownTexts(QWidget& editor, const QStringList& names)
{
    // The result follows the order of names, so a test can compare it with its expected list entry
    // by entry. A name that matches no widget, or a widget of a kind not handled below, yields
    // "<missing>", which makes the comparison fail with the name in the output instead of
    // crashing.
    QStringList shown;
    for (const QString& name : names) {
        QWidget* widget = editor.findChild<QWidget*>(name);
        QString text = QStringLiteral("<missing>");
        if (auto* field = qobject_cast<QLineEdit*>(widget))
            text = field->text();
        else if (auto* box = qobject_cast<QAbstractSpinBox*>(widget))
            text = box->text();
        else if (auto* label = qobject_cast<QLabel*>(widget))
            text = label->text();
        else if (auto* list = qobject_cast<QComboBox*>(widget))
            text = list->currentText();
        shown << name + QLatin1Char('=') + text;
    }
    return shown;
}

QStringList checkedButtons(QWidget& editor)
{
    // Sorted by name, because the order in which findChildren returns the buttons depends on how
    // the editor was built. Expected lists therefore have to be in alphabetical order too.
    QStringList names;
    for (QRadioButton* button : editor.findChildren<QRadioButton*>()) {
        if (button->isChecked())
            names << button->objectName();
    }
    names.sort();
    return names;
}

QString prefixOf(int id)
{
    // The external-load editors 228, 240 and 243 use tspe_ in their object names and the other
    // power and current editors tspc_. The REM and HF editors have prefixes of their own, so
    // callers must not ask for 224 or 225.
    return QList<int>{228, 240, 243}.contains(id) ? QStringLiteral("tspe_") : QStringLiteral("tspc_");
}

bool isGraph(int id)
{
    // Graph steps differ from the others in three ways that tests depend on: a longer record with
    // other offsets, a plot with two limit curves, and the stored-step flag in the constructor.
    return id == 227 || id == 239 || id == 242;
}

bool isPowerOrCurrent(int id)
{
    // True for the editors whose field names start with the result of prefixOf. Only 224 and 225
    // are excluded, so the function is meaningful for ids in kEsaIds alone.
    return id != 224 && id != 225;
}

QwtPlotCurve* curveTitled(QWidget& editor, const QString& title)
{
    // Works on graph editors only, as the others have no plot of this name and the pointer would
    // be null. The item list is filtered to curves, which is what makes the static_cast below
    // valid. A title that is not found gives null.
    auto* plot = editor.findChild<QwtPlot*>("tspc_limits_plot");
    for (QwtPlotItem* item : plot->itemList(QwtPlotItem::Rtti_PlotCurve)) {
        if (item->title().text() == title)
            return static_cast<QwtPlotCurve*>(item);
    }
    return nullptr;
}

// The curve's points as "x/y" texts.
QStringList curvePoints(QwtPlotCurve* curve)
{
    // In each text x is the load and y the limit, so "100/60" is a limit of 60 at 100 ohm. The %1
    // form ignores the locale, so the texts stay the same when a test switches to a comma locale.
    QStringList points;
    for (size_t i = 0; i < curve->dataSize(); ++i) {
        const QPointF p = curve->sample(int(i));
        points << QStringLiteral("%1/%2").arg(p.x()).arg(p.y());
    }
    return points;
}

// Types into a spin box as the user does and presses Enter.
void typeAndEnter(QAbstractSpinBox* box, const QString& text)
{
    // Return matters because the load boxes take a typed value only when editing finishes; typing
    // alone leaves the element as it was.
    typeInto(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace

// Qt Test finds the private slots by name: a slot ending in _data fills the table for the test of
// the same name, which then runs once for each row. Both names must change together, or the test
// runs without its rows.
class TestEsaSteps : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after every test function, and for data-driven tests
    // around every single row, so no row sees the locale or registrations of the one before.
    void init();
    void cleanup();

    void codeTable();
    void codeOfChoices_data();
    void codeOfChoices();
    void decodeHfConfigurations();

    void newStep_data();
    void newStep();
    void storedChoicesAndCodes_data();
    void storedChoicesAndCodes();
    void textFields_data();
    void textFields();
    void remKeepsItsFirstByte();
    void hfConfigurationNumbers_data();
    void hfConfigurationNumbers();
    void loadBoxesRoundWhenEditingFinishes_data();
    void loadBoxesRoundWhenEditingFinishes();
    void externalLoadInCommaLocale();
    void externalLoadRoundTrip_data();
    void externalLoadRoundTrip();
    void configurationFieldAndButtons();
    void readOnlySwitch();

    void graphDefaultCurvesAndTestTime();
    void graphStoredCountAboveTwenty();
    void graphImport_data();
    void graphImport();
    void graphImportCancelled();
    void graphStoredStepHasNoImport();

    void sequenceWrittenBackByteForByte();
    void viewerNamesHfModeFromCodeTable();

private:
    // The application locale as it was before the running test, saved by init and put back by
    // cleanup.
    QLocale m_locale;
};

void TestEsaSteps::init()
{
    // Saves a copy, not the pointer, since the tests replace the application locale behind it.
    m_locale = *applicationLocale();
}

void TestEsaSteps::cleanup()
{
    // Runs even when a comparison has failed and the test returned early, so a failing
    // German-locale test cannot upset the texts that later tests expect. Unregistering here rather
    // than in the one test that registers editors gives the same protection.
    setApplicationLocale(m_locale);
    TestSequence::unregisterEditor(kEsaIds);
}

void TestEsaSteps::codeTable()
{
    QStringList all;
    // Joining all entries checks their order as well as their texts. Order matters because other
    // code addresses codes by position: entries 0 to 7 belong to the cut, coag, monopolar and
    // bipolar choices, and from entry 8 on they form the HF list.
    for (int entry = 0; entry < EsaTestConfigurationCodes::Count; ++entry)
        all << EsaTestConfigurationCodes::code(entry);
    QCOMPARE(all.join(' '), QStringLiteral("0110 0120 0210 0220 0112 0122 0212 0222 "
                                           "1111 1112 1121 1122 1211 1212 1221 1222 "
                                           "2111 2112 2121 2122 2211 2212 2221 2222 "
                                           "2113 2114 2115 2213 2223"));
    // One step outside the table on either side gives an empty string. The table has 29 entries,
    // so 28 is the last valid index.
    QCOMPARE(EsaTestConfigurationCodes::code(-1), QString());
    QCOMPARE(EsaTestConfigurationCodes::code(29), QString());
    // The HF list is the table without its first eight entries, which leaves 21. Index 0 there is
    // "1111", and index 16 is "2113".
    QCOMPARE(EsaTestConfigurationCodes::hfCodes(), all.mid(8));
}

void TestEsaSteps::codeOfChoices_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("codes"); // BP cut, BP coag, mono cut, mono coag
    // Only kind 3 moves to the codes ending in 2; the other kinds listed, including the
    // out-of-range 7, give those ending in 0. In all of them the second digit is 1 for bipolar and
    // 2 for monopolar, and the third is 1 for cut and 2 for coag.
    QTest::newRow("graph 0") << 0 << QStringList{"0110", "0120", "0210", "0220"};
    QTest::newRow("kind 1 as continuous") << 1 << QStringList{"0110", "0120", "0210", "0220"};
    QTest::newRow("continuous 2") << 2 << QStringList{"0110", "0120", "0210", "0220"};
    QTest::newRow("external 3") << 3 << QStringList{"0112", "0122", "0212", "0222"};
    QTest::newRow("kind 7 as continuous") << 7 << QStringList{"0110", "0120", "0210", "0220"};
}

void TestEsaSteps::codeOfChoices()
{
    QFETCH(int, kind);
    QFETCH(QStringList, codes);
    QStringList shown;
    QList<int> entries;
    // The loop order produces the column order of the data table: bipolar cut, bipolar coag,
    // monopolar cut, monopolar coag.
    for (bool monopolar : {false, true}) {
        for (bool cut : {true, false}) {
            EsaConfigurationCode code;
            // A fresh object has no entry until set is called; -1 is also an index for which the
            // code table returns an empty string.
            QCOMPARE(code.entry(), -1);
            code.set(monopolar, cut, kind);
            shown << code.code();
            entries << code.entry();
        }
    }
    QCOMPARE(shown, codes);
    // The four choices are neighbours in the table, with the external group four places further
    // on. Monopolar cut is entry 2, "0210", for a continuous step and entry 6, "0212", for an
    // external one.
    const int offset = kind == 3 ? 4 : 0;
    QCOMPARE(entries, (QList<int>{offset, offset + 1, offset + 2, offset + 3}));
}

void TestEsaSteps::decodeHfConfigurations()
{
    const QStringList list = EsaTestConfigurationCodes::hfCodes();
    // Runs from one below the 21 valid indexes to one above them, so both bounds are covered.
    for (int index = -1; index <= 21; ++index) {
        // The starting value 7 is never a valid result. If the function left an output untouched,
        // the comparison would show it, both for a real code and for the -1 expected out of range.
        int polarity = 7, cutCoag = 7;
        decodeEsaTestConfiguration(index, &polarity, &cutCoag);
        if (index < 0 || index > 20) {
            QCOMPARE(polarity, -1);
            QCOMPARE(cutCoag, -1);
            continue;
        }
        const QString code = list.at(index);
        // The expected values come from the code's own digits: a second digit of 1 gives polarity
        // 1 (bipolar), and a third digit of 1 gives cut/coag 0 (cut). "1121" at index 2 thus gives
        // polarity 1 and cut/coag 1.
        QCOMPARE(polarity, code.at(1) == '1' ? 1 : 0);
        QCOMPARE(cutCoag, code.at(2) == '1' ? 0 : 1);
    }
    int polarity = 7, cutCoag = 7;
    // These fixed pairs check the result without the digit rule used in the loop, so an error in
    // that rule could not hide one in the function.
    decodeEsaTestConfiguration(20, &polarity, &cutCoag); // "2223"
    QCOMPARE(QPoint(polarity, cutCoag), QPoint(0, 1));
    decodeEsaTestConfiguration(16, &polarity, &cutCoag); // "2113"
    QCOMPARE(QPoint(polarity, cutCoag), QPoint(1, 0));
}

void TestEsaSteps::newStep_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QByteArray>("bytes");

    // Expected texts shared by the continuous and external editors; only prefix, load, code and
    // unit vary. The label named on_time_units shows the measuring unit, as lower_limit_units
    // does, while esu_power_units stays W even in the current editors.
    auto continuous = [](const QString& p, const QString& load, const QString& code, const QString& unit) {
        return QStringList{p + "upper_limit_value=120", p + "lower_limit_value=80", p + "esu_on_time_value=10",
                           p + "esu_off_time_value=30", p + "esu_power_value=100", p + "duration_value=40",
                           p + "start_delay_value=200", p + "load_resistance_value=" + load,
                           p + "test_config_value=" + code, p + "on_time_units=" + unit,
                           p + "lower_limit_units=" + unit, p + "esu_power_units=W",
                           p + "load_resistance_units=\u03a9"};
    };
    const QStringList cutMono{"tspc_cut_rb", "tspc_mono_rb"};
    const QStringList cutMonoExt{"tspe_cut_rb", "tspe_mono_rb"};
    // Limits 400 and 100 are stored as 9001 and 6400. The byte at offset 2 belongs to no field of
    // the editor, so it appears in the record only.
    QTest::newRow("224 REM") << 224
                             << QStringList{"tsrem_up_limit_value=400", "tsrem_down_limit_value=100",
                                            "tsrem_up_limit_units=\u03a9"}
                             << QStringList() << QByteArray::fromHex("07e0 ab 9001 6400");
    // The configuration list shows nothing because a new HF step stores configuration number 0
    // (the 0000 after the power), and 0 selects no entry.
    QTest::newRow("225 HF") << 225
                            << QStringList{"tshf_esu_on_time_value=2", "tshf_esu_off_time_value=2",
                                           "tshf_esu_power_value=100", "tshf_duration_value=10",
                                           "tshf_start_delay_value=200", "tshf_load_resistance_value=200",
                                           "tshf_pass_fail_limit_value=200", "tshf_limits_label=mA",
                                           "test_configuration_index_value="}
                            << QStringList() << QByteArray::fromHex("0fe1 02 02 0a 6400 0000 c800 c800 c800");
    QTest::newRow("226 continuous power") << 226 << continuous("tspc_", "100", "0210", "W") << cutMono
                                          << continuousDefaults("e2");
    QTest::newRow("238 continuous power PtP") << 238 << continuous("tspc_", "100", "0210", "W") << cutMono
                                              << continuousDefaults("ee");
    QTest::newRow("241 continuous current") << 241 << continuous("tspc_", "100", "0210", "mA") << cutMono
                                            << continuousDefaults("f1");
    QTest::newRow("228 external power") << 228 << continuous("tspe_", "0.5", "0212", "W") << cutMonoExt
                                        << externalDefaults("e4");
    QTest::newRow("240 external power PtP") << 240 << continuous("tspe_", "0.5", "0212", "W") << cutMonoExt
                                            << externalDefaults("f0");
    QTest::newRow("243 external current") << 243 << continuous("tspe_", "0.5", "0212", "mA") << cutMonoExt
                                          << externalDefaults("f3");
    // The duration of 40 is derived, not entered: 10 test points times 2 on plus 2 off. The same
    // texts serve the current graph 242, whose visible difference is the title of the plot's left
    // axis.
    const QStringList graph{"tspc_start_load_resistance_value=100", "tspc_start_delay_value=200",
                            "tspc_end_load_resistance_value=1000", "tspc_esu_on_time_value=2",
                            "tspc_esu_off_time_value=2", "tspc_esu_power_value=300", "tspc_test_points_value=10",
                            "tspc_duration_value=40", "tspc_test_config_value=0210", "tspc_esu_power_units=W",
                            "label=Test configuration:"};
    QTest::newRow("227 graph power") << 227 << graph << cutMono << graphDefaults("e3");
    QTest::newRow("239 graph power PtP") << 239 << graph << cutMono << graphDefaults("ef");
    QTest::newRow("242 graph current") << 242 << graph << cutMono << graphDefaults("f2");
}

void TestEsaSteps::newStep()
{
    QFETCH(int, id);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, checked);
    QFETCH(QByteArray, bytes);
    // Set before the editor is built, so that the external load appears as "0.5" whatever the
    // locale of the machine.
    setApplicationLocale(QLocale::c());
    std::unique_ptr<TestSequenceWidget> editor = esaEditor(id);
    QSignalSpy modified(editor.get(), &TestSequenceWidget::modified);
    QStringList names;
    // The object names are the parts before "=" in the expected texts, so a row lists each field
    // once and cannot get out of step with its names.
    for (const QString& pair : shown)
        names << pair.section('=', 0, 0);
    QCOMPARE(shownTexts(*editor, names), shown);
    QCOMPARE(checkedButtons(*editor), checked);
    QCOMPARE(elementBytes(editor->element()), bytes);
    // The spy was connected after construction, so this shows that reading the widgets and the
    // element does not count as a change.
    QCOMPARE(modified.count(), 0);
    if (isGraph(id)) {
        auto* plot = editor->findChild<QwtPlot*>("tspc_limits_plot");
        QCOMPARE(plot->axisTitle(QwtPlot::yLeft).text(),
                 id == 242 ? QStringLiteral("Current (mA)") : QStringLiteral("Power (Watts)"));
        QCOMPARE(plot->axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Load (Ohms)"));
        QCOMPARE(plot->axisTitle(QwtPlot::yLeft).font().family(), QStringLiteral("Arial"));
        // The total time is calculated from other fields, so the user must not be able to type
        // into it.
        QVERIFY(editor->findChild<QLineEdit*>("tspc_duration_value")->isReadOnly());
        // isHidden is used because the editor itself is never shown: isVisible would be false for
        // every child, while isHidden tells only whether the button was hidden explicitly.
        QVERIFY(!editor->findChild<QPushButton*>("tspc_limits_import_lower_button")->isHidden());
    }
}

void TestEsaSteps::storedChoicesAndCodes_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("cutCoag");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("code");
    for (int id : {226, 227, 228}) {
        const bool external = id == 228;
        const QByteArray name = QByteArray::number(id);
        QTest::newRow(name + " cut BP") << id << 0 << 1 << (external ? "0112" : "0110");
        QTest::newRow(name + " coag BP") << id << 1 << 1 << (external ? "0122" : "0120");
        QTest::newRow(name + " cut mono") << id << 0 << 0 << (external ? "0212" : "0210");
        QTest::newRow(name + " coag mono") << id << 1 << 0 << (external ? "0222" : "0220");
        // Values other than 0 and 1 can be stored. Any nonzero cut/coag byte counts as coag and
        // any nonzero mode byte as bipolar, so 2 and 2 give the code of coag BP.
        QTest::newRow(name + " stored 2 and 2") << id << 2 << 2 << (external ? "0122" : "0120");
    }
}

void TestEsaSteps::storedChoicesAndCodes()
{
    QFETCH(int, id);
    QFETCH(int, cutCoag);
    QFETCH(int, mode);
    QFETCH(QString, code);
    // The two bytes sit at offsets 2 (cut/coag) and 8 (mode), or 2 and 95 in a graph step.
    std::unique_ptr<TestSequenceWidget> fresh = esaEditor(id);
    QByteArray bytes = elementBytes(fresh->element());
    // In a graph step the mode follows the upper curve: 15 leading bytes plus two arrays of 40
    // bytes put it at offset 95.
    const int modeOffset = isGraph(id) ? 95 : 8;
    bytes[2] = char(cutCoag);
    bytes[modeOffset] = char(mode);
    auto stored = elementFrom(bytes);
    std::unique_ptr<TestSequenceWidget> editor = esaEditor(id, stored.get(), true);
    QSignalSpy modified(editor.get(), &TestSequenceWidget::modified);
    const QString p = prefixOf(id);
    QCOMPARE(editor->findChild<QLineEdit*>(p + "test_config_value")->text(), code);
    QCOMPARE(editor->findChild<QRadioButton*>(p + "coag_rb")->isChecked(), cutCoag != 0);
    QCOMPARE(editor->findChild<QRadioButton*>(p + "bp_rb")->isChecked(), mode != 0);
    // Opening a step must not normalise it. A stored 2 stays 2 in the record, although the buttons
    // can only show it as set.
    QCOMPARE(elementBytes(editor->element()), bytes);
    QCOMPARE(modified.count(), 0);

    // A click stores the button's 0 or 1, also on the checked button; the code stays.
    editor->findChild<QRadioButton*>(p + "coag_rb")->click();
    editor->findChild<QRadioButton*>(p + "bp_rb")->click();
    // Two signals are expected in every row, also in those where one or both buttons were already
    // checked, so the editor has to react to the click and not to a change of the checked state.
    QCOMPARE(modified.count(), 2);
    QCOMPARE(int(elementBytes(editor->element()).at(2)), 1);
    QCOMPARE(int(elementBytes(editor->element()).at(modeOffset)), 1);
    QCOMPARE(editor->findChild<QLineEdit*>(p + "test_config_value")->text(), code);
}

void TestEsaSteps::textFields_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("width");
    // One editable text field: its object name, its offset in the record counted from the length
    // byte, and its width in bytes. For power and current editors the name is given without
    // prefix, which is added when the rows are made.
    struct Field
    {
        const char* name;
        int offset;
        int width;
    };
    // The load is left out here and in the lists below, since it has a spin box with its own
    // rules; loadBoxesRoundWhenEditingFinishes covers it. In the graph list the duration is left
    // out too, being read-only.
    const QList<Field> continuous{{"upper_limit_value", 3, 2}, {"lower_limit_value", 5, 2}, {"duration_value", 7, 1},
                                  {"start_delay_value", 11, 2}, {"esu_on_time_value", 13, 1},
                                  {"esu_off_time_value", 14, 1}, {"esu_power_value", 15, 2}};
    const QList<Field> graph{{"start_delay_value", 5, 2}, {"esu_on_time_value", 9, 1}, {"esu_off_time_value", 10, 1},
                             {"esu_power_value", 11, 2}, {"test_points_value", 13, 1}};
    const QList<Field> hf{{"tshf_esu_on_time_value", 2, 1}, {"tshf_esu_off_time_value", 3, 1},
                          {"tshf_duration_value", 4, 1}, {"tshf_esu_power_value", 5, 2},
                          {"tshf_start_delay_value", 9, 2}, {"tshf_pass_fail_limit_value", 13, 2}};
    const QList<Field> rem{{"tsrem_up_limit_value", 3, 2}, {"tsrem_down_limit_value", 5, 2}};
    for (int id : kEsaIds) {
        QList<Field> fields = id == 224 ? rem : id == 225 ? hf : isGraph(id) ? graph : continuous;
        // REM and HF names are already complete in their lists, so they get an empty prefix.
        const QString p = isPowerOrCurrent(id) ? prefixOf(id) : QString();
        for (const Field& f : fields) {
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(id).arg(f.name)))
                << id << p + f.name << f.offset << f.width;
        }
    }
}

void TestEsaSteps::textFields()
{
    QFETCH(int, id);
    QFETCH(QString, field);
    QFETCH(int, offset);
    QFETCH(int, width);
    std::unique_ptr<TestSequenceWidget> editor = esaEditor(id);
    auto* edit = editor->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    // Three characters limit a 16-bit field to 999, although its two bytes could hold more.
    QCOMPARE(edit->maxLength(), 3);
    QSignalSpy modified(editor.get(), &TestSequenceWidget::modified);
    const QByteArray before = elementBytes(editor->element());
    // Serialises the element again at each call, so it gives the current value and not that of the
    // first call. The quint8 casts stop bytes above 127 from being sign-extended, which would
    // spoil the combined 16-bit value.
    auto valueAt = [&]() {
        const QByteArray bytes = elementBytes(editor->element());
        return width == 1 ? int(quint8(bytes.at(offset)))
                          : int(quint8(bytes.at(offset))) | int(quint8(bytes.at(offset + 1))) << 8;
    };

    // Letters and a minus sign are refused as typed: nothing changes.
    const QString shown = edit->text();
    typeInto(edit, "abc");
    typeInto(edit, "-");
    QCOMPARE(edit->text(), shown);
    QCOMPARE(modified.count(), 0);
    QCOMPARE(elementBytes(editor->element()), before);

    // Emptied: 0 is stored, and the field left shows it.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Emptying is a single change. The later totals show that filling in the "0" on leaving adds
    // no further signal.
    QCOMPARE(modified.count(), 1);
    QCOMPARE(valueAt(), 0);
    leave(edit);
    QCOMPARE(edit->text(), QStringLiteral("0"));

    // 300 fits a 16-bit field; a byte field refuses the last digit and keeps 30.
    typeInto(edit, "300");
    QCOMPARE(edit->text(), width == 1 ? QStringLiteral("30") : QStringLiteral("300"));
    QCOMPARE(valueAt(), width == 1 ? 30 : 300);
    // Each accepted key is one change on top of the one for emptying. A 16-bit field takes 3, 30
    // and 300, giving 4; a byte field refuses 300, which is above 255, and ends at 3.
    QCOMPARE(modified.count(), width == 1 ? 3 : 4);

    // Only the edited field changed.
    QByteArray expected = before;
    // The & is applied before the conditional, so this is 30 for a byte field and otherwise the
    // low byte of 300, which is 44. With the high byte 1 that makes 256 + 44.
    expected[offset] = char(width == 1 ? 30 : 300 & 0xff);
    if (width == 2)
        expected[offset + 1] = char(300 >> 8);
    QCOMPARE(elementBytes(editor->element()), expected);
}

void TestEsaSteps::remKeepsItsFirstByte()
{
    // The record holds 05 at offset 2, an upper limit of 1000 (e803) and a lower limit of 10
    // (0a00). A new step has another byte at offset 2, so a default written over the stored one
    // would show.
    auto stored = elementFrom(QByteArray::fromHex("07e0 05 e803 0a00"));
    TestSequenceWidgetREMTest editor(static_cast<Zv::PnqTestSequenceElementESARemTest*>(stored.get()), nullptr);
    // 1000 does not fit the three-character field: the element keeps it until edited.
    QCOMPARE(elementBytes(editor.element()), QByteArray::fromHex("07e0 05 e803 0a00"));
    typeInto(editor.findChild<QLineEdit*>("tsrem_down_limit_value"), "500");
    // Editing the lower limit changes its two bytes only (f401 is 500). The upper limit of 1000
    // survives although its field cannot hold four characters, so the editor must not write back
    // fields the user has not touched.
    QCOMPARE(elementBytes(editor.element()), QByteArray::fromHex("07e0 05 e803 f401"));
}

void TestEsaSteps::hfConfigurationNumbers_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("shown");
    // Stored numbers count from 1 and list indexes from 0, so number 17 is index 16. Number 0 and
    // numbers above 21 have no entry and leave the list without a selection.
    QTest::newRow("0 none") << 0 << -1 << "";
    QTest::newRow("1") << 1 << 0 << "1111";
    QTest::newRow("3") << 3 << 2 << "1121";
    QTest::newRow("17") << 17 << 16 << "2113";
    QTest::newRow("21") << 21 << 20 << "2223";
    QTest::newRow("25 beyond the list") << 25 << -1 << "";
}

void TestEsaSteps::hfConfigurationNumbers()
{
    QFETCH(int, number);
    QFETCH(int, index);
    QFETCH(QString, shown);
    Zv::PnqTestSequenceElementESAHfTest stored;
    stored.testConfiguration = quint16(number);
    TestSequenceWidgetHFTest editor(&stored, nullptr);
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    auto* list = editor.findChild<QComboBox*>("test_configuration_index_value");
    QCOMPARE(list->count(), 21);
    QCOMPARE(list->currentIndex(), index);
    QCOMPARE(list->currentText(), shown);
    QCOMPARE(modified.count(), 0);
    const QByteArray bytes = elementBytes(editor.element());
    // The number is kept even when the list cannot show it: a stored 25 must still be 25 until the
    // user picks an entry. It sits at offsets 7 and 8, low byte first.
    QCOMPARE(int(quint8(bytes.at(7))) | int(quint8(bytes.at(8))) << 8, number);

    // Picking the first entry stores 1 unless it is already shown; every other pick stores
    // its number.
    list->setCurrentIndex(0);
    // A combo box does not signal when the index stays the same. For number 1, index 0 is already
    // current and nothing is modified; for 0 and 25 the index goes from -1 to 0, which stores 1.
    QCOMPARE(modified.count(), index == 0 ? 0 : 1);
    QCOMPARE(int(elementBytes(editor.element()).at(7)), index == 0 ? number : 1);
    list->setCurrentIndex(16);
    QCOMPARE(int(elementBytes(editor.element()).at(7)), 17);
    list->setCurrentIndex(2);
    QCOMPARE(int(elementBytes(editor.element()).at(7)), 3);
}

void TestEsaSteps::loadBoxesRoundWhenEditingFinishes_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("stored");
    // The box works in steps of 5: multiples of 5 stay as typed, 203 becomes 205 and 2003 becomes
    // 2005. For 7 the expected value is 10, not the closer 5. The last two columns are the load's
    // offset in the record and the value found there.
    QTest::newRow("continuous 120 stays") << 226 << "tspc_load_resistance_value" << "120" << 9 << 120;
    QTest::newRow("continuous 7 gives 10") << 241 << "tspc_load_resistance_value" << "7" << 9 << 10;
    QTest::newRow("HF 203 gives 205") << 225 << "tshf_load_resistance_value" << "203" << 11 << 205;
    QTest::newRow("HF 120 stays") << 225 << "tshf_load_resistance_value" << "120" << 11 << 120;
    QTest::newRow("graph start 7 gives 10") << 227 << "tspc_start_load_resistance_value" << "7" << 3 << 10;
    QTest::newRow("graph start 120 stays") << 239 << "tspc_start_load_resistance_value" << "120" << 3 << 120;
    QTest::newRow("graph end 230 stays") << 242 << "tspc_end_load_resistance_value" << "230" << 7 << 230;
    QTest::newRow("graph end 2003 gives 2005") << 227 << "tspc_end_load_resistance_value" << "2003" << 7 << 2005;
}

void TestEsaSteps::loadBoxesRoundWhenEditingFinishes()
{
    QFETCH(int, id);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(int, offset);
    QFETCH(int, stored);
    std::unique_ptr<TestSequenceWidget> editor = esaEditor(id);
    auto* spin = editor->findChild<QSpinBox*>(box);
    QVERIFY(spin);
    QSignalSpy modified(editor.get(), &TestSequenceWidget::modified);
    const QByteArray before = elementBytes(editor->element());
    // Nothing is taken while typing.
    typeInto(spin, typed);
    QCOMPARE(modified.count(), 0);
    QCOMPARE(elementBytes(editor->element()), before);
    // Return ends the editing, and only then is the value rounded, shown and stored, all with a
    // single modified signal even when rounding changes what was typed.
    QTest::keyClick(spin, Qt::Key_Return);
    QCOMPARE(spin->value(), stored);
    QCOMPARE(spin->text(), QString::number(stored));
    QCOMPARE(modified.count(), 1);
    QByteArray expected = before;
    // For 2005 the low byte is 0xd5 and the high byte 7. All other bytes must equal those from
    // before the typing.
    expected[offset] = char(stored & 0xff);
    expected[offset + 1] = char(stored >> 8);
    QCOMPARE(elementBytes(editor->element()), expected);

    // Leaving the box after typing takes the value too; an arrow steps by 5 at once.
    typeInto(spin, "33");
    leave(spin);
    QCOMPARE(spin->value(), 35);
    QCOMPARE(modified.count(), 2);
    spin->stepUp();
    QCOMPARE(spin->value(), 40);
    QCOMPARE(modified.count(), 3);
    const QByteArray bytes = elementBytes(editor->element());
    QCOMPARE(int(quint8(bytes.at(offset))) | int(quint8(bytes.at(offset + 1))) << 8, 40);
}

void TestEsaSteps::externalLoadInCommaLocale()
{
    // The locale is set before the editor is made, since the box takes its decimal sign from it.
    // With the German locale the default load reads "0,5", and a typed comma must be understood as
    // the decimal sign.
    setApplicationLocale(QLocale(QLocale::German, QLocale::Germany));
    TestSequenceWidgetPowerExt editor(nullptr, nullptr);
    auto* box = editor.findChild<CW_QDoubleSpinBox*>("tspe_load_resistance_value");
    QCOMPARE(box->text(), QStringLiteral("0,5"));
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    typeInto(box, "12,5");
    // Four keys have been typed by now without a signal, so the decimal box waits for the end of
    // editing just as the whole-number boxes do.
    QCOMPARE(modified.count(), 0);
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(box->text(), QStringLiteral("12,5"));
    QCOMPARE(modified.count(), 1);
    // 12.5 ohm as the scaled value: 1250 hundredths with the top bits 10.
    QCOMPARE(elementBytes(editor.element()), QByteArray::fromHex("11e4 00 7800 5000 28 00 e284 c800 0a 1e 6400"));
}

void TestEsaSteps::externalLoadRoundTrip_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("readBack");
    // Values up to 999.9 come back exactly. Above that the tenth is lost in the stored form and
    // the load is rounded to whole ohms: 1234.5 returns as 1235.0 and 1234.4 as 1234.0.
    QTest::newRow("0.5") << "0,5" << "0,5";
    QTest::newRow("9.9") << "9,9" << "9,9";
    QTest::newRow("99.9") << "99,9" << "99,9";
    QTest::newRow("999.9") << "999,9" << "999,9";
    QTest::newRow("1234.5") << "1234,5" << "1235,0";
    QTest::newRow("1234.4") << "1234,4" << "1234,0";
    QTest::newRow("5115") << "5115,0" << "5115,0";
    QTest::newRow("0") << "0,0" << "0,0";
}

void TestEsaSteps::externalLoadRoundTrip()
{
    QFETCH(QString, typed);
    QFETCH(QString, readBack);
    setApplicationLocale(QLocale(QLocale::German, QLocale::Germany));
    TestSequenceWidgetCurrentExtP2P editor(nullptr, nullptr);
    typeAndEnter(editor.findChild<CW_QDoubleSpinBox*>(), typed);
    // The value goes through bytes and a second editor, because the first box could still show the
    // typed text even if the stored value had been rounded.
    auto stored = elementFrom(elementBytes(editor.element()));
    TestSequenceWidgetCurrentExtP2P reopened(static_cast<Zv::PnqTestSequenceElementESAExtCurrentTestP2P*>(stored.get()),
                                             nullptr);
    QCOMPARE(reopened.findChild<CW_QDoubleSpinBox*>()->text(), readBack);
}

void TestEsaSteps::configurationFieldAndButtons()
{
    for (int id : {226, 227, 228}) {
        std::unique_ptr<TestSequenceWidget> editor = esaEditor(id);
        const QByteArray before = elementBytes(editor->element());
        QSignalSpy modified(editor.get(), &TestSequenceWidget::modified);
        auto* code = editor->findChild<QLineEdit*>(prefixOf(id) + "test_config_value");
        const QString built = code->text();
        // The configuration code is not part of the record. Typing into the field reports a
        // change, yet the bytes remain the same.
        QTest::keyClicks(code, "x");
        QCOMPARE(modified.count(), 1);
        QCOMPARE(elementBytes(editor->element()), before);
        editor->findChild<QRadioButton*>(prefixOf(id) + "coag_rb")->click();
        QCOMPARE(modified.count(), 2);
        // A click on a choice must not rebuild the code, or text the user has typed would be lost.
        // The added x is still there after the click on coag.
        QCOMPARE(code->text(), built + "x");
    }
}

void TestEsaSteps::readOnlySwitch()
{
    Zv::PnqTestSequenceElementESAHfTest stored;
    stored.testConfiguration = 5;
    TestSequenceWidgetHFTest editor(&stored, nullptr);
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    editor.setReadOnly(true);
    auto* list = editor.findChild<QComboBox*>("test_configuration_index_value");
    // A read-only combo box can still be changed from code, so the editor has to put the index
    // back itself. Number 5 is index 4, and 4 must be current again after the attempt to select 9,
    // with neither a signal nor a change in the element.
    list->setCurrentIndex(9);
    QCOMPARE(list->currentIndex(), 4);
    QVERIFY(editor.findChild<QLineEdit*>("tshf_esu_power_value")->isReadOnly());
    QCOMPARE(modified.count(), 0);
    QCOMPARE(int(elementBytes(editor.element()).at(7)), 5);
}

void TestEsaSteps::graphDefaultCurvesAndTestTime()
{
    TestSequenceWidgetPowerGraph editor(nullptr, false, nullptr);
    QwtPlotCurve* upper = curveTitled(editor, "Upper Limit");
    QwtPlotCurve* lower = curveTitled(editor, "Lower Limit");
    QVERIFY(upper && lower);
    // These are the points behind graphDefaults, so the curves have to be drawn from the element's
    // own arrays. At 100 ohm the upper limit is 60 and the lower 40.
    QCOMPARE(curvePoints(upper), (QStringList{"100/60", "190/180", "280/360", "370/360", "460/318", "550/276",
                                              "640/234", "730/192", "820/150", "910/108", "1000/66"}));
    QCOMPARE(curvePoints(lower), (QStringList{"100/40", "190/120", "280/240", "370/240", "460/212", "550/184",
                                              "640/156", "730/128", "820/100", "910/72", "1000/44"}));
    QCOMPARE(upper->pen().color(), QColor(Qt::red));
    QCOMPARE(lower->pen().color(), QColor(Qt::green));
    QVERIFY(editor.findChild<QwtLegend*>());

    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    typeInto(editor.findChild<QLineEdit*>("tspc_esu_on_time_value"), "10");
    typeInto(editor.findChild<QLineEdit*>("tspc_esu_off_time_value"), "30");
    typeInto(editor.findChild<QLineEdit*>("tspc_test_points_value"), "25");
    // The total time is test points times the sum of on and off time: 25 * (10 + 30) = 1000.
    QCOMPARE(editor.findChild<QLineEdit*>("tspc_duration_value")->text(), QStringLiteral("1000"));
    // Emptying the on time counts it as 0.
    auto* onTime = editor.findChild<QLineEdit*>("tspc_esu_on_time_value");
    onTime->selectAll();
    QTest::keyClick(onTime, Qt::Key_Backspace);
    // With the on time counted as 0 the total is 25 * (0 + 30) = 750, so an empty field must not
    // stop the calculation.
    QCOMPARE(editor.findChild<QLineEdit*>("tspc_duration_value")->text(), QStringLiteral("750"));
    // Two keys in each of three fields plus one Backspace make seven. Updating the calculated
    // duration must not add signals of its own.
    QCOMPARE(modified.count(), 7);
}

void TestEsaSteps::graphStoredCountAboveTwenty()
{
    TestSequenceWidgetPowerGraphP2P fresh(nullptr, false, nullptr);
    QByteArray bytes = elementBytes(fresh.element());
    // A count byte can claim more points than the 20 slots of its array. 25 is just above the
    // limit, while 200 would be negative if read as a signed char.
    bytes[14] = char(25);  // upper count
    bytes[96] = char(200); // lower count
    auto stored = elementFrom(bytes);
    TestSequenceWidgetPowerGraphP2P editor(static_cast<Zv::PnqTestSequenceElementESAGraphPowerTestP2P*>(stored.get()),
                                           true, nullptr);
    // Drawing stops at the 20 slots that exist, as reading further would run into the data after
    // the array.
    QCOMPARE(int(curveTitled(editor, "Upper Limit")->dataSize()), 20);
    QCOMPARE(int(curveTitled(editor, "Lower Limit")->dataSize()), 20);
    // The limit applies to drawing alone; the element keeps the counts 25 and 200 as stored.
    QCOMPARE(elementBytes(editor.element()), bytes);
}

void TestEsaSteps::graphImport_data()
{
    QTest::addColumn<QString>("upperCount");
    QTest::addColumn<QString>("upperPoints");
    QTest::addColumn<QString>("lowerCount");
    QTest::addColumn<QString>("lowerPoints");
    QTest::addColumn<QString>("message"); // empty when taken
    QTest::addColumn<QStringList>("upperCurve");
    QTest::addColumn<QStringList>("lowerCurve");
    const QStringList defaultUpper{"100/60", "190/180", "280/360", "370/360", "460/318", "550/276",
                                   "640/234", "730/192", "820/150", "910/108", "1000/66"};
    const QStringList defaultLower{"100/40", "190/120", "280/240", "370/240", "460/212", "550/184",
                                   "640/156", "730/128", "820/100", "910/72", "1000/44"};
    const QString upperMessage = "Reference graph (upper) has an invalid number of points";
    const QString lowerMessage = "Reference graph (lower) has an invalid number of points";
    // Points are a flat list of load and limit pairs, "100,0,101,1,...". Both lists agree with the
    // counts given for them, so the 21-point row is refused for its size and not for a mismatch.
    QString twenty, twentyOne;
    QStringList twentyCurve;
    for (int i = 0; i < 21; ++i) {
        const QString pair = QStringLiteral("%1,%2").arg(100 + i).arg(i);
        if (i < 20) {
            twenty += (i ? "," : "") + pair;
            twentyCurve << QStringLiteral("%1/%2").arg(100 + i).arg(i);
        }
        twentyOne += (i ? "," : "") + pair;
    }
    QTest::newRow("3 points") << "3" << "100,50,200,60,300,70" << "2" << "100,10,300,20" << ""
                              << QStringList{"100/50", "200/60", "300/70"} << QStringList{"100/10", "300/20"};
    // Three points need six numbers. Here and in the other refused rows both curves must keep
    // their defaults.
    QTest::newRow("3 points with 5 numbers") << "3" << "100,50,200,60,300" << "2" << "100,10,300,20" << upperMessage
                                             << defaultUpper << defaultLower;
    // Covers the upper ends of what is accepted: a full array of 20 points, and 65535 as the
    // largest value of a 16-bit slot.
    QTest::newRow("20 points") << "20" << twenty << "1" << "0,65535" << "" << twentyCurve << QStringList{"0/65535"};
    QTest::newRow("21 points") << "21" << twentyOne << "1" << "5,5" << upperMessage << defaultUpper << defaultLower;
    QTest::newRow("0 points") << "0" << "" << "1" << "5,5" << upperMessage << defaultUpper << defaultLower;
    QTest::newRow("not a number") << "1" << "10,abc" << "1" << "5,5" << upperMessage << defaultUpper << defaultLower;
    QTest::newRow("above 16 bits") << "1" << "10,65536" << "1" << "5,5" << upperMessage << defaultUpper
                                   << defaultLower;
    QTest::newRow("negative") << "1" << "10,-1" << "1" << "5,5" << upperMessage << defaultUpper << defaultLower;
    // The message names the lower graph, so blanks around the upper numbers were accepted and only
    // the text consisting of blanks was refused.
    QTest::newRow("blanks") << "2" << " 100 , 5 , 200 , 6 " << "1" << "  " << lowerMessage << defaultUpper
                            << defaultLower;
    // One comma at the end is tolerated and does not count as a further, empty number.
    QTest::newRow("trailing comma") << "2" << "100,5,200,6," << "1" << "7,8," << ""
                                    << QStringList{"100/5", "200/6"} << QStringList{"7/8"};
    // The upper graph is valid here, but the expected curves are the defaults: nothing may be
    // taken over until both graphs have been checked.
    QTest::newRow("good upper, bad lower") << "2" << "100,5,200,6" << "2" << "1,2,3" << lowerMessage << defaultUpper
                                           << defaultLower;
    QTest::newRow("lower not a number") << "1" << "1,2" << "1" << "x,2" << lowerMessage << defaultUpper
                                        << defaultLower;
}

void TestEsaSteps::graphImport()
{
    QFETCH(QString, upperCount);
    QFETCH(QString, upperPoints);
    QFETCH(QString, lowerCount);
    QFETCH(QString, lowerPoints);
    QFETCH(QString, message);
    QFETCH(QStringList, upperCurve);
    QFETCH(QStringList, lowerCurve);
    AssetsTestDatabase db;
    QVERIFY(db.open());
    // The extra row 'Other' comes first, so an import that ignored the selection and took the
    // first rows would bring in the point 1,1 and fail. Names and points are put into the SQL text
    // directly, so the test data must not contain quotes.
    QVERIFY(db.run(QStringList{
        QStringLiteral("INSERT INTO RefGraphs (Name, NumPoints, Points) VALUES ('Other', 1, '1,1')"),
        QStringLiteral("INSERT INTO RefGraphs (Name, NumPoints, Points) VALUES ('Upper', '%1', '%2')")
            .arg(upperCount, upperPoints),
        QStringLiteral("INSERT INTO RefGraphs (Name, NumPoints, Points) VALUES ('Lower', '%1', '%2')")
            .arg(lowerCount, lowerPoints)}));

    TestSequenceWidgetCurrentGraphP2P editor(nullptr, false, nullptr);
    const QByteArray before = elementBytes(editor.element());
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    ModalAnswerer answerer;
    // The answers have to be queued before the button is clicked, since the dialog waits for input
    // once it is open. They are used in order: first the selection dialog, then the message box if
    // one is expected.
    answerer.answerWith([](QWidget* dialog) {
        auto* table = dialog->findChild<QTableView*>();
        QAbstractItemModel* model = table->model();
        // Column 0 chooses the upper graph and column 1 the lower. The clicks pick row 1, 'Upper',
        // for the first and row 2, 'Lower', for the second, calling the model's slot by name.
        QMetaObject::invokeMethod(model, "cellClicked", Q_ARG(QModelIndex, model->index(1, 0)));
        QMetaObject::invokeMethod(model, "cellClicked", Q_ARG(QModelIndex, model->index(2, 1)));
        // Queued: a refusal's message box opens from the click, after this handler has returned.
        QMetaObject::invokeMethod(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), "click",
                                  Qt::QueuedConnection);
    });
    // Queued only for refused rows. An answer without a box would leave the queue filled and make
    // the wait below time out.
    if (!message.isEmpty())
        answerer.answer(QMessageBox::Ok);
    editor.findChild<QPushButton*>("tspc_limits_import_lower_button")->click();
    // Keeps the event loop running until each queued answer has been used, for up to 60 seconds.
    // The check after it makes sure that no unexpected box turned up.
    QTRY_VERIFY_WITH_TIMEOUT(answerer.queueEmpty(), 60000);
    QCOMPARE(answerer.unanswered(), 0);

    QCOMPARE(curvePoints(curveTitled(editor, "Upper Limit")), upperCurve);
    QCOMPARE(curvePoints(curveTitled(editor, "Lower Limit")), lowerCurve);
    const QByteArray bytes = elementBytes(editor.element());
    if (message.isEmpty()) {
        QVERIFY(!answerer.seenTexts().join('|').contains("invalid"));
        // Both curves are replaced by one import, which reports one change.
        QCOMPARE(modified.count(), 1);
        // Offsets 14 and 96 hold the upper and lower point counts. They must match the imported
        // graphs, not the 11 points of a new step.
        QCOMPARE(int(bytes.at(14)), upperCurve.size());
        QCOMPARE(int(bytes.at(96)), lowerCurve.size());
        // Slots past a smaller new count keep their old points.
        if (upperCurve.size() < 11) {
            // The upper limits start at offset 15 with two bytes each. For 3 imported points the
            // comparison covers 16 bytes from offset 21, the eight old limits in slots 4 to 11.
            // Clearing them would change bytes that the count already marks as unused.
            QCOMPARE(bytes.mid(15 + 2 * upperCurve.size(), 2 * (11 - upperCurve.size())),
                     before.mid(15 + 2 * upperCurve.size(), 2 * (11 - upperCurve.size())));
        }
    } else {
        QVERIFY(answerer.seenTexts().contains(message));
        QCOMPARE(modified.count(), 0);
        QCOMPARE(bytes, before);
    }
}

void TestEsaSteps::graphImportCancelled()
{
    AssetsTestDatabase db;
    QVERIFY(db.open());
    QVERIFY(db.run(QStringLiteral("INSERT INTO RefGraphs (Name, NumPoints, Points) VALUES ('A', 1, '1,2')")));
    QVERIFY(db.run(QStringLiteral("INSERT INTO RefGraphs (Name, NumPoints, Points) VALUES ('B', 1, '3,4')")));
    TestSequenceWidgetPowerGraph editor(nullptr, false, nullptr);
    const QByteArray before = elementBytes(editor.element());
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    ModalAnswerer answerer;
    answerer.answerWith([](QWidget* dialog) {
        auto* table = dialog->findChild<QTableView*>();
        QAbstractItemModel* model = table->model();
        QMetaObject::invokeMethod(model, "cellClicked", Q_ARG(QModelIndex, model->index(0, 0)));
        QMetaObject::invokeMethod(model, "cellClicked", Q_ARG(QModelIndex, model->index(1, 1)));
        // Both graphs are valid and selected, so Cancel alone is what prevents the import. The
        // click can be direct here because no message box follows it.
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
    });
    editor.findChild<QPushButton*>("tspc_limits_import_lower_button")->click();
    QTRY_VERIFY_WITH_TIMEOUT(answerer.queueEmpty(), 60000);
    QCOMPARE(modified.count(), 0);
    QCOMPARE(elementBytes(editor.element()), before);
    QCOMPARE(curvePoints(curveTitled(editor, "Upper Limit")).size(), 11);
}

void TestEsaSteps::graphStoredStepHasNoImport()
{
    for (int id : {227, 239, 242}) {
        std::unique_ptr<TestSequenceWidget> fresh = esaEditor(id);
        auto stored = elementFrom(elementBytes(fresh->element()));
        std::unique_ptr<TestSequenceWidget> editor = esaEditor(id, stored.get(), true);
        // The import is offered for new steps only. The stored-step flag passed to esaEditor
        // decides this, as the element holds the same bytes as a new one.
        QVERIFY(editor->findChild<QPushButton*>("tspc_limits_import_lower_button")->isHidden());
    }
}

void TestEsaSteps::sequenceWrittenBackByteForByte()
{
    // TestSequence makes its editors through this registration, so it has to come before init.
    // cleanup removes the registrations again.
    registerEsaStepEditorServices();
    // One step of each id, each with values a new step does not have.
    QByteArray blob = QByteArray::fromHex("07e0 05 e803 0a00")                                  // REM
                      + QByteArray::fromHex("0fe1 03 04 05 0600 1900 0700 0900 0a00")          // HF, number 25
                      + QByteArray::fromHex("11e2 02 0100 0200 03 02 0000 0400 05 06 0700")    // load 0
                      + QByteArray::fromHex("11e4 01 0100 0200 03 01 5814 0400 05 06 0700")    // 5208 ohm
                      + QByteArray::fromHex("11ee 00 0100 0200 03 01 5014 0400 05 06 0700") // 5200 ohm
                      + QByteArray::fromHex("11f0 01 0100 0200 03 00 63c0 0400 05 06 0700") // 0.099 ohm
                      + QByteArray::fromHex("11f1 01 0100 0200 03 01 0500 0400 05 06 0700")
                      + QByteArray::fromHex("11f3 00 0100 0200 03 01 00c0 0400 05 06 0700"); // 0 ohm, scaled
    // Graph steps with two upper and one lower point, coag and bipolar.
    for (const char* id : {"e3", "ef", "f2"}) {
        // Only the first slots are filled: two upper points take 4 of 40 bytes, hence zeros(36),
        // and one lower point takes 2, hence zeros(38). The "01 01" between the curves is the
        // bipolar mode followed by the lower count. The total must stay at 177 bytes, the b1 at
        // the start, or the next step would be read from the wrong place.
        blob += QByteArray::fromHex(QByteArray("b1") + id + "02 6400 c800 e803 02 02 2c01 0a 02")
                + QByteArray::fromHex("3c00 b400") + zeros(36) + QByteArray::fromHex("6400 be00") + zeros(36)
                + QByteArray::fromHex("01 01") + QByteArray::fromHex("2800") + zeros(38)
                + QByteArray::fromHex("6400") + zeros(38);
    }
    TestSequence sequence;
    QSignalSpy modified(&sequence, &TestSequence::modified);
    sequence.init(blob, Zv::InstrumentCalvor, Zv::EquipmentClassNone);
    // Eight single records and three graph steps make eleven editors. A smaller number would mean
    // that a step was skipped or a record length was wrong.
    QCOMPARE(sequence.findChildren<TestSequenceWidget*>().size(), 11);
    // Opening and saving without an edit must give the same bytes, including values the widgets
    // cannot show, such as HF number 25, the REM limit of 1000 and a cut/coag byte of 2.
    QCOMPARE(sequence.data(), blob);
    QCOMPARE(modified.count(), 0);
}

void TestEsaSteps::viewerNamesHfModeFromCodeTable()
{
    Zv::PnqTestSequenceElementESAHfTest hf;
    // The caption follows from the stored number by way of the code: 21 is index 20, "2223", with
    // second and third digit 2, so monopolar and coag. 17 is index 16, "2113", so bipolar and cut.
    // Number 0 has no code, and the caption then has no bracketed part.
    for (const auto& [number, caption] : QList<QPair<int, QString>>{
             {21, "HF Leakage Test - [ Coag, Monopolar ]"},
             {1, "HF Leakage Test - [ Cut, Bipolar ]"},
             {17, "HF Leakage Test - [ Cut, Bipolar ]"},
             {0, "HF Leakage Test"}}) {
        hf.testConfiguration = quint16(number);
        // Starts from 7 for the same reason as decodeHfConfigurations: an output left unset would
        // not produce the expected caption.
        int mode = 7, polarity = 7;
        EsuStepMode::modeOfStep(&hf, mode, polarity);
        TestResult row(225, mode, polarity, nullptr);
        QCOMPARE(row.caption(), caption);
    }
}

// The class with Q_OBJECT is declared in this .cpp and not in a header, so the moc output has to
// be included after it; without that the build lacks the class's meta-object code.
ORVALIS_TEST_MAIN(TestEsaSteps)
#include "tst_esasteps.moc"
