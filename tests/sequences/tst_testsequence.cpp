/*
 * Feeds TestSequence with step records written as hex, works it as a user would, and compares the
 * step order, the button states and the bytes that data() returns. Each record starts with a
 * length and an id; init() turns the records into containers in a list layout, and data() writes
 * them back. The helpers read that layout afresh at each call, so they show the order after every
 * add, move or delete. Cases that open a dialog queue its answer before pressing the button. Other
 * cases cover the editor factory, steps that the tester type or equipment class rules out, and a
 * damaged record.
 */
#include "TestHarness.h"

#include "ModalAnswerer.h"
#include "ReportCapture.h"
#include "assets/AssetsTestDatabase.h"
#include "database/RowsTestDatabase.h"

#include "sequences/TestSequence.h"
#include "sequences/TestSequenceWidget.h"
#include "sequences/TestSequenceWidgetContainer.h"
#include "sequences/TestSequenceWidgetDxEnergy.h"
#include "testerdata/PnqSequenceElements.h"
#include "testerdata/PnqTestSequenceElementNIBPSettingsOCurve.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

Q_DECLARE_METATYPE(QList<int>)

namespace {

// Spaces just group the digits for the reader: "03 91 01" gives the three bytes 03, 91 and 01.
QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Step records written from the element tables.
const char* const VisualStep = "02 01";                       // id 1, no body
// The first byte is the record's length and counts itself: 06 stands for 06 11 02 c8 c0 01.
const char* const EarthBondStep = "06 11 02 c8c0 01";          // id 17: 2 s, 0.2 ohm (thousandths), 1 test
const char* const IecWiringStep = "03 91 01";                  // id 145: 1 test
// Numbers of two bytes are little-endian: 8813 is 0x1388, or 5000, and 1027 is 0x2710, or 10000.
const char* const EarthLeakageStep = "08 30 02 8813 1027 03";   // id 48: 2 s, 5000 and 10000 uA, ticked 3
const char* const EcgStartStep = "08 b6 01 3c00 01 0100";       // id 182: no test-details entry

// The stored defibrillator step as the older analyser's download writes it: length 42, id 234,
// the 26 name bytes as a byte array, then load, energy, limits, waveform, rate and flags.
QByteArray storedEnergyStep()
{
    QByteArray name(26, '\0');
    // Six characters replace six zero bytes, so the name stays 26 bytes long and the rest remains
    // zero.
    name.replace(0, 6, "Stored");
    // The length 2a (42) covers itself, the id, the 26 name bytes and the 14 bytes after the name.
    // The four bytes 1a000000, the little-endian size of the byte array, are not counted, so the
    // record takes 46 bytes in the blob.
    return hex("2a ea 1a000000") + name + hex("32 c800 aa00 e600 01 5001 01 00 00 01");
}

// Exposes the factory.
class Editor : public TestSequence
{
public:
    using TestSequence::createElementWidget;
};

QVBoxLayout* stepList(TestSequence& editor)
{
    return editor.findChild<QVBoxLayout*>("sequenceElementsListLayout");
}

// Collects the containers in display order. The spacer at the end of the layout has no widget, so
// the cast gives null and it is left out; an index into this list is therefore a step's position.
QList<TestSequenceWidgetContainer*> steps(TestSequence& editor)
{
    QList<TestSequenceWidgetContainer*> list;
    QVBoxLayout* layout = stepList(editor);
    for (int i = 0; i < layout->count(); ++i) {
        if (auto* c = qobject_cast<TestSequenceWidgetContainer*>(layout->itemAt(i)->widget()))
            list << c;
    }
    return list;
}

// Neither the cast nor element() is checked for null, so the container must hold a
// TestSequenceWidget that has an element.
int stepId(TestSequenceWidgetContainer* container)
{
    return qobject_cast<TestSequenceWidget*>(container->widget())->element()->id;
}

QList<int> stepIds(TestSequence& editor)
{
    QList<int> ids;
    for (TestSequenceWidgetContainer* c : steps(editor))
        ids << stepId(c);
    return ids;
}

// Calls the slot by name through the meta-object, which works whatever its access level and needs
// no mouse position. The index must be a valid step position.
void select(TestSequence& editor, int index)
{
    QMetaObject::invokeMethod(steps(editor).at(index), "labelClicked");
}

QPushButton* button(QWidget& parent, const char* name)
{
    return parent.findChild<QPushButton*>(name);
}

// A push button emits clicked() on release, so a slot that runs a modal dialog keeps this call
// from returning until the dialog is closed.
void press(QPushButton* b)
{
    QTest::mousePress(b, Qt::LeftButton);
    QTest::mouseRelease(b, Qt::LeftButton);
}

struct Buttons
{
    bool del;
    bool up;
    bool down;
    bool operator==(const Buttons& o) const { return del == o.del && up == o.up && down == o.down; }
};

Buttons buttons(TestSequence& editor)
{
    return {button(editor, "deleteElementBtn")->isEnabled(), button(editor, "moveElementUpBtn")->isEnabled(),
            button(editor, "moveElementDownBtn")->isEnabled()};
}

} // namespace

