/*
 * Checks the viewer of a stored energy step, which shows the step but must never alter it. Steps
 * are built in memory, handed to the editor, and compared with what its fields show and with the
 * bytes its element writes. The flags decide the type and function shown, while the record has to
 * come back byte for byte, whatever is done to the boxes by code, mouse or keyboard.
 */
#include "TestHarness.h"

#include "StepEditorTestSupport.h"

#include "sequences/TestSequenceWidgetDxEnergy.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <cstring>

namespace {

Zv::PnqTestSequenceElementDextanEnergy loadedStep(quint8 id, const QByteArray& name, quint8 defib, quint8 aed,
                                                  quint8 sync = 0, quint8 charge = 0)
{
    Zv::PnqTestSequenceElementDextanEnergy step;
    step.id = id;
    // Copies at most 26 bytes and adds no terminator, so a name of 26 letters fills the field with
    // no zero after it.
    std::memcpy(step.slot.name, name.constData(), size_t(qMin(name.size(), 26)));
    step.slot.nominalLoad = 50;
    step.slot.nominalEnergy = 200;
    step.slot.energyLowerLimit = 170;
    step.slot.energyUpperLimit = 230;
    step.slot.ecgWaveform = 3;
    step.slot.heartRate = 60;
    step.slot.defibFlag = defib;
    step.slot.aedFlag = aed;
    step.slot.syncFlag = sync;
    step.slot.chargeFlag = charge;
    return step;
}

} // namespace

class TestEnergyStep : public QObject
{
    Q_OBJECT
private slots:
    void typeShownByFlags_data();
    void typeShownByFlags();
    void stepWrittenBackAsRead();
    void fullLengthNameShownWhole();
    void functionShownByFlags_data();
    void functionShownByFlags();
    void readOnlyFieldsLookAndActReadOnly();
};

void TestEnergyStep::typeShownByFlags_data()
{
    QTest::addColumn<int>("defib");
    QTest::addColumn<int>("aed");
    QTest::addColumn<QString>("type");
    // AED is shown only when its flag stands alone; the defibrillation flag wins over it, and
    // clear flags also give DEFIB.
    QTest::newRow("AED flag") << 0 << 1 << "AED";
    QTest::newRow("both flags") << 1 << 1 << "DEFIB";
    QTest::newRow("defibrillation flag") << 1 << 0 << "DEFIB";
    QTest::newRow("no flag") << 0 << 0 << "DEFIB";
}

void TestEnergyStep::typeShownByFlags()
{
    QFETCH(int, defib);
    QFETCH(int, aed);
    QFETCH(QString, type);
    // The id stays 230 in every row, so a difference in the type shown can only come from the
    // flags.
    const auto step = loadedStep(230, "AED 150J", quint8(defib), quint8(aed));
    TestSequenceWidgetDxEnergy editor(&step, nullptr);
    QCOMPARE(editor.findChild<QComboBox*>("energy_test_type_combo")->currentText(), type);
    QCOMPARE(editor.findChild<QLineEdit*>("energy_sequence_step_name_value")->text(), QString("AED 150J"));
}

void TestEnergyStep::stepWrittenBackAsRead()
{
    const auto step = loadedStep(229, "Defib 200J", 1, 0);
    TestSequenceWidgetDxEnergy editor(&step, nullptr);
    // Watching starts after construction, so only signals sent by the steps below count.
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    editor.findChild<QComboBox*>("energy_test_type_combo")->setCurrentIndex(1);
    editor.findChild<QComboBox*>("energy_function_combo")->setCurrentIndex(2);
    editor.setReadOnly(true);
    QCOMPARE(modified.count(), 0);
    // After the length byte, e5 is the id 229 and the name is padded with zeros to 26 bytes.
    // Numbers have their low byte first: 32 is the load 50, c800 the energy 200, aa00 and e600 the
    // limits 170 and 230, 3c00 the heart rate 60. The last four bytes are the flags, with
    // defibrillation set.
    QCOMPARE(elementBytes(editor.element()),
             QByteArray::fromHex("2a e5 1a000000"
                                 "44 65 66 69 62 20 32 30 30 4a" // "Defib 200J"
                                 "00000000000000000000000000000000"
                                 "32 c800 aa00 e600 03 3c00 01 00 00 00"));
    // The load field is blank for this step, although its record carries 50.
    QCOMPARE(editor.findChild<QLineEdit*>("energy_nominal_load_value")->text(), QString());

    // A new step: a defibrillator test with an empty name and clear flags.
    TestSequenceWidgetDxEnergy fresh(nullptr, nullptr);
    // Two hex digits make a byte, so this is 26 zero bytes of name and 14 of values behind the
    // same header as above.
    QCOMPARE(elementBytes(fresh.element()),
             QByteArray::fromHex("2a e5 1a000000" + QByteArray(26 * 2, '0') + QByteArray(14 * 2, '0')));
}

