/*
 * Checks the editors for earth, equipment, patient, F-type and applied part leakage steps: the
 * limits and conditions a new step starts with, which typed values are accepted, and when a change
 * is stored and signalled. Tests build an editor from a test id and, for some editors, an
 * equipment class, edit child widgets found by object name, and compare the element's bytes with a
 * literal. The third byte holds the duration; in all but the applied part step the last byte holds
 * the ticked conditions as a bit mask in the order of kBoxes.
 */
#include "TestHarness.h"

#include "StepEditorTestSupport.h"

#include "assets/PatientConnectionLimitTable.h"
#include "sequences/TestConditionsWidget.h"
#include "sequences/TestSequenceWidgetAPLeakage.h"
#include "sequences/TestSequenceWidgetLeakage.h"
#include "sequences/TestSequenceWidgetPatientLeakage.h"
#include "sequences/TestSequenceWidgetPatientLeakageF.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// A box's position is its bit in the stored condition mask, so this order has to stay: earthOpen
// is bit 2, and ticking it on a new step 48 turns 03 into 07.
const char* const kBoxes[4] = {"mainsReversed", "neutralOpen", "earthOpen", "sourceReversed"};

// The null element makes each editor start a new step. Only the leakage and patient editors take
// an equipment class, so the value is ignored for the other two, and an unknown kind falls through
// to the applied part editor.
std::unique_ptr<TestSequenceWidget> makeEditor(const QString& kind, int id, int equipmentClass)
{
    if (kind == "leakage")
        return std::make_unique<TestSequenceWidgetLeakage>(nullptr, quint8(id), equipmentClass, nullptr);
    if (kind == "patient")
        return std::make_unique<TestSequenceWidgetPatientLeakage>(nullptr, quint8(id), equipmentClass, nullptr);
    if (kind == "ftype")
        return std::make_unique<TestSequenceWidgetPatientLeakageF>(nullptr, quint8(id), nullptr);
    return std::make_unique<TestSequenceWidgetAPLeakage>(nullptr, quint8(id), nullptr);
}

// Reads one of two independent states: with enabled true, which boxes the user may change,
// otherwise which are ticked. mainsReversed and sourceReversed together give 1 + 8 = 9. A box
// missing from the editor would be a null pointer here.
int boxMask(QWidget& editor, bool enabled)
{
    int mask = 0;
    for (int bit = 0; bit < 4; ++bit) {
        auto* box = editor.findChild<QCheckBox*>(kBoxes[bit]);
        if (enabled ? box->isEnabled() : box->isChecked())
            mask |= 1 << bit;
    }
    return mask;
}

} // namespace

class TestLeakageSteps : public QObject
{
    Q_OBJECT
private slots:
    void newStepsByIdAndClass_data();
    void newStepsByIdAndClass();
    void limitFieldsTakeWholeMicroamperes();
    void loadedMaskBitOutsideEnabledKept();
    void oneModifiedPerBoxChange();
    void durationsStoreOnlyAcceptedValues_data();
    void durationsStoreOnlyAcceptedValues();
    void appliedPartDurationStoredWhenEditingFinishes();
    void limitTableEdits();
    void readOnlyLeavesBoxesAndTableEditable();
    void textsUseTheirTranslationKeys();
};

