/*
 * Keeps the settings and samples of a measured test together in m_result while the run goes on.
 * finish() passes the derived class's writeRecord() to recordOutcome() as a callback, so each test
 * supplies only its own last check and layout.
 */
#include "infusion/IrvenaMeasuredRun.h"

#include "infusion/IrvenaDataRecord.h"

#include <utility>

IrvenaMeasuredRun::IrvenaMeasuredRun(int kind)
    : m_kind(kind)
{
    clear();
}

void IrvenaMeasuredRun::clear()
{
    m_result = IrvenaResultData();
    m_result.kind = m_kind;
}

void IrvenaMeasuredRun::takeSettings(const IrvenaResultData& settings)
{
    // The lists are moved out first because the assignment below replaces the whole record.
    // Samples of an earlier run therefore stay unless clear() came before.
    QVector<IrvenaSample> samples = std::move(m_result.samples);
    QVector<IrvenaBolus> boluses = std::move(m_result.boluses);
    m_result = settings;
    m_result.kind = m_kind;
    m_result.samples = std::move(samples);
    m_result.boluses = std::move(boluses);
}

IrvenaTestOutcome IrvenaMeasuredRun::finish()
{
    return recordOutcome([this](QDataStream& stream) { return writeRecord(stream); });
}

// Without withFlowExtremes the peak and minimum flow keep the defaults of IrvenaSample.
IrvenaSample IrvenaMeasuredRun::sampleOf(const IrvenaDataRecord& record, bool withFlowExtremes)
{
    IrvenaSample sample;
    sample.elapsed = record.elapsedSeconds;
    sample.volume = record.volume;
    sample.volume2 = record.meanBolusVolume;
    sample.instantFlow = record.instantFlow;
    sample.averageFlow = record.averageFlow;
    if (withFlowExtremes) {
        sample.peakFlow = record.peakFlow;
        sample.minimumFlow = record.minimumFlow;
    }
    sample.pressure = float(record.pressure);
    sample.pressure2 = float(record.peakPressure);
    sample.pressure3 = float(record.backOffPressure);
    return sample;
}
