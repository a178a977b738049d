/*
 * Checks how stored analyser results turn into what the user sees: value texts, forms, result
 * frames and pulse plots. Most tests assemble a binary record from tagged elements, let the
 * factory create a result, have a decoder fill it, and then pass the same result to a printer,
 * which adds a frame to a layout. Both decoder and printer visit the result through accept(), and
 * decoding has to come first, because the printer shows what the decoder has stored. Plot tests go
 * further and examine curves, axes and the time scale drawn inside the canvas. The whole run uses
 * a German locale, so a number formatted by locale would show up as a decimal comma.
 */
#include "DX7Records.h"
#include "TestHarness.h"

#include "core/Accessors.h"
#include "defib/DX7CmdResultData.h"
#include "defib/DX7DefibChargeTest.h"
#include "defib/DX7DefibSynchTest.h"
#include "defib/DX7NumberText.h"
#include "defib/DX7PacerImmunityTest.h"
#include "defib/DX7PacerPulseTest.h"
#include "results/DX7PulseCurrentPlot.h"
#include "results/DX7TimeScaleDraw.h"
#include "defib/DX7PulseProfile.h"
#include "defib/DX7RefractoryPeriodTest.h"
#include "defib/DX7Result.h"
#include "defib/DX7ResultDecoder.h"
#include "defib/DX7ResultFactory.h"
#include "defib/DX7ResultPrinter.h"
#include "defib/DX7SensitivityTest.h"
#include "defib/DX7TestResultFrame.h"
#include "defib/SimWaveForm.h"
#include "results/VoltsToAmps.h"
#include "results/VoltsToMilliamps.h"

#include "ui_DX7AEDPulseTest_UI.h"
#include "ui_DX7DefibChargeTest_UI.h"
#include "ui_DX7DefibPulseTest_UI.h"
#include "ui_DX7DefibSynchTest_UI.h"
#include "ui_DX7GeneralObservationsTest.h"
#include "ui_DX7PacerImmunityTest.h"
#include "ui_DX7PacerPulseTest_UI.h"
#include "ui_DX7RefractoryPeriodTest_UI.h"
#include "ui_DX7SensitivityTest_UI.h"
#include "ui_DX7WaveformSimulatorTest_UI.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QImage>
#include <QVBoxLayout>

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_scaleitem.h>
#include <qwt_scale_widget.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace DX7Records;

namespace {

// Raw tag 18 = 7, zero level 2048, the scale, nominal load 50 Ω, load resistance 50 Ω.
QByteArray measuring(float scale)
{
    // The order of elements matters when a pulse follows: its curve needs the load resistance from
    // element 22, so this block goes in front of packedPulse(). The scale is in volts per sample
    // step.
    return element(18, "\x07") + element(19, le16(2048)) + element(20, real(scale)) + element(21, le16(50))
        + element(22, real(50.0f));
}

// Normal sinus rhythm (16), aux 2, rate 600 tenths, peak 1500 thousandths.
QByteArray waveform(quint8 code = 16)
{
    // One byte each for the waveform code and the auxiliary value, then 16-bit numbers. The rate
    // 600 is shown as 60.0 and the peak 1500 as 1.5, which rounds to "2" in the forms.
    return element(23, QByteArray(1, char(code)) + "\x02" + le16(600) + le16(1500) + le16(0));
}

// Ten samples: +400 and -200 steps from the zero level 2048, then the zero level.
QByteArray packedPulse()
{
    // At 0.5 V a step over 50 Ω the two spikes are 200 V and -100 V, or 4 A and -2 A. Many
    // expected values below rest on these numbers.
    QVector<quint16> samples(10, 2048);
    samples[1] = 2448;
    samples[2] = 1848;
    return element(25, packDifferences(samples));
}

// Keeps a result together with the record it was created from. Members are destroyed in reverse
// order, so the result goes before its data; keep the data declared first. Both sit behind
// pointers, so moving a Made, as a growing vector does, leaves the objects where they are.
struct Made
{
    std::unique_ptr<DX7::DX7CmdResultData> data;
    std::unique_ptr<DX7::DX7Result> result;
};

// Packs the raw elements with a type and status, creates the matching result and runs the decoder
// over it. If the factory gives no result, decoding is skipped and the result member stays null.
Made decoded(quint8 testType, const QByteArray& raw, quint8 status = 1)
{
    Made made;
    made.data.reset(new DX7::DX7CmdResultData(storedResult(criteria(testType, status), raw)));
    made.result = DX7::DX7ResultFactory::instance().create(*made.data);
    DX7::DX7ResultDecoder decoder;
    if (made.result)
        made.result->accept(decoder);
    return made;
}

// The text a value box, text edit or label shows.
QString shownText(QWidget* widget)
{
    // qobject_cast gives null for a null pointer as well as for another class, so a missing widget
    // also ends at the placeholder text, which no expected value equals.
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        return edit->text();
    if (auto* edit = qobject_cast<QTextEdit*>(widget))
        return edit->toPlainText();
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label->text();
    return QStringLiteral("<no text widget>");
}

QString styleOf(QWidget* frame)
{
    // The icon is set through the style sheet of a child named "status", so the icon's path can be
    // compared as text.
    return frame->findChild<QWidget*>(QStringLiteral("status"))->styleSheet();
}

// Points 4 µs apart with a spike of the shape at the second point (biphasic: a spike up, then
// half as far down) and zero elsewhere; "above" and "below" 100 V off zero.
QVector<QPointF> shapedPulse(const QString& shape, int count)
{
    // These starting values are the "positive" shape: one spike of 200 V and zero elsewhere. Any
    // name not matched below gets it too.
    double spike = 200;
    double second = 0;
    double rest = 0;
    if (shape == QLatin1String("biphasic"))
        second = -100;
    else if (shape == QLatin1String("negative"))
        spike = -200;
    else if (shape == QLatin1String("above"))
        rest = second = 100;
    else if (shape == QLatin1String("below")) {
        spike = -200;
        rest = second = -100;
    }
    QVector<QPointF> points;
    // The index times 0.004 is the time in milliseconds: ten points run from 0 to 0.036 ms.
    for (int i = 0; i < count; ++i)
        points << QPointF(i * 0.004, i == 1 ? spike : (i == 2 ? second : rest));
    return points;
}

// A source for results made by hand.
const DX7::DX7CmdResultData& emptySource()
{
    // A function-local static lives until the program ends, so results constructed from this
    // reference never outlive their source.
    static const DX7::DX7CmdResultData data(storedResult(QByteArray(), QByteArray()));
    return data;
}

// Builds one of the ten forms on the host by its name.
void buildForm(const QString& name, QWidget* host)
{
    // The form object is a temporary and disappears after the call. The widgets stay, because
    // setupUi() makes them children of the host. A name not listed here builds nothing, and
    // forms() then fails when it compares the host's name.
    if (name == "DX7DefibChargeTest_UI")
        Ui_DX7DefibChargeTest_UI().setupUi(host);
    else if (name == "DX7DefibSynchTest_UI")
        Ui_DX7DefibSynchTest_UI().setupUi(host);
    else if (name == "DX7DefibPulseTest_UI")
        Ui_DX7DefibPulseTest_UI().setupUi(host);
    else if (name == "DX7AEDPulseTest_UI")
        Ui_DX7AEDPulseTest_UI().setupUi(host);
    else if (name == "DX7PacerPulseTest_UI")
        Ui_DX7PacerPulseTest_UI().setupUi(host);
    else if (name == "DX7RefractoryPeriodTest_UI")
        Ui_DX7RefractoryPeriodTest_UI().setupUi(host);
    else if (name == "DX7SensitivityTest_UI")
        Ui_DX7SensitivityTest_UI().setupUi(host);
    else if (name == "DX7GeneralObservationsTest")
        Ui_DX7GeneralObservationsTest().setupUi(host);
    else if (name == "DX7WaveformSimulatorTest_UI")
        Ui_DX7WaveformSimulatorTest_UI().setupUi(host);
    else if (name == "DX7PacerImmunityTest")
        Ui_DX7PacerImmunityTest().setupUi(host);
}

} // namespace