// The same id can start with different limits for each equipment class, as the two rows for 69
// show, so both are inputs. The mask columns use the bits of kBoxes: 7 is all but sourceReversed,
// 9 is only the two reversal boxes. In these rows the ticked mask is also the last stored byte.
void TestLeakageSteps::newStepsByIdAndClass_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("equipmentClass");
    QTest::addColumn<int>("enabled");
    QTest::addColumn<int>("ticked");
    QTest::addColumn<bool>("singleFaultShown");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("earth leakage 48") << "leakage" << 48 << 1 << 7 << 3 << true
                                      << QByteArray::fromHex("08 30 02 88 13 10 27 03");
    QTest::newRow("equipment leakage 69 Class II") << "leakage" << 69 << 2 << 1 << 1 << false
                                                   << QByteArray::fromHex("08 45 02 e8 43 e8 43 01");
    QTest::newRow("equipment leakage 69 Class I") << "leakage" << 69 << 1 << 1 << 1 << false
                                                  << QByteArray::fromHex("08 45 02 88 53 88 53 01");
    QTest::newRow("equipment leakage 70") << "leakage" << 70 << 1 << 0 << 0 << false
                                          << QByteArray::fromHex("08 46 02 e8 03 e8 03 00");
    QTest::newRow("patient 80 Class I")
        << "patient" << 80 << 1 << 7 << 7 << true
        << QByteArray::fromHex("1c 50 02 e843 e883 8853 8893 e843 e883 8853 8893 e883 e883 8893 8893 07");
    QTest::newRow("patient 81 Class II")
        << "patient" << 81 << 2 << 7 << 2 << true
        << QByteArray::fromHex("1c 51 02 e843 e843 e843 8893 00c0 e883 8853 8893 e883 e883 8893 8893 02");
    QTest::newRow("patient auxiliary 113")
        << "patient" << 113 << 1 << 7 << 0 << true
        << QByteArray::fromHex("1c 71 02 8893 8893 8893 c489 28e3 00c0 00c0 00c0 00c0 00c0 00c0 00c0 00");
    QTest::newRow("F-type 96") << "ftype" << 96 << 1 << 9 << 9 << true
                               << QByteArray::fromHex("0c 60 02 88 13 88 13 88 93 88 93 09");
    QTest::newRow("F-type 98") << "ftype" << 98 << 1 << 9 << 9 << true
                               << QByteArray::fromHex("0c 62 02 c4 89 c4 89 c4 89 c4 89 09");
    // Id 99 stores the same limits as 96 but starts with no condition ticked, although the same
    // two boxes are enabled.
    QTest::newRow("F-type 99") << "ftype" << 99 << 1 << 9 << 0 << true
                               << QByteArray::fromHex("0c 63 02 88 13 88 13 88 93 88 93 00");
}

void TestLeakageSteps::newStepsByIdAndClass()
{
    QFETCH(QString, kind);
    QFETCH(int, id);
    QFETCH(int, equipmentClass);
    QFETCH(int, enabled);
    QFETCH(int, ticked);
    QFETCH(bool, singleFaultShown);
    QFETCH(QByteArray, bytes);
    auto editor = makeEditor(kind, id, equipmentClass);
    QCOMPARE(editor->findChild<QLineEdit*>("duration")->text(), QString("2"));
    QCOMPARE(boxMask(*editor, true), enabled);
    QCOMPARE(boxMask(*editor, false), ticked);
    QCOMPARE(elementBytes(editor->element()), bytes);
    if (kind == "leakage") {
        // isHidden() gives each widget's own state even though the editor is not shown. The
        // single-fault limit is stored whether or not its field is hidden, so the byte layout is
        // the same for 48, 69 and 70.
        QCOMPARE(!editor->findChild<QLineEdit*>("sfcPassFailLimit")->isHidden(), singleFaultShown);
        QCOMPARE(!editor->findChild<QLabel*>("labelSFCPassFailLimit")->isHidden(), singleFaultShown);
        QCOMPARE(!editor->findChild<QLabel*>("labelPassFailLimitUnits")->isHidden(), singleFaultShown);
    }
    if (id == 48) {
        QCOMPARE(editor->findChild<QLineEdit*>("passFailLimit")->text(), QString("5000"));
        QCOMPARE(editor->findChild<QLineEdit*>("sfcPassFailLimit")->text(), QString("10000"));
    }
    if (kind == "patient" || kind == "ftype") {
        auto* table = editor->findChild<PatientConnectionLimitTable*>("patientConnectionLimits");
        // The visible rows and columns are gathered into masks: 7 and 0x0f mean rows 0 to 2 and
        // columns 0 to 3 for patient steps, 6 and 0x30 mean rows 1 and 2 and columns 4 and 5 for
        // F-type steps. Hidden rows and columns keep their indexes, which limitTableEdits() relies
        // on when it writes to item(2, 5).
        int rows = 0;
        int columns = 0;
        for (int row = 0; row < table->rowCount(); ++row)
            rows += table->isRowHidden(row) ? 0 : 1 << row;
        for (int column = 0; column < table->columnCount(); ++column)
            columns += table->isColumnHidden(column) ? 0 : 1 << column;
        QCOMPARE(rows, kind == "patient" ? 7 : 6);
        QCOMPARE(columns, kind == "patient" ? 0x0f : 0x30);
    }
}

