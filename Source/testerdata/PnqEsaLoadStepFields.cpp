/*
 * Implements one field order for both load types. The branch on scaledLoad is settled at compile
 * time, and either way the load takes two bytes, so the record stays 15 bytes long.
 */
#include "testerdata/PnqEsaLoadStepFields.h"

#include "testerdata/ElementFieldIo.h"

namespace Zv {

template<typename Load>
void PnqEsaLoadStepFields<Load>::writeFields(QDataStream& stream) const
{
    stream << cutCoag << upperLimit << lowerLimit << duration << mode;
    if constexpr (scaledLoad)
        writePatvalField(stream, loadResistance);
    else
        stream << loadResistance;
    stream << startDelay << onTime << offTime << power;
}

template<typename Load>
void PnqEsaLoadStepFields<Load>::readFields(QDataStream& stream)
{
    stream >> cutCoag >> upperLimit >> lowerLimit >> duration >> mode;
    if constexpr (scaledLoad)
        loadResistance = readPatvalField(stream);
    else
        stream >> loadResistance;
    stream >> startDelay >> onTime >> offTime >> power;
}

// The method bodies are visible only in this source, so other sources link against these two
// instantiations; a further load type needs its own line here.
template struct PnqEsaLoadStepFields<quint16>;
template struct PnqEsaLoadStepFields<double>;

} // namespace Zv
