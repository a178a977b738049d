/*
 * Runs the occlusion test widget from the start button to the stored database row. Settings go in
 * through the named boxes, pressStart() returns the start frame, and the scripted analyser then
 * answers with confirm, data and stop frames in that order. Pressures arrive and are stored in
 * mmHg; the chosen unit changes what is shown. The base class supplies the window, the analyser,
 * the modal answerer and the database query, and each test gets a fresh window. Delivered frames
 * are handled in the event loop, so their effects are awaited with the QTRY macros.
 */
#include "IrvenaAnalyser.h"
#include "ModalAnswerer.h"
#include "RemoteFixture.h"
#include "RemoteWidgetTestCase.h"
#include "SchemaFixture.h"
#include "TestHarness.h"

#include "core/CW_QDoubleSpinBox.h"
#include "database/SqliteTestDatabase.h"
#include "infusion/IrvenaClock.h"
#include "infusion/IrvenaSample.h"
#include "remote/Irvena_Occlusion.h"
#include "support/Settings.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>

#include <memory>

using RemoteFixture::pickAssets;

namespace {

// Pressures are whole mmHg, as the analyser sends them. The default volume of 0.5 has an exact
// binary form, so it can be compared byte for byte after being widened from float to double.
IrvenaAnalyser::Record irvenaOcclusionRecord(quint64 elapsed, qint16 pressure, qint16 peak, qint16 backOff,
                                             quint8 pumpType, float volume = 0.5f)
{
    IrvenaAnalyser::Record r;
    r.elapsedSeconds = elapsed;
    r.volume = volume;
    r.pressure = pressure;
    r.peakPressure = peak;
    r.backOffPressure = backOff;
    r.pumpType = pumpType;
    return r;
}

} // namespace

// The occlusion test in the remote-control window, the analyser on a pseudo-terminal and the
// results in a real database file.
class TestIrvenaOcclusion : public RemoteWidgetTestCase
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void runStoredByAnalyserStop();
    void readoutsAndTableFollowUnit();
    void checkLimits_data();
    void checkLimits();
    void analyserStopBeforeAnyRecordFails();
    void stopAlwaysAsks();
    void pressureBoxesFollowUnit();

private:
    void set(const char* name, double value);
    void choose(const char* name, int index);
    QString text(const char* name) const;
    QByteArray startFromButton(int assetId);

    // Points at a widget inside the window; set by init() and cleared by cleanup() before the
    // window closes.
    Irvena_Occlusion* m_test = nullptr;
};

void TestIrvenaOcclusion::initTestCase()
{
    startCase({IrvenaTestWidget::Occlusion});
}

void TestIrvenaOcclusion::init()
{
    // One pump and one fitted channel are enough here; the tests address that channel with index
    // 0.
    QVERIFY(openWindow(QStringLiteral("occlusion"), QStringLiteral("(1,'Pump 1','volumetric',12)"),
                       {QStringLiteral("Left"), QString(), QString(), QString()}));
    m_test = addTest<Irvena_Occlusion>(IrvenaTestWidget::Occlusion);
    QVERIFY(m_test);
}

void TestIrvenaOcclusion::cleanup()
{
    m_test = nullptr;
    closeWindow();
}

void TestIrvenaOcclusion::cleanupTestCase()
{
    endCase();
}

void TestIrvenaOcclusion::set(const char* name, double value)
{
    // findChild() also matches classes derived from QDoubleSpinBox. setValue() rounds to the box's
    // decimals and clamps to its range, so values must suit the unit chosen at that moment.
    m_test->frame()->findChild<QDoubleSpinBox*>(QLatin1String(name))->setValue(value);
}

void TestIrvenaOcclusion::choose(const char* name, int index)
{
    // In the pressure box index 0 is mmHg, 1 PSI, 2 kPa and 3 bar. Choosing the index that is
    // already current emits no change signal.
    m_test->frame()->findChild<QComboBox*>(QLatin1String(name))->setCurrentIndex(index);
}

QString TestIrvenaOcclusion::text(const char* name) const
{
    return m_test->frame()->findChild<QLabel*>(QLatin1String(name))->text();
}

