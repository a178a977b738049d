#pragma once

#include "defib/DX7Result.h"
#include "defib/DX7PulseProfile.h"

#include <memory>

namespace DX7 {

// A defibrillator charge: the pulse and the charge time (s).
class DX7DefibChargeTest : public DX7Result
{
public:
    enum { TestType = 17 };

    explicit DX7DefibChargeTest(const DX7CmdResultData& source);
    ~DX7DefibChargeTest() override;
    bool accept(DX7ResultVisitor& visitor) override;

    // The pulse; null until the decoder has read one. Owned by the result.
    const DX7PulseProfile* profile() const { return m_profile.get(); }
    void setProfile(std::unique_ptr<DX7PulseProfile> profile) { m_profile = std::move(profile); }
    float chargeTime() const { return m_chargeTime; }
    void setChargeTime(float value) { m_chargeTime = value; }
    // Seconds with one decimal.
    QString chargeTimeText() const;

private:
    std::unique_ptr<DX7PulseProfile> m_profile;
    float m_chargeTime = 0;
};

} // namespace DX7
