#pragma once

#include "infusion/IrvenaMeasuredRun.h"

// The run of a PCA test (test id 237): a patient-controlled pump runs at its basal flow and
// gives boluses, which the analyser reports with their running mean. Every record is a sample
// (without pressures); a record with a new bolus number adds the bolus, and until a bolus has
// passed, each new one is judged against the percentage limits around the set bolus volume.
class IrvenaPcaRun : public IrvenaMeasuredRun
{
public:
    IrvenaPcaRun();

    int testId() const override { return 237; }

    // A new run: undecided, no bolus seen, the record emptied.
    void reset();
    // The run starts with the settings (the PCA fields of the record) and, for a volume-based
    // test, the volume it ends at as the form holds it; the mean is emptied.
    void start(const IrvenaResultData& settings, double targetVolume);

    void takeRecord(const IrvenaDataRecord& record) override;
    bool reachedEnd(const IrvenaDataRecord& record) const override;

    // Judges a bolus's volume against the limits around the set bolus volume; a bolus inside
    // passes the test, one outside fails it. Limits both 0 (or below) pass.
    bool checkBolus(const IrvenaBolus& bolus);
    // The mean over the boluses, as the last bolus's record reported it.
    const IrvenaBolus& mean() const { return m_mean; }

protected:
    int writeRecord(QDataStream& stream) override;

private:
    double m_targetVolume;
    int m_lastBolus;
    IrvenaBolus m_mean;
};