QByteArray TestIrvenaOcclusion::startFromButton(int assetId)
{
    // 27 is the size of the whole occlusion start frame: two bytes of checksum and the 25 that its
    // length field counts.
    return RemoteFixture::pressStart(*m_answerer, *m_analyser, m_test, assetId, 27);
}

// An auto-reverse pump: the start frame, a record a little over a day in, the analyser's stop;
// the stored record holds the settings in mmHg and the sample.
void TestIrvenaOcclusion::runStoredByAnalyserStop()
{
    choose("comboInfusionPumpType", 1);
    set("spinnerPumpPressure", 300);
    set("spinnerUpperLimit", 400);
    set("spinnerLowerLimit", 100);
    const QByteArray start = startFromButton(1);
    QCOMPARE(start.size(), 27);
    // Length 25, Start, channel 1, occlusion configuration of one byte (auto reverse), then five
    // zero bytes the length counts.
    QCOMPARE(start.mid(6).toHex(' '), QByteArray("19 00 00 00 02 00 00 00 01 01 00 00 00 01 00 01 00 00 00 00 00"));
    // The checksum comes first, low byte before high byte, and covers everything after itself.
    QCOMPARE(quint16(quint8(start.at(0)) | quint8(start.at(1)) << 8), IrvenaAnalyser::crc(start.mid(2)));

    // The confirmation has to come before the data, as it answers the start frame and sets the run
    // going.
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    QVERIFY(deliver(IrvenaAnalyser::data(0, irvenaOcclusionRecord(90061, 150, 200, 20, 1))));
    QTRY_COMPARE(m_test->result().samples.size(), 1);
    QCOMPARE(text("labelPumpType"), QStringLiteral("Auto Reverse"));
    QCOMPARE(text("labelBackOffPressureValue"), QStringLiteral("20.00"));
    // 90061 s are 25 h, 1 min and 1 s; the hours run on past 24 instead of turning into days.
    QCOMPARE(m_test->pressureTable()->item(0, 0)->text(), QStringLiteral("25:01:01"));
    QCOMPARE(m_test->pressureTable()->item(0, 1)->text(), QStringLiteral("150.00"));

    QVERIFY(deliver(IrvenaAnalyser::stop(0)));
    QTRY_COMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 1);
    QCOMPARE(value(QStringLiteral("SELECT TestId FROM Result")).toInt(), 236);
    // Passed: the peak of 200 mmHg lies between the lower limit of 100 and the upper limit of 400.
    QCOMPARE(value(QStringLiteral("SELECT Status FROM Result")).toInt(), 1);
    // Numbers are stored high byte first, unlike those in the start frame. The header takes 40
    // bytes and each sample 60, a four-byte time followed by seven doubles.
    const QByteArray expected = QByteArray::fromHex(
        // kind 1, auto reverse, expected 300 mmHg, unit mmHg, upper 400, lower 100, one sample
        "00000001" "00000001" "4072c00000000000" "00000000" "4079000000000000" "4059000000000000" "00000001"
        // 90,061 s: 0.5 ml, mean bolus 0, instant and average flow 0, 150, 200, 20 mmHg
        "00015fcd" "3fe0000000000000" "0000000000000000" "0000000000000000" "0000000000000000"
        "4062c00000000000" "4069000000000000" "4034000000000000");
    // Both sides are compared as hex text so that a mismatch can be read in the test output.
    QCOMPARE(value(QStringLiteral("SELECT Data FROM Result")).toByteArray().toHex(), expected.toHex());
}