void TestEnergyStep::fullLengthNameShownWhole()
{
    const QByteArray name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    auto step = loadedStep(234, name, 0, 0);
    // With no zero to end it, the name has to be cut at the field's length; reading on to a
    // terminator would run past it.
    TestSequenceWidgetDxEnergy editor(&step, nullptr);
    QCOMPARE(editor.findChild<QLineEdit*>("energy_sequence_step_name_value")->text(), QString::fromLatin1(name));
}

void TestEnergyStep::functionShownByFlags_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("sync");
    QTest::addColumn<int>("charge");
    QTest::addColumn<QString>("function");
    QTest::newRow("synchronised test") << 233 << 1 << 0 << "Sync";
    QTest::newRow("charge test") << 234 << 0 << 1 << "Charge";
    // Synchronisation wins when both flags are set.
    QTest::newRow("both flags") << 233 << 1 << 1 << "Sync";
    QTest::newRow("defibrillator test") << 229 << 0 << 0 << "None";
}

// The function shown is the step's own, as its flags give it (the one its id was chosen by).
void TestEnergyStep::functionShownByFlags()
{
    QFETCH(int, id);
    QFETCH(int, sync);
    QFETCH(int, charge);
    QFETCH(QString, function);
    const auto step = loadedStep(quint8(id), "Step", 1, 0, quint8(sync), quint8(charge));
    TestSequenceWidgetDxEnergy editor(&step, nullptr);
    QCOMPARE(editor.findChild<QComboBox*>("energy_function_combo")->currentText(), function);
}

// Nothing in the viewer can be changed, and nothing looks as if it could: every field and box
// has the window's colour behind its text, takes no keyboard focus and no click, and the nominal
// energy is labelled in joules.
void TestEnergyStep::readOnlyFieldsLookAndActReadOnly()
{
    const auto step = loadedStep(229, "Defib 200J", 1, 0);
    TestSequenceWidgetDxEnergy editor(&step, nullptr);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QStringList labels;
    for (QLabel* label : editor.findChildren<QLabel*>())
        labels << label->text();
    QVERIFY2(labels.contains(QStringLiteral("Nominal Energy (J):")), qPrintable(labels.join('|')));
    // The separator keeps the end of one label and the start of the next from forming the
    // forbidden text.
    QVERIFY2(!labels.join('|').contains(QStringLiteral("Energy (Ohms)")), qPrintable(labels.join('|')));
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    const QList<QWidget*> fields = [&] {
        QList<QWidget*> all;
        for (QLineEdit* field : editor.findChildren<QLineEdit*>())
            all << field;
        for (QComboBox* box : editor.findChildren<QComboBox*>())
            all << box;
        return all;
    }();
    // Fixes the number of fields, so that the loop can't pass by finding none and a new field has
    // to be counted here.
    QCOMPARE(fields.size(), 9);
    for (QWidget* field : fields) {
        const QString name = field->objectName();
        QVERIFY2(field->palette().color(QPalette::Base) == field->palette().color(QPalette::Window), qPrintable(name));
        QVERIFY2(field->focusPolicy() == Qt::NoFocus, qPrintable(name));
        QTest::mouseClick(field, Qt::LeftButton);
        QVERIFY2(!field->hasFocus(), qPrintable(name));
        // The key goes straight to the widget, focused or not, so this tests that the field itself
        // refuses input.
        QTest::keyClicks(field, QStringLiteral("x"));
    }
    auto* function = editor.findChild<QComboBox*>("energy_function_combo");
    QCOMPARE(function->currentText(), QString("None"));
    QVERIFY(!function->view()->isVisible());
    QCOMPARE(modified.count(), 0);
    QCOMPARE(elementBytes(editor.element()), elementBytes(const_cast<Zv::PnqTestSequenceElementDextanEnergy*>(&step)));
}

ORVALIS_TEST_MAIN(TestEnergyStep)
#include "tst_energystep.moc"