// Typed text has to remain a whole number of at most 10240. For 10241 the last digit is refused,
// and 1024 is left and stored; for "5." the dot is refused and 5 remains.
void TestLeakageSteps::limitFieldsTakeWholeMicroamperes()
{
    TestSequenceWidgetLeakage editor(nullptr, 48, 1, nullptr);
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    QLineEdit* mains = editor.findChild<QLineEdit*>("passFailLimit");
    QLineEdit* sfc = editor.findChild<QLineEdit*>("sfcPassFailLimit");
    typeInto(mains, "10240");
    QCOMPARE(mains->text(), QString("10240"));
    typeInto(sfc, "10241");
    QCOMPARE(sfc->text(), QString("1024"));
    QCOMPARE(elementBytes(editor.element()), QByteArray::fromHex("08 30 02 00 28 00 04 03"));
    typeInto(sfc, "5.");
    QCOMPARE(sfc->text(), QString("5"));
    QCOMPARE(elementBytes(editor.element()), QByteArray::fromHex("08 30 02 00 28 88 d3 03"));
    QVERIFY(modified.count() > 0);

    Zv::PnqTestSequenceElementLeakageTest loaded(48, 1);
    // A loaded fraction is shown and kept as it is, although the field would not let the user type
    // one.
    loaded.mainsLimit = 0.5;
    TestSequenceWidgetLeakage shown(&loaded, 48, 1, nullptr);
    QCOMPARE(shown.findChild<QLineEdit*>("passFailLimit")->text(), QString("0.5"));
    QCOMPARE(elementBytes(shown.element()), QByteArray::fromHex("08 30 02 f4 c1 10 27 03"));
}

// Step 69 enables only mainsReversed, but the loaded mask 5 also holds earthOpen. The editor shows
// that box ticked and disabled, and clicking mainsReversed must clear bit 0 alone: 5 becomes 4,
// not 0.
void TestLeakageSteps::loadedMaskBitOutsideEnabledKept()
{
    Zv::PnqTestSequenceElementLeakageTest loaded(69, 1);
    loaded.conditions.selected = 0x05;
    TestSequenceWidgetLeakage editor(&loaded, 69, 1, nullptr);
    auto* earthOpen = editor.findChild<QCheckBox*>("earthOpen");
    QVERIFY(earthOpen->isChecked());
    QVERIFY(!earthOpen->isEnabled());
    QCOMPARE(elementBytes(editor.element()), QByteArray::fromHex("08 45 02 88 53 88 53 05"));

    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    editor.findChild<QCheckBox*>("mainsReversed")->click();
    QCOMPARE(modified.count(), 1);
    QCOMPARE(elementBytes(editor.element()), QByteArray::fromHex("08 45 02 88 53 88 53 04"));

    // A loaded step 70 shows every box disabled, ticked as stored.
    Zv::PnqTestSequenceElementLeakageTest loaded70(70, 1);
    loaded70.conditions.selected = 0x03;
    TestSequenceWidgetLeakage editor70(&loaded70, 70, 1, nullptr);
    QCOMPARE(boxMask(editor70, true), 0);
    QCOMPARE(boxMask(editor70, false), 3);
}