// A manual pump's record in PSI: readouts and table row in PSI, the back-off "N/A"; then in kPa
// the readouts are the stored mmHg values converted.
void TestIrvenaOcclusion::readoutsAndTableFollowUnit()
{
    choose("comboPressureType", 1);
    startFromButton(1);
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    // 100 mmHg are 1.93368 PSI and 150 mmHg 2.90052 PSI. The readouts show five decimals, the
    // table two.
    QVERIFY(deliver(IrvenaAnalyser::data(0, irvenaOcclusionRecord(5, 100, 150, 30, 0))));
    QTRY_COMPARE(m_test->result().samples.size(), 1);
    QCOMPARE(text("labelPumpType"), QStringLiteral("Manual"));
    QCOMPARE(text("labelCurrentPressure"), QStringLiteral("Current PSI"));
    QCOMPARE(text("labelCurrentPressureValue"), QStringLiteral("1.93368"));
    QCOMPARE(text("labelPeakPressureValue"), QStringLiteral("2.90052"));
    QCOMPARE(text("labelBackOffPressureValue"), QStringLiteral("N/A"));
    QCOMPARE(text("labelBolusVolumeValue"), QStringLiteral("0.50000"));
    QCOMPARE(m_test->pressureTable()->item(0, 0)->text(), QStringLiteral("00:00:05"));
    QCOMPARE(m_test->pressureTable()->item(0, 1)->text(), QStringLiteral("1.93"));
    // "N/A" is a matter of display: the sample keeps the back-off pressure of 30 mmHg even for a
    // manual pump.
    QCOMPARE(m_test->result().samples.first().pressure3, 30.0f);

    // Changing the unit converts the sample already held, with no new record: 100 mmHg become
    // 13.33224 kPa and 150 mmHg 19.99836 kPa.
    m_test->pressureTypeChanged(2);
    QCOMPARE(text("labelCurrentPressureValue"), QStringLiteral("13.33224"));
    QCOMPARE(text("labelPeakPressureValue"), QStringLiteral("19.99836"));
    QCOMPARE(text("labelPeakPressure"), QStringLiteral("Peak kPa"));
    QCOMPARE(m_test->pressureTable()->horizontalHeaderItem(1)->text(), QStringLiteral("Pressure [kPa]"));
}

void TestIrvenaOcclusion::checkLimits_data()
{
    // Samples "final peak back-off" in mmHg.
    QTest::addColumn<double>("upper");
    QTest::addColumn<double>("lower");
    QTest::addColumn<QStringList>("samples");
    QTest::addColumn<int>("status");
    // With both limits at 0 nothing is checked, so even 2400 mmHg passes.
    QTest::newRow("both_0_pass") << 0.0 << 0.0 << QStringList{"0 2400 2400", "1 2400 0"} << 1;
    // A single 0 does not switch the check off: with a lower limit of 10, the upper limit of 0 is
    // a real one and a pressure of 1 already exceeds it.
    QTest::newRow("upper_0_lower_10_positive_fails") << 0.0 << 10.0 << QStringList{"0 1 0", "1 50 0"} << 2;
    // The back-off pressure counts against the upper limit as well: 350 is over 300. The good last
    // sample does not take the failure back.
    QTest::newRow("upper_exceeded_mid_test") << 300.0 << 0.0 << QStringList{"0 200 0", "0 0 350", "1 100 0"} << 2;
    // 50 is under the lower limit of 100, but not in the last sample; the final 150 decides.
    QTest::newRow("lower_counts_only_at_end") << 300.0 << 100.0 << QStringList{"0 50 0", "1 150 0"} << 1;
    // Here the last sample misses the lower limit with both its pressures, 50 and 60, though an
    // earlier one had reached 150.
    QTest::newRow("lower_missed_at_end") << 300.0 << 100.0 << QStringList{"0 150 0", "1 50 60"} << 2;
    // The upper limit is inclusive: exactly 300 still passes.
    QTest::newRow("upper_itself_passes") << 300.0 << 100.0 << QStringList{"1 300 0"} << 1;
}

void TestIrvenaOcclusion::checkLimits()
{
    QFETCH(double, upper);
    QFETCH(double, lower);
    QFETCH(QStringList, samples);
    QFETCH(int, status);
    set("spinnerUpperLimit", upper);
    set("spinnerLowerLimit", lower);
    startFromButton(1);
    // A started run counts as passed until a sample breaks a limit, so the status expected below
    // is the work of the samples alone.
    QCOMPARE(m_test->resultStatus(), 1);
    for (const QString& step : qAsConst(samples)) {
        const QStringList parts = step.split(QLatin1Char(' '));
        IrvenaSample sample;
        sample.pressure2 = parts.at(1).toFloat();
        sample.pressure3 = parts.at(2).toFloat();
        // Called directly and not through frames, so the row itself decides which sample is the
        // last one.
        m_test->checkLimits(sample, parts.at(0) == QLatin1String("1"));
    }
    QCOMPARE(m_test->resultStatus(), status);
}

