/*
 * Streams the settings around a load resistance that is converted to a scaled word, so the default
 * 0.5 travels as magnitude 500 with divisor 1000. That word takes the same two bytes as a plain
 * quint16 load.
 */
#include "testerdata/PnqEsaExternalLoadFields.h"

#include "testerdata/ElementFieldIo.h"

namespace Zv {

void PnqEsaExternalLoadFields::writeFields(QDataStream& stream) const
{
    stream << cutCoag << upperLimit << lowerLimit << duration << mode;
    writePatvalField(stream, loadResistance);
    stream << startDelay << onTime << offTime << power;
}

void PnqEsaExternalLoadFields::readFields(QDataStream& stream)
{
    stream >> cutCoag >> upperLimit >> lowerLimit >> duration >> mode;
    loadResistance = readPatvalField(stream);
    stream >> startDelay >> onTime >> offTime >> power;
}

} // namespace Zv
