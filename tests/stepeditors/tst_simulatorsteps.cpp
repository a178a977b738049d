/*
 * Builds simulator step editors, changes them as a user would, and compares the text a field
 * shows, the bytes of the step behind it and the number of modified() signals. Table-driven tests
 * carry a function that makes the editor, so each row starts with a fresh one; the other tests
 * build their editors directly to cover loaded steps, read-only mode, locale, drop-down order and
 * translation. Fields are found by object name, which ties the rows to the names set in the
 * editors. The expected bytes are the stored form of a step, so a difference there means stored
 * sequences would change.
 */
#include "TestHarness.h"

#include "sequences/StepEditorTestSupport.h"

#include "assets/ComboBox.h"
#include "core/Accessors.h"
#include "stepeditors/LedStateComboBox.h"
#include "stepeditors/TestSequenceWidgetECGPerformanceWave.h"
#include "stepeditors/TestSequenceWidgetMerritSetOxletSettings.h"
#include "stepeditors/TestSequenceWidgetMerritSetPATSimSettings.h"
#include "stepeditors/TestSequenceWidgetMerritStartAllTests.h"
#include "stepeditors/TestSequenceWidgetSPO2MonitorType.h"
#include "stepeditors/TestSequenceWidgetSPO2Simulation.h"
#include "stepeditors/TestSequenceWidgetUserTest.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using EditorMaker = std::function<TestSequenceWidget*()>;
// QtTest passes column values through the meta-type system, so addColumn and QFETCH need this
// declaration for a std::function. Fields needs none, because Qt handles lists and pairs of known
// types by itself.
Q_DECLARE_METATYPE(EditorMaker)

namespace {

using Fields = QList<QPair<QString, QString>>;

// The text each named field shows: a line edit's text, a combo box's current text (an editable
// one's edit text) or "<none>" without a current entry.
QString shownText(QWidget& editor, const QString& name)
{
    // No entry and an empty entry would both read as an empty string, so a fixed list without a
    // current entry gets its own marker. An editable box is exempt, since its edit text is valid
    // without a matching entry.
    if (auto* box = editor.findChild<QComboBox*>(name))
        return box->currentIndex() < 0 && !box->isEditable() ? QStringLiteral("<none>") : box->currentText();
    if (auto* field = editor.findChild<QLineEdit*>(name))
        return field->text();
    // A wrong name becomes a failed comparison that prints the name, where a null pointer would
    // crash the whole test run.
    return QStringLiteral("<missing %1>").arg(name);
}

// Lets the expected steps be written as spaced byte pairs: "03 bd 1e" becomes the three bytes 3,
// 189 and 30.
QByteArray hexBytes(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Types the text key by key; a character no key gives comes as an input method's commit.
void typeText(QLineEdit* line, const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(line, c.toLatin1());
            continue;
        }
        QInputMethodEvent commit;
        commit.setCommitString(QString(c));
        QCoreApplication::sendEvent(line, &commit);
    }
}

// Makes editors without an element to load, so they show the defaults of a new step. The caller
// owns the returned editor; the tests put it in a unique_ptr.
template <class Editor>
EditorMaker maker()
{
    return [] { return new Editor(nullptr, nullptr); };
}

// The same editor class serves several step types, so the type is passed in. The copy pointer is
// captured as it is: the element must still exist when the row runs, which is after the _data
// function has returned.
EditorMaker simulationMaker(quint8 id, const Zv::PnqTestSequenceElementSPO2Simulation* copy = nullptr)
{
    return [id, copy] { return new TestSequenceWidgetSPO2Simulation(copy, id, nullptr); };
}

} // namespace

// QtTest calls the private slots as tests and fills each one's table from the slot of the same
// name ending in _data. Those pairs must keep matching names.
class TestSimulatorSteps : public QObject
{
    Q_OBJECT

private slots:
    void newSteps_data();
    void newSteps();
    void edits_data();
    void edits();
    void frequencyFinishesOnlyAcceptableTexts();
    void frequencyWithTheLocalesDecimalComma();
    void durationEmptiedThenLeft_data();
    void durationEmptiedThenLeft();
    void loadedValuesShownAsStored();
    void readOnlySequence();
    void drop_downsInOrder();
    void textsTranslated();
};