// Qt Test runs the private slots in the order of declaration and feeds each one from the slot of
// the same name with "_data" added, once for each row.
class TestDX7Views : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void frames_data();
    void frames();
    void captionOpensAndClosesDetails();

    void valueTexts_data();
    void valueTexts();

    void forms_data();
    void forms();
    void formKeepsHostName();

    void tenKinds();
    void pulsePlots_data();
    void pulsePlots();
    void profileWithoutPoints();
    void scaling();
    void plotLeavesOutWhatIsNotFinite();
    void timeScaleLabelsStayOnTheCanvas_data();
    void timeScaleLabelsStayOnTheCanvas();
    void resultViewShowsTheScales_data();
    void resultViewShowsTheScales();
    void printerWithoutLayout();
    void textsShownAsTyped();
};

void TestDX7Views::initTestCase()
{
    // A language that writes a decimal comma: the analyser's numbers keep their point.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The default QLocale and the application's own locale are separate settings; both are
    // switched, so that neither way of formatting escapes the test.
    setApplicationLocale(QLocale(QLocale::German, QLocale::Germany));
}

void TestDX7Views::cleanupTestCase()
{
    // Sets both locales to C, not to whatever was active before initTestCase().
    QLocale::setDefault(QLocale::c());
    setApplicationLocale(QLocale::c());
}

void TestDX7Views::frames_data()
{
    // The verdict column says whether the status is a pass or a fail. Only then is the caption
    // enabled and the details button offered.
    QTest::addColumn<int>("testType");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("verdict");
    QTest::addColumn<QString>("caption");
    QTest::newRow("pass") << 17 << 1 << "flag_green" << true << "Defib Charge";
    QTest::newRow("fail") << 51 << 2 << "cross" << true << "Pacer Immunity";
    QTest::newRow("status_0") << 1 << 0 << "information" << false << "General Comments";
    QTest::newRow("status_3") << 2 << 3 << "information" << false << "Waveform Simulation";
    QTest::newRow("none") << 48 << -1 << "information" << false << "Pacer Pulse";
    QTest::newRow("unknown_type") << 99 << 1 << "flag_green" << true << "???";
}

void TestDX7Views::frames()
{
    QFETCH(int, testType);
    QFETCH(int, status);
    QFETCH(QString, icon);
    QFETCH(bool, verdict);
    QFETCH(QString, caption);
    QWidget parent;
    // The parent widget owns the frame and deletes it at the end of the test.
    auto* frame = new DX7::DX7TestResultFrame(quint8(testType), status, &parent);
    QCOMPARE(frame->objectName(), QStringLiteral("TestResult"));
    QCOMPARE(frame->parent(), &parent);
    QCOMPARE(styleOf(frame), QStringLiteral("image: url(:/icons/icons/%1.png)").arg(icon));
    auto* label = frame->findChild<QLabel*>(QStringLiteral("testLabel"));
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->isEnabled(), verdict);
    // Tested with isHidden(), since the parent is never shown and isVisible() would be false for
    // each child.
    QCOMPARE(frame->findChild<QToolButton*>(QStringLiteral("detailsBtn"))->isHidden(), !verdict);
    QVERIFY(frame->resultFields());
    // The details start hidden even for a pass or fail; it takes a press on the caption or the
    // button to open them.
    QVERIFY(frame->resultFields()->isHidden());
    auto* remove = frame->findChild<QAction*>(QStringLiteral("actionDelete"));
    QVERIFY(remove);
    QCOMPARE(remove->text(), QStringLiteral("delete"));
    // The delete action exists, but no widget offers it: it must not turn up in a menu or on a
    // button.
    QVERIFY(remove->associatedWidgets().isEmpty());
}

void TestDX7Views::captionOpensAndClosesDetails()
{
    QWidget parent;
    // Declared after the parent, the layout is destroyed first and takes itself off the parent.
    // The parent therefore does not try to delete an object that lives on the stack.
    QVBoxLayout layout(&parent);
    auto* frame = new DX7::DX7TestResultFrame(17, 2, &parent);
    layout.addWidget(frame);
    // isVisible() is true only when all ancestors are shown too, so the parent has to be on screen
    // before the details are checked.
    parent.show();
    auto* label = frame->findChild<QLabel*>(QStringLiteral("testLabel"));
    auto* button = frame->findChild<QToolButton*>(QStringLiteral("detailsBtn"));
    QVERIFY(!button->isChecked());
    // A press alone must toggle the details, with no release. The caption drives the button, so
    // the button's checked state and the visible fields have to change together.
    QTest::mousePress(label, Qt::LeftButton);
    QVERIFY(button->isChecked());
    QVERIFY(frame->resultFields()->isVisible());
    QTest::mousePress(label, Qt::LeftButton);
    QVERIFY(!button->isChecked());
    QVERIFY(!frame->resultFields()->isVisible());
    // After two presses the details are closed again, so this single click opens them by the other
    // route.
    button->click();
    QVERIFY(frame->resultFields()->isVisible());

    // No verdict: the caption takes no press.
    auto* undecided = new DX7::DX7TestResultFrame(17, 7, &parent);
    layout.addWidget(undecided);
    QTest::mousePress(undecided->findChild<QLabel*>(QStringLiteral("testLabel")), Qt::LeftButton);
    QVERIFY(!undecided->resultFields()->isVisible());
}

