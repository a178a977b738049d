/*
 * Creates or copies the step with id 237 and streams it. Base data comes first, then the fields in
 * one fixed order shared by write and read.
 */
#include "testerdata/PnqTestSequenceElementIrvenaPCA.h"

namespace Zv {

PnqTestSequenceElementIrvenaPCA::PnqTestSequenceElementIrvenaPCA(const PnqTestSequenceElementIrvenaPCA* copy)
    : PnqTestSequenceElement(44, 237)
    , name(QLatin1String(""))
{
    if (copy)
        *this = *copy;
}

void PnqTestSequenceElementIrvenaPCA::write(QDataStream& stream, bool header)
{
    // Worked out on each write, before the base call, since it depends on header: 46 with it, 44
    // without.
    length = header ? 46 : 44;
    PnqTestSequenceElement::write(stream, header);
    stream << name << basalFlowRate << bolusVolume << totalVolume << upperLimit << lowerLimit << durationType << durationVolume
           << hours << minutes << seconds;
}

void PnqTestSequenceElementIrvenaPCA::read(QDataStream& stream, bool header)
{
    PnqTestSequenceElement::read(stream, header);
    stream >> name >> basalFlowRate >> bolusVolume >> totalVolume >> upperLimit >> lowerLimit >> durationType >> durationVolume
        >> hours >> minutes >> seconds;
}

} // namespace Zv
