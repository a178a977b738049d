/*
 * Streams the settings as plain integers, 15 bytes in all. The read order must mirror the write
 * order, since the stream carries no field tags.
 */
#include "testerdata/PnqEsaContinuousFields.h"

namespace Zv {

void PnqEsaContinuousFields::writeFields(QDataStream& stream) const
{
    stream << cutCoag << upperLimit << lowerLimit << duration << mode << loadResistance << startDelay << onTime << offTime
           << power;
}

void PnqEsaContinuousFields::readFields(QDataStream& stream)
{
    stream >> cutCoag >> upperLimit >> lowerLimit >> duration >> mode >> loadResistance >> startDelay >> onTime >> offTime
        >> power;
}

} // namespace Zv