void TestDX7Views::valueTexts_data()
{
    // Each row holds a text already produced here, and valueTexts() only compares it. Objects can
    // therefore be changed between rows without affecting the rows added before.
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("expected");

    using DX7::DX7NumberText;
    QTest::newRow("energy_one_decimal") << DX7NumberText::fixed(150.04f, 1) << "150.0";
    QTest::newRow("rounded_up") << DX7NumberText::rounded(1234.6f) << "1235";
    // Exact halves go up, so 2.5 becomes 3, where rounding to even would give 2.
    QTest::newRow("rounded_half") << DX7NumberText::rounded(2.5) << "3";
    QTest::newRow("rounded_below_half") << DX7NumberText::rounded(0.49) << "0";
    // For negative numbers a half moves away from zero: -500.5 gives -501, while -500.4 gives
    // -500. The row below checks that -0.3 becomes "0" and not "-0".
    QTest::newRow("away_half_negative") << DX7NumberText::roundedAwayFromZero(-500.5f) << "-501";
    QTest::newRow("away_below_half_negative") << DX7NumberText::roundedAwayFromZero(-500.4f) << "-500";
    QTest::newRow("away_small_negative") << DX7NumberText::roundedAwayFromZero(-0.3f) << "0";
    QTest::newRow("away_half_positive") << DX7NumberText::roundedAwayFromZero(499.5) << "500";
    QTest::newRow("current_two_decimals") << DX7NumberText::fixed(24.691f, 2) << "24.69";
    QTest::newRow("no_group_separator") << DX7NumberText::fixed(12345.24, 1) << "12345.2";
    // A value that is not a number is written as "nan" and not forced through an integer
    // conversion. Likewise 1e30 is far beyond any integer type and must still be written out in
    // full.
    QTest::newRow("not_finite") << DX7NumberText::rounded(std::numeric_limits<double>::quiet_NaN()) << "nan";
    QTest::newRow("too_large") << DX7NumberText::roundedAwayFromZero(1e30) << "1000000000000000019884624838656";

    // A pulse of +2469 and -1001 steps at 0.5 V each over 50 Ω.
    DX7::DX7PulseProfile profile(2000, 0.5f, 50.0f);
    // Sample 4469 is 1234.5 V and 999 is -500.5 V. At 4 µs a sample the energy is (1234.5² +
    // 500.5²) / 50 × 0.000004 = 0.14196 J.
    profile.setSamples({2000, 4469, 999, 2000});
    QTest::newRow("profile_energy") << profile.energyText() << "0.1";
    // The same 1234.5 V is shown three ways: rounded to 1235 here, as 1234500 mV for the pacer,
    // and with two decimals in the voltage texts. The peak current is 1234.5 / 50 = 24.69 A.
    QTest::newRow("profile_peak") << profile.peakText() << "1235";
    QTest::newRow("profile_peak_current") << profile.peakCurrentText() << "24.69";
    QTest::newRow("profile_maximum") << profile.maximumText() << "1235";
    QTest::newRow("profile_minimum") << profile.minimumText() << "-501";
    // Two samples differ from the zero level, so the width is 8 µs, or 0.008 ms, which shows as
    // 0.0 with one decimal.
    QTest::newRow("profile_pulse_width") << profile.pulseWidthText() << "0.0";
    // The pacer texts use units a thousand times smaller: 0.14196 J appears as 141.96 mJ and 24.69
    // A as 24690 mA.
    QTest::newRow("pacer_energy") << profile.pacerEnergyText() << "141.96";
    QTest::newRow("pacer_peak") << profile.pacerPeakText() << "1234500";
    QTest::newRow("pacer_peak_current") << profile.pacerPeakCurrentText() << "24690";
    QTest::newRow("pacer_minimum") << profile.pacerMinimumText() << "-500500";
    QTest::newRow("pacer_maximum") << profile.pacerMaximumText() << "1234500";
    QTest::newRow("pacer_peak_volts") << profile.peakVoltageText() << "1234.50";
    QTest::newRow("pacer_minimum_volts") << profile.minVoltageText() << "-500.50";
    QTest::newRow("pacer_maximum_volts") << profile.maxVoltageText() << "1234.50";
    // A small pacer pulse: +50 and -25 steps at 1 mV over 50 Ω (energy 3125e-6 × 1e-6 / 5 J).
    DX7::DX7PulseProfile pacer(2000, 0.001f, 50.0f);
    pacer.setSamples({2000, 2050, 1975, 2000});
    // 50 steps of 1 mV are 50 mV, and 50 mV over 50 Ω is 1 mA. The minimum of 25 steps below zero
    // gives -25.
    QTest::newRow("pacer_small_peak") << pacer.pacerPeakText() << "50";
    QTest::newRow("pacer_small_current") << pacer.pacerPeakCurrentText() << "1";
    QTest::newRow("pacer_small_minimum") << pacer.pacerMinimumText() << "-25";

    // The fields are set by hand here: the rate stays in tenths, while the peak is already in the
    // unit shown, so 2.5 rounds to 3.
    DX7::SimWaveForm rhythm;
    rhythm.waveform = 16;
    rhythm.rate = 600;
    rhythm.peak = 2.5f;
    QTest::newRow("rate_bpm") << rhythm.rateText() << "60.0 bpm";
    QTest::newRow("rate_value") << rhythm.rateValueText() << "60.0";
    QTest::newRow("rate_unit_bpm") << rhythm.rateUnit() << "bpm";
    QTest::newRow("waveform_peak") << rhythm.peakText() << "3";
    QTest::newRow("waveform_name") << rhythm.waveformName() << "Normal Sinus Rhythm";
    // The waveform code alone decides the unit of the rate. Code 16 gives bpm, 1 gives Hz and 0
    // gives none, and in the last case the separating space remains at the end of the text.
    DX7::SimWaveForm sine = rhythm;
    sine.waveform = 1;
    QTest::newRow("rate_hz") << sine.rateText() << "60.0 Hz";
    DX7::SimWaveForm asystole = rhythm;
    asystole.waveform = 0;
    QTest::newRow("rate_without_unit") << asystole.rateText() << "60.0 ";

    DX7::DX7RefractoryPeriodTest refractory(emptySource());
    // Times are set in seconds and shown in milliseconds: 0.25 becomes 250. The pulse width 0.0004
    // s is 0.4 ms and rounds down to "0".
    refractory.setPacedRefractoryPeriod(0.25f);
    refractory.setSensedRefractoryPeriod(0.3f);
    refractory.setPulseWidth(0.0004f);
    refractory.setPulseRate(70);
    refractory.setPacerModel(16);
    QTest::newRow("prp") << refractory.prpText() << "250";
    QTest::newRow("srp") << refractory.srpText() << "300";
    QTest::newRow("refractory_pulse_width") << refractory.pulseWidthText() << "0";
    QTest::newRow("refractory_rate") << refractory.pulseRateText() << "70.0";
    QTest::newRow("refractory_model") << refractory.pacerModelText() << "Zoll";

    DX7::DX7SensitivityTest sensitivity(emptySource());
    sensitivity.setSensitivity(0.0015f);
    sensitivity.setPacerModel(8);
    QTest::newRow("sensitivity") << sensitivity.sensitivityText() << "1.50";
    QTest::newRow("normal") << sensitivity.inversionText() << "Normal";
    QTest::newRow("unknown_model") << sensitivity.pacerModelText() << "???";
    // The "normal" row above already holds its text, so inverting the same object now does not
    // change it.
    sensitivity.setInverted(true);
    QTest::newRow("inverted") << sensitivity.inversionText() << "Inverted";

    DX7::DX7PacerImmunityTest immunity(emptySource());
    immunity.setPulseRate(70);
    immunity.setPacerModel(128);
    // This rate text carries its unit, unlike the bare 70.0 of the refractory and pacer pulse
    // tests, whose forms keep the unit in a separate label.
    QTest::newRow("immunity_rate") << immunity.pulseRateText() << "70.0 ppm";
    QTest::newRow("immunity_model") << immunity.pacerModelText() << "CU Medical";

    DX7::DX7PacerPulseTest pacerPulse(emptySource());
    pacerPulse.setPulseRate(70.04f);
    pacerPulse.setPacerModel(48);
    QTest::newRow("pacer_rate") << pacerPulse.pulseRateText() << "70.0";
    QTest::newRow("pacer_model") << pacerPulse.pacerModelName() << "Philips / HP / Laerdal";

    DX7::DX7DefibChargeTest charge(emptySource());
    charge.setChargeTime(3.26f);
    // 65535 is the largest 16-bit value. It must be shown as an unsigned number, not as -1.
    charge.setNominalLoad(65535);
    QTest::newRow("charge_time") << charge.chargeTimeText() << "3.3";
    QTest::newRow("nominal_load") << charge.nominalLoadText() << "65535";
    DX7::DX7DefibSynchTest synch(emptySource());
    // 0.0123 s is 12.3 ms.
    synch.setSyncTime(0.0123f);
    QTest::newRow("sync_time") << synch.syncTimeText() << "12.3";
}

void TestDX7Views::valueTexts()
{
    QFETCH(QString, actual);
    QFETCH(QString, expected);
    QCOMPARE(actual, expected);
}