// The F-type mask falls from 9 to 1 when sourceReversed (8) is cleared and to 0 with mainsReversed
// (1); the leakage mask rises from 3 to 7 with earthOpen (4). A second signal for one click would
// report the same change twice.
void TestLeakageSteps::oneModifiedPerBoxChange()
{
    TestSequenceWidgetPatientLeakageF editor(nullptr, 96, nullptr);
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    editor.findChild<QCheckBox*>("sourceReversed")->click();
    QCOMPARE(modified.count(), 1);
    QCOMPARE(elementBytes(editor.element()).right(1), QByteArray::fromHex("01"));
    editor.findChild<QCheckBox*>("mainsReversed")->click();
    QCOMPARE(modified.count(), 2);
    QCOMPARE(elementBytes(editor.element()).right(1), QByteArray::fromHex("00"));

    TestSequenceWidgetLeakage leakage(nullptr, 48, 1, nullptr);
    QSignalSpy leakageModified(&leakage, &TestSequenceWidget::modified);
    leakage.findChild<QCheckBox*>("earthOpen")->click();
    QCOMPARE(leakageModified.count(), 1);
    QCOMPARE(elementBytes(leakage.element()).right(1), QByteArray::fromHex("07"));
}

// The fields differ in range: the leakage duration refuses 0 and 256, while the other two accept 0
// and already refuse 251. A refused entry stops at 25, the last text that was still valid.
void TestLeakageSteps::durationsStoreOnlyAcceptedValues_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<QString>("tooHigh");
    QTest::addColumn<QString>("refusedAt");
    QTest::newRow("leakage") << "leakage" << 48 << 1 << "256" << "25";
    QTest::newRow("patient") << "patient" << 80 << 0 << "251" << "25";
    QTest::newRow("F-type") << "ftype" << 96 << 0 << "251" << "25";
}

void TestLeakageSteps::durationsStoreOnlyAcceptedValues()
{
    QFETCH(QString, kind);
    QFETCH(int, id);
    QFETCH(int, minimum);
    QFETCH(QString, tooHigh);
    QFETCH(QString, refusedAt);
    auto editor = makeEditor(kind, id, 1);
    QLineEdit* duration = editor->findChild<QLineEdit*>("duration");
    QSignalSpy modified(editor.get(), &TestSequenceWidget::modified);
    const auto stored = [&]() { return quint8(elementBytes(editor->element()).at(2)); };

    typeInto(duration, "9");
    QCOMPARE(stored(), quint8(9));
    QCOMPARE(modified.count(), 1);
    // An emptied field keeps the last accepted duration and shows it again when left.
    duration->selectAll();
    QTest::keyClick(duration, Qt::Key_Backspace);
    QCOMPARE(stored(), quint8(9));
    QCOMPARE(modified.count(), 1);
    leave(duration);
    QCOMPARE(duration->text(), QString("9"));
    // 0 is stored only where the field accepts it.
    typeInto(duration, "0");
    QCOMPARE(stored(), quint8(minimum == 0 ? 0 : 9));
    typeInto(duration, tooHigh);
    QCOMPARE(duration->text(), refusedAt);
    // 25 is stored on the way to the refused third digit, because these fields store as the user
    // types.
    QCOMPARE(stored(), quint8(25));
}

// This editor stores the duration only when editing finishes: typing 9 leaves the stored 2 and
// sends no signal until Return is pressed. An emptied field is not stored, and the last duration
// comes back.
void TestLeakageSteps::appliedPartDurationStoredWhenEditingFinishes()
{
    TestSequenceWidgetAPLeakage editor(nullptr, 71, nullptr);
    QCOMPARE(elementBytes(editor.element()), QByteArray::fromHex("07 47 02 88 13 88 93"));
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    QLineEdit* duration = editor.findChild<QLineEdit*>("duration");
    typeInto(duration, "9");
    QCOMPARE(modified.count(), 0);
    QCOMPARE(elementBytes(editor.element()).at(2), char(2));
    QTest::keyClick(duration, Qt::Key_Return);
    QCOMPARE(modified.count(), 1);
    QCOMPARE(elementBytes(editor.element()).at(2), char(9));

    duration->selectAll();
    QTest::keyClick(duration, Qt::Key_Backspace);
    QTest::keyClick(duration, Qt::Key_Return);
    leave(duration);
    QCOMPARE(duration->text(), QString("9"));
    QCOMPARE(elementBytes(editor.element()).at(2), char(9));

    // The limits need no Return: their bytes change as soon as the values are typed.
    typeInto(editor.findChild<QLineEdit*>("bfPassFailLimit"), "10240");
    typeInto(editor.findChild<QLineEdit*>("cfPassFailLimit"), "10");
    QCOMPARE(elementBytes(editor.element()), QByteArray::fromHex("07 47 09 00 28 e8 83"));
}