namespace QTest {
// Lets QCOMPARE print both states when they differ. QTest frees the result with delete[], which is
// why it comes from qstrdup().
template <>
char* toString(const Buttons& b)
{
    return qstrdup(QString("delete %1, up %2, down %3").arg(b.del).arg(b.up).arg(b.down).toLatin1());
}
} // namespace QTest

class TestTestSequence : public QObject
{
    Q_OBJECT
private slots:
    void initThenDataGivesTheBlobBack_data();
    void initThenDataGivesTheBlobBack();
    void typeZeroIsKeptAsOne();
    void unknownIdLoggedAndSkipped();
    void classChangeDropsEarthBond();
    void factoryMakesEveryEditorOfItsTable();
    void newEnergyStepCarriesTheChosenId();
    void registeredEditorTakesItsElement();
    void addInsertsBeforeSelection();
    void movesAndTheirEnds();
    void deletingTheOnlyStep();
    void readOnlySwitch();
    void importKeepsOnlyAllowedSteps();
    void damagedStepToldAndKept();
};

void TestTestSequence::initThenDataGivesTheBlobBack_data()
{
    QTest::addColumn<QByteArray>("blob");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("equipmentClass");
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << QByteArray() << 1 << 1 << 0;
    QTest::newRow("safety steps, Class I")
        << hex(VisualStep) + hex(EarthBondStep) + hex(EarthLeakageStep) + hex(IecWiringStep) << 1 << 1 << 4;
    // This step is tested with a tester type of its own, since the type used for the safety steps
    // does not accept it, as readOnlySwitch() shows.
    QTest::newRow("stored defibrillator step") << storedEnergyStep() << 256 << 0 << 1;
}

void TestTestSequence::initThenDataGivesTheBlobBack()
{
    QFETCH(QByteArray, blob);
    QFETCH(int, type);
    QFETCH(int, equipmentClass);
    QFETCH(int, count);
    TestSequence editor;
    // The spy is attached before init(), so a signal sent while loading would be counted: loading
    // a sequence is not an edit.
    QSignalSpy modified(&editor, &TestSequence::modified);
    editor.init(blob, Zv::InstrumentType(type), Zv::EquipmentClass(equipmentClass));
    QCOMPARE(steps(editor).size(), count);
    QCOMPARE(stepList(editor)->count(), count + 1);   // the spacer stays last
    QCOMPARE(editor.data(), blob);
    QCOMPARE(modified.count(), 0);
    // Nothing is selected after loading, so there is no step for these three buttons to act on.
    QCOMPARE(buttons(editor), (Buttons {false, false, false}));
}

void TestTestSequence::typeZeroIsKeptAsOne()
{
    TestSequence editor;
    editor.init(hex(VisualStep), Zv::InstrumentNone, Zv::EquipmentClassI);
    QCOMPARE(int(editor.instrumentType()), 1);
    QCOMPARE(int(editor.equipmentClass()), 1);
    QCOMPARE(stepIds(editor), QList<int> {1});
}

