/*
 * Checks that the volume, occlusion and PCA step editors show a stored step and change it only
 * when the user edits it. Tests build an editor on a prepared element, or on null for a new step,
 * drive child widgets found by object name, and read the result from editor.element() as fields or
 * raw bytes. Pressures and pressure limits stay in mmHg whatever unit is shown, so opening a step
 * or switching units must leave those numbers alone. The default unit is a setting, written before
 * the editor is built and removed by cleanup().
 */
#include "TestHarness.h"

#include "StepEditorTestSupport.h"

#include "sequences/TestSequenceWidgetIrvOcclusion.h"
#include "sequences/TestSequenceWidgetIrvPCA.h"
#include "sequences/TestSequenceWidgetIrvVolume.h"
#include "core/CW_QDoubleSpinBox.h"
#include "support/Settings.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <limits>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Little-endian field bytes as the element list holds them: floats travel as doubles.
const char* const Zero8 = "0000000000000000";

// Units are numbered 0 for mmHg, 1 for PSI and 2 for kPa, the same as the indexes of the unit
// combo boxes. A new step takes this default when its editor is built, so call this before the
// constructor.
void setDefaultUnit(int unit)
{
    Zv::Settings().setValue(QStringLiteral("GeneralSettings/DefaultPressureType"), unit);
}

// findChild matches both type and object name and returns null when either is wrong; the callers
// use the pointer unchecked. One name can differ in type between editors: spinUpperLimit is a
// decimal box in the occlusion editor but a whole-number box in the volume and PCA editors.
CW_QDoubleSpinBox* decimal(QWidget& editor, const char* name)
{
    return editor.findChild<CW_QDoubleSpinBox*>(name);
}

QSpinBox* whole(QWidget& editor, const char* name)
{
    return editor.findChild<QSpinBox*>(name);
}

QComboBox* combo(QWidget& editor, const char* name)
{
    return editor.findChild<QComboBox*>(name);
}

} // namespace

// Qt Test runs the private slots in the order declared, calls cleanup() after each test function
// or data row, and pairs a slot ending in _data with the test of the same name. A new test has to
// be declared among these slots to run.
class TestInfusionSteps : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void newVolumeStep_data();
    void newVolumeStep();
    void volumeUnitRoundTripKeepsThePressure();
    void volumeStepStoredInKpaOpensInKpa();
    void expectedVolume_data();
    void expectedVolume();
    void storedDurationBeyondTheBoxes_data();
    void storedDurationBeyondTheBoxes();
    void durationFields();
    void loadedVolumeValuesKeptUntilEdited();
    void newOcclusionStep_data();
    void newOcclusionStep();
    void showingTheUnitStoresNothing();
    void occlusionPressureAndRanges();
    void occlusionLimitsAsTyped_data();
    void occlusionLimitsAsTyped();
    void newPcaStep();
    void loadedPcaFlowRate_data();
    void loadedPcaFlowRate();
    void pcaDurationType();
};

// This runs after a failed row as well, so a PSI default from one row cannot reach a test that
// builds a new step without choosing a unit.
void TestInfusionSteps::cleanup()
{
    Zv::Settings().remove(QStringLiteral("GeneralSettings/DefaultPressureType"));
}

void TestInfusionSteps::newVolumeStep_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("pressure");
    QTest::addColumn<QByteArray>("bytes");
    // The two rows share head and tail and differ only in the four-byte unit between them. A PSI
    // default must therefore change the stored unit and no other byte of a new step.
    const QByteArray head = hex("3e eb 00000000 000000 0000bce940 0000000000005940") + hex(Zero8);
    const QByteArray tail = hex("1e000000 0a000000 0a000000 00000000 01000000 0000000000004e40 00000000 00000000 00000000"
                                "000000000000f03f");
    QTest::newRow("mmHg") << 0 << "0.00" << head + hex("00000000") + tail;
    QTest::newRow("PSI") << 1 << "0.00000" << head + hex("01000000") + tail;
}

