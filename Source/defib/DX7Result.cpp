/*
 * Holds what the kinds of test result share and translates coded values into text. The constructor
 * ties a result to its source, and the fields are then filled through setters. The static tables
 * depend only on their argument, so they can be used without a result. Pass or fail takes two
 * steps: resultStatus() maps the stored status to a code, and statusText() names that code.
 */
#include "defib/DX7Result.h"

#include "defib/DX7CmdResultData.h"
#include "defib/DX7NumberText.h"

namespace DX7 {

// Keeps the address of the source, not a copy, so the source must stay in place as long as
// source() may be used; the tester serial is held separately in the result.
DX7Result::DX7Result(const DX7CmdResultData& source)
    : m_source(&source)
    , m_testerSerial(source.testerSerial())
{
}

DX7Result::~DX7Result() = default;

int DX7Result::resultStatus() const
{
    switch (m_status) {
    case 0: return 2;
    case 1: return 1;
    default: return -1;
    }
}

QString DX7Result::nominalLoadText() const
{
    return QStringLiteral("%1").arg(m_nominalLoad);
}

// The codes correspond to the TestType values of the result classes, for example 48 for the pacer
// pulse and 51 for pacer immunity, so a new kind of test needs an entry here too.
QString DX7Result::testTypeText(quint8 testType)
{
    switch (testType) {
    case 1: return tr("General Comments");
    case 2: return tr("Waveform Simulation");
    case 16: return tr("Defib Pulse");
    case 17: return tr("Defib Charge");
    case 18: return tr("Defib Cardiac Sync Time");
    case 32: return tr("AED Pulse");
    case 48: return tr("Pacer Pulse");
    case 49: return tr("Pacer Refractory Period");
    case 50: return tr("Pacer Sensitivity");
    case 51: return tr("Pacer Immunity");
    default: return tr("???");
    }
}

QString DX7Result::pacerModelText(quint16 pacerModel)
{
    switch (pacerModel) {
    case 0: return tr("Default");
    case 16: return tr("Zoll");
    case 32: return tr("PhysioControl");
    case 48: return tr("Philips / HP / Laerdal");
    case 64: return tr("GE");
    case 80: return tr("Schiller");
    case 96: return tr("Mindray");
    case 112: return tr("WelchAllyn");
    case 128: return tr("CU Medical");
    default: return tr("???");
    }
}

QString DX7Result::simWaveformText(quint8 waveform)
{
    switch (waveform) {
    case 0: return tr("Asystole");
    case 1: return tr("Sine");
    case 2: return tr("Square");
    case 3: return tr("Triangle");
    case 4: return tr("Sawtooth");
    case 5: return tr("Inverse Sawtooth");
    case 6: return tr("Pulse (1/16 duty cycle)");
    case 16: return tr("Normal Sinus Rhythm");
    case 17: return tr("ST Elevation");
    case 18: return tr("ST Depression");
    case 19: return tr("Myocardial Infarction");
    case 20: return tr("Tall T");
    case 32: return tr("Sinus Arrhythmia");
    case 33: return tr("Missing Beat");
    case 34: return tr("Atrial Flutter");
    case 35: return tr("Atrial Fibrillation");
    case 36: return tr("Paroxysmal Atrial Tachycardia");
    case 37: return tr("Premature Junctional Contraction");
    case 48: return tr("First Degree AV Block");
    case 49: return tr("Second Degree AV Block Mobitz I");
    case 50: return tr("Second Degree AV Block Mobitz II");
    case 51: return tr("Third Degree AV Block");
    case 52: return tr("Right Bundle Branch Block");
    case 53: return tr("Left Bundle Branch Block");
    case 54: return tr("Left Anterior Hemiblock");
    case 64: return tr("Premature Ventricular Contraction Intermittent");
    case 65: return tr("Premature Ventricular Contraction Continuous");
    case 66: return tr("Bigeminy");
    case 67: return tr("Trigeminy");
    case 68: return tr("Right Focal PVC");
    case 69: return tr("Ventricular Flutter");
    case 70: return tr("Ventricular Fibrillation Coarse");
    case 71: return tr("Ventricular Fibrillation Fine");
    case 72: return tr("Monomorphic Ventricular Tachycardia");
    case 73: return tr("Polymorphic Ventricular Tachycardia");
    case 80: return tr("Pacer (only)");
    case 81: return tr("Atrial pacing, no sensing, so response to sensing");
    case 82: return tr("Atrial Pacing, Atrial sensing, Inhibited by intrinsic P wave");
    case 83: return tr("Ventricular pacing,  Ventricular sensing, Inhibited by intrisinc R wave");
    case 84: return tr("Dual atrial & ventricular pacing, Dual sensing, Inhibited by intrinsic P and R waves");
    case 96: return tr("R Wave Detection");
    case 97: return tr("Pacer testing pulses for refractory period tests etc");
    case 98: return tr("DC output (for calibration or verification)");
    default: return tr("???");
    }
}

// The ranges follow the codes of simWaveformText(), so a waveform added there needs a place here
// as well. Codes 0, 97 and 98 have a name but no unit, and the gaps between the groups, such as 21
// to 31, give an empty string too.
QString DX7Result::rateUnitText(quint8 waveform)
{
    if (waveform >= 1 && waveform <= 6)
        return QStringLiteral("Hz");
    if ((waveform >= 16 && waveform <= 20) || (waveform >= 32 && waveform <= 37) || (waveform >= 48 && waveform <= 54)
        || (waveform >= 64 && waveform <= 73) || (waveform >= 80 && waveform <= 84) || waveform == 96)
        return QStringLiteral("bpm");
    return QString();
}

// Takes the code from resultStatus(), not the stored status. Unlike the tables above, these words
// do not pass through tr() and stay the same in every language.
QString DX7Result::statusText(int resultStatus)
{
    switch (resultStatus) {
    case 1: return QStringLiteral("Pass");
    case 2: return QStringLiteral("Fail");
    default: return QStringLiteral("???");
    }
}

} // namespace DX7