void TestTestSequence::unknownIdLoggedAndSkipped()
{
    // The capture has to exist before init(), which is when the message is logged.
    LogCapture log;
    TestSequence editor;
    editor.init(hex(VisualStep) + hex(EcgStartStep) + hex(IecWiringStep), Zv::InstrumentTX6TX8, Zv::EquipmentClassI);
    QVERIFY(log.contains(QStringLiteral("Unrecognised test id: 182")));
    // The record after the unknown one is still read correctly. The unknown step is not written
    // back: 13 bytes go in and 5 come out.
    QCOMPARE(stepIds(editor), (QList<int> {1, 145}));
    QCOMPARE(editor.data(), hex(VisualStep) + hex(IecWiringStep));
}

void TestTestSequence::classChangeDropsEarthBond()
{
    TestSequence editor;
    editor.init(hex(EarthBondStep) + hex(VisualStep), Zv::InstrumentTX6TX8, Zv::EquipmentClassI);
    QCOMPARE(stepIds(editor), (QList<int> {17, 1}));
    // The editor's own output is loaded again under the other class. Id 17 is filtered out during
    // loading, so its bytes are gone from data() as well and a later change of class has nothing
    // to restore.
    editor.init(editor.data(), Zv::InstrumentTX6TX8, Zv::EquipmentClassII);
    QCOMPARE(stepIds(editor), QList<int> {1});
    QCOMPARE(editor.data(), hex(VisualStep));
    // Back to Class I: the step does not come back.
    editor.init(editor.data(), Zv::InstrumentTX6TX8, Zv::EquipmentClassI);
    QCOMPARE(editor.data(), hex(VisualStep));
}

void TestTestSequence::factoryMakesEveryEditorOfItsTable()
{
    const QList<int> ids = {1,   177, 185, 191, 17,  18,  21,  32,  33,  34,  35,  46,  47,  114, 208, 209,
                            210, 211, 212, 213, 145, 48,  49,  50,  51,  64,  66,  67,  69,  70,  83,  71,
                            72,  80,  81,  84,  85,  112, 113, 115, 96,  98,  99,  100, 229, 230, 233, 234,
                            235, 236, 237};
    Editor editor;
    for (int id : ids) {
        // No layout takes these containers, so the test owns each one and frees it at the end of
        // its turn.
        std::unique_ptr<TestSequenceWidgetContainer> container(editor.createElementWidget(id, nullptr, false));
        QVERIFY2(container, qPrintable(QString::number(id)));
        QCOMPARE(stepId(container.get()), id);
    }
    LogCapture log;
    // An id without an editor gives a null container, which callers have to expect.
    QVERIFY(!editor.createElementWidget(182, nullptr, false));
    QVERIFY(!editor.createElementWidget(2, nullptr, false));
    QVERIFY(log.contains(QStringLiteral("Unrecognised test id: 2")));
}

void TestTestSequence::newEnergyStepCarriesTheChosenId()
{
    Editor editor;
    editor.init(QByteArray(), Zv::InstrumentDextan, Zv::EquipmentClassNone);
    // These four ids are checked one by one because their records are alike apart from the id
    // byte; a default element with a fixed id would pass for one of them at most.
    for (int id : {229, 230, 233, 234}) {
        std::unique_ptr<TestSequenceWidgetContainer> container(editor.createElementWidget(id, nullptr, false));
        QVERIFY(container);
        QByteArray bytes;
        QDataStream stream(&bytes, QIODevice::WriteOnly);
        // QDataStream is big-endian by default. Without this line the size before the name would
        // be written as 0000001a instead of 1a000000.
        stream.setByteOrder(QDataStream::LittleEndian);
        qobject_cast<TestSequenceWidget*>(container->widget())->element()->write(stream, true);
        // Length 42, the id, an empty 26-byte name, the other fields and the four flags clear.
        QCOMPARE(bytes, hex("2a") + QByteArray(1, char(id)) + hex("1a000000") + QByteArray(26 + 14, '\0'));
    }
}