void TestInfusionSteps::newVolumeStep()
{
    QFETCH(int, unit);
    QFETCH(QString, pressure);
    QFETCH(QByteArray, bytes);
    setDefaultUnit(unit);
    TestSequenceWidgetIrvVolume editor(nullptr, nullptr);
    QCOMPARE(decimal(editor, "spinFlowRate")->text(), QString("100.00"));
    QCOMPARE(decimal(editor, "spinBackPressure")->text(), pressure);
    QCOMPARE(combo(editor, "comboBackPressureType")->currentIndex(), unit);
    QCOMPARE(whole(editor, "spinSamplingWindow")->value(), 30);
    QCOMPARE(whole(editor, "spinUpperLimit")->value(), 10);
    QCOMPARE(whole(editor, "spinLowerLimit")->value(), 10);
    QCOMPARE(combo(editor, "comboErrorType")->currentText(), QString("Instant Flow"));
    // The editor is not shown here, so isVisible() would be false for all its children. isHidden()
    // reports whether a widget was itself hidden, which is what the error and duration types
    // control.
    QVERIFY(decimal(editor, "spinnerExpectedVolume")->isHidden());
    QCOMPARE(combo(editor, "comboDurationType")->currentText(), QString("Time Based"));
    QVERIFY(decimal(editor, "spinDurationVolume")->isHidden());
    QVERIFY(!whole(editor, "spinDurationHours")->isHidden());
    QCOMPARE(elementBytes(editor.element()), bytes);
}

// The back pressure of 100 mmHg is shown as 1.93368 PSI and again as 100.00 mmHg, while the stored
// float must not move. Storing the rounded text after each conversion would let the value drift.
void TestInfusionSteps::volumeUnitRoundTripKeepsThePressure()
{
    Zv::PnqTestSequenceElementIrvenaVolume stored;
    stored.pressureUnit = 0;
    stored.backPressure = 100.0f;
    TestSequenceWidgetIrvVolume editor(&stored, nullptr);
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    auto* box = decimal(editor, "spinBackPressure");
    auto* step = static_cast<Zv::PnqTestSequenceElementIrvenaVolume*>(editor.element());
    combo(editor, "comboBackPressureType")->setCurrentIndex(1);
    QCOMPARE(box->text(), QString("1.93368"));
    // The range is converted along with the value: at 1.93368 PSI per 100 mmHg these ends
    // correspond to -200 and 600 mmHg.
    QCOMPARE(box->minimum(), -3.86735);
    QCOMPARE(box->maximum(), 11.60207);
    QCOMPARE(step->backPressure, 100.0f);
    QCOMPARE(step->pressureUnit, 1);
    combo(editor, "comboBackPressureType")->setCurrentIndex(0);
    QCOMPARE(box->text(), QString("100.00"));
    QCOMPARE(step->backPressure, 100.0f);
    // One signal per unit change: refilling the box with the converted value must not count as a
    // further edit.
    QCOMPARE(modified.count(), 2);
    // The user's edit in PSI is stored in mmHg.
    combo(editor, "comboBackPressureType")->setCurrentIndex(1);
    typeInto(box, "3.86735");
    QVERIFY(qAbs(step->backPressure - 200.0f) < 0.01f);
}

void TestInfusionSteps::volumeStepStoredInKpaOpensInKpa()
{
    Zv::PnqTestSequenceElementIrvenaVolume stored;
    stored.pressureUnit = 2;
    stored.backPressure = 100.0f;
    TestSequenceWidgetIrvVolume editor(&stored, nullptr);
    auto* box = decimal(editor, "spinBackPressure");
    QCOMPARE(box->minimum(), -26.66447);
    QCOMPARE(box->maximum(), 79.99342);
    QCOMPARE(box->text(), QString("13.33224"));
    // Filling the box with rounded kPa text must not write anything back into the element.
    QCOMPARE(elementBytes(editor.element()), elementBytes(&stored));
}

// The expected volume is flow rate times duration in hours, held to the box range of 0.1 to 1500.
// So 100 ml/h for 30 minutes gives 100 x 0.5 = 50, 1200 ml/h for 2 hours gives 2400 and is held at
// 1500, and no time gives 0, raised to 0.1.
void TestInfusionSteps::expectedVolume_data()
{
    QTest::addColumn<double>("flowRate");
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("durationType");
    QTest::addColumn<float>("expected");
    QTest::newRow("100 ml/h for 30 minutes") << 100.0 << 0 << 30 << 1 << 50.0f;
    QTest::newRow("1200 ml/h for 2 hours, held at the box maximum") << 1200.0 << 2 << 0 << 1 << 1500.0f;
    QTest::newRow("no time, held at the box minimum") << 100.0 << 0 << 0 << 1 << 0.1f;
    QTest::newRow("volume based still follows the time") << 100.0 << 0 << 30 << 0 << 50.0f;
}

