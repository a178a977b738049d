#pragma once

#include <QString>
#include <QtGlobal>

namespace DX7 {

// The simulator signal the analyser fed to the device under test.
struct SimWaveForm
{
    quint8 waveform = 0;   // code: texts and rate units in DX7Result
    quint8 auxByte = 0;    // carried, not interpreted
    quint16 rate = 0;      // tenths of the code's rate unit
    float peak = 0;        // amplitude

    // The waveform's name ("???" for an unknown code).
    QString waveformName() const;
    // The rate in its unit with one decimal ("60.0").
    QString rateValueText() const;
    // "Hz", "bpm" or empty.
    QString rateUnit() const;
    // The rate and its unit ("60.0 bpm"; "60.0 " for a code without a unit).
    QString rateText() const;
    // The amplitude, rounded (0.5 added, fraction dropped).
    QString peakText() const;
};

} // namespace DX7
