#pragma once

#include "defib/DX7Result.h"
#include "defib/SimWaveForm.h"
#include "defib/DX7PulseProfile.h"

#include <memory>

namespace DX7 {

// An AED pulse: the simulated waveform that made the AED shock, and the pulse.
class DX7AEDPulseTest : public DX7Result
{
public:
    enum { TestType = 32 };

    explicit DX7AEDPulseTest(const DX7CmdResultData& source);
    ~DX7AEDPulseTest() override;
    bool accept(DX7ResultVisitor& visitor) override;

    const SimWaveForm& ecgWaveform() const { return m_ecgWaveform; }
    void setEcgWaveform(const SimWaveForm& value) { m_ecgWaveform = value; }
    // The pulse; null until the decoder has read one. Owned by the result.
    const DX7PulseProfile* profile() const { return m_profile.get(); }
    void setProfile(std::unique_ptr<DX7PulseProfile> profile) { m_profile = std::move(profile); }

private:
    SimWaveForm m_ecgWaveform;
    std::unique_ptr<DX7PulseProfile> m_profile;
};

} // namespace DX7