void TestDX7Views::forms_data()
{
    // Each row names one form, the boxes the user may and may not edit, some captions and units,
    // and the plot's object name. An empty plot name means that the form has none.
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("readOnly");
    QTest::addColumn<QStringList>("editable");
    QTest::addColumn<QStringList>("labels"); // name=text of captions and units
    QTest::addColumn<QString>("plot");

    // These six boxes occur in all the forms with a plot, so the pulse rows append them to their
    // own read-only boxes. Renaming one in a single form breaks that form's row.
    const QStringList pulseBoxes{"energy_energy_value", "energy_vp_value", "energy_ip_value",
                                 "energy_min_voltage_value", "energy_max_voltage_value", "energy_pulse_width_value"};
    const QStringList defibUnits{"energy_load_units=\u03a9", "energy_energy_units=J", "energy_vp_units=V",
                                 "energy_ip_units=A", "energy_pulse_width_units=ms", "energy_comments_label=Comments:"};
    // The plot has a different object name here than in the other pulse forms, and its size policy
    // differs as well; forms() checks both.
    QTest::newRow("charge") << "DX7DefibChargeTest_UI" << "Test Result User Result"
                            << QStringList{"energy_pass_fail_value", "energy_load_value", "energy_charge_time_value"} + pulseBoxes
                            << QStringList{"energy_comments_value"}
                            << defibUnits + QStringList{"energy_charge_time_label=Charge Time (s):", "energy_charge_time_units=s",
                                                        "energy_min_voltage_label=Defib Min Voltage (V)"}
                            << "IT_qwtPlot";
    QTest::newRow("synch") << "DX7DefibSynchTest_UI" << "Test Result User Result"
                           << QStringList{"energy_pass_fail_value", "energy_load_value", "energy_cardio_sync_time_value",
                                          "energy_wf_value", "energy_hr_value", "energy_wfpeak_value"} + pulseBoxes
                           << QStringList{"energy_comments_value"}
                           << defibUnits + QStringList{"energy_cardio_sync_time_label=Cardio Synch Time (ms):",
                                                       "energy_wf_rateunits=bpm", "label=mV",
                                                       "energy_function_label=ECG Waveform Peak Voltage (mV):"}
                           << "energy_qwtPlot";
    QTest::newRow("pulse") << "DX7DefibPulseTest_UI" << "Test Result User Result"
                           << QStringList{"energy_pass_fail_value", "energy_load_value"} + pulseBoxes
                           << QStringList{"energy_comments_value"}
                           << defibUnits + QStringList{"energy_vp_label=Defib Peak Voltage (Vp):"} << "energy_qwtPlot";
    QTest::newRow("aed") << "DX7AEDPulseTest_UI" << "Test Result User Result"
                         << QStringList{"energy_pass_fail_value", "energy_load_value", "energy_wf_value", "energy_hr_value"} + pulseBoxes
                         << QStringList{"energy_wfpeak_value", "energy_comments_value"}
                         << defibUnits + QStringList{"label_6=ECG Waveform Peak Voltage (mV):", "label_7=mV"} << "energy_qwtPlot";
    // The shared defib units do not apply: the pacer form shows energy in mJ, current in mA and
    // its peak voltage in mV. The leading space in that last caption is part of the expected text.
    QTest::newRow("pacer_pulse")
        << "DX7PacerPulseTest_UI" << "Test Result User Result"
        << QStringList{"energy_pass_fail_value", "energy_load_value", "energy_wf_value", "energy_hr_value"} + pulseBoxes
        << QStringList{"energy_wfpeak_value", "energy_pcr_model", "energy_pcr_pulserate", "energy_comments_value"}
        << QStringList{"energy_load_units=\u03a9", "energy_energy_units=mJ", "energy_ip_units=mA",
                       "energy_pulse_width_units=ms", "energy_vp_label= Pacer Pulse Peak Voltage (mV):",
                       "label_5=Pacer Pulse Rate: (pulses per minute)", "label_6=ppm", "label_3=Pacer Model:"}
        << "energy_qwtPlot";
    QTest::newRow("refractory")
        << "DX7RefractoryPeriodTest_UI" << "Test Result User Result"
        << QStringList{"energy_pass_fail_value", "energy_load_value", "energy_wf_value", "energy_pcr_PW"}
        << QStringList{"energy_wfpeak_value", "energy_pcr_model", "energy_pcr_pulserate", "energy_pcr_PRP",
                       "energy_pcr_SRP", "energy_comments_value"}
        << QStringList{"energy_load_units=\u03a9", "label_11=Pacer Model:",
                       "label_2=Pacer Pulsed Refractory Period - PRP (ms):",
                       "label_4=Pacer Sensed Refractory Period - SRP (ms):", "label=Pulse Width (ms):"}
        << "";
    QTest::newRow("sensitivity")
        << "DX7SensitivityTest_UI" << "Test Result User Result"
        << QStringList{"energy_pass_fail_value", "energy_load_value", "energy_wf_value"}
        << QStringList{"energy_wf_inverted", "energy_pcr_model", "energy_pcr_pulserate", "energy_pcr_sensitivity",
                       "energy_comments_value"}
        << QStringList{"energy_load_units=\u03a9", "energy_pulseunits=ppm", "label_2=ECG Signal Inverted:",
                       "label_4=Pacer Sensitivity (mV):", "label_6=mV"}
        << "";
    QTest::newRow("general") << "DX7GeneralObservationsTest" << "Test Result General Description" << QStringList()
                             << QStringList{"txtDescription"} << QStringList{"label=Description"} << "";
    // The usual roles are reversed in this form: the comment box is read-only and the three
    // waveform boxes accept input.
    QTest::newRow("waveform_simulator")
        << "DX7WaveformSimulatorTest_UI" << "Form" << QStringList{"TxtComment"}
        << QStringList{"energy_wf_value", "energy_hr_value", "energy_wfpeak_value"}
        << QStringList{"label2=ECG Waveform:", "label3=ECG Waveform Rate:", "energy_wf_rateunits=bpm",
                       "label4=ECG Waveform Peak Voltage (mV):", "label1=Comments:"}
        << "";
    // All boxes are read-only, so the list of editable ones is empty and its loop in forms() does
    // nothing.
    QTest::newRow("immunity")
        << "DX7PacerImmunityTest" << "Form"
        << QStringList{"TxtLoad_value", "energy_wf_value", "energy_hr_value", "energy_wfpeak_value", "energy_pcr_model",
                       "energy_pcr_pulserate", "TxtComment"}
        << QStringList()
        << QStringList{"energy_load_units=\u03a9", "lblPacerModel=Pacer Model", "label_2=ppm", "label_7=mV",
                       "label=Pacer Pulse Rate: (pulses per minute):"}
        << "";
}

void TestDX7Views::forms()
{
    QFETCH(QString, form);
    QFETCH(QString, title);
    QFETCH(QStringList, readOnly);
    QFETCH(QStringList, editable);
    QFETCH(QStringList, labels);
    QFETCH(QString, plot);
    // The host has no name yet, so setupUi() gives it the form's name. A host that has been named
    // keeps its own, as formKeepsHostName() checks.
    QWidget host;
    buildForm(form, &host);
    QCOMPARE(host.objectName(), form);
    QCOMPARE(host.windowTitle(), title);
    for (const QString& name : readOnly) {
        QWidget* box = host.findChild<QWidget*>(name);
        QVERIFY2(box, qPrintable(name));
        // Read as a property because the boxes may be line edits or text edits, which share no
        // read-only method in a common base class. A widget without the property counts as
        // editable.
        QVERIFY2(box->property("readOnly").toBool(), qPrintable(name));
    }
    for (const QString& name : editable) {
        QWidget* box = host.findChild<QWidget*>(name);
        QVERIFY2(box, qPrintable(name));
        QVERIFY2(!box->property("readOnly").toBool(), qPrintable(name));
    }
    for (const QString& pair : labels) {
        // Only the first "=" separates name and text. The second call below takes everything after
        // it, so a caption could itself contain the sign.
        const QString name = pair.section(QLatin1Char('='), 0, 0);
        auto* label = host.findChild<QLabel*>(name);
        QVERIFY2(label, qPrintable(name));
        QCOMPARE(label->text(), pair.section(QLatin1Char('='), 1));
    }
    const QList<QwtPlot*> plots = host.findChildren<QwtPlot*>();
    // findChildren() searches the whole form, so a second plot or a stray one in a form without
    // plots is noticed.
    QCOMPARE(plots.size(), plot.isEmpty() ? 0 : 1);
    if (!plot.isEmpty()) {
        QCOMPARE(plots.first()->objectName(), plot);
        // Only the charge form sets a vertical policy of its own. For the others the expected
        // value is taken from a new QwtPlot, so the test does not fix the library's default.
        const QSizePolicy::Policy grows =
            form == "DX7DefibChargeTest_UI" ? QSizePolicy::MinimumExpanding : QwtPlot(nullptr).sizePolicy().verticalPolicy();
        QCOMPARE(plots.first()->sizePolicy().verticalPolicy(), grows);
    }
}

