#pragma once

#include "defib/DX7Result.h"
#include "defib/SimWaveForm.h"

namespace DX7 {

// A pacer's refractory periods (s): paced, sensed, and the pulse width.
class DX7RefractoryPeriodTest : public DX7Result
{
public:
    enum { TestType = 49 };

    explicit DX7RefractoryPeriodTest(const DX7CmdResultData& source);
    ~DX7RefractoryPeriodTest() override;
    bool accept(DX7ResultVisitor& visitor) override;

    const SimWaveForm& ecgWaveform() const { return m_ecgWaveform; }
    void setEcgWaveform(const SimWaveForm& value) { m_ecgWaveform = value; }
    quint16 pacerModel() const { return m_pacerModel; }
    void setPacerModel(quint16 value) { m_pacerModel = value; }
    float pulseRate() const { return m_pulseRate; }
    void setPulseRate(float value) { m_pulseRate = value; }
    float pacedRefractoryPeriod() const { return m_pacedRefractoryPeriod; }
    void setPacedRefractoryPeriod(float value) { m_pacedRefractoryPeriod = value; }
    float sensedRefractoryPeriod() const { return m_sensedRefractoryPeriod; }
    void setSensedRefractoryPeriod(float value) { m_sensedRefractoryPeriod = value; }
    float pulseWidth() const { return m_pulseWidth; }
    void setPulseWidth(float value) { m_pulseWidth = value; }

    // The pacer model's name ("???" for an unknown code).
    QString pacerModelText() const;
    // Pulses per minute with one decimal.
    QString pulseRateText() const;
    // The paced and sensed refractory periods and the pulse width in whole milliseconds.
    QString prpText() const;
    QString srpText() const;
    QString pulseWidthText() const;

private:
    SimWaveForm m_ecgWaveform;
    quint16 m_pacerModel = 0;
    float m_pulseRate = 0;
    float m_pacedRefractoryPeriod = 0;
    float m_sensedRefractoryPeriod = 0;
    float m_pulseWidth = 0;
};

} // namespace DX7
