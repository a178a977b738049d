/*
 * Collects samples and boluses of a PCA run and judges boluses as they arrive. reset() goes before
 * start(), as it clears the settings start() takes. The mean is kept apart from the bolus list
 * until writeRecord() hands both to the writer.
 */
#include "infusion/IrvenaPcaRun.h"

#include "infusion/IrvenaDataRecord.h"

IrvenaPcaRun::IrvenaPcaRun()
    : IrvenaMeasuredRun(IrvenaResultData::Pca)
    , m_targetVolume(0.0)
    , m_lastBolus(0)
{
}

void IrvenaPcaRun::reset()
{
    setStatus(0);
    m_lastBolus = 0;
    clear();
}

void IrvenaPcaRun::start(const IrvenaResultData& settings, double targetVolume)
{
    takeSettings(settings);
    m_targetVolume = targetVolume;
    m_mean = IrvenaBolus();
}

void IrvenaPcaRun::takeRecord(const IrvenaDataRecord& record)
{
    IrvenaSample sample = sampleOf(record, false);
    sample.pressure2 = 0;
    sample.pressure3 = 0;
    m_result.samples.append(sample);

    // Records repeat the number of the latest bolus, so only a change adds one; starting from 0,
    // records numbered 0 before the first bolus add none.
    if (record.bolusNumber == m_lastBolus)
        return;
    m_lastBolus = record.bolusNumber;
    IrvenaBolus bolus;
    bolus.number = record.bolusNumber;
    bolus.volume = record.bolusVolume;
    bolus.flow = record.bolusFlow;
    bolus.duration = record.bolusDuration;
    m_result.boluses.append(bolus);
    m_mean.volume = record.meanBolusVolume;
    m_mean.flow = record.meanBolusFlow;
    m_mean.duration = qint32(record.meanBolusDuration);
    // A fail is not final here: with status 2 the next bolus is judged again and can still pass
    // the run.
    if (status() != 1)
        checkBolus(bolus);
}

bool IrvenaPcaRun::reachedEnd(const IrvenaDataRecord& record) const
{
    return m_result.durationType == 0 && m_targetVolume <= double(record.volume);
}

bool IrvenaPcaRun::checkBolus(const IrvenaBolus& bolus)
{
    const int upper = m_result.upperLimit;
    const int lower = m_result.lowerLimit;
    if (upper <= 0 && lower <= 0) {
        setStatus(1);
        return true;
    }
    const float b = m_result.bolusVolume;
    // A set bolus of 2 ml with limits 10 and 5 gives a band of 1.9 to 2.2 ml; a volume equal to a
    // bound fails.
    const float high = b + float(upper) * b / 100.0f;
    const float low = b - float(lower) * b / 100.0f;
    const bool inside = low < bolus.volume && bolus.volume < high;
    setStatus(inside ? 1 : 2);
    return inside;
}

int IrvenaPcaRun::writeRecord(QDataStream& stream)
{
    m_result.writePca(stream, m_mean);
    return status();
}
