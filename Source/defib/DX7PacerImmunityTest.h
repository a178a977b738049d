#pragma once

#include "defib/DX7Result.h"
#include "defib/SimWaveForm.h"

namespace DX7 {

// A pacer's immunity to the simulated waveform.
class DX7PacerImmunityTest : public DX7Result
{
public:
    enum { TestType = 51 };

    explicit DX7PacerImmunityTest(const DX7CmdResultData& source);
    ~DX7PacerImmunityTest() override;
    bool accept(DX7ResultVisitor& visitor) override;

    const SimWaveForm& ecgWaveform() const { return m_ecgWaveform; }
    void setEcgWaveform(const SimWaveForm& value) { m_ecgWaveform = value; }
    quint16 pacerModel() const { return m_pacerModel; }
    void setPacerModel(quint16 value) { m_pacerModel = value; }
    float pulseRate() const { return m_pulseRate; }
    void setPulseRate(float value) { m_pulseRate = value; }

    // The pacer model's name ("???" for an unknown code).
    QString pacerModelText() const;
    // Pulses per minute with one decimal and the unit ("70.0 ppm").
    QString pulseRateText() const;

private:
    SimWaveForm m_ecgWaveform;
    quint16 m_pacerModel = 0;
    float m_pulseRate = 0;
};

} // namespace DX7
