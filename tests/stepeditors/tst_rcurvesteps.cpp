/*
 * Exercises two step editors, ids 194 and 195, that pick an R-curve from a library on disk, and a
 * plain settings editor that does without it. A test writes curve files into the data folder and
 * then builds an editor, so the files must exist before the constructor runs. The combo box is
 * then driven by index, and the editor's record is compared byte for byte with one built by hand.
 * A modal answerer, renewed for each test run, stands by for message boxes.
 */
#include "TestHarness.h"

#include "ModalAnswerer.h"
#include "sequences/StepEditorTestSupport.h"

#include "core/Accessors.h"
#include "stepeditors/TestSequenceWidgetMerritSetOxletRCurveSettings.h"
#include "stepeditors/TestSequenceWidgetMerritSetOxletSettings.h"
#include "stepeditors/TestSequenceWidgetSPO2MonitorTypeRCurve.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <cstring>
#include <memory>

namespace {

// Writes "RCurves/<folder>/data.csv" in the data folder.
void writeCurve(const QString& folder, const QByteArray& text)
{
    // A failed QVERIFY in here returns from this helper only: the run is marked as failed, but the
    // calling test goes on. The file is closed when the function returns, so an editor built
    // afterwards reads the complete text.
    const QString dir = dataFolderPath() + QStringLiteral("/RCurves/") + folder;
    QVERIFY(QDir().mkpath(dir));
    QFile file(dir + QStringLiteral("/data.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// A valid curve: adaptors 1, 2 and 9; thresholds 2000 and 2100, potentiometers 50 and 60,
// control 1; three pairs.
QByteArray goodCurve(const QByteArray& name)
{
    // Each line holding a lone 3 gives the length of the list after it: three adaptors, then three
    // pairs.
    return "[RCURVE]\n" + name + "\n3\n1,2,9\n2000,2100,50,60,1\n3\n400,100\n600,90\n800,80\n[END]\n";
}

// The library record of goodCurve, from the layout: word 0, the name in 32 bytes, adaptor bits
// (1 and 2 in byte 0, 9 in byte 1), thresholds, potentiometers, control, then the pairs.
RCurveRecord goodRecord(const QByteArray& name)
{
    // Starting from zeros supplies the NUL after the name and the empty space behind the third
    // pair. The name must fit its 32 bytes, 2 to 33, or it would run into the adaptor bits at 34.
    QByteArray bytes(213, '\0');
    bytes.replace(2, name.size(), name);
    bytes[34] = char(0x03);
    bytes[35] = char(0x01);
    // Numbers are little-endian: 2000 is 0x07d0, stored as d0 07, and 2100 is 34 08. The
    // potentiometers 50 and 60 take one byte each, 32 and 3c, followed by control 01.
    bytes.replace(50, 7, QByteArray::fromHex("d0073408323c01"));
    // A pair takes three bytes, a 16-bit value and an 8-bit one: 400,100 becomes 90 01 64.
    bytes.replace(57, 9, QByteArray::fromHex("900164" "58025a" "200350"));
    RCurveRecord record;
    std::memcpy(&record, bytes.constData(), 213);
    return record;
}

// Comparing raw bytes also covers the padding after the name, so leftovers of a longer earlier
// name would show up as a difference.
QByteArray recordBytes(const RCurveRecord& record)
{
    return QByteArray(reinterpret_cast<const char*>(&record), 213);
}

QStringList texts(const QComboBox* box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

// The editor of id 194 or of id 195 over the record given, or a new step.
struct REditor
{
    std::unique_ptr<TestSequenceWidget> widget;
    // Points into the element held by the widget, so it is valid only while the widget lives.
    RCurveRecord* record = nullptr;
    const SpO2RCurveChooser* chooser = nullptr;

    REditor(int id, const RCurveRecord* stored)
    {
        if (id == 194) {
            Zv::PnqTestSequenceElementSPO2MonitorTypeRCurve element;
            if (stored)
                element.rCurve = *stored;
            // The local element ends with this branch, which is why record is taken from the
            // editor's own element and not from this one.
            auto* editor = new TestSequenceWidgetSPO2MonitorTypeRCurve(stored ? &element : nullptr, nullptr);
            widget.reset(editor);
            record = &static_cast<Zv::PnqTestSequenceElementSPO2MonitorTypeRCurve*>(editor->element())->rCurve;
            chooser = &editor->chooser();
        } else {
            Zv::PnqTestSequenceElementMerritSetOxletRCurveSettings element;
            if (stored)
                element.rCurve = *stored;
            auto* editor = new TestSequenceWidgetMerritSetOxletRCurveSettings(stored ? &element : nullptr, nullptr);
            widget.reset(editor);
            record = &static_cast<Zv::PnqTestSequenceElementMerritSetOxletRCurveSettings*>(editor->element())->rCurve;
            chooser = &editor->chooser();
        }
    }

    QComboBox* box() const { return widget->findChild<QComboBox*>("monitorName"); }
};

} // namespace

// Qt Test runs a slot ending in _data first and then its partner once per row, with init and
// cleanup around each row.
class TestRCurveSteps : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storedCurveEqualToTheLibrarys_data();
    void storedCurveEqualToTheLibrarys();
    void storedCurveDiffering_data();
    void storedCurveDiffering();
    void emptyLibrary_data();
    void emptyLibrary();
    void newStepTakesTheOnlyCurve_data();
    void newStepTakesTheOnlyCurve();
    void brokenFileShownOnce_data();
    void brokenFileShownOnce();
    void readOnlyBoxTurnsBack();
    void plainEditorIgnoresTheLibrary();

private:
    std::unique_ptr<ModalAnswerer> m_answerer;
};

void TestRCurveSteps::init()
{
    // Curves left by an earlier run would change which entries are usable, so each run starts with
    // no library at all.
    QDir(dataFolderPath() + QStringLiteral("/RCurves")).removeRecursively();
    m_answerer.reset(new ModalAnswerer);
}

void TestRCurveSteps::cleanup()
{
    // Fails the run if an answer was queued for a window that never opened.
    QCOMPARE(m_answerer->unanswered(), 0);
    m_answerer.reset();
}

static void bothEditors()
{
    QTest::addColumn<int>("id");
    QTest::newRow("194_monitor_type") << 194;
    QTest::newRow("195_oxlet_settings") << 195;
}

void TestRCurveSteps::storedCurveEqualToTheLibrarys_data()
{
    bothEditors();
}

void TestRCurveSteps::storedCurveEqualToTheLibrarys()
{
    QFETCH(int, id);
    writeCurve("a", goodCurve("Masimo"));
    const RCurveRecord stored = goodRecord("Masimo");
    REditor editor(id, &stored);
    // The 19 fixed entries have indexes 0 to 18; a stored curve identical to the library's adds no
    // twentieth.
    QCOMPARE(editor.box()->count(), 19);
    QCOMPARE(editor.box()->currentText(), QStringLiteral("Masimo"));
    QVERIFY(!editor.chooser->hasOwnEntry());
    QCOMPARE(recordBytes(*editor.record), recordBytes(stored));
    QCOMPARE(m_answerer->answered(), 0);
}

void TestRCurveSteps::storedCurveDiffering_data()
{
    bothEditors();
}

void TestRCurveSteps::storedCurveDiffering()
{
    QFETCH(int, id);
    writeCurve("a", goodCurve("Masimo"));
    writeCurve("b", goodCurve("Nonin"));
    RCurveRecord stored = goodRecord("Masimo");
    // One step below the library's 2000 is enough to make the stored curve count as different,
    // although the name is the same.
    stored.thresholdRed = 1999;
    REditor editor(id, &stored);
    // The spy is attached after construction, so only changes made by the test are counted.
    QSignalSpy modified(editor.widget.get(), &TestSequenceWidget::modified);
    QComboBox* box = editor.box();
    QCOMPARE(box->count(), 20);
    QCOMPARE(box->itemText(19), QStringLiteral("Masimo"));
    QCOMPARE(box->currentIndex(), 19);
    QCOMPARE(recordBytes(*editor.record), recordBytes(stored));
    // Choosing the own entry again does nothing.
    box->setCurrentIndex(19);
    QCOMPARE(modified.count(), 0);
    // Choosing a library entry takes its record and drops the own entry for good.
    box->setCurrentIndex(3);
    QCOMPARE(modified.count(), 1);
    QCOMPARE(box->count(), 19);
    QCOMPARE(recordBytes(*editor.record), recordBytes(goodRecord("Masimo")));
    box->setCurrentIndex(5);
    QCOMPARE(recordBytes(*editor.record), recordBytes(goodRecord("Nonin")));
    // Only the library's Masimo entry is left after moving on to Nonin; the own entry has not come
    // back.
    QCOMPARE(texts(box).count(QStringLiteral("Masimo")), 1);
    QCOMPARE(modified.count(), 2);
}

void TestRCurveSteps::emptyLibrary_data()
{
    bothEditors();
}

void TestRCurveSteps::emptyLibrary()
{
    QFETCH(int, id);
    REditor editor(id, nullptr);
    QVERIFY(!editor.box()->isEnabled());
    QCOMPARE(recordBytes(*editor.record), QByteArray(213, '\0'));
    // An empty name shrinks to its NUL on the wire: the 213 record bytes less the 32 of the name,
    // plus 1, give 182. Id 194 puts 2 bytes in front of them, id 195 puts 11.
    QCOMPARE(elementBytes(editor.widget->element()),
             id == 194 ? QByteArray::fromHex("d7c2") + QByteArray(182, '\0')
                       : QByteArray::fromHex("c1c35a00320100 00b60301") + QByteArray(182, '\0'));
}

void TestRCurveSteps::newStepTakesTheOnlyCurve_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("entry");
    QTest::newRow("194_kern_x_monitor") << 194 << QByteArray("Masimo (KERN-X)") << 8;
    QTest::newRow("195_kern_x_monitor") << 195 << QByteArray("Masimo (KERN-X)") << 8;
    // A name missing from the fixed list is appended behind it, at index 19.
    QTest::newRow("194_outside_the_list") << 194 << QByteArray("Other Oximeter") << 19;
    QTest::newRow("195_outside_the_list") << 195 << QByteArray("Other Oximeter") << 19;
}

void TestRCurveSteps::newStepTakesTheOnlyCurve()
{
    QFETCH(int, id);
    QFETCH(QByteArray, name);
    QFETCH(int, entry);
    writeCurve("only", goodCurve(name));
    REditor editor(id, nullptr);
    QComboBox* box = editor.box();
    QVERIFY(box->isEnabled());
    QCOMPARE(box->currentIndex(), entry);
    QCOMPARE(recordBytes(*editor.record), recordBytes(goodRecord(name)));
    QCOMPARE(box->itemText(entry), QString::fromLatin1(name));
    // The record's name on the wire: only its characters and a NUL.
    const QByteArray bytes = elementBytes(editor.widget->element());
    // For "Masimo (KERN-X)", 15 characters, this gives 2 + 15 + 182 = 199 bytes with id 194 and
    // 208 with id 195.
    QCOMPARE(bytes.size(), (id == 194 ? 2 : 11) + name.size() + 182);
    QVERIFY(bytes.contains(name + '\0'));
    for (int i = 0; i < box->count(); ++i) {
        // Qt's standard item model keeps an item's flags under the role Qt::UserRole - 1. An
        // invalid value means they were never set, and such an item is enabled by default.
        const QVariant flags = box->itemData(i, Qt::UserRole - 1);
        QCOMPARE(!flags.isValid() || (flags.toInt() & Qt::ItemIsEnabled), i == entry);
    }
    // An unusable entry gives way to the only usable one.
    box->setCurrentIndex(entry == 0 ? 1 : 0);
    QCOMPARE(recordBytes(*editor.record), recordBytes(goodRecord(name)));
}

void TestRCurveSteps::brokenFileShownOnce_data()
{
    bothEditors();
}

void TestRCurveSteps::brokenFileShownOnce()
{
    QFETCH(int, id);
    writeCurve("good", goodCurve("Nonin"));
    // The file breaks off after the name, so it cannot be parsed.
    writeCurve("torn", "[RCURVE]\nMasimo\n");
    // The answer must be queued first, because the message box opens while the editor is being
    // constructed.
    m_answerer->answer(QMessageBox::Ok);
    REditor editor(id, nullptr);
    QCOMPARE(m_answerer->answered(), 1);
    const QList<ModalAnswerer::Shown> shown = m_answerer->shown();
    int boxes = 0;
    for (const ModalAnswerer::Shown& window : shown) {
        if (window.className != QLatin1String("QMessageBox"))
            continue;
        ++boxes;
        QVERIFY2(window.text.startsWith(QLatin1String("Errors during parsing of R-Curves\n\ntorn : ")), qPrintable(window.text));
        QVERIFY(window.text.endsWith(QLatin1Char('\n')));
        // Two line breaks follow the heading and one ends the line for "torn", so a second error
        // line would raise the count above 3.
        QCOMPARE(window.text.count(QLatin1Char('\n')), 3);
    }
    QCOMPARE(boxes, 1);
    // The editor goes on with the curve that loaded.
    QCOMPARE(recordBytes(*editor.record), recordBytes(goodRecord("Nonin")));
}

void TestRCurveSteps::readOnlyBoxTurnsBack()
{
    writeCurve("a", goodCurve("Masimo"));
    writeCurve("b", goodCurve("Nonin"));
    REditor editor(195, nullptr);
    editor.widget->setReadOnly(true);
    QSignalSpy modified(editor.widget.get(), &TestSequenceWidget::modified);
    // Index 5 is Nonin, a usable entry, so it is the read-only state that turns the choice back,
    // not a missing curve.
    editor.box()->setCurrentIndex(5);
    QCOMPARE(editor.box()->currentText(), QStringLiteral("Masimo"));
    QCOMPARE(recordBytes(*editor.record), recordBytes(goodRecord("Masimo")));
    QCOMPARE(modified.count(), 0);
}

void TestRCurveSteps::plainEditorIgnoresTheLibrary()
{
    // The library is not read: every entry stays usable.
    writeCurve("a", goodCurve("Masimo"));
    Zv::PnqTestSequenceElementMerritSetOxletSettings beyond;
    // The fixed entries end at index 18, so 19 is the first value beyond them and leaves nothing
    // selected.
    beyond.monitorIndex = 19;
    TestSequenceWidgetMerritSetOxletSettings editor(&beyond, nullptr);
    QComboBox* box = editor.findChild<QComboBox*>("monitorName");
    QCOMPARE(box->currentIndex(), -1);
    // The library holds only Masimo, yet entry 0 is accepted here; the R-curve editors would turn
    // back to a usable entry.
    box->setCurrentIndex(0);
    QCOMPARE(static_cast<Zv::PnqTestSequenceElementMerritSetOxletSettings*>(editor.element())->monitorName,
             QStringLiteral("Nellcor (Standard)"));
}

// The class is declared in a .cpp file, so the moc output has to be included here for its
// meta-object to be compiled.
ORVALIS_TEST_MAIN(TestRCurveSteps)
#include "tst_rcurvesteps.moc"