void TestInfusionSteps::expectedVolume()
{
    QFETCH(double, flowRate);
    QFETCH(int, hours);
    QFETCH(int, minutes);
    QFETCH(int, durationType);
    QFETCH(float, expected);
    Zv::PnqTestSequenceElementIrvenaVolume stored;
    stored.errorType = 2;
    stored.durationType = durationType;
    TestSequenceWidgetIrvVolume editor(&stored, nullptr);
    QVERIFY(!decimal(editor, "spinnerExpectedVolume")->isHidden());
    whole(editor, "spinDurationHours")->setValue(hours);
    whole(editor, "spinDurationMinutes")->setValue(minutes);
    // A spin box emits valueChanged only when its value differs, so the rate first moves one unit
    // away. Setting it back then triggers a recalculation even if the box already showed the
    // wanted rate.
    decimal(editor, "spinFlowRate")->setValue(flowRate + 1.0);
    decimal(editor, "spinFlowRate")->setValue(flowRate);
    auto* step = static_cast<Zv::PnqTestSequenceElementIrvenaVolume*>(editor.element());
    QCOMPARE(step->expectedVolume, expected);
    QCOMPARE(step->flowRate, float(flowRate));
}

// 596524 hours are 2147486400 seconds, just over the 32-bit maximum of 2147483647, while 596523
// hours would still fit.
void TestInfusionSteps::storedDurationBeyondTheBoxes_data()
{
    QTest::addColumn<int>("hours");
    QTest::addColumn<int>("minutes");
    // Past these the duration in seconds no longer fits 32 bits.
    QTest::newRow("596524_hours") << 596524 << 0;
    // 35791395 x 60 = 2147483700, which passes the same maximum by 53.
    QTest::newRow("35791395_minutes") << 0 << 35791395;
    QTest::newRow("largest_hours_and_minutes") << std::numeric_limits<qint32>::max() << std::numeric_limits<qint32>::max();
}

void TestInfusionSteps::storedDurationBeyondTheBoxes()
{
    QFETCH(int, hours);
    QFETCH(int, minutes);
    Zv::PnqTestSequenceElementIrvenaVolume stored;
    stored.errorType = 2;
    stored.durationType = 1;
    stored.hours = hours;
    stored.minutes = minutes;
    TestSequenceWidgetIrvVolume editor(&stored, nullptr);
    // Editing the flow rate computes the volume of the stored duration, held to the box.
    decimal(editor, "spinFlowRate")->setValue(stored.flowRate + 25.0);
    auto* step = static_cast<Zv::PnqTestSequenceElementIrvenaVolume*>(editor.element());
    // The variable "stored" still holds the old rate here, so this check needs the editor to
    // change an element of its own and not the one passed in.
    QCOMPARE(step->flowRate, stored.flowRate + 25.0f);
    // A duration in seconds that wrapped in 32 bits would turn negative for 596524 hours, and the
    // volume would be held at the box minimum instead of the maximum.
    QCOMPARE(step->expectedVolume, float(decimal(editor, "spinnerExpectedVolume")->maximum()));
}

// The duration type decides which fields are seen: 0 shows the volume, 1 shows hours, minutes and
// seconds, and 2 shows none. Switching only hides widgets, so the values belonging to the other
// types survive and are there when the user switches back.
void TestInfusionSteps::durationFields()
{
    Zv::PnqTestSequenceElementIrvenaVolume stored;
    stored.hours = 1;
    stored.minutes = 2;
    stored.seconds = 3;
    stored.durationVolume = 5.0f;
    TestSequenceWidgetIrvVolume editor(&stored, nullptr);
    auto* step = static_cast<Zv::PnqTestSequenceElementIrvenaVolume*>(editor.element());
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    auto* type = combo(editor, "comboDurationType");
    auto* hoursLabel = editor.findChild<QLabel*>("labelDurationHours");

    type->setCurrentIndex(0);
    QVERIFY(!decimal(editor, "spinDurationVolume")->isHidden());
    QVERIFY(whole(editor, "spinDurationHours")->isHidden());
    QCOMPARE(hoursLabel->text(), QString("Volume"));
    QVERIFY(editor.findChild<QLabel*>("labelDurationMinutes")->isHidden());

    type->setCurrentIndex(2);   // "Manual Stop": every duration field hidden, the values kept
    for (const char* name : {"spinDurationHours", "spinDurationMinutes", "spinDurationSeconds"})
        QVERIFY(whole(editor, name)->isHidden());
    QVERIFY(decimal(editor, "spinDurationVolume")->isHidden());
    QVERIFY(hoursLabel->isHidden());
    // Two type changes give two signals, so hiding the fields must not report edits of its own.
    QCOMPARE(modified.count(), 2);
    QCOMPARE(step->durationType, 2);
    QCOMPARE(step->hours, 1);
    QCOMPARE(step->minutes, 2);
    QCOMPARE(step->seconds, 3);
    QCOMPARE(step->durationVolume, 5.0f);

    type->setCurrentIndex(1);
    QCOMPARE(hoursLabel->text(), QString("hours"));
    QVERIFY(!whole(editor, "spinDurationSeconds")->isHidden());

    // A duration volume above the expected volume's range: both stored, the second held.
    decimal(editor, "spinDurationVolume")->setValue(2000.0);
    // Editing the duration volume also sets the expected volume, whose box stops at 1500. This
    // works although the time based type hides the box, since setValue() signals whether or not a
    // widget is shown.
    QCOMPARE(step->durationVolume, 2000.0f);
    QCOMPARE(step->expectedVolume, 1500.0f);
}

