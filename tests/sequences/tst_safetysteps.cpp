/*
 * Drives the editors of single test steps and checks what they store. A test builds an editor,
 * types into its fields or steps its limit, then compares the bytes of the editor's element with a
 * literal. In those bytes the first is the total length, itself included, and the second is the
 * step's id. Resistance and insulation steps go on with the duration, two bytes of limit and the
 * number of tests; a wiring step has just the number of tests, and an empty step ends after the
 * id. A spy on modified shows which edits are reported.
 */
#include "TestHarness.h"

#include "StepEditorTestSupport.h"

#include "sequences/TestSequenceWidgetEmpty.h"
#include "sequences/TestSequenceWidgetIECWiring.h"
#include "sequences/TestSequenceWidgetInsulation.h"
#include "sequences/TestSequenceWidgetResistance.h"
#include "core/Accessors.h"
#include "core/CW_QDoubleSpinBox.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// The editors have different constructors, so rows of test data name a kind and get the editor
// here. The equipment class reaches the insulation editor only. A kind other than the two named,
// such as "wiring", gives the IEC wiring editor, and the row's id is then not used.
std::unique_ptr<TestSequenceWidget> makeEditor(const QString& kind, int id, int equipmentClass)
{
    if (kind == "resistance")
        return std::make_unique<TestSequenceWidgetResistance>(nullptr, quint8(id), nullptr);
    if (kind == "insulation")
        return std::make_unique<TestSequenceWidgetInsulation>(nullptr, quint8(id), equipmentClass, nullptr);
    return std::make_unique<TestSequenceWidgetIECWiring>(nullptr, nullptr);
}

// Keys go to the line edit inside the spin box, so a typed limit passes the box's own handling of
// text. The editor must hold a limit box, as the resistance and insulation editors do.
QLineEdit* spinText(QWidget& editor)
{
    return editor.findChild<CW_QDoubleSpinBox*>()->findChild<QLineEdit*>();
}

} // namespace

class TestSafetySteps : public QObject
{
    Q_OBJECT
private slots:
    void newStepShowsDefaults_data();
    void newStepShowsDefaults();
    void earthBondEditsReachTheElement();
    void insulationLimitOfHundredMegohm();
    void loadedLimitAboveRangeKeptUntilChanged();
    void byteFieldsStoreOnlyAcceptedValues_data();
    void byteFieldsStoreOnlyAcceptedValues();
    void emptyAndWiringSteps();
    void readOnlyKeepsStepArrows();
    void textsUseTheirTranslationKeys();
};

// The limit takes two bytes, low byte first: the top two bits give the number of decimals, the
// other fourteen the digits. For 0.20 the bytes c8 c0 make 0xC0C8, three decimals and 200. For
// 70.00 the bytes 58 9b make 0x9B58, two decimals and 7000, because 70000 thousandths would not
// fit in fourteen bits, which end at 16383.
void TestSafetySteps::newStepShowsDefaults_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("equipmentClass");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("tests");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("earth bond") << "resistance" << 17 << 1 << "2" << "0.20" << "1"
                                << QByteArray::fromHex("06 11 02 c8 c0 01");
    QTest::newRow("insulation 32 Class II") << "insulation" << 32 << 2 << "2" << "2.00" << "1"
                                            << QByteArray::fromHex("06 20 02 d0 c7 01");
    QTest::newRow("insulation 32 Class I") << "insulation" << 32 << 1 << "2" << "1.00" << "1"
                                           << QByteArray::fromHex("06 20 02 e8 c3 01");
    QTest::newRow("insulation 46 Class II") << "insulation" << 46 << 2 << "2" << "70.00" << "1"
                                            << QByteArray::fromHex("06 2e 02 58 9b 01");
}

void TestSafetySteps::newStepShowsDefaults()
{
    QFETCH(QString, kind);
    QFETCH(int, id);
    QFETCH(int, equipmentClass);
    QFETCH(QString, duration);
    QFETCH(QString, limit);
    QFETCH(QString, tests);
    QFETCH(QByteArray, bytes);
    auto editor = makeEditor(kind, id, equipmentClass);
    QCOMPARE(editor->findChild<QLineEdit*>("duration")->text(), duration);
    QCOMPARE(editor->findChild<CW_QDoubleSpinBox*>()->text(), limit);
    QCOMPARE(editor->findChild<QLineEdit*>("numberOfTests")->text(), tests);
    // The limit 0.20 is shown with two decimals but stored with three, so a right text does not
    // prove right bytes.
    QCOMPARE(elementBytes(editor->element()), bytes);
}

