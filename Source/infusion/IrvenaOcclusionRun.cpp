/*
 * Stores a sample of each record and lets the limit checks turn a pass into a fail. reset() has to
 * come before start(), because it empties the settings that start() stores.
 */
#include "infusion/IrvenaOcclusionRun.h"

#include <algorithm>

IrvenaOcclusionRun::IrvenaOcclusionRun()
    : IrvenaMeasuredRun(IrvenaResultData::Occlusion)
{
}

void IrvenaOcclusionRun::reset()
{
    // Only the limit check lowers the status.
    setStatus(1);
    clear();
}

void IrvenaOcclusionRun::start(const IrvenaResultData& settings)
{
    takeSettings(settings);
}

void IrvenaOcclusionRun::takeRecord(const IrvenaDataRecord& record)
{
    const IrvenaSample sample = sampleOf(record, false);
    m_result.samples.append(sample);
    checkLimits(sample, false);
}

void IrvenaOcclusionRun::checkLimits(const IrvenaSample& sample, bool final)
{
    const float upper = m_result.pressureUpperLimit;
    const float lower = m_result.pressureLowerLimit;
    // Written as negated comparisons so that a limit that is no number counts as unset.
    if (!(upper > 0) && !(lower > 0)) {
        setStatus(1);
        return;
    }
    const float p = std::max(sample.pressure2, sample.pressure3);
    if (p > upper)
        setStatus(2);
    // Pressure is still building in early samples, so only the last is held to the lower limit:
    // with a limit of 200, a final larger pressure of 150 fails.
    if (final && p < lower)
        setStatus(2);
}

int IrvenaOcclusionRun::writeRecord(QDataStream& stream)
{
    if (m_result.samples.isEmpty()) {
        // Nothing was measured: no pass to record.
        setStatus(2);
    } else {
        checkLimits(m_result.samples.last(), true);
    }
    m_result.writeOcclusion(stream);
    return status();
}