// The stored form of these steps starts with the total length, counting the length byte itself,
// then the step type: "03 bd 1e" is 3 bytes, type 189, duration 30. Sixteen-bit values have the
// low byte first, and values with a decimal are held in tenths. A change to a default has to be
// made in both the field list and the bytes.
void TestSimulatorSteps::newSteps_data()
{
    QTest::addColumn<EditorMaker>("make");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QByteArray>("bytes");

    // The drop-down shows a capital S while the stored name has a small one (73), so the shown
    // text and the stored name cannot be swapped for each other.
    QTest::newRow("180_monitor_type")
        << maker<TestSequenceWidgetSPO2MonitorType>() << Fields { { "monitorName", "Nellcor (Standard)" } }
        // "Nellcor (standard)" as stored, NUL, fixed 0, index 0.
        << hexBytes("17 b4 4e 65 6c 6c 63 6f 72 20 28 73 74 61 6e 64 61 72 64 29 00 00 00");
    // In the bytes below these defaults read 1e = 30 for the duration, 5a 00 = 90 for the heart
    // rate, 32 = 50 tenths for perfusion 5, 01 for the second skin colour, 84 03 = 900 tenths for
    // 90 % and a last byte 01 for the second LED entry.
    const Fields simulation { { "duration", "30" },     { "spo2", "90" },           { "heartRate", "90" },
                             { "perfusion", "5" },      { "skinColour", "Medium" }, { "ledState", "Infra-red" } };
    QTest::newRow("181_simulation") << simulationMaker(181) << simulation
                                    << hexBytes("10 b5 1e 5a 00 32 01 00 00 84 03 00 00 00 00 01");
    // Type 184 hides its duration row, but the field still exists and holds 30, so the same field
    // list applies and the bytes differ from 181 in the type alone.
    QTest::newRow("184_chronometer") << simulationMaker(184) << simulation
                                     << hexBytes("10 b8 1e 5a 00 32 01 00 00 84 03 00 00 00 00 01");
    // The monitor name has no fixed length, so the values after it move with it: 2 bytes of
    // header, 6 of name, 3 for the NUL, the fixed 0 and the index, and 13 of settings make 24, or
    // 18 in hex. The oxygen default is 95 here, b6 03 = 950 tenths.
    QTest::newRow("187_oxlet_settings")
        << maker<TestSequenceWidgetMerritSetOxletSettings>()
        << Fields { { "monitorName", "Masimo" }, { "spo2", "95" },           { "heartRate", "90" },
                    { "perfusion", "5" },        { "skinColour", "Medium" }, { "ledState", "Infra-red" } }
        << hexBytes("18 bb 4d 61 73 69 6d 6f 00 00 03 5a 00 32 01 00 00 b6 03 00 00 00 00 01");
    // Drop-down fields are stored as the position of their entry, not as its value: 3.0 is 05, 37C
    // is 02, a respiration rate of 15 is 02, 500 is 01 and 1.5 is 03. Typed fields hold the number
    // itself, such as 7d 00 for 125. The last ten bytes are reserved.
    QTest::newRow("188_patient_settings")
        << maker<TestSequenceWidgetMerritSetPATSimSettings>()
        << Fields { { "waveform", "Normal Sinus Rhythm" },
                    { "heartRate", "90" },
                    { "amplitude", "3.0" },
                    { "systolic", "125" },
                    { "diastolic", "85" },
                    { "temperature", "YSI400 37C" },
                    { "respirationRate", "15" },
                    { "baseImpedance", "500" },
                    { "deltaImpedance", "1.5" },
                    { "apnoeaDuration", "0" },
                    { "apnoeaInterval", "0" } }
        << hexBytes("1c bc 00 5a 00 05 7d 00 55 00 02 02 01 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    QTest::newRow("189_start_all") << maker<TestSequenceWidgetMerritStartAllTests>()
                                   << Fields { { "duration", "30" } } << hexBytes("03 bd 1e");
    // The frequency is in tenths, 0a 00 for 1.0, while the duration is a plain 16-bit number, 14
    // 00 for 20.
    QTest::newRow("193_performance_wave")
        << maker<TestSequenceWidgetECGPerformanceWave>()
        << Fields { { "waveform", "Sine Wave" }, { "waveFrequency", "1.0" }, { "waveAmplitude", "0.5" }, { "duration", "20" } }
        << hexBytes("08 c1 00 00 0a 00 14 00");
    // Two empty texts still store their closing NULs, which gives a length of 4.
    QTest::newRow("253_user_test") << maker<TestSequenceWidgetUserTest>()
                                   << Fields { { "testName", "" }, { "testUnits", "" } } << hexBytes("04 fd 00 00");
}

// Both sides are compared as spaced hex, so that a failure prints bytes that can be read against
// the table.
void TestSimulatorSteps::newSteps()
{
    QFETCH(EditorMaker, make);
    QFETCH(Fields, fields);
    QFETCH(QByteArray, bytes);
    std::unique_ptr<TestSequenceWidget> editor(make());
    for (const auto& field : fields)
        QCOMPARE(shownText(*editor, field.first), field.second);
    QCOMPARE(elementBytes(editor->element()).toHex(' '), bytes.toHex(' '));
}

// Each row makes one edit and gives the outcome. modifiedCount counts reports, not edits: a typed
// field reports once for each accepted character, a drop-down once for each choice, and a refused
// key not at all.
void TestSimulatorSteps::edits_data()
{
    QTest::addColumn<EditorMaker>("make");
    QTest::addColumn<QString>("field");
    // Typed into a line edit, or the text of the entry chosen in a drop-down.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("modifiedCount");

    // The elements handed to an editor are static because the rows run after this function has
    // returned; a plain local would be gone by then. Being static, they also need no capture in
    // the lambdas.
    static Zv::PnqTestSequenceElementSPO2MonitorType criticare;
    criticare.monitorName = QStringLiteral("Criticare (KERN-X)");
    criticare.monitorIndex = 12;
    QTest::newRow("180_masimo_stores_index_3")
        << EditorMaker([] { return new TestSequenceWidgetSPO2MonitorType(&criticare, nullptr); }) << "monitorName"
        << "Masimo"
        << "Masimo" << hexBytes("0b b4 4d 61 73 69 6d 6f 00 00 03") << 1;
    // Type 183 starts from a loaded step with 45 (2d) where a new one has 30. Editing another
    // field must leave that byte alone. 97 is stored as 970 tenths, ca 03, after two reported
    // keys.
    static Zv::PnqTestSequenceElementSPO2Simulation chronometer(183);
    chronometer.duration = 45;
    QTest::newRow("183_keeps_its_duration")
        << simulationMaker(183, &chronometer) << "spo2"
        << "97"
        << "97" << hexBytes("10 b7 2d 5a 00 32 01 00 00 ca 03 00 00 00 00 01") << 2;
    // Letters are accepted on screen although they are no number. The step then holds 0, so shown
    // text and stored value differ, and each of the three keys is reported.
    QTest::newRow("181_letters_in_heart_rate") << simulationMaker(181) << "heartRate"
                                               << "abc"
                                               << "abc" << hexBytes("10 b5 1e 00 00 32 01 00 00 84 03 00 00 00 00 01")
                                               << 3;
    // 999 is e7 03 with the low byte first; the heart rate needs both bytes.
    QTest::newRow("181_heart_rate_999") << simulationMaker(181) << "heartRate"
                                        << "999"
                                        << "999" << hexBytes("10 b5 1e e7 03 32 01 00 00 84 03 00 00 00 00 01") << 3;
    // The refused minus leaves the old 90 in place and still selected, so the 5 replaces it and is
    // the one change reported.
    QTest::newRow("181_minus_refused") << simulationMaker(181) << "heartRate"
                                       << "-5"
                                       << "5" << hexBytes("10 b5 1e 05 00 32 01 00 00 84 03 00 00 00 00 01") << 1;
    // An emptied field is stored as 0. The duration field acts differently, see
    // durationEmptiedThenLeft().
    QTest::newRow("181_spo2_cleared") << simulationMaker(181) << "spo2"
                                      << ""
                                      << "" << hexBytes("10 b5 1e 5a 00 32 01 00 00 00 00 00 00 00 00 01") << 1;
    // The 2 is accepted and stored as 20 tenths, 14 in hex; the 1 would make 21 and is refused, so
    // the field keeps the last text that fitted.
    QTest::newRow("181_perfusion_21_refused") << simulationMaker(181) << "perfusion"
                                              << "21"
                                              << "2" << hexBytes("10 b5 1e 5a 00 14 01 00 00 84 03 00 00 00 00 01")
                                              << 1;
    QTest::newRow("181_dark_skin") << simulationMaker(181) << "skinColour"
                                   << "Dark"
                                   << "Dark" << hexBytes("10 b5 1e 5a 00 32 02 00 00 84 03 00 00 00 00 01") << 1;
    QTest::newRow("181_red_led") << simulationMaker(181) << "ledState"
                                 << "Red"
                                 << "Red" << hexBytes("10 b5 1e 5a 00 32 01 00 00 84 03 00 00 00 00 00") << 1;
    // Index 19 selects no entry in the list, see loadedValuesShownAsStored(). Choosing a real
    // entry afterwards must replace both name and index; the longer name also raises the length to
    // 20 hex, 32 bytes.
    static Zv::PnqTestSequenceElementMerritSetOxletSettings beyondTheList;
    beyondTheList.monitorIndex = 19;
    QTest::newRow("187_index_19_then_nonin")
        << EditorMaker([] { return new TestSequenceWidgetMerritSetOxletSettings(&beyondTheList, nullptr); })
        << "monitorName"
        << "Nonin (KERN-X)"
        << "Nonin (KERN-X)"
        << hexBytes("20 bb 4e 6f 6e 69 6e 20 28 4b 45 52 4e 2d 58 29 00 00 09 5a 00 32 01 00 00 b6 03 00 00 00 00 01")
        << 1;
    // 1 and 10 are accepted and the last 1 is refused, so 10 stays, stored as 100 tenths, 64 00.
    QTest::newRow("187_spo2_101_refused") << maker<TestSequenceWidgetMerritSetOxletSettings>() << "spo2"
                                          << "101"
                                          << "10"
                                          << hexBytes("18 bb 4d 61 73 69 6d 6f 00 00 03 5a 00 32 01 00 00 64 00 00 00 "
                                                      "00 00 01")
                                          << 2;
    // 351 is refused at its last digit. The 35 that stays is below the default diastolic value of
    // 85 and is stored all the same.
    QTest::newRow("188_systolic_351_refused")
        << maker<TestSequenceWidgetMerritSetPATSimSettings>() << "systolic"
        << "351"
        << "35" << hexBytes("1c bc 00 5a 00 05 23 00 55 00 02 02 01 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00")
        << 2;
    QTest::newRow("188_letters_in_heart_rate")
        << maker<TestSequenceWidgetMerritSetPATSimSettings>() << "heartRate"
        << "abc"
        << "abc" << hexBytes("1c bc 00 00 00 05 7d 00 55 00 02 02 01 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00")
        << 3;
    // 65536 is one more than 16 bits can hold. The field stops at 6553, which is 1999 in hex,
    // stored as 99 19.
    QTest::newRow("188_heart_rate_beyond_16_bits_refused")
        << maker<TestSequenceWidgetMerritSetPATSimSettings>() << "heartRate"
        << "65536"
        << "6553" << hexBytes("1c bc 00 99 19 05 7d 00 55 00 02 02 01 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00")
        << 4;
    // 300 is 012c in hex, stored as 2c 01 in the two bytes just before the reserved ones.
    QTest::newRow("188_apnoea_interval") << maker<TestSequenceWidgetMerritSetPATSimSettings>() << "apnoeaInterval"
                                         << "300"
                                         << "300"
                                         << hexBytes("1c bc 00 5a 00 05 7d 00 55 00 02 02 01 03 00 00 2c 01 00 00 00 00 "
                                                     "00 00 00 00 00 00")
                                         << 3;
    // This is the last of the 23 rhythms, position 22, which is 16 in hex.
    QTest::newRow("188_ventricular_flutter")
        << maker<TestSequenceWidgetMerritSetPATSimSettings>() << "waveform"
        << "Ventricular Flutter"
        << "Ventricular Flutter"
        << hexBytes("1c bc 16 5a 00 05 7d 00 55 00 02 02 01 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00") << 1;
    QTest::newRow("193_duration_letters") << maker<TestSequenceWidgetECGPerformanceWave>() << "duration"
                                          << "x"
                                          << "x" << hexBytes("08 c1 00 00 0a 00 00 00") << 1;
    // The fifth 9 would pass 65535 and is refused; 9999 is 270f in hex, stored as 0f 27.
    QTest::newRow("193_duration_beyond_16_bits_refused") << maker<TestSequenceWidgetECGPerformanceWave>() << "duration"
                                                         << "99999"
                                                         << "9999" << hexBytes("08 c1 00 00 0a 00 0f 27") << 4;
    QTest::newRow("193_pulse_wave") << maker<TestSequenceWidgetECGPerformanceWave>() << "waveform"
                                    << "Pulse Wave"
                                    << "Pulse Wave" << hexBytes("08 c1 03 00 0a 00 14 00") << 1;
    // Both rows below start from this one element, yet each expects its other text unchanged, so
    // an editor must work on its own copy and not write back to the element it was given.
    static Zv::PnqTestSequenceElementUserTest kPa;
    kPa.testName = QStringLiteral("Flow");
    kPa.testUnits = QStringLiteral("kPa");
    const EditorMaker userTest([] { return new TestSequenceWidgetUserTest(&kPa, nullptr); });
    QTest::newRow("253_mmHg") << userTest << "testUnits"
                              << "mmHg"
                              << "mmHg" << hexBytes("0c fd 46 6c 6f 77 00 6d 6d 48 67 00") << 1;
    // The omega shows correctly but is stored as 3f, a question mark, so the text on screen can
    // hold more than the stored step does. The length is 2 + 3 + 4 = 9.
    QTest::newRow("253_omega_in_name") << userTest << "testName"
                                       << "R\u03a9"
                                       << "R\u03a9" << hexBytes("09 fd 52 3f 00 6b 50 61 00") << 2;
}

// Finds the field by name, edits it as a drop-down or a line edit, then checks what it shows, what
// the step holds and how often the change was reported.
void TestSimulatorSteps::edits()
{
    QFETCH(EditorMaker, make);
    QFETCH(QString, field);
    QFETCH(QString, input);
    QFETCH(QString, shown);
    QFETCH(QByteArray, bytes);
    QFETCH(int, modifiedCount);
    std::unique_ptr<TestSequenceWidget> editor(make());
    // The spy is attached after construction, so signals sent while the editor fills its fields
    // are not counted.
    QSignalSpy modified(editor.get(), &TestSequenceWidget::modified);
    if (auto* box = editor->findChild<QComboBox*>(field)) {
        const int entry = box->findText(input, Qt::MatchExactly | Qt::MatchCaseSensitive);
        // Without this check a misspelt entry would pass -1 on and clear the box instead of
        // failing here.
        QVERIFY(entry >= 0);
        box->setCurrentIndex(entry);
    } else {
        QLineEdit* line = editor->findChild<QLineEdit*>(field);
        QVERIFY(line);
        line->setFocus();
        // With the old text selected the first accepted character replaces it; otherwise "97"
        // would be added to the default.
        line->selectAll();
        // Typing nothing would leave the old text as it was, so an empty input deletes the
        // selection instead.
        if (input.isEmpty())
            QTest::keyClick(line, Qt::Key_Delete);
        else
            typeText(line, input);
    }
    QCOMPARE(shownText(*editor, field), shown);
    QCOMPARE(elementBytes(editor->element()).toHex(' '), bytes.toHex(' '));
    QCOMPARE(modified.count(), modifiedCount);
}

// Unlike the fields in edits_data(), the frequency is stored when editing finishes and not with
// each key, and then only if the text is acceptable.
void TestSimulatorSteps::frequencyFinishesOnlyAcceptableTexts()
{
    TestSequenceWidgetECGPerformanceWave editor(nullptr, nullptr);
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    QLineEdit* frequency = editor.findChild<QLineEdit*>("waveFrequency");
    typeInto(frequency, "2.55");
    // One decimal fits the tenths in which the value is stored, so the second 5 is refused. 2.5 is
    // then stored as 25, 19 in hex.
    QCOMPARE(frequency->text(), QStringLiteral("2.5"));
    QTest::keyClick(frequency, Qt::Key_Return);
    QCOMPARE(elementBytes(editor.element()), hexBytes("08 c1 00 00 19 00 14 00"));
    // The accepted keys and Return together make one report.
    QCOMPARE(modified.count(), 1);
    // Both texts can be typed but lie outside the accepted range. Neither Return nor leaving the
    // field may store them or report a change, so the step keeps 2.5 while the field goes on
    // showing the typed text.
    for (const char* text : { "0", "150" }) {
        typeInto(frequency, text);
        QTest::keyClick(frequency, Qt::Key_Return);
        leave(frequency);
    }
    QCOMPARE(elementBytes(editor.element()), hexBytes("08 c1 00 00 19 00 14 00"));
    QCOMPARE(modified.count(), 1);
    // A minus sign cannot be typed.
    typeInto(frequency, "-");
    QCOMPARE(frequency->text(), QStringLiteral("150"));
    // Enter on an unchanged acceptable text stores it again.
    typeInto(frequency, "100");
    QTest::keyClick(frequency, Qt::Key_Return);
    // 100 is 1000 tenths, 03e8 in hex, so it is accepted where 150 was not.
    QCOMPARE(elementBytes(editor.element()), hexBytes("08 c1 00 00 e8 03 14 00"));
    QCOMPARE(modified.count(), 2);
}

void TestSimulatorSteps::frequencyWithTheLocalesDecimalComma()
{
    // Copied by value, so that the old locale is still at hand after the application's one has
    // been replaced.
    const QLocale before = *applicationLocale();
    setApplicationLocale(QLocale(QLocale::German, QLocale::Germany));
    TestSequenceWidgetECGPerformanceWave editor(nullptr, nullptr);
    // Put back before the first comparison, because a failing QCOMPARE leaves the function at once
    // and would keep German set for the tests that follow. The typing below thus relies on the
    // locale the editor took when it was built.
    setApplicationLocale(before);
    QLineEdit* frequency = editor.findChild<QLineEdit*>("waveFrequency");
    // Written with "." whatever the locale.
    QCOMPARE(frequency->text(), QStringLiteral("1.0"));
    typeInto(frequency, "2,5");
    QTest::keyClick(frequency, Qt::Key_Return);
    QCOMPARE(elementBytes(editor.element()), hexBytes("08 c1 00 00 19 00 14 00"));
    // The point must work as a decimal sign too, although German uses it to group digits: 7.5
    // gives 75 tenths, 4b in hex.
    typeInto(frequency, "7.5");
    QTest::keyClick(frequency, Qt::Key_Return);
    QCOMPARE(elementBytes(editor.element()), hexBytes("08 c1 00 00 4b 00 14 00"));
}

// "bytes" is the step before the edit and "edited" the one with a duration of 255; they differ in
// the duration byte alone.
void TestSimulatorSteps::durationEmptiedThenLeft_data()
{
    QTest::addColumn<EditorMaker>("make");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("edited");
    QTest::newRow("181_simulation") << simulationMaker(181)
                                    << hexBytes("10 b5 1e 5a 00 32 01 00 00 84 03 00 00 00 00 01")
                                    << hexBytes("10 b5 ff 5a 00 32 01 00 00 84 03 00 00 00 00 01");
    QTest::newRow("189_start_all") << maker<TestSequenceWidgetMerritStartAllTests>() << hexBytes("03 bd 1e")
                                   << hexBytes("03 bd ff");
}

// A duration that is emptied or set to 0 must not reach the step. The old value stays stored and
// comes back into the field when it is left.
void TestSimulatorSteps::durationEmptiedThenLeft()
{
    QFETCH(EditorMaker, make);
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, edited);
    std::unique_ptr<TestSequenceWidget> editor(make());
    QSignalSpy modified(editor.get(), &TestSequenceWidget::modified);
    QLineEdit* duration = editor->findChild<QLineEdit*>("duration");
    duration->selectAll();
    QTest::keyClick(duration, Qt::Key_Delete);
    QTest::keyClicks(duration, "0");
    // Checked before the field is left, so the step is shown to keep its 30 during the edit and
    // not merely to get it back afterwards.
    QCOMPARE(elementBytes(editor->element()), bytes);
    QCOMPARE(modified.count(), 0);
    leave(duration);
    QCOMPARE(duration->text(), QStringLiteral("30"));
    // 256 cannot be typed; 255 is stored.
    typeInto(duration, "256");
    QCOMPARE(duration->text(), QStringLiteral("25"));
    typeInto(duration, "255");
    QCOMPARE(elementBytes(editor->element()), edited);
}

