#pragma once

#include "infusion/IrvenaMeasuredRun.h"

// The run of an occlusion test (test id 236): the analyser measures the pressures a pump builds
// against a closed line until its occlusion alarm. The larger of the peak and back-off pressure
// fails the test above the upper limit while it runs, and below the lower limit at its end; a
// fail stands. Pressures and limits are in mmHg.
class IrvenaOcclusionRun : public IrvenaMeasuredRun
{
public:
    IrvenaOcclusionRun();

    int testId() const override { return 236; }

    // A new run: passed until a limit check fails it, the record emptied.
    void reset();
    // The run starts with the settings: the occlusion fields of the record.
    void start(const IrvenaResultData& settings);

    void takeRecord(const IrvenaDataRecord& record) override;

    // Judges the sample's larger pressure against the limits of the run; the lower limit only in
    // the final check. Limits both 0 (or below) pass.
    void checkLimits(const IrvenaSample& sample, bool final);

protected:
    int writeRecord(QDataStream& stream) override;
};
