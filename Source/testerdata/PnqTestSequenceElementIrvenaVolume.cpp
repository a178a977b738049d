/*
 * Creates the step with id 235 and reads records with or without a format marker. The first number
 * after the name decides whether it is a marker or already the flow rate. Writing uses the current
 * marker, so older records are saved in the current layout.
 */
#include "testerdata/PnqTestSequenceElementIrvenaVolume.h"

#include "testerdata/DefaultPressureUnit.h"

namespace Zv {

namespace {
// Integer part of a stored float, or 0 when it has none that fits (not a marker then).
quint32 integerPart(float f)
{
    // Written negated so that NaN is refused too; converting it or an out-of-range value would be
    // undefined.
    if (!(f >= 0.0f && f < 4294967296.0f))
        return 0;
    return static_cast<quint32>(f);
}

const quint32 MarkerFamily = 0xCDE0;
} // namespace

PnqTestSequenceElementIrvenaVolume::PnqTestSequenceElementIrvenaVolume(const PnqTestSequenceElementIrvenaVolume* copy)
    : PnqTestSequenceElement(60, 235)
    , name(QLatin1String(""))
{
    if (copy) {
        *this = *copy;
        // The source may hold another minor version's marker from read.
        formatMarker = FormatMarker;
    } else {
        pressureUnit = defaultPressureUnit();
    }
}

PnqTestSequenceElementIrvenaVolume::PnqTestSequenceElementIrvenaVolume(qint32 unit)
    : PnqTestSequenceElement(60, 235)
    , name(QLatin1String(""))
    , pressureUnit(unit)
{
}

void PnqTestSequenceElementIrvenaVolume::write(QDataStream& stream, bool header)
{
    length = header ? 62 : 60;
    PnqTestSequenceElement::write(stream, header);
    stream << name << FormatMarker << flowRate << backPressure << pressureUnit << samplingWindow << upperLimit << lowerLimit
           << errorType << durationType << durationVolume << hours << minutes << seconds << expectedVolume;
}

void PnqTestSequenceElementIrvenaVolume::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    stream >> name;
    float first = 0.0f;
    stream >> first;
    formatMarker = 0.0f;
    // 52704 is 0xCDE0 and passes; a flow rate of 100 masks to 96 and does not.
    if ((integerPart(first) & 0xFFF0) >= MarkerFamily) {
        formatMarker = first;
        stream >> flowRate;
    } else {
        flowRate = first;
    }
    stream >> backPressure >> pressureUnit >> samplingWindow >> upperLimit >> lowerLimit >> errorType >> durationType
        >> durationVolume >> hours >> minutes >> seconds;
    // 52704 has low digit 0, so the expected volume follows; 52705 would stop before it, leaving
    // the field as it was.
    const quint32 marker = integerPart(formatMarker);
    if ((marker & 0xFFF0) == MarkerFamily) {
        // A marker of another minor version ends the record here.
        if ((marker & 0x000F) == 0)
            stream >> expectedVolume;
    } else {
        formatMarker = FormatMarker;
    }
}

} // namespace Zv