void TestTestSequence::registeredEditorTakesItsElement()
{
    // A stand-in for an editor of another library that owns what it is handed.
    struct Owning : TestSequenceWidget
    {
        // Takes over the element in a unique_ptr, so the element lives exactly as long as this
        // editor.
        Owning(Zv::PnqTestSequenceElement* e, QWidget* parent)
            : TestSequenceWidget(parent)
            , owned(e)
        {
        }
        Zv::PnqTestSequenceElement* element() override { return owned.get(); }
        std::unique_ptr<Zv::PnqTestSequenceElement> owned;
    };
    QList<bool> loadedFlags;
    QList<Zv::PnqTestSequenceElement*> handed;
    // The registration is static and outlasts any one editor, while the function captures the two
    // local lists by reference. It must be removed before this test returns.
    TestSequence::registerEditor(
        {178},
        [&](int, Zv::PnqTestSequenceElement* element, bool loaded, Zv::EquipmentClass, QWidget* parent) {
            loadedFlags << loaded;
            handed << element;
            return new Owning(element, parent);
        },
        true);
    // Two O-curve settings steps as their element writes them (the bytes are not the subject).
    Zv::PnqTestSequenceElementNIBPSettingsOCurve settings;
    QByteArray blob;
    QDataStream stream(&blob, QIODevice::WriteOnly);
    stream.setByteOrder(QDataStream::LittleEndian);
    settings.write(stream, true);
    settings.write(stream, true);
    Editor editor;
    // Loading calls the registered function once per record with the loaded flag set; the direct
    // factory call after it makes the third, with the flag clear.
    editor.init(blob, Zv::InstrumentPresk, Zv::EquipmentClassNone);
    std::unique_ptr<TestSequenceWidgetContainer> fresh(editor.createElementWidget(178, nullptr, false));
    // No check stands between registering and this line: a failing QCOMPARE returns at once and
    // would leave a registered function that refers to dead locals.
    TestSequence::unregisterEditor({178});
    QCOMPARE(loadedFlags, (QList<bool> {true, true, false}));
    QVERIFY(handed.at(2) != nullptr);   // a new step is handed a default element of its id
    QCOMPARE(stepId(fresh.get()), 178);
    // The loaded elements live on in their editors (the sanitizer sees a use after release).
    QCOMPARE(editor.data(), blob);
    QVERIFY(!editor.createElementWidget(178, nullptr, false));   // unregistered again
}

void TestTestSequence::addInsertsBeforeSelection()
{
    TestSequence editor;
    editor.show();
    editor.init(hex(VisualStep) + hex(EarthBondStep) + hex(IecWiringStep) + hex(EarthLeakageStep),
                Zv::InstrumentTX6TX8, Zv::EquipmentClassI);
    select(editor, 1);
    QCOMPARE(buttons(editor), (Buttons {true, true, true}));
    QSignalSpy modified(&editor, &TestSequence::modified);
    // The answer is set up before the button is pressed, because the press does not return while
    // the dialog is open.
    ModalAnswerer answerer;
    // Keeps the ids in the order in which the dialog's list hands out its selection, so the
    // expected result does not depend on how that list is sorted.
    QList<int> chosen;
    answerer.answerWith([&chosen](QWidget* w) {
        auto* list = w->findChild<QListWidget*>("testSequenceElements");
        // Three entries: the visual test, the IEC wiring test and the first leakage test.
        for (int row = 0; row < list->count(); ++row) {
            const int id = list->item(row)->data(Qt::UserRole).toInt();
            if (id == 1 || id == 145 || id == 48)
                list->item(row)->setSelected(true);
        }
        for (QListWidgetItem* item : list->selectedItems())
            chosen << item->data(Qt::UserRole).toInt();
        qobject_cast<QDialog*>(w)->accept();
    });
    press(button(editor, "addElementBtn"));
    QCOMPARE(answerer.answered(), 1);
    QCOMPARE(chosen.size(), 3);
    // Adding sends one signal for each inserted step, not one for the whole dialog.
    QCOMPARE(modified.count(), 3);
    QCOMPARE(stepIds(editor), QList<int>({1}) + chosen + QList<int>({17, 145, 48}));
    // The earth-bond step, now fifth, is still the selection.
    QCOMPARE(steps(editor).at(4)->frameStyle(), int(QFrame::Box | QFrame::Plain));
    QCOMPARE(steps(editor).at(1)->frameStyle(), int(QFrame::Box | QFrame::Sunken));
    // The selection follows the step, not its position: with the old index 1 this would delete the
    // first of the new steps instead of the earth bond.
    press(button(editor, "deleteElementBtn"));
    QCOMPARE(stepIds(editor), QList<int>({1}) + chosen + QList<int>({145, 48}));
}