void TestSafetySteps::earthBondEditsReachTheElement()
{
    TestSequenceWidgetResistance editor(nullptr, 17, nullptr);
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    typeInto(editor.findChild<QLineEdit*>("duration"), "10");
    typeInto(spinText(editor), "0.35");
    typeInto(editor.findChild<QLineEdit*>("numberOfTests"), "3");
    // A lower bound, as the test does not fix how often text typed key by key is reported.
    QVERIFY(modified.count() >= 3);
    // 0a is the duration of 10, 5e c1 is 0xC15E with 350 thousandths, and 03 is the number of
    // tests.
    QCOMPARE(elementBytes(editor.element()), QByteArray::fromHex("06 11 0a 5e c1 03"));

    // The earth-bond limit reaches 0.00.
    editor.findChild<CW_QDoubleSpinBox*>()->setValue(0.0);
    QCOMPARE(elementBytes(editor.element()), QByteArray::fromHex("06 11 0a 00 c0 03"));
}

void TestSafetySteps::insulationLimitOfHundredMegohm()
{
    TestSequenceWidgetInsulation editor(nullptr, 32, 1, nullptr);
    typeInto(spinText(editor), "100");
    // 100 is stored with one decimal: 0x43E8 holds 1000 tenths.
    QCOMPARE(elementBytes(editor.element()), QByteArray::fromHex("06 20 02 e8 43 01"));
    // The insulation limit stops at 0.01.
    editor.findChild<CW_QDoubleSpinBox*>()->setValue(0.0);
    // Asked for 0.0, the box goes to its minimum, and 0xC00A is ten thousandths. The earth-bond
    // box takes the same call as a true zero.
    QCOMPARE(elementBytes(editor.element()), QByteArray::fromHex("06 20 02 0a c0 01"));
}

void TestSafetySteps::loadedLimitAboveRangeKeptUntilChanged()
{
    // A loaded step can carry a limit beyond the range the editor offers. The box then shows its
    // maximum, 1.00, while the element keeps 1.5 (0xC5DC, 1500 thousandths), so merely opening a
    // step does not alter it.
    Zv::PnqTestSequenceElementResistanceTest loaded(17);
    loaded.limit = 1.5;
    TestSequenceWidgetResistance editor(&loaded, 17, nullptr);
    QCOMPARE(editor.findChild<CW_QDoubleSpinBox*>()->text(), QString("1.00"));
    QCOMPARE(elementBytes(editor.element()), QByteArray::fromHex("06 11 02 dc c5 01"));

    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    editor.findChild<CW_QDoubleSpinBox*>()->stepDown();
    QCOMPARE(modified.count(), 1);
    // The step down starts from the shown 1.00 and not from the kept 1.5, so 0.99 is stored:
    // 0xC3DE, 990 thousandths.
    QCOMPARE(elementBytes(editor.element()), QByteArray::fromHex("06 11 02 de c3 01"));
    QCOMPARE(loaded.limit, 1.5); // the loaded element is a copy's source only
}

// The offset is the place of the field's byte in the encoded step. Length and id take 0 and 1, so
// the duration is at 2 and the number of tests, behind the two bytes of limit, at 5. The wiring
// step has its number of tests directly at 2.
void TestSafetySteps::byteFieldsStoreOnlyAcceptedValues_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("offset");
    QTest::newRow("earth-bond duration") << "resistance" << 17 << "duration" << 2;
    QTest::newRow("earth-bond number of tests") << "resistance" << 17 << "numberOfTests" << 5;
    QTest::newRow("insulation duration") << "insulation" << 32 << "duration" << 2;
    QTest::newRow("insulation number of tests") << "insulation" << 32 << "numberOfTests" << 5;
    QTest::newRow("IEC wiring number of tests") << "wiring" << 145 << "numTests" << 2;
}

void TestSafetySteps::byteFieldsStoreOnlyAcceptedValues()
{
    QFETCH(QString, kind);
    QFETCH(int, id);
    QFETCH(QString, field);
    QFETCH(int, offset);
    auto editor = makeEditor(kind, id, 1);
    QLineEdit* edit = editor->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    QSignalSpy modified(editor.get(), &TestSequenceWidget::modified);
    // Encodes the element anew at each call, so the checks see what is stored at that moment and
    // not the text in the field.
    const auto stored = [&]() { return quint8(elementBytes(editor->element()).at(offset)); };

    typeInto(edit, "7");
    QCOMPARE(stored(), quint8(7));
    QCOMPARE(modified.count(), 1);

    // Emptied, then 0: the last accepted value stays and nothing is reported.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QString());
    QTest::keyClicks(edit, "0");
    QCOMPARE(edit->text(), QString("0"));
    QCOMPARE(stored(), quint8(7));
    QCOMPARE(modified.count(), 1);
    // Leaving the field puts the stored 7 back in place of the 0, so text and element agree again.
    leave(edit);
    QCOMPARE(edit->text(), QString("7"));

    // The third digit would make 256, more than a byte holds, so that key is refused and 25 stays,
    // itself an accepted value.
    typeInto(edit, "256");
    QCOMPARE(edit->text(), QString("25"));
    QCOMPARE(stored(), quint8(25));
    typeInto(edit, "255");
    QCOMPARE(stored(), quint8(255));
}

