/*
 * Builds and streams the step with id 195, whose record varies in size with its curve name. The
 * length is therefore worked out before the base write, and the curve block comes last in both
 * directions.
 */
#include "testerdata/PnqTestSequenceElementMerritSetOxletRCurveSettings.h"

#include "testerdata/ElementFieldIo.h"

namespace Zv {

PnqTestSequenceElementMerritSetOxletRCurveSettings::PnqTestSequenceElementMerritSetOxletRCurveSettings(
    const PnqTestSequenceElementMerritSetOxletRCurveSettings* copy)
    : PnqTestSequenceElement(233, 195)
{
    if (copy)
        *this = *copy;
}

void PnqTestSequenceElementMerritSetOxletRCurveSettings::write(QDataStream& stream, bool header)
{
    // A name length of 40 on the wire gives the constructor's 233; 62 gives 255, the most a byte
    // holds.
    length = static_cast<quint8>(rCurveWireNameLength(rCurve) + 193);
    PnqTestSequenceElement::write(stream, header);
    stream << heartRate;
    writeTenthsByte(stream, perfusion);
    stream << skinColour << fixed1 << fixed2;
    writeTenthsWord(stream, spo2);
    stream << ledState;
    writeRCurveBlock(stream, rCurve);
}

void PnqTestSequenceElementMerritSetOxletRCurveSettings::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    stream >> heartRate;
    perfusion = readTenthsByte(stream);
    stream >> skinColour >> fixed1 >> fixed2;
    spo2 = readTenthsWord(stream);
    stream >> ledState;
    readRCurveBlock(stream, rCurve);
}

} // namespace Zv
