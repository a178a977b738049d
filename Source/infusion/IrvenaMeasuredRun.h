#pragma once

#include "infusion/IrvenaResultData.h"
#include "infusion/IrvenaTestRun.h"

// A test the infusion analyser measures (flow and volume, occlusion, PCA): the result record of
// the settings it started with and a sample of every record it took, written in the stored
// layout of IrvenaResultData when it ends.
class IrvenaMeasuredRun : public IrvenaTestRun
{
public:
    const IrvenaResultData& result() const { return m_result; }
    // The result record emptied, of the run's kind.
    void clear();
    IrvenaTestOutcome finish() override;

    // The sample of a record: its time, volumes, flows (the peak and minimum flow only when asked
    // for) and its three pressures in mmHg.
    static IrvenaSample sampleOf(const IrvenaDataRecord& record, bool withFlowExtremes);

protected:
    // kind: IrvenaResultData::Kind.
    explicit IrvenaMeasuredRun(int kind);
    // The final check and the record written; returns the status.
    virtual int writeRecord(QDataStream& stream) = 0;
    // Takes the settings of a new run: every field of the record but its samples and boluses,
    // which stay as they are.
    void takeSettings(const IrvenaResultData& settings);

    IrvenaResultData m_result;

private:
    int m_kind;
};
