/*
 * Adds one simulated signal to the common result data. The signal is held by value and keeps the
 * zero defaults of SimWaveForm until setEcgWaveform() is called.
 */
#pragma once

#include "defib/DX7Result.h"
#include "defib/SimWaveForm.h"

namespace DX7 {

// A waveform simulation: the signal the analyser simulated.
class DX7WaveformSimulatorTest : public DX7Result
{
public:
    enum { TestType = 2 };

    explicit DX7WaveformSimulatorTest(const DX7CmdResultData& source);
    ~DX7WaveformSimulatorTest() override;
    bool accept(DX7ResultVisitor& visitor) override;

    const SimWaveForm& ecgWaveform() const { return m_ecgWaveform; }
    void setEcgWaveform(const SimWaveForm& value) { m_ecgWaveform = value; }

private:
    SimWaveForm m_ecgWaveform;
};

} // namespace DX7
