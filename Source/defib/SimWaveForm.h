#pragma once

#include <QtGlobal>

namespace DX7 {

// The simulator signal the analyser fed to the device under test.
struct SimWaveForm
{
    quint8 waveform = 0;   // code: texts and rate units in DX7Result
    quint8 auxByte = 0;    // carried, not interpreted
    quint16 rate = 0;      // tenths of the code's rate unit
    float peak = 0;        // amplitude
};

} // namespace DX7