// A loaded flow rate of 2000 exceeds the box maximum, so the box shows 1500.00 while the element
// keeps 2000. The first edit starts from the shown value: one step of 0.1 down stores 1499.9, not
// 1999.9.
void TestInfusionSteps::loadedVolumeValuesKeptUntilEdited()
{
    Zv::PnqTestSequenceElementIrvenaVolume stored;
    stored.flowRate = 2000.0f;
    TestSequenceWidgetIrvVolume editor(&stored, nullptr);
    QCOMPARE(decimal(editor, "spinFlowRate")->text(), QString("1500.00"));
    QCOMPARE(elementBytes(editor.element()), elementBytes(&stored));
    decimal(editor, "spinFlowRate")->stepDown();
    QCOMPARE(static_cast<Zv::PnqTestSequenceElementIrvenaVolume*>(editor.element())->flowRate, 1499.9f);
}

// Limits are stored as whole mmHg, 10 in both rows, and shown in the chosen unit, where 10 mmHg
// reads 0.19337 PSI. Only the unit field differs in the stored bytes.
void TestInfusionSteps::newOcclusionStep_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("pressure");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("unitText");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray head = hex("1a ec 00000000 00000000") + hex(Zero8);
    QTest::newRow("mmHg") << 0 << "0.00" << "10.00" << "mmHg" << head + hex("00000000 0a000000 0a000000");
    QTest::newRow("PSI") << 1 << "0.00000" << "0.19337" << "PSI" << head + hex("01000000 0a000000 0a000000");
}

void TestInfusionSteps::newOcclusionStep()
{
    QFETCH(int, unit);
    QFETCH(QString, pressure);
    QFETCH(QString, limit);
    QFETCH(QString, unitText);
    QFETCH(QByteArray, bytes);
    setDefaultUnit(unit);
    TestSequenceWidgetIrvOcclusion editor(nullptr, nullptr);
    QCOMPARE(combo(editor, "comboInfusionPumpType")->currentText(), QString("Manual"));
    QCOMPARE(decimal(editor, "spinPumpPressure")->text(), pressure);
    QCOMPARE(decimal(editor, "spinUpperLimit")->text(), limit);
    QCOMPARE(decimal(editor, "spinLowerLimit")->text(), limit);
    QCOMPARE(editor.findChild<QLabel*>("labelUpperLimitType")->text(), unitText);
    QCOMPARE(editor.findChild<QLabel*>("labelLowerLimitType")->text(), unitText);
    QCOMPARE(elementBytes(editor.element()), bytes);
}