void TestTestSequence::movesAndTheirEnds()
{
    TestSequence editor;
    editor.show();
    // The visual step is moved through 1,17,145 to 17,145,1 and then back up to 17,1,145, staying
    // selected all the way.
    editor.init(hex(VisualStep) + hex(EarthBondStep) + hex(IecWiringStep), Zv::InstrumentTX6TX8, Zv::EquipmentClassI);
    QSignalSpy modified(&editor, &TestSequence::modified);
    select(editor, 0);
    QCOMPARE(buttons(editor), (Buttons {true, false, true}));
    // The button is disabled at this end, so the slot is called directly to show that it checks
    // the position itself.
    QMetaObject::invokeMethod(&editor, "moveUp");       // the first step: nothing
    QCOMPARE(modified.count(), 0);
    press(button(editor, "moveElementDownBtn"));
    press(button(editor, "moveElementDownBtn"));
    QCOMPARE(stepIds(editor), (QList<int> {17, 145, 1}));
    QCOMPARE(buttons(editor), (Buttons {true, true, false}));
    QMetaObject::invokeMethod(&editor, "moveDown");     // the last step: nothing
    QCOMPARE(modified.count(), 2);
    press(button(editor, "moveElementUpBtn"));
    QCOMPARE(stepIds(editor), (QList<int> {17, 1, 145}));
    QCOMPARE(buttons(editor), (Buttons {true, true, true}));
    QCOMPARE(modified.count(), 3);
    QCOMPARE(editor.data(), hex(EarthBondStep) + hex(VisualStep) + hex(IecWiringStep));
}

void TestTestSequence::deletingTheOnlyStep()
{
    TestSequence editor;
    editor.show();
    editor.init(hex(IecWiringStep), Zv::InstrumentTX6TX8, Zv::EquipmentClassI);
    QSignalSpy modified(&editor, &TestSequence::modified);
    select(editor, 0);
    QCOMPARE(buttons(editor), (Buttons {true, false, false}));
    press(button(editor, "deleteElementBtn"));
    QVERIFY(steps(editor).isEmpty());
    // The one item left in the layout is the spacer.
    QCOMPARE(stepList(editor)->count(), 1);
    QCOMPARE(buttons(editor), (Buttons {false, false, false}));
    QCOMPARE(modified.count(), 1);
    QCOMPARE(editor.data(), QByteArray());
    // Again the slot is called past its disabled button; without a selection it must neither fail
    // nor report a change.
    QMetaObject::invokeMethod(&editor, "deleteElement");   // nothing selected: nothing
    QCOMPARE(modified.count(), 1);
}

void TestTestSequence::readOnlySwitch()
{
    TestSequence editor;
    editor.show();
    editor.init(hex(EarthBondStep) + storedEnergyStep(), Zv::InstrumentTX6TX8, Zv::EquipmentClassI);
    QCOMPARE(stepIds(editor), QList<int> {17});   // the defibrillator step is not for this type
    auto* controls = editor.findChild<QWidget*>("controlsWidget");
    auto* duration = steps(editor).at(0)->findChild<QLineEdit*>("duration");
    QVERIFY(!duration->isReadOnly());
    editor.setReadOnly(true);
    QVERIFY(editor.isReadOnly());
    // The controls are hidden as a whole rather than disabled button by button, while the editors
    // stay visible and have their text fields locked.
    QVERIFY(controls->isHidden());
    QVERIFY(duration->isReadOnly());
    editor.setReadOnly(false);
    QVERIFY(!editor.isReadOnly());
    QVERIFY(!controls->isHidden());
    QVERIFY(!duration->isReadOnly());
    QVERIFY(editor.isImportEnabled());
    editor.setImportEnabled(false);
    QVERIFY(!button(editor, "importBtn")->isEnabled());
}

