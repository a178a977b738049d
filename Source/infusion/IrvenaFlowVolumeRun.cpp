/*
 * Collects the samples of a flow and volume test and judges them against percentage limits around
 * the set flow or expected volume. Instantaneous flow is judged as each record arrives, the other
 * error types once, on the last sample, when the result is written. The verdict lives in the
 * status: 1 within limits, 2 outside. A reused run needs reset() before start(), which leaves the
 * settling flag and excursion count alone.
 */
#include "infusion/IrvenaFlowVolumeRun.h"

#include "infusion/IrvenaDataRecord.h"

IrvenaFlowVolumeRun::IrvenaFlowVolumeRun()
    : IrvenaMeasuredRun(IrvenaResultData::FlowVolume)
    , m_targetVolume(0.0)
    , m_settled(false)
    , m_excursions(0)
{
}

void IrvenaFlowVolumeRun::reset()
{
    setStatus(0);
    m_settled = false;
    m_excursions = 0;
    clear();
}

void IrvenaFlowVolumeRun::start(const IrvenaResultData& settings, double targetVolume)
{
    takeSettings(settings);
    m_result.marker = float(IrvenaResultData::CurrentMarker);
    m_targetVolume = targetVolume;
}

void IrvenaFlowVolumeRun::takeRecord(const IrvenaDataRecord& record)
{
    const IrvenaSample sample = sampleOf(record, true);
    m_result.samples.append(sample);
    if (m_result.errorType == InstantFlowError)
        checkLimits(0, sample, true);
}

bool IrvenaFlowVolumeRun::reachedEnd(const IrvenaDataRecord& record) const
{
    return m_result.durationType == VolumeBased && m_targetVolume <= double(record.volume);
}

bool IrvenaFlowVolumeRun::checkLimits(int kind, const IrvenaSample& sample, bool final)
{
    const double upper = m_result.upperLimit;
    const double lower = m_result.lowerLimit;
    // Only two zero limits switch judging off; a single zero puts that bound at the set value
    // itself, which then fails.
    if (upper == 0 && lower == 0) {
        setStatus(1);
        return true;
    }
    const double set = kind == 2 ? double(m_result.expectedVolume) : double(m_result.flowRate);
    switch (kind) {
    case 0: {
        // The sample that settles the flow is not itself judged.
        if (!m_settled) {
            if (checkLimits(1, sample, false))
                m_settled = true;
            return false;
        }
        if (status() == 2)
            return false;
        const double high = set + upper * set / 100.0;
        const double low = set - lower * set / 100.0;
        if (low < sample.instantFlow && sample.instantFlow < high) {
            setStatus(1);
            return true;
        }
        // Four excursions are tolerated over the whole run, since good samples don't reset the
        // count; the fifth fails it for good.
        if (m_excursions > 3) {
            setStatus(2);
            return false;
        }
        ++m_excursions;
        setStatus(1);
        return false;
    }
    case 1: {
        // Settling takes half the tolerance: at flow 100 and limits of 5, 97.5 to 102.5 instead of
        // 95 to 105.
        const double scale = final ? 1.0 : 0.5;
        const double high = set + upper * set / 100.0 * scale;
        const double low = set - lower * set / 100.0 * scale;
        const bool inside = low < sample.averageFlow && sample.averageFlow < high;
        if (final)
            setStatus(inside ? 1 : 2);
        return inside;
    }
    case 2: {
        const double high = set + upper * set / 100.0;
        const double low = set - lower * set / 100.0;
        const bool inside = low < sample.volume && sample.volume < high;
        if (final)
            setStatus(inside ? 1 : 2);
        return inside;
    }
    default:
        return false;
    }
}

int IrvenaFlowVolumeRun::writeRecord(QDataStream& stream)
{
    if (m_result.errorType != InstantFlowError && !m_result.samples.isEmpty())
        checkLimits(m_result.errorType, m_result.samples.last(), true);
    if (m_result.durationType != TimeBased) {
        // The last sample gives the actual duration: 3725 becomes 1 h 2 min 5 s.
        const quint32 elapsed = m_result.samples.isEmpty() ? 0 : m_result.samples.last().elapsed;
        m_result.hours = int(elapsed / 3600);
        m_result.minutes = int((elapsed / 60) % 60);
        m_result.seconds = int(elapsed % 60);
    }
    m_result.writeFlowVolume(stream);
    return status();
}
