#include "TestHarness.h"

#include "StepEditorTestSupport.h"

#include "sequences/TestSequenceWidgetDxEnergy.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <cstring>

namespace {

Zv::PnqTestSequenceElementDextanEnergy loadedStep(quint8 id, const QByteArray& name, quint8 defib, quint8 aed)
{
    Zv::PnqTestSequenceElementDextanEnergy step;
    step.id = id;
    std::memcpy(step.slot.name, name.constData(), size_t(qMin(name.size(), 26)));
    step.slot.nominalLoad = 50;
    step.slot.nominalEnergy = 200;
    step.slot.energyLowerLimit = 170;
    step.slot.energyUpperLimit = 230;
    step.slot.ecgWaveform = 3;
    step.slot.heartRate = 60;
    step.slot.defibFlag = defib;
    step.slot.aedFlag = aed;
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
};

void TestEnergyStep::typeShownByFlags_data()
{
    QTest::addColumn<int>("defib");
    QTest::addColumn<int>("aed");
    QTest::addColumn<QString>("type");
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
    const auto step = loadedStep(230, "AED 150J", quint8(defib), quint8(aed));
    TestSequenceWidgetDxEnergy editor(&step, nullptr);
    QCOMPARE(editor.findChild<QComboBox*>("energy_test_type_combo")->currentText(), type);
    QCOMPARE(editor.findChild<QComboBox*>("energy_function_combo")->currentText(), QString("Charge"));
    QCOMPARE(editor.findChild<QLineEdit*>("energy_sequence_step_name_value")->text(), QString("AED 150J"));
}

void TestEnergyStep::stepWrittenBackAsRead()
{
    const auto step = loadedStep(229, "Defib 200J", 1, 0);
    TestSequenceWidgetDxEnergy editor(&step, nullptr);
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    editor.findChild<QComboBox*>("energy_test_type_combo")->setCurrentIndex(1);
    editor.findChild<QComboBox*>("energy_function_combo")->setCurrentIndex(2);
    editor.setReadOnly(true);
    QCOMPARE(modified.count(), 0);
    QCOMPARE(elementBytes(editor.element()),
             QByteArray::fromHex("2a e5 1a000000"
                                 "44 65 66 69 62 20 32 30 30 4a" // "Defib 200J"
                                 "00000000000000000000000000000000"
                                 "32 c800 aa00 e600 03 3c00 01 00 00 00"));
    QCOMPARE(editor.findChild<QLineEdit*>("energy_nominal_load_value")->text(), QString());

    // A new step: a defibrillator test with an empty name and clear flags.
    TestSequenceWidgetDxEnergy fresh(nullptr, nullptr);
    QCOMPARE(elementBytes(fresh.element()),
             QByteArray::fromHex("2a e5 1a000000" + QByteArray(26 * 2, '0') + QByteArray(14 * 2, '0')));
}

void TestEnergyStep::fullLengthNameShownWhole()
{
    const QByteArray name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    auto step = loadedStep(234, name, 0, 0);
    TestSequenceWidgetDxEnergy editor(&step, nullptr);
    QCOMPARE(editor.findChild<QLineEdit*>("energy_sequence_step_name_value")->text(), QString::fromLatin1(name));
}

ORVALIS_TEST_MAIN(TestEnergyStep)
#include "tst_energystep.moc"