void TestDX7Views::formKeepsHostName()
{
    QWidget host;
    host.setObjectName(QStringLiteral("details"));
    Ui_DX7DefibSynchTest_UI form;
    form.setupUi(&host);
    QCOMPARE(host.objectName(), QStringLiteral("details"));
    auto* grid = qobject_cast<QGridLayout*>(host.layout());
    QVERIFY(grid);
    // getItemPosition() fills all four by reference. The same variables serve three lookups, and
    // only the one of interest is checked after each.
    int row = 0, column = 0, rows = 0, columns = 0;
    grid->getItemPosition(grid->indexOf(form.energy_cardio_sync_time_label), &row, &column, &rows, &columns);
    // The label and its box are two rows apart in the grid, so inserting a row into the form
    // shifts these numbers.
    QCOMPARE(row, 4);
    grid->getItemPosition(grid->indexOf(form.energy_cardio_sync_time_value), &row, &column, &rows, &columns);
    QCOMPARE(row, 6);
    grid->getItemPosition(grid->indexOf(form.energy_comments_value), &row, &column, &rows, &columns);
    QCOMPARE(columns, 2);
}

void TestDX7Views::tenKinds()
{
    // The order of the results below is also the order of the frames: the expected table and the
    // plot check use these positions as indexes, so a new kind belongs at the end unless both are
    // adapted.
    const QByteArray defib = measuring(0.5f);
    const QByteArray comment = element(17, "checked");
    std::vector<Made> results;
    results.push_back(decoded(17, defib + packedPulse() + element(26, real(3.26f)) + comment));
    // The stored status 0 comes out as a cross and "Fail" further down, whereas a frame built
    // directly with status 0 in frames_data() gets the information icon.
    results.push_back(decoded(16, defib + packedPulse() + comment, 0));
    results.push_back(decoded(18, defib + waveform() + packedPulse() + element(27, real(0.0123f)) + comment));
    results.push_back(decoded(32, defib + waveform(1) + packedPulse() + comment));
    // The same samples as before, but at 1 mV a step: the spikes are now 400 mV and -200 mV.
    results.push_back(decoded(48, measuring(0.001f) + waveform() + packedPulse() + element(28, le16(16))
                                      + element(31, real(70)) + comment));
    results.push_back(decoded(49, defib + waveform() + element(28, le16(32)) + element(31, real(70))
                                      + element(32, real(0.25f)) + element(33, real(0.3f)) + element(36, real(0.002f))
                                      + comment));
    results.push_back(decoded(50, defib + waveform() + element(28, le16(64)) + element(29, "\x01")
                                      + element(31, real(72.5f)) + element(34, real(0.0015f)) + comment, 7));
    results.push_back(decoded(1, element(17, "Looks fine")));
    // Waveform 0 has a rate but no unit, so the unit label of this frame is expected to be empty.
    results.push_back(decoded(2, waveform(0) + comment));
    // Pacer model 0 stands for no model here: its text is empty and the form hides the row.
    results.push_back(decoded(51, defib + waveform() + element(28, le16(0)) + element(31, real(70)) + comment));

    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    DX7::DX7ResultPrinter printer(layout, &dialog);
    for (const Made& made : results) {
        QVERIFY(made.result);
        // The printer is a visitor like the decoder. Its return value must be true for each kind,
        // which also shows that none of the ten is left unhandled.
        QVERIFY(made.result->accept(printer));
    }
    // The printer adds one frame for a result and nothing else; the trailing spacer in the
    // dialog's tests is not its work.
    QCOMPARE(layout->count(), 10);
    QList<DX7::DX7TestResultFrame*> frames;
    for (int i = 0; i < layout->count(); ++i) {
        frames << qobject_cast<DX7::DX7TestResultFrame*>(layout->itemAt(i)->widget());
        QVERIFY(frames.last());
        QCOMPARE(frames.last()->parent(), &dialog);
    }
    QCOMPARE(frames[1]->findChild<QLabel*>(QStringLiteral("testLabel"))->text(), QStringLiteral("Defib Pulse"));
    QCOMPARE(styleOf(frames[1]), QStringLiteral("image: url(:/icons/icons/cross.png)"));
    QCOMPARE(styleOf(frames[6]), QStringLiteral("image: url(:/icons/icons/information.png)"));

    // Frame index, widget, text.
    const struct
    {
        int frame;
        const char* widget;
        QString text;
    } expected[] = {
        {0, "energy_pass_fail_value", "Pass"},
        {0, "energy_load_value", "50"},
        {0, "energy_charge_time_value", "3.3"},
        {0, "energy_comments_value", "checked"},
        // +400 and -200 steps at 0.5 V: 200 V and -100 V, 4 A, 0.004 J, two samples (8 µs).
        {0, "energy_energy_value", "0.0"},
        {0, "energy_vp_value", "200"},
        {0, "energy_ip_value", "4.00"},
        {0, "energy_min_voltage_value", "-100"},
        {0, "energy_max_voltage_value", "200"},
        {0, "energy_pulse_width_value", "0.0"},
        {1, "energy_pass_fail_value", "Fail"},
        {1, "energy_vp_value", "200"},
        {2, "energy_cardio_sync_time_value", "12.3"},
        {2, "energy_wf_value", "Normal Sinus Rhythm"},
        {2, "energy_hr_value", "60.0"},
        {2, "energy_wf_rateunits", "bpm"},
        {2, "energy_wfpeak_value", "2"},
        {2, "energy_ip_value", "4.00"},
        {3, "energy_wf_value", "Sine"},
        {3, "energy_wf_rateunits", "Hz"},
        {3, "energy_min_voltage_value", "-100"},
        // The pacer at 1 mV a step: 400 mV, -200 mV, 8 mA, 0.000016 mJ.
        {4, "energy_energy_value", "0.00"},
        {4, "energy_vp_value", "400"},
        {4, "energy_ip_value", "8"},
        {4, "energy_min_voltage_value", "-200"},
        {4, "energy_max_voltage_value", "400"},
        {4, "energy_pulse_width_value", "0.0"},
        {4, "energy_pcr_model", "Zoll"},
        {4, "energy_pcr_pulserate", "70.0"},
        {4, "energy_wf_rateunits", "bpm"},
        {4, "energy_comments_value", "checked"},
        {5, "energy_wf_value", "Normal Sinus Rhythm"},
        {5, "energy_wfpeak_value", "2"},
        {5, "energy_pcr_model", "PhysioControl"},
        {5, "energy_pcr_pulserate", "70.0"},
        {5, "energy_pcr_PRP", "250"},
        {5, "energy_pcr_SRP", "300"},
        {5, "energy_pcr_PW", "2"},
        {5, "energy_load_value", "50"},
        {6, "energy_pass_fail_value", "???"},
        {6, "energy_wf_inverted", "Inverted"},
        {6, "energy_pcr_model", "GE"},
        {6, "energy_pcr_pulserate", "72.5"},
        {6, "energy_pcr_sensitivity", "1.50"},
        {7, "txtDescription", "Looks fine"},
        {8, "TxtComment", "checked"},
        {8, "energy_wf_value", "Asystole"},
        {8, "energy_hr_value", "60.0"},
        {8, "energy_wf_rateunits", ""},
        {8, "energy_wfpeak_value", "2"},
        {9, "TxtComment", "checked"},
        {9, "TxtLoad_value", "50"},
        {9, "energy_pcr_pulserate", "70.0 ppm"},
        {9, "energy_hr_value", "60.0"},
        {9, "energy_pcr_model", ""},
    };
    for (const auto& row : expected) {
        // The same widget names occur in several forms, so the search starts at the row's own
        // frame. Starting at the dialog would give the first match, often in another frame.
        QWidget* widget = frames[row.frame]->findChild<QWidget*>(QLatin1String(row.widget));
        QVERIFY2(widget, row.widget);
        QCOMPARE(shownText(widget), row.text);
    }
    // The immunity result without a pacer model hides its row; other forms show theirs.
    QVERIFY(frames[9]->findChild<QWidget*>(QStringLiteral("lblPacerModel"))->isHidden());
    QVERIFY(frames[9]->findChild<QWidget*>(QStringLiteral("energy_pcr_model"))->isHidden());
    QVERIFY(!frames[5]->findChild<QWidget*>(QStringLiteral("energy_pcr_model"))->isHidden());

    // Plots only on the five pulse kinds, each with one curve of the ten samples.
    for (int i = 0; i < frames.size(); ++i) {
        const QList<QwtPlot*> plots = frames[i]->findChildren<QwtPlot*>();
        // This relies on the five pulse kinds having been pushed first, at indexes 0 to 4.
        QCOMPARE(plots.size(), i < 5 ? 1 : 0);
        if (i < 5) {
            const QwtPlotItemList curves = plots.first()->itemList(QwtPlotItem::Rtti_PlotCurve);
            QCOMPARE(curves.size(), 1);
            QCOMPARE(static_cast<QwtPlotCurve*>(curves.first())->dataSize(), size_t(10));
        }
    }
}