// Loads steps holding values the user could not type or choose and checks that they are shown, and
// that editing one field leaves the others as they were loaded.
void TestSimulatorSteps::loadedValuesShownAsStored()
{
    // A perfusion of 2.5 read from 25 tenths shows as 2.5 until it is edited.
    Zv::PnqTestSequenceElementSPO2Simulation simulation(181);
    simulation.perfusion = 2.5;
    simulation.spo2 = 97.5;
    TestSequenceWidgetSPO2Simulation simulationEditor(&simulation, 181, nullptr);
    QCOMPARE(shownText(simulationEditor, "perfusion"), QStringLiteral("2.5"));
    QCOMPARE(shownText(simulationEditor, "spo2"), QStringLiteral("97.5"));
    typeInto(simulationEditor.findChild<QLineEdit*>("perfusion"), "3");
    // Only the perfusion changes, to 30 tenths or 1e. The oxygen value must keep its fraction:
    // 97.5 is 975 tenths, cf 03.
    QCOMPARE(elementBytes(simulationEditor.element()), hexBytes("10 b5 1e 5a 00 1e 01 00 00 cf 03 00 00 00 00 01"));

    // Without the duration row a chronometer step keeps its duration.
    Zv::PnqTestSequenceElementSPO2Simulation chronometer(184);
    chronometer.duration = 45;
    TestSequenceWidgetSPO2Simulation chronometerEditor(&chronometer, 184, nullptr);
    // isHidden() tells that the widget itself was hidden. isVisible() would be false for each
    // child here, because the editor is not shown.
    QVERIFY(chronometerEditor.findChild<QLineEdit*>("duration")->isHidden());
    QVERIFY(chronometerEditor.findChild<QLabel*>("durationLabel")->isHidden());
    QVERIFY(chronometerEditor.findChild<QLabel*>("durationUnits")->isHidden());
    // The duration follows the length and type bytes, at offset 2.
    QCOMPARE(elementBytes(chronometerEditor.element()).at(2), char(45));

    // A monitor index beyond the list shows no entry.
    Zv::PnqTestSequenceElementMerritSetOxletSettings beyond;
    // The monitor list checked in drop_downsInOrder() ends at position 18, so 19 is the first
    // index without an entry.
    beyond.monitorIndex = 19;
    TestSequenceWidgetMerritSetOxletSettings beyondEditor(&beyond, nullptr);
    QCOMPARE(shownText(beyondEditor, "monitorName"), QStringLiteral("<none>"));
    Zv::PnqTestSequenceElementSPO2MonitorType criticare;
    // The name is left at its default here, so the entry shown must come from the index.
    criticare.monitorIndex = 12;
    TestSequenceWidgetSPO2MonitorType criticareEditor(&criticare, nullptr);
    QCOMPARE(shownText(criticareEditor, "monitorName"), QStringLiteral("Criticare (KERN-X)"));

    Zv::PnqTestSequenceElementMerritSetOxletSettings oxlet;
    oxlet.perfusion = 2.5;
    TestSequenceWidgetMerritSetOxletSettings oxletEditor(&oxlet, nullptr);
    QCOMPARE(shownText(oxletEditor, "perfusion"), QStringLiteral("2.5"));

    // An apnoea duration of 0 is shown and kept although the field's range starts at 1; the
    // trailing bytes of a loaded step stay as they were.
    Zv::PnqTestSequenceElementMerritSetPatSimSettings patient;
    // The first and the last reserved byte are marked, which would reveal a shift or a reset at
    // either end. They appear as ab and cd below.
    patient.reserved[0] = 0xAB;
    patient.reserved[9] = 0xCD;
    TestSequenceWidgetMerritSetPATSimSettings patientEditor(&patient, nullptr);
    QSignalSpy modified(&patientEditor, &TestSequenceWidget::modified);
    QCOMPARE(shownText(patientEditor, "apnoeaDuration"), QStringLiteral("0"));
    typeInto(patientEditor.findChild<QLineEdit*>("apnoeaInterval"), "12");
    QCOMPARE(elementBytes(patientEditor.element()),
             hexBytes("1c bc 00 5a 00 05 7d 00 55 00 02 02 01 03 00 00 0c 00 ab 00 00 00 00 00 00 00 00 cd"));
    typeInto(patientEditor.findChild<QLineEdit*>("apnoeaDuration"), "60");
    // The apnoea duration sits at offset 14, after the length, the type and twelve bytes of other
    // settings; 60 is 3c 00.
    QCOMPARE(elementBytes(patientEditor.element()).mid(14, 2), hexBytes("3c 00"));
    // Choosing the entry already shown emits nothing.
    patientEditor.findChild<QComboBox*>("temperature")->setCurrentIndex(2);
    // Two keys for "12" and two for "60" make four, so the drop-down call added none.
    QCOMPARE(modified.count(), 4);
}

