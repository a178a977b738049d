/*
 * Copies and streams the step with id 188. The simulator settings follow the base data in a fixed
 * order, and the reserved bytes close the record, so what was read is written back.
 */
#include "testerdata/PnqTestSequenceElementMerritSetPatSimSettings.h"

namespace Zv {

PnqTestSequenceElementMerritSetPatSimSettings::PnqTestSequenceElementMerritSetPatSimSettings(
    const PnqTestSequenceElementMerritSetPatSimSettings* copy)
    : PnqTestSequenceElement(28, 188)
{
    if (copy)
        *this = *copy;
}

void PnqTestSequenceElementMerritSetPatSimSettings::write(QDataStream& stream, bool header)
{
    length = 28;
    PnqTestSequenceElement::write(stream, header);
    stream << ecgWaveform << heartRate << ecgAmplitude << systolic << diastolic << temperature << respirationRate
           << baseImpedance << deltaImpedance << apnoeaDuration << apnoeaInterval;
    // Raw output adds no length prefix, which is why read can fetch the bytes one at a time.
    stream.writeRawData(reinterpret_cast<const char*>(reserved), sizeof(reserved));
}

void PnqTestSequenceElementMerritSetPatSimSettings::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    stream >> ecgWaveform >> heartRate >> ecgAmplitude >> systolic >> diastolic >> temperature >> respirationRate
        >> baseImpedance >> deltaImpedance >> apnoeaDuration >> apnoeaInterval;
    for (quint8& b : reserved)
        stream >> b;
}

} // namespace Zv