void TestDX7Views::pulsePlots_data()
{
    QTest::addColumn<quint8>("testType");
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("peak"); // the second point's y
    // The second sample is 400 steps of 0.5 V, so 200 V over 50 Ω gives 4 A. The pacer row shows
    // the same current as 4000 mA and joins the points with lines instead of drawing sticks.
    QTest::newRow("charge") << quint8(17) << int(QwtPlotCurve::Sticks) << "Pulse Current(A) vs Time(ms)" << 4.0;
    QTest::newRow("pulse") << quint8(16) << int(QwtPlotCurve::Sticks) << "Pulse Current(A) vs Time(ms)" << 4.0;
    QTest::newRow("synch") << quint8(18) << int(QwtPlotCurve::Sticks) << "Pulse Current(A) vs Time(ms)" << 4.0;
    QTest::newRow("aed") << quint8(32) << int(QwtPlotCurve::Sticks) << "Pulse Current(A) vs Time(ms)" << 4.0;
    QTest::newRow("pacer") << quint8(48) << int(QwtPlotCurve::Lines) << "Pulse Current(mA) vs Time(ms)" << 4000.0;
}

void TestDX7Views::pulsePlots()
{
    QFETCH(quint8, testType);
    QFETCH(int, style);
    QFETCH(QString, title);
    QFETCH(double, peak);
    // The charge and pulse records carry no waveform element; the other three types get one before
    // the samples.
    const Made made = decoded(testType, measuring(0.5f) + (testType == 17 || testType == 16 ? QByteArray() : waveform())
                                            + packedPulse());
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    DX7::DX7ResultPrinter printer(layout, &dialog);
    QVERIFY(made.result->accept(printer));
    auto* plot = dialog.findChild<QwtPlot*>();
    QVERIFY(plot);
    QCOMPARE(plot->title().text(), title);
    QCOMPARE(plot->axisTitle(QwtPlot::xBottom).text(), QStringLiteral("Time"));
    QCOMPARE(plot->axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Current"));
    QCOMPARE(plot->axisTitle(QwtPlot::yLeft).font().family(), QStringLiteral("Arial"));
    QCOMPARE(plot->axisTitle(QwtPlot::yLeft).font().pointSize(), 10);
    QCOMPARE(plot->axisTitle(QwtPlot::yLeft).font().styleStrategy(), QFont::NoAntialias);
    // The bottom axis shows only its title: the numbers are the time scale's, inside the canvas.
    QVERIFY(plot->axisEnabled(QwtPlot::xBottom));
    QVERIFY(!plot->axisScaleDraw(QwtPlot::xBottom)->hasComponent(QwtAbstractScaleDraw::Labels));
    // The item list is filtered by type, so the static cast is valid. value(0) gives null for an
    // empty list, and the check below then reports it.
    auto* curve = static_cast<QwtPlotCurve*>(plot->itemList(QwtPlotItem::Rtti_PlotCurve).value(0));
    QVERIFY(curve);
    QCOMPARE(int(curve->style()), style);
    QCOMPARE(curve->pen().color(), QColor(Qt::blue));
    QCOMPARE(curve->baseline(), 0.0);
    QVERIFY(curve->testRenderHint(QwtPlotItem::RenderAntialiased));
    QCOMPARE(curve->sample(1), QPointF(0.004, peak));
    // The third sample is 200 steps below zero, half the size of the first spike, hence minus half
    // the peak for both units.
    QCOMPARE(curve->sample(2), QPointF(0.008, -peak / 2));
    auto* timeScale = static_cast<QwtPlotScaleItem*>(plot->itemList(QwtPlotItem::Rtti_PlotScale).value(0));
    QVERIFY(timeScale);
    // The scale sits where the current is zero, not at the bottom of the plot, and one step above
    // the curve in drawing order, so the curve does not cover its numbers.
    QCOMPARE(timeScale->position(), 0.0);
    QCOMPARE(timeScale->scaleDraw()->alignment(), QwtScaleDraw::BottomScale);
    QCOMPARE(timeScale->z(), curve->z() + 1);
    // The curve and the time scale are attached to the plot and left to it: with autoDelete set,
    // the plot deletes them when it is destroyed.
    QVERIFY(plot->autoDelete());
}

void TestDX7Views::timeScaleLabelsStayOnTheCanvas_data()
{
    QTest::addColumn<int>("samples");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("milliamps");
    QTest::addColumn<QString>("shape");
    QTest::addColumn<bool>("pastTheEdge"); // the last label, centred on its tick, would reach past the canvas
    // Ten samples 4 µs apart end on a tick at 0.04 ms, at the canvas's right edge.
    QTest::newRow("ten_samples") << 10 << 536 << false << "biphasic" << true;
    QTest::newRow("ten_samples_narrow") << 10 << 240 << false << "biphasic" << true;
    QTest::newRow("pacer") << 10 << 536 << true << "biphasic" << true;
    // Short labels ("8", "5") fit beside the edge.
    QTest::newRow("long_pulse") << 2000 << 536 << false << "biphasic" << false;
    QTest::newRow("odd_length") << 1234 << 401 << false << "biphasic" << false;
    // Zero current at the canvas's bottom edge: the labels below it need room there.
    QTest::newRow("never_below_zero") << 10 << 536 << false << "positive" << true;
    QTest::newRow("never_below_zero_long") << 2000 << 536 << false << "positive" << false;
    QTest::newRow("never_below_zero_pacer") << 10 << 536 << true << "positive" << true;
    // Zero current at the top edge, and zero off the samples' range either way.
    QTest::newRow("never_above_zero") << 10 << 536 << false << "negative" << true;
    QTest::newRow("always_above_zero") << 10 << 536 << false << "above" << true;
    QTest::newRow("always_below_zero") << 10 << 536 << false << "below" << true;
}

// The time scale runs inside the canvas, which clips what lies outside it: every label of the
// scale, the last one at the canvas's right edge included, is drawn wholly on the canvas, above
// its bottom edge whatever the pulse's sign.
void TestDX7Views::timeScaleLabelsStayOnTheCanvas()
{
    QFETCH(int, samples);
    QFETCH(int, width);
    QFETCH(bool, milliamps);
    QFETCH(QString, shape);
    QFETCH(bool, pastTheEdge);
    QwtPlot plot;
    // The plot is never shown, so its size is set by hand; the layout and replot calls below then
    // place the canvas and work out the ticks and maps. Without them the maps read later would not
    // match this size.
    plot.resize(width, 340);
    if (milliamps)
        DX7::plotPulseCurrentMilliamps(&plot, shapedPulse(shape, samples), 50, 0);
    else
        DX7::plotPulseCurrent(&plot, shapedPulse(shape, samples), 50, 1);
    plot.updateLayout();
    plot.replot();
    // With this variable set to a folder, each row saves a picture named after its data tag. It
    // has no influence on the result.
    const QString keep = qEnvironmentVariable("ORVALIS_KEEP_IMAGES");
    if (!keep.isEmpty())
        plot.grab().save(QDir(keep).filePath(QStringLiteral("dx7-time-scale-%1.png").arg(QTest::currentDataTag())));

    auto* timeScale = static_cast<QwtPlotScaleItem*>(plot.itemList(QwtPlotItem::Rtti_PlotScale).value(0));
    QVERIFY(timeScale);
    const QRectF canvas = plot.canvas()->contentsRect();
    // A canvas squeezed to almost nothing would make the comparisons below meaningless.
    QVERIFY(canvas.width() > 100);
    // What the scale paints, on an image with room around the canvas, where nothing is clipped.
    const int room = 100;
    const QRectF area = canvas.translated(room, room);
    QwtScaleMap timeMap = plot.canvasMap(QwtPlot::xBottom);
    // Only the pixel range moves by the margin; the range of times stays the same. The scale is
    // drawn as on the real canvas, but 100 pixels further right and down, so anything beyond an
    // edge lands on the image instead of being cut off.
    timeMap.setPaintInterval(timeMap.p1() + room, timeMap.p2() + room);
    QwtScaleMap currentMap = plot.canvasMap(QwtPlot::yLeft);
    currentMap.setPaintInterval(currentMap.p1() + room, currentMap.p2() + room);
    QImage image(int(area.right()) + room, int(area.bottom()) + room, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // The scale's own font has to be set on the painter, since the label widths are measured
        // with it further down.
        painter.setFont(timeScale->font());
        timeScale->draw(&painter, timeMap, currentMap, area);
    }
    // Grows into the smallest rectangle around all pixels that are not pure white, so faint
    // smoothed edges of the digits count too. It starts as a null rectangle, and uniting that with
    // the first pixel gives the pixel itself.
    QRect painted;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                painted |= QRect(x, y, 1, 1);
        }
    }
    QVERIFY2(!painted.isEmpty(), "no time scale drawn");
    QVERIFY2(area.contains(painted),
             qPrintable(QStringLiteral("scale painted over x %1 to %2, y %3 to %4 on a canvas over x %5 to %6, y %7 to %8")
                            .arg(painted.left() - room).arg(painted.right() - room)
                            .arg(painted.top() - room).arg(painted.bottom() - room)
                            .arg(canvas.left()).arg(canvas.right()).arg(canvas.top()).arg(canvas.bottom())));
    // The case at hand.
    const QList<double> major = timeScale->scaleDiv().ticks(QwtScaleDiv::MajorTick);
    QVERIFY(!major.isEmpty());
    const QString last = timeScale->scaleDraw()->label(major.last()).text();
    // The scale's map still holds the shifted position from the drawing above, so the margin is
    // taken off again. This must therefore come after draw().
    const double tick = timeScale->scaleDraw()->scaleMap().transform(major.last()) - room;
    // Checks that the data row is the case it claims to be: whether half of the last label,
    // centred on its tick, would pass the right edge. Without this a change in the ticks could
    // leave the rows testing only labels that fit anyway.
    QCOMPARE(tick + QFontMetricsF(timeScale->font()).horizontalAdvance(last) / 2 > canvas.right(), pastTheEdge);
}