void TestTestSequence::importKeepsOnlyAllowedSteps()
{
    AssetsTestDatabase db;
    QVERIFY(db.open());
    // A sequence stored for the second tester family: an earth bond (Class I only), the visual
    // test and the IEC wiring test.
    QVERIFY(db.run(QStringLiteral("INSERT INTO GlobalTestSequence (Id, Name, EquipmentClass, Data, InstrumentType) "
                                  "VALUES (4, 'Other', 1, x'%1', 1024)")
                       .arg(QString::fromLatin1((hex(EarthBondStep) + hex(VisualStep) + hex(IecWiringStep)).toHex()))));
    TestSequence editor;
    editor.show();
    // Both the class and the tester type differ from those of the stored sequence, so the imported
    // steps are filtered by this editor's settings and not by the ones they were saved with.
    editor.init(hex(IecWiringStep), Zv::InstrumentTX6TX8, Zv::EquipmentClassII);
    QSignalSpy modified(&editor, &TestSequence::modified);
    ModalAnswerer answerer;
    answerer.answerWith([](QWidget* w) {
        auto* table = w->findChild<QTableView*>("sequencesTable");
        table->selectRow(0);
        press(w->findChild<QPushButton*>("selectBtn"));
    });
    press(button(editor, "importBtn"));
    QCOMPARE(answerer.answered(), 1);
    // The import counts as one change although it adds two steps, unlike adding from the list.
    // With nothing selected, the steps go after the existing one.
    QCOMPARE(modified.count(), 1);
    // The earth bond allows Class I only: this editor's class (II) drops it.
    QCOMPARE(editor.data(), hex(IecWiringStep) + hex(VisualStep) + hex(IecWiringStep));
}

// A stored sequence damaged at its third step (an infusion step whose name claims more bytes than
// the sequence holds, so that it swallows the IEC wiring step after it): the steps before it are
// shown, the damage is an entry of its own that says so, in the read-only view too, and the
// sequence is written back whole, also after an edit of another step.
void TestTestSequence::damagedStepToldAndKept()
{
    // Id eb is 235. The name size f0ffff7f reads as 0x7ffffff0, about two thousand million bytes,
    // with 41 00 and the wiring step behind it: 11 bytes in all, the number that the entry's text
    // has to give.
    const QByteArray damaged = hex("3e eb f0ffff7f 4100") + hex(IecWiringStep);
    const QByteArray blob = hex(VisualStep) + hex(EarthBondStep) + damaged;
    TestSequence editor;
    editor.init(blob, Zv::InstrumentTX6TX8, Zv::EquipmentClassI);
    const QList<TestSequenceWidgetContainer*> shown = steps(editor);
    QCOMPARE(shown.size(), 3);
    // The damaged entry also answers stepId(), so it has an element too; its id is left out of the
    // comparison.
    QCOMPARE(stepIds(editor).mid(0, 2), (QList<int>{1, 17}));
    auto* label = shown.at(2)->findChild<QLabel*>(QStringLiteral("sequenceElementLabel"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Damaged steps from step 3 on (kept as stored)"));
    auto* text = shown.at(2)->findChild<QLabel*>(QStringLiteral("damagedText"));
    QVERIFY(text);
    QVERIFY2(text->text().contains(QStringLiteral("its last %1 bytes").arg(damaged.size())), qPrintable(text->text()));
    QCOMPARE(editor.data(), blob);

    // Another step edited: the damaged bytes stay as they were, after it.
    auto* duration = shown.at(1)->findChild<QLineEdit*>(QStringLiteral("duration"));
    QVERIFY(duration);
    // Typing over the selection changes the duration from 2 to 5 in the second record, while the
    // 11 damaged bytes must still end the blob.
    duration->selectAll();
    QTest::keyClicks(duration, QStringLiteral("5"));
    QVERIFY(editor.data().endsWith(damaged));
    QVERIFY(editor.data() != blob);

    // A second editor is used because the first one no longer holds the original bytes.
    TestSequence view;
    view.init(blob, Zv::InstrumentTX6TX8, Zv::EquipmentClassI);
    view.setReadOnly(true);
    QCOMPARE(steps(view).size(), 3);
    QCOMPARE(view.data(), blob);
}

// The test class is declared in this source file, so its moc output has to be included after it
// for the slots to be found and linked.
ORVALIS_TEST_MAIN(TestTestSequence)

#include "tst_testsequence.moc"
