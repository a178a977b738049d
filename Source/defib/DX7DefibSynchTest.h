#pragma once

#include "defib/DX7Result.h"
#include "defib/SimWaveForm.h"
#include "defib/DX7PulseProfile.h"

#include <memory>

namespace DX7 {

// A cardioversion: the simulated waveform, the pulse and the time from the R wave to the shock (s).
class DX7DefibSynchTest : public DX7Result
{
public:
    enum { TestType = 18 };

    explicit DX7DefibSynchTest(const DX7CmdResultData& source);
    ~DX7DefibSynchTest() override;
    bool accept(DX7ResultVisitor& visitor) override;

    const SimWaveForm& ecgWaveform() const { return m_ecgWaveform; }
    void setEcgWaveform(const SimWaveForm& value) { m_ecgWaveform = value; }
    // The pulse; null until the decoder has read one. Owned by the result.
    const DX7PulseProfile* profile() const { return m_profile.get(); }
    void setProfile(std::unique_ptr<DX7PulseProfile> profile) { m_profile = std::move(profile); }
    float syncTime() const { return m_syncTime; }
    void setSyncTime(float value) { m_syncTime = value; }
    // Milliseconds with one decimal.
    QString syncTimeText() const;

private:
    SimWaveForm m_ecgWaveform;
    std::unique_ptr<DX7PulseProfile> m_profile;
    float m_syncTime = 0;
};

} // namespace DX7