void TestDX7Views::resultViewShowsTheScales_data()
{
    QTest::addColumn<quint8>("testType");
    QTest::addColumn<QString>("shape");
    // The shapes put the zero line at the bottom, inside or at the top of the canvas, the three
    // places where the labels have to find room.
    QTest::newRow("pulse_never_below_zero") << quint8(16) << "positive";
    QTest::newRow("pulse_biphasic") << quint8(16) << "biphasic";
    QTest::newRow("aed_never_above_zero") << quint8(32) << "negative";
    QTest::newRow("pacer_never_below_zero") << quint8(48) << "positive";
}

// The result view's pulse graph, shown: the time scale's numbers inside the canvas, the "Time"
// title under it, the current's numbers and title beside it, all inside the plot.
void TestDX7Views::resultViewShowsTheScales()
{
    QFETCH(quint8, testType);
    QFETCH(QString, shape);
    // 3 ms of samples 4 µs apart, the pulse 2000 steps of 0.5 V high (20 A over 50 Ω).
    const QVector<quint16> samples = shape == QLatin1String("biphasic") ? pulse(750, 2048, 2000, 750)
                                                                         : monophasicPulse(750, 2048, shape == QLatin1String("negative") ? -2000 : 2000, 750);
    const Made made = decoded(testType, measuring(0.5f) + (testType == 16 ? QByteArray() : waveform())
                                            + element(25, packDifferences(samples)));
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    DX7::DX7ResultPrinter printer(layout, &dialog);
    QVERIFY(made.result->accept(printer));
    auto* frame = dialog.findChild<DX7::DX7TestResultFrame*>();
    QVERIFY(frame);
    // The details are closed at first and the plot lies in them, so without this click it would
    // never become visible.
    frame->findChild<QToolButton*>(QStringLiteral("detailsBtn"))->click();
    dialog.resize(640, 900);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* plot = dialog.findChild<QwtPlot*>();
    QVERIFY(plot && plot->isVisible());
    // The size of the canvas settles only as events are processed, so the check is repeated until
    // it holds or the time runs out.
    QTRY_VERIFY(plot->canvas()->height() > 100);
    // Painting the plot places the time scale on its canvas.
    const QImage shown = plot->grab().toImage();
    QVERIFY(!shown.isNull());
    const QString keep = qEnvironmentVariable("ORVALIS_KEEP_IMAGES");
    if (!keep.isEmpty())
        shown.save(QDir(keep).filePath(QStringLiteral("dx7-result-view-%1.png").arg(QTest::currentDataTag())));

    auto* timeScale = static_cast<QwtPlotScaleItem*>(plot->itemList(QwtPlotItem::Rtti_PlotScale).value(0));
    QVERIFY(timeScale);
    // The canvas test needs the position at which a label is really drawn, which this drawing
    // class reports. The cast also proves that the plot uses it and not the library's standard
    // one.
    auto* timeDraw = dynamic_cast<const DX7::DX7TimeScaleDraw*>(timeScale->scaleDraw());
    QVERIFY(timeDraw);
    const QRectF canvas = plot->canvas()->contentsRect();
    const QList<double> major = timeScale->scaleDiv().ticks(QwtScaleDiv::MajorTick);
    // Guards the loop below: with few or no ticks it would pass without checking much.
    QVERIFY(major.size() >= 3);
    for (double value : major) {
        // Both rectangles are in canvas coordinates, so they can be compared directly.
        const QRectF label = timeDraw->shownLabelRect(timeScale->font(), value);
        QVERIFY(!label.isEmpty());
        QVERIFY2(canvas.contains(label), qPrintable(QStringLiteral("label %1 at y %2 to %3 on a canvas over y %4 to %5")
                                                        .arg(value).arg(label.top()).arg(label.bottom())
                                                        .arg(canvas.top()).arg(canvas.bottom())));
    }
    // The titles and the current's numbers stand in the plot, "Time" under the canvas.
    const QRect inPlot = plot->rect();
    QwtScaleWidget* time = plot->axisWidget(QwtPlot::xBottom);
    QwtScaleWidget* current = plot->axisWidget(QwtPlot::yLeft);
    QVERIFY(time->isVisible() && current->isVisible());
    QCOMPARE(time->title().text(), QStringLiteral("Time"));
    // Both are children of the plot, so their geometries share one coordinate system. The title
    // has to start at or below the canvas's last row.
    QVERIFY(time->geometry().top() >= plot->canvas()->geometry().bottom());
    QVERIFY(time->height() >= QFontMetrics(time->title().font()).height());
    QVERIFY(inPlot.contains(time->geometry()));
    QVERIFY(inPlot.contains(current->geometry()));
    // The title of the left axis is turned on its side, so the width, not the height, has to hold
    // a line of its text.
    QVERIFY(current->width() >= QFontMetrics(current->title().font()).height());
}

