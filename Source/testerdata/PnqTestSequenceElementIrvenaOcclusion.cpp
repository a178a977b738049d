/*
 * Creates and streams the step with id 236. A new step takes its pressure unit from the settings
 * or from the caller, a copy from its source. Base data precedes the fields.
 */
#include "testerdata/PnqTestSequenceElementIrvenaOcclusion.h"

#include "testerdata/DefaultPressureUnit.h"

namespace Zv {

PnqTestSequenceElementIrvenaOcclusion::PnqTestSequenceElementIrvenaOcclusion(const PnqTestSequenceElementIrvenaOcclusion* copy)
    : PnqTestSequenceElement(24, 236)
    , name(QLatin1String(""))
{
    if (copy)
        *this = *copy;
    else
        pressureUnit = defaultPressureUnit();
}

// A literal 0 picks this overload, not the null pointer.
PnqTestSequenceElementIrvenaOcclusion::PnqTestSequenceElementIrvenaOcclusion(qint32 unit)
    : PnqTestSequenceElement(24, 236)
    , name(QLatin1String(""))
    , pressureUnit(unit)
{
}

void PnqTestSequenceElementIrvenaOcclusion::write(QDataStream& stream, bool header)
{
    // Set before the base write; the name's length is not counted.
    length = header ? 26 : 24;
    PnqTestSequenceElement::write(stream, header);
    stream << name << pumpType << pumpPressure << pressureUnit << upperLimit << lowerLimit;
}

void PnqTestSequenceElementIrvenaOcclusion::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    stream >> name >> pumpType >> pumpPressure >> pressureUnit >> upperLimit >> lowerLimit;
}

} // namespace Zv
