/*
 * Lays out results as frames of filled form fields in a box layout, with one visit() for each
 * result class. A visit asks addFrame() for a frame, sets up the form of its class on the frame's
 * field area, then copies in texts the result has already formatted, and draws the pulse where the
 * class has a profile. The templates at the top fill the rows that several forms name alike.
 * Frames stand in the order of the visits, and a visit returns false only when there is no layout.
 */
#include "defib/DX7ResultPrinter.h"

#include "defib/DX7AEDPulseTest.h"
#include "defib/DX7DefibChargeTest.h"
#include "defib/DX7DefibPulseTest.h"
#include "defib/DX7DefibSynchTest.h"
#include "defib/DX7GeneralObservationTest.h"
#include "defib/DX7PacerImmunityTest.h"
#include "defib/DX7PacerPulseTest.h"
#include "results/DX7PulseCurrentPlot.h"
#include "defib/DX7PulseProfile.h"
#include "defib/DX7RefractoryPeriodTest.h"
#include "defib/DX7SensitivityTest.h"
#include "defib/DX7TestResultFrame.h"
#include "defib/DX7WaveformSimulatorTest.h"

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

#include <QBoxLayout>

namespace DX7 {
namespace {

// The drawing style handed to the plot functions: defibrillator pulses are drawn as sticks, the
// pacer pulse as lines.
enum { DX7PrinterLines = 0, DX7PrinterSticks = 1 };

// The rows most forms share, named alike in each.
template<class Form>
void dx7PrinterStatusAndLoad(Form& form, const DX7Result& result)
{
    form.energy_pass_fail_value->setText(DX7Result::statusText(result.resultStatus()));
    form.energy_load_value->setText(result.nominalLoadText());
    // The instrument's text is shown as typed, never read as markup.
    form.energy_comments_value->setPlainText(result.comment());
}

// A template, since the generated form classes share no base of their own: a form that lacks one
// of these four widgets fails to compile. Forms that show only part of the waveform set their
// fields themselves.
template<class Form>
void dx7PrinterEcg(Form& form, const SimWaveForm& waveform)
{
    form.energy_wf_value->setText(waveform.waveformName());
    form.energy_hr_value->setText(waveform.rateValueText());
    form.energy_wf_rateunits->setText(waveform.rateUnit());
    form.energy_wfpeak_value->setText(waveform.peakText());
}

// The plot is an argument of its own because the forms name it differently: IT_qwtPlot in the
// charge form, energy_qwtPlot in the others.
template<class Form>
void dx7PrinterDefibPulse(Form& form, QwtPlot* plot, const DX7PulseProfile* profile, float loadResistance)
{
    // A result may have no profile. These fields and the plot then stay as setupUi() left them,
    // and the visit still succeeds with the rest of the form filled.
    if (!profile)
        return;
    form.energy_energy_value->setText(profile->energyText());
    form.energy_vp_value->setText(profile->peakText());
    form.energy_ip_value->setText(profile->peakCurrentText());
    form.energy_min_voltage_value->setText(profile->minimumText());
    form.energy_max_voltage_value->setText(profile->maximumText());
    form.energy_pulse_width_value->setText(profile->pulseWidthText());
    plotPulseCurrent(plot, profile->points(), loadResistance, DX7PrinterSticks);
}

} // namespace

DX7ResultPrinter::DX7ResultPrinter(QBoxLayout* layout, QWidget* parent)
    : m_layout(layout)
    , m_parent(parent)
{
}

DX7ResultPrinter::~DX7ResultPrinter() = default;

// Tests the layout before making anything, so a null return leaves no stray frame behind. The new
// frame is handed m_parent and placed in the layout; the printer keeps no pointer to it. Test type
// and status go to the frame here, so even a form without a status row passes them on.
DX7TestResultFrame* DX7ResultPrinter::addFrame(const DX7Result& result)
{
    if (!m_layout)
        return nullptr;
    auto* frame = new DX7TestResultFrame(result.testType(), result.resultStatus(), m_parent);
    m_layout->addWidget(frame);
    return frame;
}

bool DX7ResultPrinter::visit(DX7DefibChargeTest& result)
{
    DX7TestResultFrame* frame = addFrame(result);
    if (!frame)
        return false;
    Ui_DX7DefibChargeTest_UI form;
    // The form object only holds pointers: setupUi() creates the widgets as children of the
    // frame's field area, so they live on when this local goes out of scope. The setters below
    // need it to have run, as the pointers are not set before.
    form.setupUi(frame->resultFields());
    dx7PrinterStatusAndLoad(form, result);
    form.energy_charge_time_value->setText(result.chargeTimeText());
    dx7PrinterDefibPulse(form, form.IT_qwtPlot, result.profile(), result.loadResistance());
    return true;
}

bool DX7ResultPrinter::visit(DX7DefibPulseTest& result)
{
    DX7TestResultFrame* frame = addFrame(result);
    if (!frame)
        return false;
    Ui_DX7DefibPulseTest_UI form;
    form.setupUi(frame->resultFields());
    dx7PrinterStatusAndLoad(form, result);
    dx7PrinterDefibPulse(form, form.energy_qwtPlot, result.profile(), result.loadResistance());
    return true;
}

// The waveform and the sync time are filled apart from the pulse rows, so they show even when the
// result has no profile.
bool DX7ResultPrinter::visit(DX7DefibSynchTest& result)
{
    DX7TestResultFrame* frame = addFrame(result);
    if (!frame)
        return false;
    Ui_DX7DefibSynchTest_UI form;
    form.setupUi(frame->resultFields());
    dx7PrinterStatusAndLoad(form, result);
    dx7PrinterEcg(form, result.ecgWaveform());
    form.energy_cardio_sync_time_value->setText(result.syncTimeText());
    dx7PrinterDefibPulse(form, form.energy_qwtPlot, result.profile(), result.loadResistance());
    return true;
}

bool DX7ResultPrinter::visit(DX7AEDPulseTest& result)
{
    DX7TestResultFrame* frame = addFrame(result);
    if (!frame)
        return false;
    Ui_DX7AEDPulseTest_UI form;
    form.setupUi(frame->resultFields());
    dx7PrinterStatusAndLoad(form, result);
    dx7PrinterEcg(form, result.ecgWaveform());
    dx7PrinterDefibPulse(form, form.energy_qwtPlot, result.profile(), result.loadResistance());
    return true;
}

// Fills the pulse rows itself instead of calling dx7PrinterDefibPulse(), because a pacer pulse has
// its own text functions and is plotted in milliamps.
bool DX7ResultPrinter::visit(DX7PacerPulseTest& result)
{
    DX7TestResultFrame* frame = addFrame(result);
    if (!frame)
        return false;
    Ui_DX7PacerPulseTest_UI form;
    form.setupUi(frame->resultFields());
    dx7PrinterStatusAndLoad(form, result);
    dx7PrinterEcg(form, result.ecgWaveform());
    if (const DX7PulseProfile* profile = result.profile()) {
        form.energy_energy_value->setText(profile->pacerEnergyText());
        form.energy_vp_value->setText(profile->pacerPeakText());
        form.energy_ip_value->setText(profile->pacerPeakCurrentText());
        form.energy_min_voltage_value->setText(profile->pacerMinimumText());
        form.energy_max_voltage_value->setText(profile->pacerMaximumText());
        // The one pulse text shared with the defibrillator forms; the other five have a pacer
        // variant.
        form.energy_pulse_width_value->setText(profile->pulseWidthText());
        plotPulseCurrentMilliamps(form.energy_qwtPlot, profile->points(), result.loadResistance(), DX7PrinterLines);
    }
    // Outside the profile test, so that model and rate show without a pulse. This form takes
    // pacerModelName(), where the other pacer forms take pacerModelText().
    form.energy_pcr_model->setText(result.pacerModelName());
    form.energy_pcr_pulserate->setText(result.pulseRateText());
    return true;
}

bool DX7ResultPrinter::visit(DX7RefractoryPeriodTest& result)
{
    DX7TestResultFrame* frame = addFrame(result);
    if (!frame)
        return false;
    Ui_DX7RefractoryPeriodTest_UI form;
    form.setupUi(frame->resultFields());
    dx7PrinterStatusAndLoad(form, result);
    // Only the name and the peak of the waveform are set, so dx7PrinterEcg(), which also wants the
    // rate widgets, is not used.
    form.energy_wf_value->setText(result.ecgWaveform().waveformName());
    form.energy_wfpeak_value->setText(result.ecgWaveform().peakText());
    form.energy_pcr_model->setText(result.pacerModelText());
    form.energy_pcr_pulserate->setText(result.pulseRateText());
    form.energy_pcr_PRP->setText(result.prpText());
    form.energy_pcr_SRP->setText(result.srpText());
    form.energy_pcr_PW->setText(result.pulseWidthText());
    return true;
}

bool DX7ResultPrinter::visit(DX7SensitivityTest& result)
{
    DX7TestResultFrame* frame = addFrame(result);
    if (!frame)
        return false;
    Ui_DX7SensitivityTest_UI form;
    form.setupUi(frame->resultFields());
    dx7PrinterStatusAndLoad(form, result);
    // Of the waveform only the name is shown, next to the inversion text, which comes from the
    // result and not from the waveform.
    form.energy_wf_value->setText(result.ecgWaveform().waveformName());
    form.energy_wf_inverted->setText(result.inversionText());
    form.energy_pcr_model->setText(result.pacerModelText());
    form.energy_pcr_pulserate->setText(result.pulseRateText());
    form.energy_pcr_sensitivity->setText(result.sensitivityText());
    return true;
}

// The form takes nothing but the description; type and status reach the page through addFrame()
// alone.
bool DX7ResultPrinter::visit(DX7GeneralObservationTest& result)
{
    DX7TestResultFrame* frame = addFrame(result);
    if (!frame)
        return false;
    Ui_DX7GeneralObservationsTest form;
    form.setupUi(frame->resultFields());
    // Set as plain text, so that a description holding <b> shows those three characters instead of
    // turning bold.
    form.txtDescription->setPlainText(result.description());
    return true;
}

// Does not call dx7PrinterStatusAndLoad(): the comment widget is named TxtComment here, and
// neither status nor load is set on the form.
bool DX7ResultPrinter::visit(DX7WaveformSimulatorTest& result)
{
    DX7TestResultFrame* frame = addFrame(result);
    if (!frame)
        return false;
    Ui_DX7WaveformSimulatorTest_UI form;
    form.setupUi(frame->resultFields());
    form.TxtComment->setPlainText(result.comment());
    dx7PrinterEcg(form, result.ecgWaveform());
    return true;
}

// Sets comment and load by hand, as this form names those widgets differently from the ones
// dx7PrinterStatusAndLoad() expects.
bool DX7ResultPrinter::visit(DX7PacerImmunityTest& result)
{
    DX7TestResultFrame* frame = addFrame(result);
    if (!frame)
        return false;
    Ui_DX7PacerImmunityTest form;
    form.setupUi(frame->resultFields());
    form.TxtComment->setPlainText(result.comment());
    form.TxtLoad_value->setText(result.nominalLoadText());
    dx7PrinterEcg(form, result.ecgWaveform());
    form.energy_pcr_pulserate->setText(result.pulseRateText());
    // A pacer model of 0 means there is none to show. Label and value are then hidden together, so
    // that no caption stands without its value; with a model of 1, say, both stay visible and the
    // text is set.
    if (result.pacerModel() != 0) {
        form.energy_pcr_model->setText(result.pacerModelText());
    } else {
        form.lblPacerModel->hide();
        form.energy_pcr_model->hide();
    }
    return true;
}

} // namespace DX7