void TestDX7Views::profileWithoutPoints()
{
    // The pulse before the load resistance: a profile without a curve.
    const Made made = decoded(16, element(25, packDifferences(QVector<quint16>(10, 2048))) + measuring(0.5f));
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    DX7::DX7ResultPrinter printer(layout, &dialog);
    QVERIFY(made.result->accept(printer));
    auto* plot = dialog.findChild<QwtPlot*>();
    // The title is set although there is no curve, and the energy reads 0.0: the profile exists
    // but has no points.
    QCOMPARE(plot->title().text(), QStringLiteral("Pulse Current(A) vs Time(ms)"));
    QVERIFY(plot->itemList(QwtPlotItem::Rtti_PlotCurve).isEmpty());
    QVERIFY(plot->axisEnabled(QwtPlot::xBottom));
    QCOMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("energy_energy_value"))->text(), QStringLiteral("0.0"));

    // Without any pulse the boxes stay empty and the plot untouched.
    const Made bare = decoded(16, measuring(0.5f));
    QWidget other;
    DX7::DX7ResultPrinter printer2(new QVBoxLayout(&other), &other);
    // A missing pulse is not an error: the printer still returns true and adds the form, but
    // leaves the pulse values alone. Empty boxes thus mean no pulse, and "0.0" means a pulse
    // without a curve.
    QVERIFY(bare.result->accept(printer2));
    QVERIFY(other.findChild<QwtPlot*>()->title().isEmpty());
    QVERIFY(other.findChild<QLineEdit*>(QStringLiteral("energy_energy_value"))->text().isEmpty());
}

void TestDX7Views::scaling()
{
    const float load = 50;
    QPointF amps(1.5, 5.0);
    const DX7::VoltsToAmps toAmps(load);
    // The converter changes the point in place and touches only y: 5 V over 50 Ω is 0.1 A. The
    // time in x must stay at 1.5.
    toAmps(amps);
    QCOMPARE(amps, QPointF(1.5, 0.1));
    QPointF milliamps(1.5, 5.0);
    const DX7::VoltsToMilliamps toMilliamps(load);
    toMilliamps(milliamps);
    // The same 5 V is 100 mA, a thousand times the number of the ampere converter.
    QCOMPARE(milliamps, QPointF(1.5, 100.0));

    QwtPlot plot;
    DX7::plotPulseCurrentMilliamps(&plot, {QPointF(0, 5.0), QPointF(0.004, -2.5)}, load, 0);
    auto* curve = static_cast<QwtPlotCurve*>(plot.itemList(QwtPlotItem::Rtti_PlotCurve).value(0));
    QCOMPARE(curve->sample(0), QPointF(0, 100.0));
    // -2.5 V over 50 Ω is -50 mA, so the sign survives the conversion.
    QCOMPARE(curve->sample(1), QPointF(0.004, -50.0));

    QwtPlot empty;
    // With no points the titles are still set, but no curve is attached.
    DX7::plotPulseCurrent(&empty, QVector<QPointF>(), load, 1);
    QCOMPARE(empty.title().text(), QStringLiteral("Pulse Current(A) vs Time(ms)"));
    QVERIFY(empty.itemList(QwtPlotItem::Rtti_PlotCurve).isEmpty());
}

void TestDX7Views::plotLeavesOutWhatIsNotFinite()
{
    // Of the four points the second is infinite and the third is not a number, and such values
    // would spoil the automatic scaling of the axis.
    const QVector<QPointF> points{QPointF(0, 5.0), QPointF(0.004, std::numeric_limits<double>::infinity()),
                                  QPointF(0.008, std::numeric_limits<double>::quiet_NaN()), QPointF(0.012, 2.5)};
    QwtPlot plot;
    DX7::plotPulseCurrent(&plot, points, 50, 1);
    auto* curve = static_cast<QwtPlotCurve*>(plot.itemList(QwtPlotItem::Rtti_PlotCurve).value(0));
    QCOMPARE(curve->dataSize(), size_t(2));
    // The skipped points leave no gap in the indexes: sample 1 is now the fourth point, with its
    // own time 0.012 and 2.5 / 50 = 0.05 A.
    QCOMPARE(curve->sample(1), QPointF(0.012, 0.05));

    // A load of 0 gives no curve, only the titles.
    QwtPlot noLoad;
    // Dividing by a load of 0 would give no finite current, so neither the ampere nor the
    // milliampere plot may attach a curve.
    DX7::plotPulseCurrent(&noLoad, points, 0, 1);
    QCOMPARE(noLoad.axisTitle(QwtPlot::yLeft).text(), QStringLiteral("Current"));
    QVERIFY(noLoad.itemList(QwtPlotItem::Rtti_PlotCurve).isEmpty());
    QwtPlot noLoadMilliamps;
    DX7::plotPulseCurrentMilliamps(&noLoadMilliamps, points, 0, 0);
    QVERIFY(noLoadMilliamps.itemList(QwtPlotItem::Rtti_PlotCurve).isEmpty());
}

void TestDX7Views::printerWithoutLayout()
{
    const Made made = decoded(17, measuring(0.5f) + packedPulse());
    QWidget parent;
    DX7::DX7ResultPrinter printer(nullptr, &parent);
    // Without a layout there is no place for a frame, so accept() returns false. It must also
    // create nothing, or the parent would be left with a widget that no layout places.
    QVERIFY(!made.result->accept(printer));
    QVERIFY(parent.findChildren<QWidget*>().isEmpty());
}

void TestDX7Views::textsShownAsTyped()
{
    // Contains both real tags and a bare "<" as a user might type it. A text edit that guessed or
    // assumed HTML would drop the tags and treat the rest as formatting.
    const QByteArray typed = "<b>x</b> R<Rmax <img src=\"file:///etc/hostname\">";
    // Three kinds are used because their forms hold the text in differently named boxes, so each
    // name in the loop below finds the box of one particular frame.
    const Made comment = decoded(17, measuring(0.5f) + element(17, typed));
    const Made observation = decoded(1, element(17, typed));
    const Made immunity = decoded(51, element(17, typed));
    QWidget dialog;
    DX7::DX7ResultPrinter printer(new QVBoxLayout(&dialog), &dialog);
    QVERIFY(comment.result->accept(printer));
    QVERIFY(observation.result->accept(printer));
    QVERIFY(immunity.result->accept(printer));
    for (const char* name : {"energy_comments_value", "txtDescription", "TxtComment"}) {
        auto* edit = dialog.findChild<QTextEdit*>(QLatin1String(name));
        QVERIFY2(edit, name);
        QCOMPARE(edit->toPlainText(), QString::fromLatin1(typed));
        // In the HTML that the edit generates, typed characters are escaped, so a literal "<img"
        // would mean that an image had really been inserted.
        QVERIFY(!edit->toHtml().contains(QLatin1String("<img")));
    }
}

// As the class is declared in this source file, its moc output is included below, after the full
// declaration.
ORVALIS_TEST_MAIN(TestDX7Views)

#include "tst_dx7views.moc"