// 10 mmHg is shown as 1.33322 kPa, and that rounded text converts back to about 9.99997, which a
// whole-number limit cuts to 9. If showing a limit also stored it, merely opening the step would
// lower it by one.
void TestInfusionSteps::showingTheUnitStoresNothing()
{
    // A step stored in kPa with limits of 10 mmHg, opened, written and opened again.
    Zv::PnqTestSequenceElementIrvenaOcclusion stored;
    stored.pressureUnit = 2;
    stored.upperLimit = 10;
    stored.lowerLimit = 10;
    const QByteArray bytes = hex("1a ec 00000000 00000000") + hex(Zero8) + hex("02000000 0a000000 0a000000");
    QCOMPARE(elementBytes(&stored), bytes);
    TestSequenceWidgetIrvOcclusion first(&stored, nullptr);
    QCOMPARE(decimal(first, "spinUpperLimit")->text(), QString("1.33322"));
    QCOMPARE(elementBytes(first.element()), bytes);
    TestSequenceWidgetIrvOcclusion second(static_cast<Zv::PnqTestSequenceElementIrvenaOcclusion*>(first.element()),
                                          nullptr);
    QCOMPARE(elementBytes(second.element()), bytes);

    // Changing the unit shows the limits in it and stores only the unit.
    Zv::PnqTestSequenceElementIrvenaOcclusion inMmHg;
    TestSequenceWidgetIrvOcclusion editor(&inMmHg, nullptr);
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    auto* step = static_cast<Zv::PnqTestSequenceElementIrvenaOcclusion*>(editor.element());
    combo(editor, "comboPumpPressureType")->setCurrentIndex(2);
    QCOMPARE(decimal(editor, "spinLowerLimit")->text(), QString("1.33322"));
    QCOMPARE(step->upperLimit, 10);
    QCOMPARE(step->lowerLimit, 10);
    combo(editor, "comboPumpPressureType")->setCurrentIndex(1);
    QCOMPARE(step->lowerLimit, 10);
    QCOMPARE(step->pressureUnit, 1);
    QCOMPARE(modified.count(), 2);
    // The user's own entry of the shown kPa value is stored by the limit rule: 9.99997 gives 9.
    combo(editor, "comboPumpPressureType")->setCurrentIndex(2);
    // Typing the text already shown still counts as an edit of this box, and the upper limit must
    // not follow.
    typeInto(decimal(editor, "spinLowerLimit"), "1.33322");
    QCOMPARE(step->lowerLimit, 9);
    QCOMPARE(step->upperLimit, 10);
}

// The pump pressure is stored as a float, so 5.8 PSI keeps its fraction as about 299.946 mmHg,
// where a limit would be cut to 299. All three boxes share one range, about -500 to 2500 mmHg
// expressed in PSI.
void TestInfusionSteps::occlusionPressureAndRanges()
{
    Zv::PnqTestSequenceElementIrvenaOcclusion stored;
    stored.pumpPressure = 300.0f;
    TestSequenceWidgetIrvOcclusion editor(&stored, nullptr);
    auto* step = static_cast<Zv::PnqTestSequenceElementIrvenaOcclusion*>(editor.element());
    combo(editor, "comboPumpPressureType")->setCurrentIndex(1);
    QCOMPARE(decimal(editor, "spinPumpPressure")->text(), QString("5.80103"));
    QCOMPARE(step->pumpPressure, 300.0f);
    for (const char* name : {"spinPumpPressure", "spinUpperLimit", "spinLowerLimit"}) {
        QCOMPARE(decimal(editor, name)->minimum(), -9.66839);
        QCOMPARE(decimal(editor, name)->maximum(), 48.34194);
        QCOMPARE(decimal(editor, name)->decimals(), 5);
    }
    typeInto(decimal(editor, "spinPumpPressure"), "5.8");
    QVERIFY(qAbs(step->pumpPressure - 299.946f) < 0.01f);
}

// A typed limit is converted to mmHg and cut toward zero: 12.7 becomes 12 and -3.5 becomes -3,
// where rounding down would give -4. The five-decimal text decides the last two rows: 0.19337 PSI
// is about 10.0001 mmHg and stores 10, while 1.33322 kPa is about 9.99997 and stores 9.
void TestInfusionSteps::occlusionLimitsAsTyped_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("10.00 mmHg") << 0 << 10.0 << 10;
    QTest::newRow("12.7 mmHg truncated") << 0 << 12.7 << 12;
    QTest::newRow("-0.5 mmHg toward zero") << 0 << -0.5 << 0;
    QTest::newRow("-3.50 mmHg toward zero") << 0 << -3.5 << -3;
    QTest::newRow("0.19337 PSI") << 1 << 0.19337 << 10;
    QTest::newRow("1.33322 kPa") << 2 << 1.33322 << 9;
}

void TestInfusionSteps::occlusionLimitsAsTyped()
{
    QFETCH(int, unit);
    QFETCH(double, typed);
    QFETCH(int, stored);
    Zv::PnqTestSequenceElementIrvenaOcclusion step;
    step.pressureUnit = unit;
    // Starting at 500 makes each row a real change of the box, so exactly one signal is expected.
    step.upperLimit = 500;
    TestSequenceWidgetIrvOcclusion editor(&step, nullptr);
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    decimal(editor, "spinUpperLimit")->setValue(typed);
    QCOMPARE(modified.count(), 1);
    QCOMPARE(static_cast<Zv::PnqTestSequenceElementIrvenaOcclusion*>(editor.element())->upperLimit, stored);
}