// Read-only mode has to hold against changes made from code as well as against typing, since the
// drop-downs are set here by calling setCurrentIndex().
void TestSimulatorSteps::readOnlySequence()
{
    TestSequenceWidgetSPO2Simulation editor(nullptr, 181, nullptr);
    editor.setReadOnly(true);
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    auto* skin = editor.findChild<ComboBox*>("skinColour");
    skin->setCurrentIndex(2);
    QCOMPARE(skin->currentText(), QStringLiteral("Medium"));
    QLineEdit* spo2 = editor.findChild<QLineEdit*>("spo2");
    QVERIFY(spo2->isReadOnly());
    QTest::keyClicks(spo2, "1");
    QCOMPARE(spo2->text(), QStringLiteral("90"));
    // The LED box is a plain combo box: it stays changeable and reports the change.
    auto* led = editor.findChild<LedStateComboBox*>("ledState");
    QVERIFY(!qobject_cast<ComboBox*>(led));
    // The LED entry goes from 1 to 0, which turns the last byte of the step to 00. It is the one
    // change reported; the refused skin colour and key are not.
    led->setCurrentIndex(0);
    QCOMPARE(led->currentText(), QStringLiteral("Red"));
    QCOMPARE(elementBytes(editor.element()), hexBytes("10 b5 1e 5a 00 32 01 00 00 84 03 00 00 00 00 00"));
    QCOMPARE(modified.count(), 1);

    TestSequenceWidgetMerritSetPATSimSettings patient(nullptr, nullptr);
    patient.setReadOnly(true);
    for (ComboBox* box : patient.findChildren<ComboBox*>()) {
        const int shown = box->currentIndex();
        // Asks for an entry other than the shown one, since setting the same index would prove
        // nothing.
        box->setCurrentIndex(shown == 0 ? 1 : 0);
        QCOMPARE(box->currentIndex(), shown);
    }
    for (QLineEdit* field : patient.findChildren<QLineEdit*>())
        QVERIFY(field->isReadOnly());
    QCOMPARE(elementBytes(patient.element()),
             hexBytes("1c bc 00 5a 00 05 7d 00 55 00 02 02 01 03 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
}

// Most of these lists are stored by position, so their order is part of the stored format: moving
// an entry would give existing steps another meaning. New entries can only go at the end.
void TestSimulatorSteps::drop_downsInOrder()
{
    auto texts = [](QComboBox* box) {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    };
    TestSequenceWidgetMerritSetPATSimSettings patient(nullptr, nullptr);
    const QStringList rhythms = texts(patient.findChild<QComboBox*>("waveform"));
    // The size is checked first, because value() returns an empty string for a position outside
    // the list.
    QCOMPARE(rhythms.size(), 23);
    QCOMPARE(rhythms.value(13), QStringLiteral("R Wave Detection"));
    QCOMPARE(rhythms.value(18), QStringLiteral("Left Bundle Block"));
    QCOMPARE(texts(patient.findChild<QComboBox*>("temperature")),
             (QStringList { "YSI400 25C", "YSI400 33C", "YSI400 37C", "YSI400 41C", "YSI700 25C", "YSI700 33C",
                            "YSI700 37C", "YSI700 41C" }));
    QCOMPARE(texts(patient.findChild<QComboBox*>("respirationRate")),
             (QStringList { "5", "10", "15", "30", "60", "120", "180" }));
    QCOMPARE(texts(patient.findChild<QComboBox*>("baseImpedance")), (QStringList { "250", "500", "750", "1000" }));
    QCOMPARE(texts(patient.findChild<QComboBox*>("deltaImpedance")), (QStringList { "0.1", "0.5", "1.0", "1.5" }));
    QCOMPARE(texts(patient.findChild<QComboBox*>("amplitude")).size(), 10);

    TestSequenceWidgetSPO2MonitorType monitor(nullptr, nullptr);
    const QStringList monitors = texts(monitor.findChild<QComboBox*>("monitorName"));
    QCOMPARE(monitors.size(), 19);
    QCOMPARE(monitors.value(10), QStringLiteral("Nellcor OxiMax (KERN-X)"));
    QCOMPARE(monitors.value(18), QStringLiteral("Beijing Choice (KERN-X)"));

    // Units are stored as text and not by position. The first entry is empty, matching the empty
    // units of a new step, and the trailing space in the second belongs to its text.
    TestSequenceWidgetUserTest user(nullptr, nullptr);
    const QStringList units = texts(user.findChild<QComboBox*>("testUnits"));
    QCOMPARE(units.size(), 24);
    QCOMPARE(units.value(0), QString());
    QCOMPARE(units.value(1), QStringLiteral("\u00b0C "));
    QCOMPARE(units.value(23), QStringLiteral("hrs"));
    // Over-long texts cannot be typed.
    QCOMPARE(user.findChild<QLineEdit*>("testName")->maxLength(), 200);
    QCOMPARE(user.findChild<QComboBox*>("testUnits")->lineEdit()->maxLength(), 25);
}

// Registers a sample of texts by context, source text and, where one is given, comment. A
// registered text comes back with "T:" in front and others stay as they are, so a wrong context or
// comment shows up as a missing prefix.
void TestSimulatorSteps::textsTranslated()
{
    KeyTranslator translator;
    translator.add("TestSequenceWidgetSPO2Simulation", "Duration:");
    translator.add("TestSequenceWidgetSPO2Simulation", "The duration of the test");
    translator.add("TestSequenceWidgetSPO2Simulation", "bpm");
    translator.add("TestSequenceWidgetSPO2Simulation", "beats per minute");
    translator.add("SkinColourComboBox", "Dark", "Refers to skin colour");
    translator.add("LedStateComboBox", "Infra-red");
    translator.add("EcgWaveformComboBox", "Tall T");
    translator.add("PerformanceWaveformComboBox", "Square Wave");
    translator.add("TestSequenceWidgetMerritSetPATSimSettings", "Heart Rate:", "Label of field for input of a heart rate");
    translator.add("TestSequenceWidgetMerritSetPATSimSettings", "bpm",
                   "stands for 'breaths per minute' (as in respiratory rate)");
    translator.add("TestSequenceWidgetMerritSetPATSimSettings", "Time between episodes of apnoea",
                   "Tooltip: Indicates to user that this shows the interval between episodes of apnoea");
    translator.add("TestSequenceWidgetMerritSetOxletSettings", "SPO2:",
                   "label of field for entering a value for the oxygen saturation");
    translator.add("TestSequenceWidgetMerritSetOxletSettings", "Monitor Type:");
    translator.add("TestSequenceWidgetMerritStartAllTests", "Duration:",
                   "Label of field for entering the duration of the test");
    translator.add("TestSequenceWidgetSPO2MonitorType", "Name or model of monitor");
    translator.add("TestSequenceWidgetECGPerformanceWave", "Wave Frequency:");
    translator.add("TestSequenceWidgetUserTest", "Test Units:");
    translator.add("TestSequenceWidgetUserTest", "kPa");
    // Must come before the editors are built, since they take their texts during construction.
    QCoreApplication::installTranslator(&translator);

    TestSequenceWidgetSPO2Simulation simulation(nullptr, 181, nullptr);
    TestSequenceWidgetMerritSetPATSimSettings patient(nullptr, nullptr);
    TestSequenceWidgetMerritSetOxletSettings oxlet(nullptr, nullptr);
    TestSequenceWidgetMerritStartAllTests startAll(nullptr, nullptr);
    TestSequenceWidgetSPO2MonitorType monitor(nullptr, nullptr);
    TestSequenceWidgetECGPerformanceWave wave(nullptr, nullptr);
    TestSequenceWidgetUserTest user(nullptr, nullptr);
    // Removed before the first comparison, so that an early return on failure does not leave a
    // local translator installed. The checks below rely on the editors keeping the texts they were
    // built with.
    QCoreApplication::removeTranslator(&translator);

    auto label = [](QWidget& editor, const char* name) { return editor.findChild<QLabel*>(name)->text(); };
    QCOMPARE(label(simulation, "durationLabel"), QStringLiteral("T:Duration:"));
    QCOMPARE(simulation.findChild<QLineEdit*>("duration")->toolTip(), QStringLiteral("T:The duration of the test"));
    QCOMPARE(label(simulation, "label_5"), QStringLiteral("T:bpm"));
    QCOMPARE(simulation.findChild<QLabel*>("label_5")->toolTip(), QStringLiteral("T:beats per minute"));
    // This text was not registered, so it shows that the prefix comes from the translator and is
    // not added to everything.
    QCOMPARE(label(simulation, "label_9"), QStringLiteral("%"));
    // The position is the one stored for the entry, 02 for the third skin colour, so translation
    // must change the text and not the order.
    QCOMPARE(simulation.findChild<QComboBox*>("skinColour")->itemText(2), QStringLiteral("T:Dark"));
    QCOMPARE(simulation.findChild<QComboBox*>("ledState")->itemText(1), QStringLiteral("T:Infra-red"));
    QCOMPARE(patient.findChild<QComboBox*>("waveform")->itemText(11), QStringLiteral("T:Tall T"));
    QCOMPARE(label(patient, "label_2"), QStringLiteral("T:Heart Rate:"));
    // The two "bpm" labels differ by their comments.
    QCOMPARE(label(patient, "label_3"), QStringLiteral("bpm"));
    QCOMPARE(label(patient, "label_12"), QStringLiteral("T:bpm"));
    QCOMPARE(patient.findChild<QLineEdit*>("apnoeaInterval")->toolTip(),
             QStringLiteral("T:Time between episodes of apnoea"));
    QCOMPARE(label(patient, "label_14"), QStringLiteral("\u03a9"));
    QCOMPARE(label(oxlet, "label_2"), QStringLiteral("T:SPO2:"));
    QCOMPARE(label(oxlet, "label"), QStringLiteral("T:Monitor Type:"));
    QCOMPARE(label(startAll, "label"), QStringLiteral("T:Duration:"));
    QCOMPARE(monitor.findChild<QComboBox*>("monitorName")->toolTip(), QStringLiteral("T:Name or model of monitor"));
    QCOMPARE(wave.findChild<QComboBox*>("waveform")->itemText(1), QStringLiteral("T:Square Wave"));
    QCOMPARE(label(wave, "label_3"), QStringLiteral("T:Wave Frequency:"));
    QCOMPARE(label(user, "label_2"), QStringLiteral("T:Test Units:"));
    QCOMPARE(user.findChild<QComboBox*>("testUnits")->itemText(13), QStringLiteral("T:kPa"));
}

// The class with Q_OBJECT is declared in this source file, so the .moc include has to follow it
// here.
ORVALIS_TEST_MAIN(TestSimulatorSteps)
#include "tst_simulatorsteps.moc"
