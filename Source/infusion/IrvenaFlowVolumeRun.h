#pragma once

#include "infusion/IrvenaMeasuredRun.h"

// The run of a flow and volume test (test id 235): the analyser measures what a pump delivers at
// a set flow rate against a back pressure, for a set time, up to a volume or until it is
// stopped. The test is judged by its error type: the instant flow while it runs (once the
// average flow has settled within half the band; four excursions are let pass), or at its end
// the average flow or the volume against the expected volume. Upper and lower limits of 0
// pass every sample.
class IrvenaFlowVolumeRun : public IrvenaMeasuredRun
{
public:
    enum DurationType { VolumeBased = 0, TimeBased = 1, ManualStop = 2 };
    enum ErrorType { InstantFlowError = 0, AverageFlowError = 1, ExpectedVolumeError = 2 };

    IrvenaFlowVolumeRun();

    int testId() const override { return 235; }

    // A new run: undecided, not settled, no excursions, the record emptied.
    void reset();
    // The run starts with the settings (the flow and volume fields of the record) and, for a
    // volume-based test, the volume it ends at as the form holds it.
    void start(const IrvenaResultData& settings, double targetVolume);

    void takeRecord(const IrvenaDataRecord& record) override;
    bool reachedEnd(const IrvenaDataRecord& record) const override;

    // Whether the sample lies within the band of the kind (0 instant flow, 1 average flow,
    // 2 expected volume), updating the status; final: the check on the last sample.
    bool checkLimits(int kind, const IrvenaSample& sample, bool final);
    bool settled() const { return m_settled; }
    int excursions() const { return m_excursions; }

protected:
    int writeRecord(QDataStream& stream) override;

private:
    double m_targetVolume;
    bool m_settled;
    int m_excursions;
};