// The analyser stops the test before any record came: nothing was measured, so the test is
// stored as failed, with no samples.
void TestIrvenaOcclusion::analyserStopBeforeAnyRecordFails()
{
    startFromButton(1);
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    // Waits until the confirmation has made the channel active, so that the stop meets a running
    // test.
    QTRY_VERIFY(m_window->session()->isChannelActive(0));
    QVERIFY(deliver(IrvenaAnalyser::stop(0)));
    QTRY_COMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 1);
    // The passed status that a run starts with must not survive when no sample came; the overall
    // result is failed too.
    QCOMPARE(value(QStringLiteral("SELECT Status FROM Result")).toInt(), 2);
    QCOMPARE(value(QStringLiteral("SELECT OverallResult FROM ResultSet")).toInt(), 2);
    const QByteArray data = value(QStringLiteral("SELECT Data FROM Result")).toByteArray();
    // 40 bytes are the header alone, whose last four bytes are the sample count, here zero.
    QCOMPARE(data.size(), 40);
    QCOMPARE(data.right(4).toHex(), QByteArray("00000000"));
    QCOMPARE(m_window->testTabIconKind(0, 0), 3);
}

// Stop asks whatever the settings; Yes stores with the stopped-by-user comment.
void TestIrvenaOcclusion::stopAlwaysAsks()
{
    startFromButton(1);
    QVERIFY(deliver(IrvenaAnalyser::confirm(0)));
    QVERIFY(deliver(IrvenaAnalyser::data(0, irvenaOcclusionRecord(1, 10, 10, 0, 0))));
    QTRY_COMPARE(m_test->result().samples.size(), 1);
    m_answerer->answer(QMessageBox::Yes);
    // The signal is emitted directly, and the call comes back only after the question has been
    // answered. The row is therefore already stored and can be checked without waiting.
    emit m_test->frame()->findChild<QPushButton*>(QStringLiteral("buttonStopTest"))->pressed();
    QCOMPARE(m_answerer->seenTexts().last(), QStringLiteral("Test Stopped"));
    QCOMPARE(value(QStringLiteral("SELECT count(*) FROM Result")).toInt(), 1);
    QCOMPARE(value(QStringLiteral("SELECT Comments FROM ResultSet")).toString(),
             QStringLiteral("User stopped test.\nWARNING : Incomplete data."));
    QVERIFY(!m_test->isBusy());
}

// The three pressure boxes follow the unit through mmHg, range included.
void TestIrvenaOcclusion::pressureBoxesFollowUnit()
{
    set("spinnerPumpPressure", 300);
    choose("comboPressureType", 3);
    for (const char* name : {"spinnerPumpPressure", "spinnerUpperLimit", "spinnerLowerLimit"}) {
        auto* box = m_test->frame()->findChild<QDoubleSpinBox*>(QLatin1String(name));
        QCOMPARE(box->decimals(), 5);
        // The range in mmHg is -500 to 2500; at 0.00133322 bar per mmHg that gives -0.66661 and
        // 3.33306 after rounding to five decimals.
        QCOMPARE(box->minimum(), -0.66661);
        QCOMPARE(box->maximum(), 3.33306);
    }
    // 300 mmHg are 0.399967 bar, shown as 0.39997. Going back gives about 300.002, which the two
    // decimals of mmHg round to 300.00 again, so the round trip leaves no visible error.
    QCOMPARE(m_test->frame()->findChild<QDoubleSpinBox*>(QStringLiteral("spinnerPumpPressure"))->text(),
             QStringLiteral("0.39997"));
    QCOMPARE(text("labelUpperLimit"), QStringLiteral("Bar"));
    choose("comboPressureType", 0);
    QCOMPARE(m_test->frame()->findChild<QDoubleSpinBox*>(QStringLiteral("spinnerPumpPressure"))->text(),
             QStringLiteral("300.00"));
    QCOMPARE(m_test->frame()->findChild<QDoubleSpinBox*>(QStringLiteral("spinnerPumpPressure"))->maximum(), 2500.0);
}

ORVALIS_TEST_MAIN(TestIrvenaOcclusion)
#include "tst_irvenaocclusion.moc"