// Limits are stored row by row, four per row for a patient step, so item(0, 1) is the second limit
// and item(2, 3) the twelfth, the last before the mask. Setting 20 changes only that one limit:
// e883 becomes d087.
void TestLeakageSteps::limitTableEdits()
{
    TestSequenceWidgetPatientLeakage editor(nullptr, 80, 1, nullptr);
    auto* table = editor.findChild<PatientConnectionLimitTable*>("patientConnectionLimits");
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    table->item(0, 1)->setText("20"); // B, mains DC
    QCOMPARE(modified.count(), 1);
    QCOMPARE(elementBytes(editor.element()),
             QByteArray::fromHex("1c 50 02 e843 d087 8853 8893 e843 e883 8853 8893 e883 e883 8893 8893 07"));
    // Not a number: the limit stays as it was.
    table->item(2, 3)->setText("abc"); // CF, single-fault DC
    QCOMPARE(modified.count(), 1);
    QCOMPARE(elementBytes(editor.element()).right(3), QByteArray::fromHex("88 93 07"));

    TestSequenceWidgetPatientLeakageF fType(nullptr, 96, nullptr);
    auto* fTable = fType.findChild<PatientConnectionLimitTable*>("patientConnectionLimits");
    // The F-type step stores only its four visible cells, and row 2, column 5 is the last of them.
    fTable->item(2, 5)->setText("40"); // CF, single fault
    QCOMPARE(elementBytes(fType.element()), QByteArray::fromHex("0c 60 02 88 13 88 13 88 93 a0 8f 09"));
}

// Read-only stops the typing in the duration field, while the box and the table still edit the
// step, with one signal each. earthOpen clears bit 2, so the mask goes from 7 to 3, and item(1, 0)
// is the fifth limit.
void TestLeakageSteps::readOnlyLeavesBoxesAndTableEditable()
{
    TestSequenceWidgetPatientLeakage editor(nullptr, 80, 1, nullptr);
    editor.setReadOnly(true);
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    QLineEdit* duration = editor.findChild<QLineEdit*>("duration");
    typeInto(duration, "7");
    QCOMPARE(duration->text(), QString("2"));
    editor.findChild<QCheckBox*>("earthOpen")->click();
    editor.findChild<PatientConnectionLimitTable*>()->item(1, 0)->setText("20");
    QCOMPARE(modified.count(), 2);
    QCOMPARE(elementBytes(editor.element()),
             QByteArray::fromHex("1c 50 02 e843 e883 8853 8893 d087 e883 8853 8893 e883 e883 8893 8893 03"));
}

