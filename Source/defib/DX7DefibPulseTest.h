#pragma once

#include "defib/DX7Result.h"
#include "defib/DX7PulseProfile.h"

#include <memory>

namespace DX7 {

// A defibrillator pulse: the sampled pulse and its figures.
class DX7DefibPulseTest : public DX7Result
{
public:
    enum { TestType = 16 };

    explicit DX7DefibPulseTest(const DX7CmdResultData& source);
    ~DX7DefibPulseTest() override;
    bool accept(DX7ResultVisitor& visitor) override;

    // The pulse; null until the decoder has read one. Owned by the result.
    const DX7PulseProfile* profile() const { return m_profile.get(); }
    void setProfile(std::unique_ptr<DX7PulseProfile> profile) { m_profile = std::move(profile); }

private:
    std::unique_ptr<DX7PulseProfile> m_profile;
};

} // namespace DX7