void TestSafetySteps::emptyAndWiringSteps()
{
    TestSequenceWidgetEmpty empty(177, nullptr);
    QCOMPARE(elementBytes(empty.element()), QByteArray::fromHex("02 b1"));
    QCOMPARE(empty.findChild<QLabel*>("units")->text(), QString("No additional information"));

    TestSequenceWidgetIECWiring wiring(nullptr, nullptr);
    QCOMPARE(elementBytes(wiring.element()), QByteArray::fromHex("03 91 01"));
    Zv::PnqTestSequenceElementIECWiringTest loaded;
    // Differs from the default of 1, so the 04 below proves that the loaded step was copied.
    loaded.numberOfTests = 4;
    TestSequenceWidgetIECWiring copied(&loaded, nullptr);
    QCOMPARE(copied.findChild<QLineEdit*>("numTests")->text(), QString("4"));
    QCOMPARE(elementBytes(copied.element()), QByteArray::fromHex("03 91 04"));
}

void TestSafetySteps::readOnlyKeepsStepArrows()
{
    TestSequenceWidgetInsulation editor(nullptr, 46, 1, nullptr);
    editor.setReadOnly(true);
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    QLineEdit* duration = editor.findChild<QLineEdit*>("duration");
    typeInto(duration, "9");
    QCOMPARE(duration->text(), QString("2"));
    QCOMPARE(modified.count(), 0);
    // Read-only blocks typing but not stepping: 70.00 becomes 70.01, 0x9B59 with 7001 hundredths,
    // while the duration stays 2.
    editor.findChild<CW_QDoubleSpinBox*>()->stepUp();
    QCOMPARE(modified.count(), 1);
    QCOMPARE(elementBytes(editor.element()), QByteArray::fromHex("06 2e 02 59 9b 01"));
}

void TestSafetySteps::textsUseTheirTranslationKeys()
{
    KeyTranslator translator;
    translator.add("TestSequenceWidgetResistance", "Duration:", "Label of field for input of test duration");
    translator.add("TestSequenceWidgetResistance", "Pass / Fail Limit:",
                   "Label of field for entering a value governing test failure");
    translator.add("TestSequenceWidgetResistance", "Number of Tests:",
                   "Label of field for entering a value for the number of tests to be carried out");
    translator.add("TestSequenceWidgetResistance", "The duration of the test",
                   "Tooltip: Indicates to user that this shows the test duration");
    translator.add("TestSequenceWidgetResistance", QString::fromUtf8("\u03a9"));
    translator.add("TestSequenceWidgetInsulation", "Duration:", "Label for field for input of test duration");
    translator.add("TestSequenceWidgetInsulation", "Pass / Fail Limit:",
                   "Label for field for entering a value coverning test failure");
    translator.add("TestSequenceWidgetInsulation", "Number of Tests:",
                   "Label for field for entering a value for the number of tests to be carried out");
    translator.add("TestSequenceWidgetInsulation", "The duration of the test",
                   "Tooltip: Indicates to user that this shows the limit past which the test will be failed");
    translator.add("TestSequenceWidgetInsulation", "The number of tests carried out",
                   "Tooltip: Indicates to user that this shows the number of tests done");
    translator.add("TestSequenceWidgetIECWiring", "Number of Tests:", "Label of field for input of the number of tests");
    translator.add("TestSequenceWidgetEmpty", "No additional information",
                   "Informing user that there is no additional information available");
    QCoreApplication::installTranslator(&translator);

    TestSequenceWidgetResistance resistance(nullptr, 17, nullptr);
    TestSequenceWidgetInsulation insulation(nullptr, 32, 1, nullptr);
    TestSequenceWidgetIECWiring wiring(nullptr, nullptr);
    TestSequenceWidgetEmpty empty(1, nullptr);
    // The editors took their texts while being built, so the translator can go before the checks
    // and does not reach later tests, even when a check returns early.
    QCoreApplication::removeTranslator(&translator);

    const QList<QWidget*> editors = {&resistance, &insulation, &wiring, &empty};
    int translated = 0;
    for (QWidget* editor : editors) {
        for (QLabel* label : editor->findChildren<QLabel*>()) {
            const QString text = label->text();
            if (text == "s" || text == QString::fromUtf8("M\u03a9"))
                continue; // set untranslated
            QVERIFY2(text.startsWith("T:"), qPrintable(text));
            ++translated;
        }
    }
    // The resistance editor's fourth label is its ohm sign, which is translated. The total catches
    // a label that has gone missing, which the loop alone would not notice.
    QCOMPARE(translated, 4 + 3 + 1 + 1);
    QCOMPARE(resistance.findChild<QLineEdit*>("duration")->toolTip(), QString("T:The duration of the test"));
    QCOMPARE(insulation.findChild<QLineEdit*>("duration")->toolTip(), QString("T:The duration of the test"));
    QCOMPARE(insulation.findChild<QLineEdit*>("numberOfTests")->toolTip(),
             QString("T:The number of tests carried out"));
}

ORVALIS_TEST_MAIN(TestSafetySteps)
#include "tst_safetysteps.moc"
