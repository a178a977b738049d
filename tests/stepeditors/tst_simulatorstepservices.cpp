/*
 * Loads whole stored sequences and checks that each step gets the expected editor, in order, and
 * that the sequence writes back the same bytes. The editors are registered once at the start; each
 * row then supplies an instrument type, the stored bytes and the class names to expect.
 */
#include "TestHarness.h"

#include "sequences/TestSequence.h"
#include "sequences/TestSequenceWidget.h"
#include "shell/SimulatorStepEditorServices.h"

#include <QTest>

class TestSimulatorStepServices : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this before the other tests, so the editors are registered before the first
    // sequence is loaded.
    void initTestCase();
    void storedSequences_data();
    void storedSequences();
};

void TestSimulatorStepServices::initTestCase()
{
    registerSimulatorStepEditors();
}

void TestSimulatorStepServices::storedSequences_data()
{
    QTest::addColumn<int>("instrumentType");
    QTest::addColumn<QByteArray>("blob");
    QTest::addColumn<QStringList>("editors");
    const QByteArray userTest = QByteArray::fromHex("0cfd466c6f77006d6d486700");
    // fromHex() skips the spaces inside the digits. Types b5 and b7 share one editor class. The
    // second of them holds 19 = 25 tenths and cf 03 = 975 tenths, so fractions must survive the
    // round trip.
    QTest::newRow("spo2_simulator")
        << 8
        << QByteArray::fromHex("17b4") + QByteArray("Nellcor (standard)") + QByteArray::fromHex("000000")
               + QByteArray::fromHex("10b51e5a0032010000840300000000 01")
               + QByteArray::fromHex("10b72d5a00190200 00cf0300000000 00")
               + QByteArray::fromHex("d7c2") + QByteArray(182, '\0') + userTest
        << QStringList { "TestSequenceWidgetSPO2MonitorType", "TestSequenceWidgetSPO2Simulation",
                         "TestSequenceWidgetSPO2Simulation", "TestSequenceWidgetSPO2MonitorTypeRCurve",
                         "TestSequenceWidgetUserTest" };
    // c1 is the type in "08 c1" but the length in the step after it: 11 + 182 = 193 bytes.
    QTest::newRow("vital_signs_simulator")
        << 16
        << QByteArray::fromHex("18bb4d6173696d6f0000035a0032010000b6030000000001")
               + QByteArray::fromHex("1cbc005a00057d00550002020103 00000000") + QByteArray(10, '\0')
               + QByteArray::fromHex("03bd1e") + QByteArray::fromHex("08c100000a001400")
               + QByteArray::fromHex("c1c35a0032010000b6030 1") + QByteArray(182, '\0') + userTest
        << QStringList { "TestSequenceWidgetMerritSetOxletSettings", "TestSequenceWidgetMerritSetPATSimSettings",
                         "TestSequenceWidgetMerritStartAllTests", "TestSequenceWidgetECGPerformanceWave",
                         "TestSequenceWidgetMerritSetOxletRCurveSettings", "TestSequenceWidgetUserTest" };
}

void TestSimulatorStepServices::storedSequences()
{
    QFETCH(int, instrumentType);
    QFETCH(QByteArray, blob);
    QFETCH(QStringList, editors);
    TestSequence sequence;
    sequence.init(blob, Zv::InstrumentType(instrumentType), Zv::EquipmentClass(1));
    QStringList made;
    // findChildren() returns children in the order they were added, so the list also checks the
    // order of the steps.
    for (TestSequenceWidget* editor : sequence.findChildren<TestSequenceWidget*>())
        made << QString::fromLatin1(editor->metaObject()->className());
    QCOMPARE(made, editors);
    // Every step is written back as it was read.
    QCOMPARE(sequence.data().toHex(' '), blob.toHex(' '));
}

ORVALIS_TEST_MAIN(TestSimulatorStepServices)
#include "tst_simulatorstepservices.moc"
