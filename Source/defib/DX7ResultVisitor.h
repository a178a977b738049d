#pragma once

namespace DX7 {

class DX7PacerImmunityTest;
class DX7WaveformSimulatorTest;
class DX7GeneralObservationTest;
class DX7SensitivityTest;
class DX7RefractoryPeriodTest;
class DX7PacerPulseTest;
class DX7AEDPulseTest;
class DX7DefibSynchTest;
class DX7DefibPulseTest;
class DX7DefibChargeTest;

// Works on any of the ten kinds of result (the decoder fills them; views and certificates
// show them).
class DX7ResultVisitor
{
public:
    virtual ~DX7ResultVisitor() = default;
    virtual bool visit(DX7PacerImmunityTest& result) = 0;
    virtual bool visit(DX7WaveformSimulatorTest& result) = 0;
    virtual bool visit(DX7GeneralObservationTest& result) = 0;
    virtual bool visit(DX7SensitivityTest& result) = 0;
    virtual bool visit(DX7RefractoryPeriodTest& result) = 0;
    virtual bool visit(DX7PacerPulseTest& result) = 0;
    virtual bool visit(DX7AEDPulseTest& result) = 0;
    virtual bool visit(DX7DefibSynchTest& result) = 0;
    virtual bool visit(DX7DefibPulseTest& result) = 0;
    virtual bool visit(DX7DefibChargeTest& result) = 0;
};

} // namespace DX7
