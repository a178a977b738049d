#pragma once

#include "defib/DX7Result.h"
#include "defib/SimWaveForm.h"

namespace DX7 {

// A pacer's sensitivity (V) and whether the sensed wave was inverted.
class DX7SensitivityTest : public DX7Result
{
public:
    enum { TestType = 50 };

    explicit DX7SensitivityTest(const DX7CmdResultData& source);
    ~DX7SensitivityTest() override;
    bool accept(DX7ResultVisitor& visitor) override;

    const SimWaveForm& ecgWaveform() const { return m_ecgWaveform; }
    void setEcgWaveform(const SimWaveForm& value) { m_ecgWaveform = value; }
    quint16 pacerModel() const { return m_pacerModel; }
    void setPacerModel(quint16 value) { m_pacerModel = value; }
    bool inverted() const { return m_inverted; }
    void setInverted(bool value) { m_inverted = value; }
    float pulseRate() const { return m_pulseRate; }
    void setPulseRate(float value) { m_pulseRate = value; }
    float sensitivity() const { return m_sensitivity; }
    void setSensitivity(float value) { m_sensitivity = value; }

    // The pacer model's name ("???" for an unknown code).
    QString pacerModelText() const;
    // Pulses per minute with one decimal.
    QString pulseRateText() const;
    // "Inverted" or "Normal".
    QString inversionText() const;
    // Millivolts with two decimals.
    QString sensitivityText() const;

private:
    SimWaveForm m_ecgWaveform;
    quint16 m_pacerModel = 0;
    bool m_inverted = false;
    float m_pulseRate = 0;
    float m_sensitivity = 0;
};

} // namespace DX7