// In a new PCA step, showing a value may also write it, as the basal rate does. A loaded step has
// to stay untouched instead, which loadedPcaFlowRate() checks.
void TestInfusionSteps::newPcaStep()
{
    TestSequenceWidgetIrvPCA editor(nullptr, nullptr);
    auto* step = static_cast<Zv::PnqTestSequenceElementIrvenaPCA*>(editor.element());
    QCOMPARE(decimal(editor, "spinBasalFlowRate")->text(), QString("1.00"));
    QCOMPARE(step->basalFlowRate, 1.0f);   // the default 0.0, held at the minimum, is written back
    QCOMPARE(decimal(editor, "spinBolusVolume")->text(), QString("0.10"));
    QCOMPARE(step->bolusVolume, 0.0f);     // the box already showed 0.10: nothing written
    QCOMPARE(whole(editor, "spinTotalVolume")->value(), 0);
    QCOMPARE(whole(editor, "spinUpperLimit")->value(), 10);
    QCOMPARE(whole(editor, "spinLowerLimit")->value(), 10);
    QCOMPARE(combo(editor, "comboDurationType")->currentText(), QString("Time Based"));
    QCOMPARE(whole(editor, "spinDurationHours")->maximum(), 23);
    auto* volume = decimal(editor, "spinDurationVolume");
    QVERIFY(volume->isHidden());
    QCOMPARE(volume->decimals(), 3);
    QCOMPARE(volume->minimum(), 0.001);
    QCOMPARE(volume->maximum(), 9999.0);
}

// The box runs from 1 to 30, so 0.5 is shown as 1.00 and 45 as 30.00.
void TestInfusionSteps::loadedPcaFlowRate_data()
{
    QTest::addColumn<float>("storedRate");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<float>("kept");
    // Showing stores nothing: the stored rate stays until the user edits the box.
    QTest::newRow("below the range") << 0.5f << "1.00" << 0.5f;
    QTest::newRow("above the range") << 45.0f << "30.00" << 45.0f;
}

void TestInfusionSteps::loadedPcaFlowRate()
{
    QFETCH(float, storedRate);
    QFETCH(QString, shown);
    QFETCH(float, kept);
    Zv::PnqTestSequenceElementIrvenaPCA stored;
    stored.basalFlowRate = storedRate;
    TestSequenceWidgetIrvPCA editor(&stored, nullptr);
    QCOMPARE(decimal(editor, "spinBasalFlowRate")->text(), shown);
    auto* step = static_cast<Zv::PnqTestSequenceElementIrvenaPCA*>(editor.element());
    QCOMPARE(step->basalFlowRate, kept);
    QCOMPARE(elementBytes(step), elementBytes(&stored));
    // The user's edit stores the box's value.
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    decimal(editor, "spinBasalFlowRate")->setValue(12.5);
    QCOMPARE(step->basalFlowRate, 12.5f);
    QVERIFY(modified.count() > 0);
}

// Type 0 opens with the volume shown and the minutes hidden, and type 2 hides the volume too. The
// stored volume and minutes must outlive the change, as in the volume editor.
void TestInfusionSteps::pcaDurationType()
{
    Zv::PnqTestSequenceElementIrvenaPCA stored;
    stored.durationType = 0;
    stored.durationVolume = 12.5f;
    stored.minutes = 20;
    TestSequenceWidgetIrvPCA editor(&stored, nullptr);
    QVERIFY(!decimal(editor, "spinDurationVolume")->isHidden());
    QVERIFY(whole(editor, "spinDurationMinutes")->isHidden());
    QSignalSpy modified(&editor, &TestSequenceWidget::modified);
    combo(editor, "comboDurationType")->setCurrentIndex(2);
    QCOMPARE(modified.count(), 1);
    QVERIFY(decimal(editor, "spinDurationVolume")->isHidden());
    auto* step = static_cast<Zv::PnqTestSequenceElementIrvenaPCA*>(editor.element());
    QCOMPARE(step->durationType, 2);
    QCOMPARE(step->durationVolume, 12.5f);
    QCOMPARE(step->minutes, 20);
}

// The moc output is included below because the Q_OBJECT class is defined in a .cpp file; without
// it the class would have no meta-object and the program would not link.
ORVALIS_TEST_MAIN(TestInfusionSteps)

#include "tst_infusionsteps.moc"