// A translation is found only when context, source text and disambiguation match, so each entry
// repeats the exact key an editor passes to Qt. A text whose key differs stays plain, without the
// "T:" prefix that the loops look for.
void TestLeakageSteps::textsUseTheirTranslationKeys()
{
    KeyTranslator translator;
    const char* governing = "Label for field for entering a value governing test failure";
    const char* durationLabel = "Label for field for input of test duration";
    const char* durationTip = "Tooltip: Indicates to user that this shows the test duration";
    const char* conditions = "Label for group box containing test condition options";
    translator.add("TestSequenceWidgetLeakage", "Duration:", durationLabel);
    translator.add("TestSequenceWidgetLeakage", "Mains Pass / Fail Limit:", governing);
    translator.add("TestSequenceWidgetLeakage", "SFC Pass / Fail Limit:", governing);
    translator.add("TestSequenceWidgetLeakage", "Test Conditions", conditions);
    // The applied part editor's context is TestSequenceAPLeakage, not its class name; translations
    // filed under that context would no longer be found if it changed.
    translator.add("TestSequenceAPLeakage", "Duration:", durationLabel);
    translator.add("TestSequenceAPLeakage", "BF Pass / Fail Limit:", governing);
    translator.add("TestSequenceAPLeakage", "CF Pass / Fail Limit:", governing);
    translator.add("TestSequenceAPLeakage", "The duration of the test", durationTip);
    translator.add("TestSequenceAPLeakage", "Value past which the test will be failed",
                   "Tooltip: Indicates to user that this shows the limit past which the test will be failed");
    translator.add("TestSequenceAPLeakage", "s");
    // No context is added for the F-type editor, so it has to find its labels and titles under the
    // contexts entered here.
    translator.add("TestSequenceWidgetPatientLeakage", "Duration:", durationLabel);
    translator.add("TestSequenceWidgetPatientLeakage", "The duration of the test", durationTip);
    translator.add("TestSequenceWidgetPatientLeakage", "Test Conditions", conditions);
    translator.add("TestSequenceWidgetPatientLeakage", QString::fromUtf8("Patient Connection Limits (\u00b5A)"),
                   "label for table containing the limits for patient connections");
    for (const char* text : {"Earth Open", "Neutral Open", "Source Reversed", "Mains Polarity Reversed"})
        translator.add("TestConditionsWidget", text);
    QCoreApplication::installTranslator(&translator);
    // The editors take their texts while they are built, so the translator is installed before
    // this point and can be removed ahead of the checks.
    TestSequenceWidgetLeakage leakage(nullptr, 48, 1, nullptr);
    TestSequenceWidgetAPLeakage appliedPart(nullptr, 71, nullptr);
    TestSequenceWidgetPatientLeakage patient(nullptr, 80, 1, nullptr);
    TestSequenceWidgetPatientLeakageF fType(nullptr, 96, nullptr);
    QCoreApplication::removeTranslator(&translator);

    // Without this count, an editor that lost its labels or boxes would still pass, because the
    // loops would find nothing to check.
    int translated = 0;
    for (QWidget* editor : QList<QWidget*>{&leakage, &appliedPart, &patient, &fType}) {
        for (QLabel* label : editor->findChildren<QLabel*>()) {
            const QString text = label->text();
            // Unit labels are plain text, except the "s" of the applied part editor, which has an
            // entry of its own above.
            if ((text == "s" && editor != &appliedPart) || text == QString::fromUtf8("\u00b5A"))
                continue; // set untranslated
            QVERIFY2(text.startsWith("T:"), qPrintable(text));
            ++translated;
        }
        for (QGroupBox* group : editor->findChildren<QGroupBox*>()) {
            QVERIFY2(group->title().startsWith("T:"), qPrintable(group->title()));
            ++translated;
        }
        for (QCheckBox* box : editor->findChildren<QCheckBox*>()) {
            QVERIFY2(box->text().startsWith("T:"), qPrintable(box->text()));
            ++translated;
        }
        for (QLineEdit* field : editor->findChildren<QLineEdit*>()) {
            if (!field->toolTip().isEmpty())
                QVERIFY2(field->toolTip().startsWith("T:"), qPrintable(field->toolTip()));
        }
    }
    // leakage 3 labels, 1 group, 4 boxes; applied part 4 labels; each patient editor 1 label, 2 groups, 4 boxes
    QCOMPARE(translated, 8 + 4 + 7 + 7);
    // The loop passes over fields without a tooltip, so these two checks make sure that the
    // tooltips are set at all.
    QCOMPARE(appliedPart.findChild<QLineEdit*>("bfPassFailLimit")->toolTip(),
             QString("T:Value past which the test will be failed"));
    QCOMPARE(patient.findChild<QLineEdit*>("duration")->toolTip(), QString("T:The duration of the test"));
}

ORVALIS_TEST_MAIN(TestLeakageSteps)
#include "tst_leakagesteps.moc"
