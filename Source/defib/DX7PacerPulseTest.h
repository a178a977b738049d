#pragma once

#include "defib/DX7Result.h"
#include "defib/SimWaveForm.h"
#include "defib/DX7PulseProfile.h"

#include <memory>

namespace DX7 {

// A pacer pulse: the simulated waveform, the pulse, the pacer model and the pulse rate (pulses per minute).
class DX7PacerPulseTest : public DX7Result
{
public:
    enum { TestType = 48 };

    explicit DX7PacerPulseTest(const DX7CmdResultData& source);
    ~DX7PacerPulseTest() override;
    bool accept(DX7ResultVisitor& visitor) override;

    const SimWaveForm& ecgWaveform() const { return m_ecgWaveform; }
    void setEcgWaveform(const SimWaveForm& value) { m_ecgWaveform = value; }
    // The pulse; null until the decoder has read one. Owned by the result.
    const DX7PulseProfile* profile() const { return m_profile.get(); }
    void setProfile(std::unique_ptr<DX7PulseProfile> profile) { m_profile = std::move(profile); }
    quint16 pacerModel() const { return m_pacerModel; }
    void setPacerModel(quint16 value) { m_pacerModel = value; }
    float pulseRate() const { return m_pulseRate; }
    void setPulseRate(float value) { m_pulseRate = value; }
    // The pacer model's name ("???" for an unknown code).
    QString pacerModelName() const;
    // Pulses per minute with one decimal.
    QString pulseRateText() const;

private:
    SimWaveForm m_ecgWaveform;
    std::unique_ptr<DX7PulseProfile> m_profile;
    quint16 m_pacerModel = 0;
    float m_pulseRate = 0;
};

} // namespace DX7
